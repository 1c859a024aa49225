// Start-up benchmark: starts `pairlane` as a player does (its settings file, the dialogs around the
// window, the zoom as the settings have it) and, in the same run and on the same X display, a
// small Debian memory game for comparison, and reports for each the time from the start of the
// process to its window being mapped and to the first drawing in that window, and the processor
// time each takes in its first 3 seconds.
//
// It watches the display itself: window creation and mapping on the root window, and the damage
// extension for the first drawing. Without a display it runs itself again under xvfb-run.
//
//   startup_bench [RUNS]         (default 7 runs of each program, after one warm-up run each)

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kComparisonProgram = "/usr/games/lmemory";
constexpr int kTimeoutMs = 10000;

struct Timing {
    double mappedMs = -1;
    double firstFrameMs = -1;
};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

pid_t spawn(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// One start of a program: the first ordinary (not override-redirect) top-level window that is
// mapped, and the first damage reported in it after it was mapped.
std::optional<Timing> measure(xcb_connection_t* x, xcb_window_t root, std::uint8_t damageEvent,
                              const std::vector<std::string>& command) {
    const Clock::time_point start = Clock::now();
    const pid_t pid = spawn(command);
    if (pid < 0) return std::nullopt;

    Timing timing;
    std::vector<std::pair<xcb_window_t, xcb_damage_damage_t>> watched;
    xcb_window_t mapped = XCB_NONE;
    while (timing.firstFrameMs < 0 && msSince(start) < kTimeoutMs) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(x), &std::free);
        if (!event) {
            if (xcb_connection_has_error(x) != 0) break;
            usleep(200);
            continue;
        }
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
            if (e->parent != root || e->override_redirect) continue;
            // Watched from creation on, so that no drawing after the map can be missed.
            const xcb_damage_damage_t damage = xcb_generate_id(x);
            xcb_damage_create(x, damage, e->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(x);
            watched.emplace_back(e->window, damage);
        } else if (type == XCB_MAP_NOTIFY && mapped == XCB_NONE) {
            const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
            if (e->override_redirect) continue;
            mapped = e->window;
            timing.mappedMs = msSince(start);
        } else if (type == damageEvent + XCB_DAMAGE_NOTIFY && mapped != XCB_NONE) {
            const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
            if (e->drawable == mapped) timing.firstFrameMs = msSince(start);
        }
    }
    stop(pid);
    for (const auto& [window, damage] : watched) xcb_damage_destroy(x, damage);
    xcb_flush(x);
    // Whatever the program left in the queue belongs to this run.
    while (auto* left = xcb_poll_for_event(x)) std::free(left);
    if (timing.mappedMs < 0) return std::nullopt;
    return timing;
}

// The processor time (user and system) of one start of a program over its first kBusyWindowMs: it
// is stopped then and its own account read from the kernel.
constexpr int kBusyWindowMs = 3000;
std::optional<double> processorMs(xcb_connection_t* x, const std::vector<std::string>& command) {
    const pid_t pid = spawn(command);
    if (pid < 0) return std::nullopt;
    usleep(kBusyWindowMs * 1000);
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
    while (auto* left = xcb_poll_for_event(x)) std::free(left);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Series {
    const char* name;
    std::vector<std::string> command;
    std::vector<double> mapped;
    std::vector<double> frames;
    std::vector<double> processor;
};

int runUnderXvfb(char** argv) {
    std::vector<std::string> command = {"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", argv[0]};
    for (char** a = argv + 1; *a != nullptr; ++a) command.emplace_back(*a);
    const pid_t pid = spawn(command);
    if (pid < 0) {
        std::fprintf(stderr, "startup_bench: no X display and no xvfb-run to make one\n");
        return 1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr || *std::getenv("DISPLAY") == '\0') return runUnderXvfb(argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x) != 0) {
        std::fprintf(stderr, "startup_bench: cannot open the X display\n");
        return 1;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) {
        std::fprintf(stderr, "startup_bench: the X display has no damage extension\n");
        return 1;
    }
    free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    // A settings folder of its own: the first (warm-up) start writes the file, as a player's does.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("pairlane-startup-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Series pairlane{"pairlane", {PAIRLANE_PROGRAM, "--ini", (folder / "pairlane.ini").string()}, {}, {}, {}};
    Series comparison{"lmemory", {kComparisonProgram}, {}, {}, {}};
    const bool compare = access(kComparisonProgram, X_OK) == 0;

    for (int run = -1; run < runs; ++run) {
        for (Series* s : {&pairlane, &comparison}) {
            if (s == &comparison && !compare) continue;
            const auto timing = measure(x, screen->root, damage->first_event, s->command);
            if (!timing) {
                std::fprintf(stderr, "startup_bench: %s showed no window within %d ms\n", s->name, kTimeoutMs);
                std::filesystem::remove_all(folder);
                return 1;
            }
            if (run < 0) continue;  // the warm-up: files cached, settings written
            s->mapped.push_back(timing->mappedMs);
            s->frames.push_back(timing->firstFrameMs);
        }
    }
    const int busyRuns = std::max(1, std::min(runs, 5));
    for (int run = 0; run < busyRuns; ++run) {
        for (Series* s : {&pairlane, &comparison}) {
            if (s == &comparison && !compare) continue;
            const auto ms = processorMs(x, s->command);
            if (!ms) {
                std::fprintf(stderr, "startup_bench: %s could not be started\n", s->name);
                std::filesystem::remove_all(folder);
                return 1;
            }
            s->processor.push_back(*ms);
        }
    }
    std::filesystem::remove_all(folder);

    std::printf("start-up under X (%d runs each after one warm-up, medians; screen %dx%d, depth %d)\n", runs,
                screen->width_in_pixels, screen->height_in_pixels, screen->root_depth);
    std::printf("  %-9s  %12s  %18s  %30s\n", "program", "mapped (ms)", "first frame (ms)",
                "processor, first 3 s (ms)");
    for (const Series* s : {&pairlane, &comparison}) {
        if (s->mapped.empty()) continue;
        std::printf("  %-9s  %12.1f  %18.1f  %30.1f\n", s->name, median(s->mapped), median(s->frames),
                    median(s->processor));
    }
    if (!compare) {
        std::printf("  (no comparison: %s is not installed; `./dev bench` installs it)\n", kComparisonProgram);
        return 0;
    }
    const double ratio = median(pairlane.mapped) / median(comparison.mapped);
    std::printf("  pairlane is mapped in %.1fx the comparison's time (goal: 2x or less)\n", ratio);
    const double busy = median(pairlane.processor) / median(comparison.processor);
    std::printf("  pairlane takes %.2fx the comparison's processor time in its first 3 s (median of %d runs;"
                " goal: under 1.5x)\n", busy, busyRuns);
    std::printf("  reproduce: ./dev bench (or build/game/bench/pairlane_startup_bench [RUNS]);\n"
                "  the times run from the start of each process to its top-level window being mapped and\n"
                "  to the first drawing the display reports in it; the processor time is the user and\n"
                "  system time the kernel counts for each process until it is stopped 3 s after its start.\n");
    return 0;
}
