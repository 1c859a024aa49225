// Counts the work of one start-up of the module in the stand-in host, in instructions: from loading the
// module (and the common resources) to the first idle turn of the host loop, a turn that delivers no
// post, with the trace made as vellum makes it (and thrown away). Instruction counts do not depend on
// how busy the machine is, so they compare runs that timings could not.
//
//   startup_instructions          runs itself twice under valgrind's callgrind, where valgrind runs, and
//                                 reports the start-up's instructions and the whole process's
//   startup_instructions --run    one start-up, plainly; says how many turns it took
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

#include "vellum/bench/callgrind_count.h"
#include "vellum/app/loaded_module.h"
#include "vellum/app/module_path.h"
#include "vellum/app/resource_library_path.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/host_runtime.h"
#include "wire/edict.h"
#include "wire/host_messages.h"

namespace {

constexpr const char* kCountedFunction = "StartUpToTheFirstIdleTurn";
constexpr int kMostTurns = 1000;

// Takes the trace and keeps nothing of it.
class Discard : public std::streambuf {
  protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// Counts the posts that reach their ports.
class Deliveries : public ferrule::Observer {
  public:
    void OnRecord(ferrule::Delivery delivery, NameAtom, const EDict&, std::int32_t) override {
        if (delivery == ferrule::Delivery::Delivered) ++count;
    }
    int count = 0;
};

Discard gDiscard;
std::ostream gTrace(&gDiscard);
std::optional<vellum::HostRuntime> gRuntime;
std::optional<vellum::LoadedModule> gModule;

}  // namespace

// The counted part; the host and the module stay loaded after it, so that their unloading is not counted.
extern "C" __attribute__((noinline)) int StartUpToTheFirstIdleTurn(const char* file_root) {
    vellum::HostOptions options;
    options.file_root = file_root;
    options.resource_library = vellum::kBuildResourceLibraryPath;
    options.trace = &gTrace;
    gRuntime.emplace(options);
    gModule.emplace(vellum::kDefaultModulePath);
    const VlPortHandler main_handler = gModule->loaded() ? gModule->Handler("PM_Main") : nullptr;
    if (main_handler == nullptr) return -1;
    const NameAtom main_port = KoNameGet("PM_Main");
    VlPortAttach(main_port, main_handler);
    ferrule::SetClock(ferrule::kClockStart);
    EDict init;
    EDictInit(&init);
    EDictSetMsg(&init, hostmsg::kStart);
    for (const auto& [key, value] : {std::pair{"ID", "PM"}, {"PRODUCT", "product"}, {"SIGNIN", "0"},
                                     {"WRITETOFILE", "1"}, {"UNIQUEFILENAME", "guest"}, {"STUDENT", "guest"},
                                     {"RANDOMROUNDS", "0"}, {"EnableScrolling", "True"}}) {
        EDictSetName(&init, KoNameGet(key), KoNameGet(value));
    }
    ferrule::DeliverEvent(main_port, &init);
    Deliveries deliveries;
    ferrule::AddObserver(&deliveries);
    int turns = 0;
    do {
        deliveries.count = 0;
        ferrule::Tick();
        ++turns;
    } while (deliveries.count > 0 && turns < kMostTurns);
    ferrule::RemoveObserver(&deliveries);
    return turns;
}

namespace {

int RunOnce() {
    std::string folder = (std::filesystem::temp_directory_path() / "startup-instructions-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        std::perror("startup_instructions: mkdtemp");
        return 1;
    }
    const int turns = StartUpToTheFirstIdleTurn(folder.c_str());
    EDict end;
    EDictInit(&end);
    EDictSetMsg(&end, hostmsg::kEnd);
    if (turns > 0) ferrule::DeliverEvent(KoNameGet("PM_Main"), &end);
    gModule.reset();
    gRuntime.reset();
    std::filesystem::remove_all(folder);
    if (turns < 0) {
        std::fprintf(stderr, "startup_instructions: the module could not be loaded\n");
        return 1;
    }
    std::printf("the host loop was first idle at turn %d (%s)\n", turns,
                turns < kMostTurns ? "a turn that delivered no post" : "gave up");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--run") return RunOnce();
    if (!vellum::bench::CallgrindInstalled()) {
        std::printf("start-up instructions: not counted, valgrind is not installed (./dev bench installs it)\n");
        return RunOnce();
    }
    const std::string self = vellum::bench::ThisProgram();
    const std::optional<unsigned long long> counted = vellum::bench::CallgrindCount(self, {"--run"}, kCountedFunction);
    const std::optional<unsigned long long> whole = vellum::bench::CallgrindCount(self, {"--run"}, "");
    if (!counted || !whole) {
        std::printf("start-up instructions: not counted, valgrind could not run this 32-bit program here\n");
        return RunOnce();
    }
    std::printf("start-up to the first idle turn: %.2f M instructions (loading the module and the common\n"
                "  resources, the init message, the turns until one delivers no post; goal: under 4 M)\n",
                static_cast<double>(*counted) / 1e6);
    std::printf("the whole process of that start-up: %.2f M instructions (with the program's own loading,\n"
                "  the end message and the unloading)\n",
                static_cast<double>(*whole) / 1e6);
    return RunOnce();
}
