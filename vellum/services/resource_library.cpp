/*
 * Opens the shared library, checks its entry and its directory, and only then builds the object
 * that owns the handle. Until that object exists nothing else would close the handle, so each
 * failure in Load after dlopen closes it there. Find and Count walk the directory the library
 * handed over, without copying it, so keep the ResourceLibrary alive while a found resource is in
 * use.
 */
#include "vellum/services/resource_library.h"

#include <dlfcn.h>

#include <utility>

namespace vellum {
namespace {

std::uint32_t Reason(corvina::EntryReason reason) {
    return static_cast<std::uint32_t>(reason);
}

// The loader's reason, without the path it repeats at its start.
std::string LoaderError(const std::filesystem::path& path) {
    // dlerror clears its message as it returns it, so it is called once and the text copied at
    // once.
    const char* text = dlerror();
    std::string reason = text != nullptr ? text : "unknown loader error";
    const std::string prefix = path.string() + ": ";
    // Load puts the path in front of each reason, so leaving it here would print it twice.
    if (reason.rfind(prefix, 0) == 0) reason.erase(0, prefix.size());
    return reason;
}

}  // namespace

std::unique_ptr<ResourceLibrary> ResourceLibrary::Load(const std::filesystem::path& path,
                                                       std::string* error) {
    auto fail = [&](std::string why) {
        if (error != nullptr) *error = path.string() + ": " + std::move(why);
        return nullptr;
    };
    // Drops a message left by an earlier loader call.
    dlerror();
    // RTLD_NOW makes an unresolved symbol fail here rather than at its first use; RTLD_LOCAL keeps
    // the library's symbols from libraries loaded later.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return fail(LoaderError(path));
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, corvina::kEntrySymbol));
    using DirectoryFunction = const corvina::ResourceDirectory* (*)();
    const auto directory_function =
        reinterpret_cast<DirectoryFunction>(dlsym(handle, corvina::kDirectorySymbol));
    if (entry == nullptr || directory_function == nullptr) {
        dlclose(handle);
        return fail("not the common resources library (no entry or no resource directory)");
    }
    const corvina::ResourceDirectory* directory = directory_function();
    // A count of 0 may come with null entries, since the loops then read none.
    if (directory == nullptr || (directory->count > 0 && directory->entries == nullptr)) {
        dlclose(handle);
        return fail("the resource directory is missing");
    }
    if (!entry(handle, Reason(corvina::EntryReason::kProcessAttach))) {
        // A library that refuses to attach still hears that it goes.
        entry(handle, Reason(corvina::EntryReason::kProcessDetach));
        dlclose(handle);
        return fail("the library's entry refused to attach");
    }
    return std::unique_ptr<ResourceLibrary>(new ResourceLibrary(handle, entry, directory, path));
}

ResourceLibrary::ResourceLibrary(void* handle, Entry entry, const corvina::ResourceDirectory* directory,
                                 std::filesystem::path path)
    : handle_(handle), entry_(entry), directory_(directory), path_(std::move(path)) {}

ResourceLibrary::~ResourceLibrary() {
    // The entry's code lies in the library, so this call must come before dlclose.
    entry_(handle_, Reason(corvina::EntryReason::kProcessDetach));
    dlclose(handle_);
}

const corvina::Resource* ResourceLibrary::Find(corvina::ResourceKind kind, std::string_view name) const {
    for (std::uint32_t i = 0; i < directory_->count; ++i) {
        const corvina::Resource& resource = directory_->entries[i];
        // The null test must come first: a string_view cannot be compared with a null pointer. Of
        // duplicates, the first wins.
        if (resource.kind == kind && resource.name != nullptr && name == resource.name) return &resource;
    }
    return nullptr;
}

std::size_t ResourceLibrary::Count(corvina::ResourceKind kind) const {
    std::size_t count = 0;
    for (std::uint32_t i = 0; i < directory_->count; ++i)
        if (directory_->entries[i].kind == kind) ++count;
    return count;
}

}  // namespace vellum
