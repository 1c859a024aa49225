#include "personal/hub/personal_space_registration.h"

#include "framework/scene/framework_links.h"
#include "personal/hub/personal_space_hub.h"

namespace {

// The framework's way into the personal space (framework_links.h).
class PersonalSpaceEntry final : public PersonalSpaceLink {
  public:
    bool HubExists() const override { return CurrentHub() != nullptr; }
    void OpenHub(std::int32_t start) override { OpenPersonalSpaceHub(start); }
    void OnNotification(EDict* msg) override { PM_PersonalSpace(msg); }
};

constinit PersonalSpaceEntry entry;

}  // namespace

void RegisterPersonalSpace() {
    Links().personalSpace = &entry;
}
