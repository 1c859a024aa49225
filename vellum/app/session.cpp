#include "session.h"

#include "edict.h"
#include "ferrule_host.h"
#include "host_messages.h"
#include "host_runtime.h"
#include "loaded_module.h"

namespace vellum {
namespace {

EDict InitMessage(const ProgramOptions& options) {
    EDict init;
    EDictInit(&init);
    EDictSetMsg(&init, hostmsg::kStart);
    for (const InitKey& key : options.init_keys) {
        if (!key.value.empty()) EDictSetName(&init, KoNameGet(key.key.c_str()), KoNameGet(key.value.c_str()));
    }
    return init;
}

}  // namespace

int RunSession(const ProgramOptions& options, std::ostream& trace, std::ostream& errors) {
    HostOptions host_options;
    host_options.data_root = options.data_root;
    host_options.file_root = options.file_root;
    host_options.resource_library = options.resource_library_path;
    host_options.trace = &trace;
    host_options.trace_options.ticks = options.trace_ticks;
    HostRuntime runtime(host_options);

    LoadedModule module(options.module_path);
    if (!module.loaded()) {
        errors << "vellum: cannot load the module: " << module.error() << '\n';
        return 1;
    }
    const VlPortHandler main_handler = module.Handler("PM_Main");
    if (main_handler == nullptr) {
        errors << "vellum: the module has no PM_Main: " << module.error() << '\n';
        return 1;
    }
    const NameAtom main_port = KoNameGet("PM_Main");
    VlPortAttach(main_port, main_handler);

    ferrule::SetWallClock(options.wall_clock);
    EDict init = InitMessage(options);
    ferrule::DeliverEvent(main_port, &init);
    ferrule::RunFor(options.time_ms);

    EDict end;
    EDictInit(&end);
    EDictSetMsg(&end, hostmsg::kEnd);
    ferrule::DeliverEvent(main_port, &end);
    VlPortDetach(main_port, main_handler);
    return 0;
}

}  // namespace vellum
