#include "vellum/app/session.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "wire/edict.h"
#include "wire/host_messages.h"
#include "vellum/app/loaded_module.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/host_runtime.h"
#include "vellum/services/input_script.h"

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

// The script of the session: a file, or standard input for "-"; false with `errors` told why.
bool ReadScript(const std::string& name, ParsedScript& script, std::ostream& errors) {
    if (name == "-") {
        script = ParseInputScript(std::cin);
    } else {
        std::ifstream in(name);
        if (std::filesystem::is_directory(name)) {
            errors << "vellum: cannot read the script " << name << ": it is a folder\n";
            return false;
        }
        if (!in) {
            errors << "vellum: cannot read the script " << name << '\n';
            return false;
        }
        script = ParseInputScript(in);
    }
    if (!script.error.empty()) {
        errors << "vellum: " << name << ": " << script.error << '\n';
        return false;
    }
    return true;
}

}  // namespace

int RunSession(const ProgramOptions& options, std::ostream& trace, std::ostream& errors) {
    ParsedScript script;
    if (options.script && !ReadScript(*options.script, script, errors)) return 2;
    if (!std::filesystem::is_directory(options.data_root)) {
        errors << "vellum: the data folder " << options.data_root << " does not exist\n";
        return 2;
    }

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
    ferrule::SetClock(options.clock_start);
    EDict init = InitMessage(options);
    const std::uint32_t start = ferrule::Now();
    ferrule::DeliverEvent(main_port, &init);
    // The script plays from the start, within the session's time; the session then runs on for the rest.
    PlayInputScript(script.events, runtime.input_ports(), start + options.time_ms);
    const std::uint32_t elapsed = ferrule::Now() - start;
    if (elapsed < options.time_ms) ferrule::RunFor(options.time_ms - elapsed);

    EDict end;
    EDictInit(&end);
    EDictSetMsg(&end, hostmsg::kEnd);
    ferrule::DeliverEvent(main_port, &end);
    VlPortDetach(main_port, main_handler);
    return 0;
}

}  // namespace vellum
