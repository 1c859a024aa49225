#include "vellum/app/session.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>

#include "wire/edict.h"
#include "wire/host_messages.h"
#include "vellum/app/loaded_module.h"
#include "vellum/app/readable_view.h"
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
            errors << "vellum: cannot read the script " << name << ": " << std::strerror(errno) << '\n';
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

// Whether the data folder holds any of the module's data: its data dictionaries (*.dct).
bool HoldsModuleData(const std::filesystem::path& root) {
    std::error_code failure;
    for (std::filesystem::directory_iterator it(root, failure), end; !failure && it != end; it.increment(failure)) {
        if (it->path().extension() == ".dct" && it->is_regular_file(failure)) return true;
    }
    return false;
}

// Why the file area cannot serve the session (made when it is missing), or nothing when a file can be
// written into it. A file written and removed again is the one sure test: permissions alone do not
// tell for every user and file system.
std::optional<std::string> FileAreaProblem(const std::filesystem::path& root) {
    std::error_code failure;
    std::filesystem::create_directories(root, failure);
    if (failure) return "cannot be made: " + failure.message();
    if (!std::filesystem::is_directory(root, failure)) return "is not a folder";
    std::string probe = (root / ".vellum-probe-XXXXXX").string();
    const int file = ::mkstemp(probe.data());
    if (file < 0) return std::string("cannot be written: ") + std::strerror(errno);
    ::close(file);
    std::filesystem::remove(probe, failure);
    return std::nullopt;
}

}  // namespace

int RunSession(const ProgramOptions& options, std::ostream& trace, std::ostream& errors) {
    ParsedScript script;
    if (options.script && !ReadScript(*options.script, script, errors)) return 2;
    if (!std::filesystem::is_directory(options.data_root)) {
        errors << "vellum: the data folder " << options.data_root << " does not exist\n";
        return 2;
    }
    if (!HoldsModuleData(options.data_root)) {
        errors << "vellum: the data folder " << options.data_root
               << " holds none of the module's data (no data dictionary, *.dct)\n";
        return 2;
    }
    if (const std::optional<std::string> problem = FileAreaProblem(options.file_root)) {
        errors << "vellum: the file area " << options.file_root << ' ' << *problem << '\n';
        return 2;
    }

    // The readable view reads the trace as it is written; it outlives the host, whose trace it takes.
    ReadableView view(trace);
    LineSink view_lines([&view](std::string_view line) { view.Line(line); });
    std::ostream view_stream(&view_lines);

    HostOptions host_options;
    host_options.data_root = options.data_root;
    host_options.file_root = options.file_root;
    host_options.resource_library = options.resource_library_path;
    host_options.trace = options.readable ? &view_stream : &trace;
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
    if (options.readable) {
        view_lines.Flush();
        view.Finish(ferrule::QuitRequested(), options.time_ms);
    }
    return 0;
}

}  // namespace vellum
