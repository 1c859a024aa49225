/*
 * Turns names taken from requests into paths below one root folder. SplitRelativePath cuts a text
 * into names and IsSingleName refuses those that could leave the folder. ConfinedRoot::Resolve
 * then walks the names down from the root, checking each step on disk, and falls back to a listing
 * of the folder when the exact name is not there. That listing skips temporary files, so an
 * unfinished write is not matched by it.
 */
#include "vellum/services/confined_path.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

#include "wire/host_limits.h"
#include "vellum/services/atomic_file.h"
#include "vellum/services/folder_names.h"

namespace vellum {

namespace fs = std::filesystem;

namespace {

// Independent of the locale; bytes outside A to Z, such as those of UTF-8 letters, stay as they
// are.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// `folder` with `name` below it, as the path's operator/ joins them.
void AppendName(std::string& folder, std::string_view name) {
    // No second slash is added when the folder already ends in one, as the root "/" does.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    folder += name;
}

}  // namespace

bool IsSingleName(std::string_view name) {
    if (name.empty() || name.size() > kMaxHostFileName || name == "." || name == "..") return false;
    for (char c : name) {
        // A NUL would cut the name short once it is passed to the system as a C string.
        if (IsSeparator(c) || c == '\0') return false;
    }
    return true;
}

std::optional<std::vector<std::string>> SplitRelativePath(std::string_view path) {
    if (path.empty() || IsSeparator(path.front())) return std::nullopt;
    std::vector<std::string> names;
    std::size_t start = 0;
    // Runs once more when start equals the size, so a trailing separator gives an empty last name
    // and is refused: "a/b/" fails, while "a/b" gives a and b.
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        const std::string_view name = path.substr(start, end - start);
        if (!IsSingleName(name)) return std::nullopt;
        names.emplace_back(name);
        start = end + 1;
    }
    return names;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

namespace {

std::string FindNameIgnoringCaseIn(const char* folder, std::string_view name) {
    std::string best;
    FolderNames listing(folder);
    for (std::string_view candidate = listing.Next(); !candidate.empty(); candidate = listing.Next()) {
        if (IsTemporaryFileName(candidate) || !SameNameIgnoringCase(candidate, name)) continue;
        // Byte order decides between several matches, whatever order the folder lists them in:
        // "Save" wins over "save", as 'S' is 83 and 's' is 115.
        if (best.empty() || candidate < best) best = candidate;
    }
    return best;
}

}  // namespace

std::string FindNameIgnoringCase(const fs::path& folder, std::string_view name) {
    return FindNameIgnoringCaseIn(folder.c_str(), name);
}

ConfinedRoot::ConfinedRoot(const fs::path& root, bool create) {
    std::error_code error;
    if (create) fs::create_directories(root, error);
    // A root that exists is made canonical by realpath in one call; only a missing one needs the
    // component-wise walk of weakly_canonical.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(root.c_str(), nullptr), &std::free);
    if (real != nullptr) {
        root_ = real.get();
        return;
    }
    fs::path canonical = fs::weakly_canonical(root, error);
    // When even this fails, the root is kept as it was given.
    root_ = error ? root : canonical;
}

// Keeps path as the folder reached so far and extends it by one checked name at a time. An empty
// list of names gives the root itself.
std::optional<ResolvedPath> ConfinedRoot::Resolve(const std::vector<std::string>& names,
                                                  bool last_may_be_missing) const {
    // The path is built as a string and made a path once: each path operation splits it anew.
    ResolvedPath resolved{{}, {}, true};
    resolved.names.reserve(names.size());
    std::string path = root_.native();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (!IsSingleName(name)) return std::nullopt;
        const bool last = i + 1 == names.size();
        const std::size_t folder_size = path.size();
        AppendName(path, name);
        struct stat64 status {};
        std::string found;
        // lstat looks at the entry itself and not at what a link points to, so the link test below
        // can see links.
        if (::lstat64(path.c_str(), &status) == 0) {
            found = name;
        } else {
            // Cuts off the name that was not found, so that path is the folder again, ready to be
            // listed.
            path.resize(folder_size);
            found = FindNameIgnoringCaseIn(path.c_str(), name);
            if (found.empty()) {
                // A missing folder in the middle fails even when the last name may be missing.
                if (!last || !last_may_be_missing) return std::nullopt;
                AppendName(path, name);
                resolved.path = std::move(path);
                resolved.names.push_back(name);
                resolved.exists = false;
                return resolved;
            }
            AppendName(path, found);
            // The entry may have gone since the listing, so it is looked at again before use.
            if (::lstat64(path.c_str(), &status) != 0) return std::nullopt;
        }
        if (S_ISLNK(status.st_mode)) return std::nullopt;
        if (!last && !S_ISDIR(status.st_mode)) return std::nullopt;
        resolved.names.push_back(std::move(found));
    }
    resolved.path = std::move(path);
    return resolved;
}

std::optional<std::filesystem::path> FindJsonFile(const std::filesystem::path& folder, std::string_view name) {
    const std::string file = std::string(name) + ".json";
    // The empty name needs its own test, since ".json" alone would pass as a single name. The
    // length limit applies to the name with its extension.
    if (name.empty() || !IsSingleName(file)) return std::nullopt;
    const std::string found = FindNameIgnoringCase(folder, file);
    if (found.empty()) return std::nullopt;
    return folder / found;
}

}  // namespace vellum
