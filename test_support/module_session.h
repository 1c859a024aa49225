#pragma once
// A start of the whole module in the stand-in host, as the shell makes it for the guest student with
// records written: the project's data set, the test's file root and trace. Its end writes the records.
#include <filesystem>
#include <memory>
#include <ostream>

#include "framework/scene/module_state.h"
#include "framework/shell/module_entry.h"
#include "wire/host_messages.h"
#include "test_support/learning_test_support.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/host_runtime.h"

namespace learning_test {

class ModuleSession {
  public:
    // False when the content manager gave the module no handle.
    bool Start(const std::filesystem::path& files, std::ostream* trace) {
        vellum::HostOptions options;
        options.data_root = ProjectData();
        options.file_root = files;
        options.trace = trace;
        runtime_ = std::make_unique<vellum::HostRuntime>(options);
        VlPortAttach(kMainPort, &PM_Main);
        Message init(hostmsg::kStart);
        init.Name("ID", "PM").Name("PRODUCT", "product").Name("SIGNIN", "0").Name("WRITETOFILE", "1");
        init.Name("UNIQUEFILENAME", "guest").Name("STUDENT", "guest").Name("RANDOMROUNDS", "0");
        ferrule::DeliverEvent(kMainPort, &init.record);
        return TheModule.contentHandle != 0u;
    }
    void End() {
        Message end(hostmsg::kEnd);
        ferrule::DeliverEvent(kMainPort, &end.record);
        runtime_.reset();
        ferrule::Reset();
    }
    bool running() const { return runtime_ != nullptr; }
    // The host while the session runs.
    vellum::HostRuntime& runtime() const { return *runtime_; }

  private:
    static inline const NameAtom kMainPort = KoNameGet("PM_Main");
    std::unique_ptr<vellum::HostRuntime> runtime_;
};

}  // namespace learning_test
