#pragma once
// ConfinedRoot: one folder of the stand-in host (the data root or the file root) below which every path
// that a request names must stay. Names are matched without regard to case, as the original file
// system matched them; an exact match is preferred.
//
// What is refused: an absolute path, "." and "..", an empty name, a separator ('/' or '\') inside a
// single name, names longer than the host's limit, and symbolic links (which could lead out).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellum {

// One file or folder name, fit to be used below a root.
bool IsSingleName(std::string_view name);

// The names of a relative path whose names are separated by '/' or '\'; nullopt when the path is
// empty, absolute or holds a name that IsSingleName refuses.
std::optional<std::vector<std::string>> SplitRelativePath(std::string_view path);

// ASCII letters compared without regard to case, every other byte as it is.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

struct ResolvedPath {
    // The path as text: the services that use it mostly hand it to the system, and a path object
    // splits its text into names each time one is made.
    std::string path;
    // The names as they are on disk (the last as given when it does not exist yet).
    std::vector<std::string> names;
    bool exists = true;
};

class ConfinedRoot {
  public:
    // With `create`, a missing root folder is made.
    ConfinedRoot(const std::filesystem::path& root, bool create);

    const std::filesystem::path& path() const { return root_; }

    // Resolves the names below the root. With `last_may_be_missing`, a last name that matches
    // nothing is kept as given (something to create) and `exists` is false. Every name but the last
    // must be a folder.
    std::optional<ResolvedPath> Resolve(const std::vector<std::string>& names,
                                        bool last_may_be_missing) const;

  private:
    std::filesystem::path root_;
};

// The file <name>.json in `folder`, matched without regard to case; nullopt when `name` is empty or not
// a single name, or when there is no such file.
std::optional<std::filesystem::path> FindJsonFile(const std::filesystem::path& folder, std::string_view name);

// The name in `folder` that matches `name` without regard to case (the smallest such name, so the
// choice is the same every time); empty when none does.
std::string FindNameIgnoringCase(const std::filesystem::path& folder, std::string_view name);

}  // namespace vellum
