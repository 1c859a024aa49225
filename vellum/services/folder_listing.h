#pragma once
// FolderListing: the host's FioQuery, the listing of one folder of the file area as it was when it
// was queried. Entries (files and folders) are in byte order of their names; temporary files of
// unfinished writes and anything that is neither a file nor a folder are left out.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "wire/fio_query.h"

namespace vellum {

class FolderListing : public FioQuery {
  public:
    struct Entry {
        std::string name;
        bool is_file = false;
        std::uint32_t size = 0;  // bytes, for files
    };

    // The listing of `folder`; null when it cannot be read.
    static std::unique_ptr<FolderListing> Read(const std::string& folder);

    explicit FolderListing(std::vector<Entry> entries);
    virtual ~FolderListing() = default;

    const char* EntryName(int index) const override;
    const char* FolderName(int index) const override;
    bool Exists(const char* name) const override;
    bool IsFile(const char* name) const override;
    std::uint32_t FileSize(const char* name) const override;

    int file_count() const { return file_count_; }
    int folder_count() const { return static_cast<int>(folders_.size()); }

  private:
    const Entry* Lookup(const char* name) const;

    std::vector<Entry> entries_;
    std::vector<const Entry*> folders_;
    int file_count_ = 0;
};

// The bytes of every file in the folder's tree (links are not followed); -1 when the folder cannot be
// read.
std::int64_t TreeSize(const std::filesystem::path& folder);

}  // namespace vellum
