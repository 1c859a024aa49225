#include "vellum/services/print_spool.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include "vellum/services/atomic_file.h"

namespace vellum {

namespace {

constexpr std::string_view kPrintFolder = "printed";
// More jobs than this in one folder are refused rather than searched for a free number for ever.
constexpr std::uint32_t kMaxJobs = 9999;

std::string JobFileName(std::uint32_t job) {
    char name[32];
    std::snprintf(name, sizeof name, "job-%04u.txt", static_cast<unsigned>(job));
    return name;
}

}  // namespace

PrintSpool::PrintSpool(std::filesystem::path file_root) : file_root_(std::move(file_root)) {}

bool PrintSpool::Write(std::string_view content, std::string* written, std::string* error) {
    namespace fs = std::filesystem;
    const fs::path folder = file_root_ / kPrintFolder;
    std::error_code code;
    // The folder is the host's own; a link there could lead out of the file root.
    if (fs::is_symlink(fs::symlink_status(folder, code))) {
        *error = "printed/ is a symbolic link";
        return false;
    }
    fs::create_directories(folder, code);
    if (code || !fs::is_directory(folder, code)) {
        *error = "printed/ cannot be made: " + (code ? code.message() : std::string("not a folder"));
        return false;
    }
    while (next_job_ <= kMaxJobs && fs::symlink_status(folder / JobFileName(next_job_), code).type() !=
                                        fs::file_type::not_found) {
        ++next_job_;
    }
    if (next_job_ > kMaxJobs) {
        *error = "printed/ holds " + std::to_string(kMaxJobs) + " jobs already";
        return false;
    }
    const std::string name = JobFileName(next_job_);
    if (!WriteFileAtomically(folder / name, content, *error)) return false;
    ++next_job_;
    *written = std::string(kPrintFolder) + "/" + name;
    return true;
}

}  // namespace vellum
