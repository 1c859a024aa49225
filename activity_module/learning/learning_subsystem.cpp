#include "learning/learning_subsystem.h"

#include "framework/scene/framework_links.h"
#include "learning/learning_ports.h"

namespace {

// The shell's link to the managers: their requests, as learning_ports.h builds them.
class LearningPorts final : public LearningLink {
  public:
    NameAtom StartRecordManager(EDict* init, std::uint32_t* root) override {
        return ::StartRecordManager(init, root);
    }
    void StopRecordManager() override { ::StopRecordManager(); }
    NameAtom StartContentManager(const EDict* init, NameAtom recordManagerPort,
                                 std::uint32_t* handle) override {
        return ::StartContentManager(init, recordManagerPort, handle);
    }
    void StopContentManager() override { ::StopContentManager(); }
};

constinit LearningPorts ports;

}  // namespace

void RegisterLearning() {
    Links().learning = &ports;
}
