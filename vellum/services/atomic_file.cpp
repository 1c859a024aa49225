/*
 * Reads whole files under a size limit and replaces files so that a reader of the target finds
 * either the old content or the new. Writes and copies share ReplaceAtomically, which makes the
 * temporary file, lets a callback fill it, flushes it and renames it over the target. Failures
 * travel back as false or nullopt with a reason in the caller's error string. What a killed
 * process leaves behind carries the temporary prefix, by which RemoveStaleTemporaries finds it
 * later.
 */
#include "vellum/services/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "vellum/services/folder_names.h"

namespace vellum {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int number) {
    return std::strerror(number);
}

// A file descriptor that closes itself.
class FileDescriptor {
  public:
    // Takes ownership of fd. A negative value from a failed open is accepted, and closing it does
    // nothing.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int Close() {
        if (fd_ < 0) return 0;
        const int result = ::close(fd_);
        // Cleared even when close fails, so the destructor cannot close the number again after the
        // system has given it to another file.
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

// Loops because write may take fewer bytes than asked: of 10 bytes it may take 4, then 6. An
// interrupted call is repeated; on other failures errno is left for the caller's message.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool IsTemporaryFileName(std::string_view name) {
    return name.starts_with(kTemporaryFilePrefix);
}

bool IsFolder(const std::string& path) {
    struct stat64 status {};
    return ::stat64(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat64 status {};
    return ::stat64(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::vector<std::string> RemoveStaleTemporaries(const fs::path& folder) {
    std::vector<std::string> removed;
    FolderNames names(folder.c_str());
    for (std::string_view name = names.Next(); !name.empty(); name = names.Next()) {
        if (!IsTemporaryFileName(name)) continue;
        const fs::path file = folder / name;
        if (!IsRegularFile(file.native())) continue;
        std::error_code gone;
        // A file that cannot be removed is skipped without a report, and the sweep goes on; the
        // result names only what is gone.
        if (fs::remove(file, gone)) removed.emplace_back(name);
    }
    return removed;
}

std::optional<std::string> ReadWholeFile(const std::string& file, std::size_t limit, std::string& error) {
    // One stat and plain reads: a file stream costs more than a small dictionary's parse.
    struct stat64 status {};
    if (::stat64(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        error = "not a readable file";
        return std::nullopt;
    }
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    // Checked before the buffer is allocated, so an oversized file costs no memory. A file of
    // exactly limit bytes is accepted.
    if (size > limit) {
        error = "it is larger than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    }
    FileDescriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    std::string content(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    // Reads up to the size seen by stat. A file that shrank meanwhile ends early with done below
    // that size and is reported as unreadable; bytes added later are not read. An empty file needs
    // no read and gives an empty string.
    while (in.get() >= 0 && done < content.size()) {
        const ssize_t got = ::read(in.get(), content.data() + done, content.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    if (in.get() < 0 || done < content.size()) {
        error = "it cannot be read";
        return std::nullopt;
    }
    return content;
}

namespace {

// The temporary-file-and-rename protocol shared by writes and copies: `fill` writes the new content to
// the descriptor and gives the reason when it fails.
template <typename Fill>
bool ReplaceAtomically(const fs::path& target, std::string& error, Fill fill) {
    // The temporary file must be in the target's own folder, because rename replaces a file in one
    // step only within a single file system.
    const fs::path folder = target.parent_path();
    std::string pattern = (folder / (std::string(kTemporaryFilePrefix) + "XXXXXX")).string();
    // mkstemp writes the chosen name over the X's, so it needs a writable buffer with its own
    // terminating NUL.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FileDescriptor file(::mkstemp(name.data()));
    if (file.get() < 0) {
        error = "no temporary file: " + ErrnoText(errno);
        return false;
    }
    const fs::path temporary(name.data());
    // Callers build the reason, errno included, before this runs, so the close and remove here
    // cannot change the error that is reported.
    auto give_up = [&](std::string why) {
        file.Close();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        error = std::move(why);
        return false;
    };
    // mkstemp makes the file private; a finished file is an ordinary one.
    ::fchmod(file.get(), 0644);
    std::string why;
    if (!fill(file.get(), why)) return give_up(std::move(why));
    // The order matters: content is flushed before the rename, or a crash could leave the target's
    // name on incomplete data. Close is checked too, since some file systems report a write error
    // only then.
    if (::fsync(file.get()) != 0) return give_up("flush failed: " + ErrnoText(errno));
    if (file.Close() != 0) return give_up("close failed: " + ErrnoText(errno));
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return give_up("rename failed: " + ErrnoText(errno));
    // The rename itself is made lasting by flushing the folder.
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY));
    // A failure here is not reported, as the new content is already in place under the target's
    // name.
    if (directory.get() >= 0) ::fsync(directory.get());
    return true;
}

constexpr std::size_t kCopyChunkBytes = 64u << 10;

}  // namespace

bool WriteFileAtomically(const fs::path& target, std::string_view bytes, std::string& error,
                         WriteFault fault) {
    return ReplaceAtomically(target, error, [&](int fd, std::string& why) {
        if (fault == WriteFault::kFailMidway) {
            // Leaves a partial temporary file for the clean-up to remove: of 5 bytes, 2 are
            // written.
            WriteAll(fd, bytes.data(), bytes.size() / 2);
            why = "the disk is full (test switch)";
            return false;
        }
        if (!WriteAll(fd, bytes.data(), bytes.size())) {
            why = "write failed: " + ErrnoText(errno);
            return false;
        }
        return true;
    });
}

bool CopyFileAtomically(const fs::path& source, const fs::path& target, std::string& error,
                        WriteFault fault) {
    // The source is opened first, so when it is missing no temporary file is made and the target
    // is untouched.
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        error = "the source cannot be read: " + ErrnoText(errno);
        return false;
    }
    return ReplaceAtomically(target, error, [&](int fd, std::string& why) {
        std::vector<char> chunk(kCopyChunkBytes);
        for (;;) {
            const ssize_t got = ::read(in.get(), chunk.data(), chunk.size());
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                why = "the source cannot be read: " + ErrnoText(errno);
                return false;
            }
            if (got == 0) return true;
            if (!WriteAll(fd, chunk.data(), static_cast<std::size_t>(got))) {
                why = "write failed: " + ErrnoText(errno);
                return false;
            }
            // Reached only after a chunk was written; an empty source has already returned true
            // above, so the switch has no effect on it.
            if (fault == WriteFault::kFailMidway) {
                why = "the disk is full (test switch)";
                return false;
            }
        }
    });
}

}  // namespace vellum
