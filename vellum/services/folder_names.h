#pragma once
// FolderNames: the names in one folder, read with readdir, "." and ".." left out. The host's path
// services list folders on every request that names a file in any case; a path object per name would
// cost more than the listing itself.
//
// The host is a 32-bit program: it reads folders (and the host's services stat files) with the 64-bit
// forms, as the plain ones fail with EOVERFLOW where a file system's inode numbers or folder offsets do
// not fit into 32 bits.
#include <dirent.h>

#include <cerrno>
#include <string_view>

namespace vellum {

class FolderNames {
  public:
    explicit FolderNames(const char* folder) : dir_(::opendir(folder)) {}
    ~FolderNames() {
        if (dir_ != nullptr) ::closedir(dir_);
    }
    FolderNames(const FolderNames&) = delete;
    FolderNames& operator=(const FolderNames&) = delete;

    // False when the folder could not be opened.
    bool is_open() const { return dir_ != nullptr; }
    // True once reading the folder failed part way.
    bool failed() const { return failed_; }

    // The next name; empty at the end, after a failure, and for a folder that could not be opened.
    std::string_view Next() {
        while (dir_ != nullptr && !failed_) {
            errno = 0;
            const dirent64* entry = ::readdir64(dir_);
            if (entry == nullptr) {
                failed_ = errno != 0;
                return {};
            }
            const std::string_view name(entry->d_name);
            if (name != "." && name != "..") return name;
        }
        return {};
    }

  private:
    DIR* dir_;
    bool failed_ = false;
};

}  // namespace vellum
