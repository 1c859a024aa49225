#pragma once
// ResourceLibrary: Corvina, the common resources library, loaded into the stand-in host. The host is
// its loader: it calls the library's entry after loading it and before unloading it, and finds a
// resource by kind and name in the directory that the library exports.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "corvina.h"

namespace vellum {

class ResourceLibrary {
  public:
    // Loads the library and calls its entry with the attach reason. Gives null and says why in
    // *error when the file cannot be loaded, lacks the entry or the directory, or the entry refuses.
    static std::unique_ptr<ResourceLibrary> Load(const std::filesystem::path& path, std::string* error);

    // Calls the entry with the detach reason, then unloads the library.
    ~ResourceLibrary();
    ResourceLibrary(const ResourceLibrary&) = delete;
    ResourceLibrary& operator=(const ResourceLibrary&) = delete;

    // The resource of that kind and name (names match exactly), or null when the library has none.
    const corvina::Resource* Find(corvina::ResourceKind kind, std::string_view name) const;
    std::size_t Count(corvina::ResourceKind kind) const;

    // The module handle given to the entry.
    void* module() const { return handle_; }
    const std::filesystem::path& path() const { return path_; }

  private:
    using Entry = bool (*)(void* module, std::uint32_t reason);

    ResourceLibrary(void* handle, Entry entry, const corvina::ResourceDirectory* directory,
                    std::filesystem::path path);

    void* handle_;
    Entry entry_;
    const corvina::ResourceDirectory* directory_;
    std::filesystem::path path_;
};

// The library's file name, looked for beside the program.
inline constexpr const char* kResourceLibraryFileName = "libcorvina.so";

}  // namespace vellum
