/*
 * Builds the settings of a session in two stages: DefaultProgramOptions fills them from build
 * constants, the environment and the program's own location, then ParseProgramOptions lays the
 * command line over the same struct. The order matters, because an init key can be changed only if
 * the defaults already list it. Arguments are taken from left to right, and a repeated value
 * option replaces the earlier value. On failure the parser returns false with a message in error,
 * and the options keep whatever the earlier arguments set.
 */
#include "vellum/app/program_options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <system_error>

#include "vellum/app/module_path.h"
#include "vellum/app/resource_library_path.h"
#include "vellum/services/host_paths.h"
#include "vellum/services/resource_library.h"

namespace vellum {
namespace {

// The longest session, and the latest clock start: together the host clock must not wrap round.
constexpr std::uint32_t kMaxSessionMs = 2'000'000'000;
// The two limits add up to 4,000,000,000, below the 4,294,967,295 a uint32_t can hold; raise
// either only while the sum stays under that.
constexpr std::uint32_t kMaxClockStart = 2'000'000'000;

// Accepts only a text that is a decimal number from end to end: "500" passes, while "", "-5",
// "+5", " 5" and "500ms" fail. A number too big for 32 bits fails in from_chars, a smaller one
// above `most` by the comparison. On failure `value` is left untouched.
bool ParseMilliseconds(const std::string& text, std::uint32_t& value, std::uint32_t most = kMaxSessionMs) {
    const char* end = text.data() + text.size();
    std::uint32_t parsed = 0;
    const auto [at, failure] = std::from_chars(text.data(), end, parsed);
    if (failure != std::errc() || at != end || text.empty() || parsed > most) return false;
    value = parsed;
    return true;
}

// Splits at the first '=', so "STUDENT=a=b" sets the value "a=b" and "STUDENT=" sets an empty one.
// The key must match a listed one exactly, case included; its value is replaced in place, so the
// list keeps its order and gains no duplicates.
bool SetInitKey(const std::string& assignment, ProgramOptions& options, std::string& error) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) {
        error = "--init wants KEY=VALUE, not '" + assignment + "'";
        return false;
    }
    const std::string key = assignment.substr(0, equals);
    const auto found = std::find_if(options.init_keys.begin(), options.init_keys.end(),
                                    [&key](const InitKey& init) { return init.key == key; });
    if (found == options.init_keys.end()) {
        error = "--init: '" + key + "' is not an init key";
        return false;
    }
    found->value = assignment.substr(equals + 1);
    return true;
}

// libcorvina.so beside the running program (the build puts it beside vellum), else the build tree's.
std::string ResourceLibraryBesideProgram() {
    std::error_code failure;
    // The link names the running executable whatever the working directory or the way it was
    // started.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure) return kBuildResourceLibraryPath;
    const std::filesystem::path beside = program.parent_path() / kResourceLibraryFileName;
    // With an error code given, exists() does not throw; a failed check counts as no file and
    // leads to the build tree's path.
    return std::filesystem::exists(beside, failure) ? beside.string() : kBuildResourceLibraryPath;
}

// The named options that set one init key each.
struct InitOption {
    const char* option;
    const char* key;
};
// Each key here must also be in the init_keys of DefaultProgramOptions, or SetInitKey refuses the
// option.
constexpr InitOption kInitOptions[] = {
    {"--product", "PRODUCT"},         {"--unique-file-name", "UNIQUEFILENAME"}, {"--student", "STUDENT"},
    {"--write-to-file", "WRITETOFILE"}, {"--random-rounds", "RANDOMROUNDS"},
};

}  // namespace

// Takes the environment's values as arguments, null when unset. Only absolute paths count: "data"
// and "/home/pat" give "/home/pat/.local/share/vellum/files", and with neither usable the built-in
// root is returned.
std::string DefaultFileRoot(const char* xdg_data_home, const char* home) {
    // A file area that outlives the session, so a student's records come back in the next run.
    if (xdg_data_home != nullptr && xdg_data_home[0] == '/') return std::string(xdg_data_home) + "/vellum/files";
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/vellum/files";
    return kDefaultFileRoot;
}

