/*
 * Hands out value memory and maps names to root values, answering the host's property callback,
 * which carries no context, through one file-level pointer to the current store.
 */
#include "vellum/services/property_store.h"

#include "vellum/ferrule/ferrule_host.h"

namespace vellum {

namespace {

PropertyStore* installed_store = nullptr;

}  // namespace

PropertyStore::PropertyStore() {
    installed_store = this;
    ferrule::SetPropertyLookup(&PropertyStore::Lookup);
}

PropertyStore::~PropertyStore() {
    // A store constructed later has taken over the lookup, and clearing it here would cut that one
    // off.
    if (installed_store != this) return;
    installed_store = nullptr;
    ferrule::SetPropertyLookup(nullptr);
}

PSValue* PropertyStore::Lookup(const PSValue* key) {
    if (installed_store == nullptr || key == nullptr || key->kind != kPSName) return nullptr;
    return installed_store->Get(PSValue::GetName(key));
}

std::byte* PropertyStore::Allocate(std::size_t bytes) {
    // new[] of bytes is aligned for any fundamental type, so for PSValue too.
    memory_.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes == 0 ? 1 : bytes));
    // A request for 0 bytes gets a one-byte block of its own but adds nothing to this count.
    bytes_held_ += bytes;
    return memory_.back().get();
}

void PropertyStore::Install(NameAtom name, PSValue* root) {
    loaded_[name] = root;
}

bool PropertyStore::Unload(NameAtom name) {
    return loaded_.erase(name) != 0;
}

bool PropertyStore::IsLoaded(NameAtom name) const {
    return loaded_.count(name) != 0;
}

PSValue* PropertyStore::Get(NameAtom name) const {
    const auto found = loaded_.find(name);
    return found == loaded_.end() ? nullptr : found->second;
}

}  // namespace vellum
