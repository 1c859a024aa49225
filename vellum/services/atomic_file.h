#pragma once
// Whole-file reading and atomic writing for the stand-in host's file areas. A write goes to a
// temporary file in the same folder, is flushed to the disk and then renamed over the target, so a
// failed or interrupted write leaves the old file whole.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellum {

// Temporary files of unfinished writes start with this; listings and name matching skip them.
inline constexpr std::string_view kTemporaryFilePrefix = ".vellum-tmp-";
bool IsTemporaryFileName(std::string_view name);

// Whether `path` is a folder, or a regular file (links followed); false when it cannot be looked at.
bool IsFolder(const std::string& path);
bool IsRegularFile(const std::string& path);

// Removes the temporary files that unfinished writes (a killed host) left in `folder`, not in its
// subfolders; the names of those removed. Writes finish within one request, so none is in use.
std::vector<std::string> RemoveStaleTemporaries(const std::filesystem::path& folder);

// The whole content of a regular file; nullopt (with the reason) when it cannot be read or is larger
// than `limit` bytes.
std::optional<std::string> ReadWholeFile(const std::string& file, std::size_t limit,
                                         std::string& error);

// A test switch: kFailMidway writes half of the bytes to the temporary file and then fails as a full
// disk would.
enum class WriteFault { kNone, kFailMidway };

// Replaces (or creates) `target` with `bytes`; false (with the reason) when it failed, and then the
// old file is as it was and no temporary file is left.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error,
                         WriteFault fault = WriteFault::kNone);

// Replaces (or creates) `target` with a copy of the regular file `source`, streamed in bounded chunks so
// that a file of any size is copied without holding it in memory; false (with the reason) as above.
// kFailMidway fails after the first chunk.
bool CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target,
                        std::string& error, WriteFault fault = WriteFault::kNone);

}  // namespace vellum