ProgramOptions DefaultProgramOptions() {
    ProgramOptions options;
    options.data_root = kDefaultDataRoot;
    options.file_root = DefaultFileRoot(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    options.module_path = kDefaultModulePath;
    options.resource_library_path = ResourceLibraryBesideProgram();
    // This list is also the set of keys that --init accepts, so a new key has to be added here
    // first.
    options.init_keys = {
        {"ID", "PM"},          {"PRODUCT", "product"},      {"SIGNIN", "0"},
        {"WRITETOFILE", "1"},  {"UNIQUEFILENAME", "guest"}, {"STUDENT", "guest"},
        {"RANDOMROUNDS", "0"}, {"EnableScrolling", "True"},
    };
    return options;
}

bool ParseProgramOptions(const std::vector<std::string>& arguments, ProgramOptions& options,
                         std::string& error) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next argument as the value and moves the loop past it, whatever it looks like:
        // "--data --help" sets the data root to "--help".
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = argument + " wants a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (argument == "--help" || argument == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still fails and main
            // reports that instead of printing the help.
            options.help = true;
        } else if (argument == "--data") {
            if (!value(options.data_root)) return false;
        } else if (argument == "--files") {
            if (!value(options.file_root)) return false;
        } else if (argument == "--module") {
            if (!value(options.module_path)) return false;
        } else if (argument == "--resources") {
            if (!value(options.resource_library_path)) return false;
        } else if (argument == "--time") {
            if (!value(text)) return false;
            if (!ParseMilliseconds(text, options.time_ms)) {
                // The limit is typed out in this message and must change together with
                // kMaxSessionMs.
                error = "--time wants milliseconds (at most 2000000000), not '" + text + "'";
                return false;
            }
        } else if (argument == "--seed") {
            if (!value(text)) return false;
            // The number is a start time on the host clock, hence the millisecond parser, but with
            // the clock's own limit.
            if (!ParseMilliseconds(text, options.clock_start, kMaxClockStart)) {
                error = "--seed wants a number from 0 to 2000000000, not '" + text + "'";
                return false;
            }
        } else if (argument == "--wall-clock") {
            options.wall_clock = true;
        } else if (argument == "--trace-ticks") {
            options.trace_ticks = true;
        } else if (argument == "--readable") {
            options.readable = true;
        } else if (argument == "--init") {
            if (!value(text) || !SetInitKey(text, options, error)) return false;
        } else if (const auto* named = std::find_if(std::begin(kInitOptions), std::end(kInitOptions),
                                                    [&argument](const InitOption& init) {
                                                        return argument == init.option;
                                                    });
                   named != std::end(kInitOptions)) {
            // "--student ann" becomes "STUDENT=ann" and takes the same path as --init. A value
            // holding '=' stays whole, since the key in front has none.
            if (!value(text) || !SetInitKey(std::string(named->key) + "=" + text, options, error)) return false;
        } else if (argument == "--script") {
            if (!value(text)) return false;
            options.script = text;
        } else if (argument == "-" || argument.rfind("-", 0) != 0) {
            // A lone "-" gets here despite its dash, and so does an empty argument. A script
            // already set by --script counts as the one allowed.
            if (options.script) {
                error = "only one script can be given";
                return false;
            }
            options.script = argument;
        } else {
            // Values must be separate arguments, so "--time=500" matches no name above and ends
            // here.
            error = "unknown option " + argument;
            return false;
        }
    }
    return true;
}

// Written by hand, apart from the tables and constants above: a new option, init key or default
// must be entered here too. main prints it to standard output for --help and to standard error
// after a failed parse.
std::string ProgramUsage() {
    return R"(usage: vellum [OPTIONS] [SCRIPT]
Runs the Lumora module in the stand-in host and writes the trace of the session to standard output.
  --data DIR          data dictionaries and scene files (default: the project's data/ folder)
  --files DIR         the host's file area, kept between runs (default: $XDG_DATA_HOME/vellum/files,
                      else ~/.local/share/vellum/files)
  --module PATH       the module to load (default: liblumora.so of the build tree)
  --resources PATH    the common resources library (default: libcorvina.so beside the program)
  --time MS           how long the session runs on the host clock (default 60000)
  --seed N            start the host clock at N ms (default 10000); the module seeds its random
                      generator from the clock, so N changes its random choices
  --wall-clock        let the host clock follow real time
  --init KEY=VALUE    an init key of the start-up message; an empty VALUE leaves the key out
                      (ID, PRODUCT, SIGNIN, WRITETOFILE, UNIQUEFILENAME, STUDENT, RANDOMROUNDS,
                      EnableScrolling)
  --product NAME, --unique-file-name NAME, --student NAME, --write-to-file 0|1, --random-rounds 0|1
                      the init keys PRODUCT, UNIQUEFILENAME, STUDENT, WRITETOFILE and RANDOMROUNDS
  --trace-ticks       also trace the ticks of TimerPortTick and TimerPortSeconds
  --readable          tell the session for a person instead of the full trace: the scenes, what is
                      said, the texts shown, the player's input, the problems checked, the records
                      written, and a summary at the end
  --script FILE, SCRIPT
                      an input script ("-" for standard input) of click, press, release, in, out,
                      key, keyup, wait, stop, nav, post, menu and quit lines (see vellum/README.md);
                      a menu line chooses from a menu that the module shows, and no scene shows one yet
  --help              this text
)";
}

}  // namespace vellum
