#include "vellum/services/confined_path.h"

#include <system_error>

#include "wire/host_limits.h"
#include "vellum/services/atomic_file.h"

namespace vellum {

namespace fs = std::filesystem;

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

}  // namespace

bool IsSingleName(std::string_view name) {
    if (name.empty() || name.size() > kMaxHostFileName || name == "." || name == "..") return false;
    for (char c : name) {
        if (IsSeparator(c) || c == '\0') return false;
    }
    return true;
}

std::optional<std::vector<std::string>> SplitRelativePath(std::string_view path) {
    if (path.empty() || IsSeparator(path.front())) return std::nullopt;
    std::vector<std::string> names;
    std::size_t start = 0;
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

std::string FindNameIgnoringCase(const fs::path& folder, std::string_view name) {
    std::error_code error;
    std::string best;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string candidate = it->path().filename().string();
        if (IsTemporaryFileName(candidate) || !SameNameIgnoringCase(candidate, name)) continue;
        if (best.empty() || candidate < best) best = std::move(candidate);
    }
    return best;
}

ConfinedRoot::ConfinedRoot(const fs::path& root, bool create) {
    std::error_code error;
    if (create) fs::create_directories(root, error);
    fs::path canonical = fs::weakly_canonical(root, error);
    root_ = error ? root : canonical;
}

std::optional<ResolvedPath> ConfinedRoot::Resolve(const std::vector<std::string>& names,
                                                  bool last_may_be_missing) const {
    ResolvedPath resolved{root_, {}, true};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (!IsSingleName(name)) return std::nullopt;
        const bool last = i + 1 == names.size();
        std::error_code error;
        std::string found;
        if (fs::exists(fs::symlink_status(resolved.path / name, error))) {
            found = name;
        } else {
            found = FindNameIgnoringCase(resolved.path, name);
        }
        if (found.empty()) {
            if (!last || !last_may_be_missing) return std::nullopt;
            resolved.path /= name;
            resolved.names.push_back(name);
            resolved.exists = false;
            return resolved;
        }
        const fs::path next = resolved.path / found;
        const fs::file_status status = fs::symlink_status(next, error);
        if (error || fs::is_symlink(status)) return std::nullopt;
        if (!last && !fs::is_directory(status)) return std::nullopt;
        resolved.path = next;
        resolved.names.push_back(std::move(found));
    }
    return resolved;
}

std::optional<std::filesystem::path> FindJsonFile(const std::filesystem::path& folder, std::string_view name) {
    const std::string file = std::string(name) + ".json";
    if (name.empty() || !IsSingleName(file)) return std::nullopt;
    const std::string found = FindNameIgnoringCase(folder, file);
    if (found.empty()) return std::nullopt;
    return folder / found;
}

}  // namespace vellum
