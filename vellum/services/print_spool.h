#pragma once
// PrintSpool: where the stand-in host's printer puts its pages. Each print job becomes one plain-text
// file in the folder printed/ of the file root, numbered job-0001.txt, job-0002.txt ... in the order of
// the jobs; a number whose file is there already (from an earlier session) is skipped, so no job
// overwrites another.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vellum {

class PrintSpool {
  public:
    explicit PrintSpool(std::filesystem::path file_root);

    // Writes one job; the file's name below the file root ("printed/job-0001.txt") in *written, or
    // false with the reason in *error when the folder or the file cannot be written.
    bool Write(std::string_view content, std::string* written, std::string* error);

  private:
    std::filesystem::path file_root_;
    std::uint32_t next_job_ = 1;
};

}  // namespace vellum
