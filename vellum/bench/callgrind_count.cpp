/*
 * Runs a program once as a child under callgrind, waits for it, and reads the instruction total
 * from the output file callgrind leaves in the temporary directory. Both exits after the launch
 * remove that file.
 */
#include "vellum/bench/callgrind_count.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

extern char** environ;

namespace vellum::bench {

namespace {

constexpr const char* kValgrind = "/usr/bin/valgrind";

}  // namespace

bool CallgrindInstalled() { return ::access(kValgrind, X_OK) == 0; }

std::string ThisProgram() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

std::optional<unsigned long long> CallgrindCount(const std::string& program, const std::vector<std::string>& arguments,
                                                 const std::string& counted_function) {
    // The process id keeps benchmarks running at once from sharing a file; successive calls in one
    // process reuse the name.
    const std::string out = (std::filesystem::temp_directory_path() /
                             ("callgrind-count-" + std::to_string(::getpid()) + ".out")).string();
    std::vector<std::string> command = {kValgrind, "--tool=callgrind", "--callgrind-out-file=" + out};
    // With this option callgrind starts with collection off and switches it on entering and
    // leaving the function.
    if (!counted_function.empty()) command.push_back("--toggle-collect=" + counted_function);
    command.push_back(program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers borrow from command, so it must not change until the spawn.
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, kValgrind, &quiet, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    // A failed exec may show up only here, as exit status 127.
    if (!spawned || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::filesystem::remove(out);
        return std::nullopt;
    }
    std::optional<unsigned long long> count;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        // "summary: 3950000" gives 3950000; without such a line count stays empty.
        if (line.rfind("summary: ", 0) == 0) count = std::stoull(line.substr(9));
    }
    std::filesystem::remove(out);
    return count;
}

}  // namespace vellum::bench
