#pragma once
// The command line of the vellum program: where the host finds its data, files and module, how long
// the session runs, and the init keys that the module's start-up message carries.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vellum {

struct InitKey {
    std::string key;
    std::string value;  // the text of the name the key carries; empty leaves the key out
};

struct ProgramOptions {
    std::string data_root;
    std::string file_root;
    std::string module_path;
    std::string resource_library_path;  // libcorvina.so
    std::uint32_t time_ms = 60000;
    // Where the host clock starts: the module seeds its random generator from it (--seed).
    std::uint32_t clock_start = 10000;
    bool wall_clock = false;
    bool trace_ticks = false;
    // The session told for a person (ReadableView) in place of the full trace.
    bool readable = false;
    std::optional<std::string> script;  // a file, or "-" for standard input
    std::vector<InitKey> init_keys;     // the eight init keys in message order
    bool help = false;
};

// The defaults: the repo's data set, the build tree's file area and module, the common resources
// library beside the program, the eight init keys.
ProgramOptions DefaultProgramOptions();

// The file area when no --files is given: under $XDG_DATA_HOME, else under ~/.local/share, else (no
// absolute folder in either) the build tree's.
std::string DefaultFileRoot(const char* xdg_data_home, const char* home);

// Reads the command line into `options` (which starts from the defaults); false with `error` set when
// the line is wrong.
bool ParseProgramOptions(const std::vector<std::string>& arguments, ProgramOptions& options,
                         std::string& error);

std::string ProgramUsage();

}  // namespace vellum
