/*
 * Takes a snapshot of one folder and answers queries from it without going back to the disk. Read
 * collects and sorts the entries, the constructor indexes the folders among them, and the name
 * queries share Lookup. TreeSize is separate and walks the disk on each call.
 */
#include "vellum/services/folder_listing.h"

#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <system_error>

#include "vellum/services/atomic_file.h"
#include "vellum/services/confined_path.h"
#include "vellum/services/folder_names.h"

namespace vellum {

namespace fs = std::filesystem;

std::unique_ptr<FolderListing> FolderListing::Read(const std::string& folder) {
    std::vector<Entry> entries;
    FolderNames names(folder.c_str());
    if (!names.is_open()) return nullptr;
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    // One buffer serves all entries: "/data" becomes "/data/" with length 6, and each name is
    // written after that point.
    const std::size_t folder_length = path.size();
    for (std::string_view name = names.Next(); !name.empty(); name = names.Next()) {
        if (IsTemporaryFileName(name)) continue;
        path.resize(folder_length);
        path += name;
        struct stat64 status {};
        // lstat64 does not follow links, so a link is dropped below as neither file nor folder. An
        // entry that cannot be examined, such as one just deleted, is skipped.
        if (::lstat64(path.c_str(), &status) != 0) continue;
        Entry entry;
        if (S_ISREG(status.st_mode)) {
            entry.is_file = true;
            // Sizes are held in 32 bits: a file of 5368709120 bytes is listed as 4294967295.
            entry.size = static_cast<std::uint32_t>(std::min<std::uintmax_t>(
                static_cast<std::uintmax_t>(status.st_size), std::numeric_limits<std::uint32_t>::max()));
        } else if (!S_ISDIR(status.st_mode)) {
            continue;
        }
        entry.name = name;
        entries.push_back(std::move(entry));
    }
    // Next returns an empty name both at the end and on failure, so only this check keeps a
    // partial listing from passing as complete.
    if (names.failed()) return nullptr;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return std::make_unique<FolderListing>(std::move(entries));
}

// folders_ points into entries_, so entries_ must not be resized or reordered after this.
FolderListing::FolderListing(std::vector<Entry> entries) : entries_(std::move(entries)) {
    for (const Entry& entry : entries_) {
        if (entry.is_file) {
            ++file_count_;
        } else {
            folders_.push_back(&entry);
        }
    }
}

const char* FolderListing::EntryName(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return nullptr;
    return entries_[static_cast<std::size_t>(index)].name.c_str();
}

// The index counts folders only: with file "a" and folder "b", FolderName(0) is "b" while
// EntryName(0) is "a".
const char* FolderListing::FolderName(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= folders_.size()) return nullptr;
    return folders_[static_cast<std::size_t>(index)]->name.c_str();
}

// An exact match wins over an earlier one that differs in case. With "Guest" and "guest" listed,
// "guest" finds the second and "GUEST" the first.
const FolderListing::Entry* FolderListing::Lookup(const char* name) const {
    if (name == nullptr) return nullptr;
    const std::string_view wanted(name);
    const Entry* fallback = nullptr;
    for (const Entry& entry : entries_) {
        if (entry.name == wanted) return &entry;
        if (fallback == nullptr && SameNameIgnoringCase(entry.name, wanted)) fallback = &entry;
    }
    return fallback;
}

bool FolderListing::Exists(const char* name) const {
    return Lookup(name) != nullptr;
}

bool FolderListing::IsFile(const char* name) const {
    const Entry* entry = Lookup(name);
    return entry != nullptr && entry->is_file;
}

std::uint32_t FolderListing::FileSize(const char* name) const {
    const Entry* entry = Lookup(name);
    return entry != nullptr && entry->is_file ? entry->size : 0;
}

std::int64_t TreeSize(const fs::path& folder) {
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, error);
    if (error) return -1;
    std::int64_t total = 0;
    for (fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error) return -1;
        const fs::file_status status = it->symlink_status(error);
        // An entry whose status or size cannot be read adds nothing to the sum.
        if (!error && fs::is_regular_file(status)) {
            const std::uintmax_t size = it->file_size(error);
            if (!error) total += static_cast<std::int64_t>(size);
        }
    }
    return total;
}

}  // namespace vellum
