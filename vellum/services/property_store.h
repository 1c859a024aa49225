#pragma once
// PropertyStore: the host's property store. Each loaded data dictionary is a tree of PSValues under
// its name, in host memory that is never moved or freed while the store lives: unloading only marks
// the dictionary unloaded, so addresses that the module still holds stay readable. PSGet answers
// from the store that was constructed last.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "wire/edict.h"
#include "wire/ps_value.h"

namespace vellum {

class PropertyStore {
  public:
    // Every table is built with this many spare pairs, so that the module can insert INDEX.
    static constexpr int kSparePairs = 4;
    // The most memory the store holds for all its dictionaries together, unloaded ones included (their
    // memory is never freed); a dictionary that would pass it is refused.
    static constexpr std::size_t kMemoryBudget = 256u << 20;

    // Installs the store as the one that PSGet reads.
    PropertyStore();
    // Uninstalls it (when it is still the one installed).
    ~PropertyStore();
    PropertyStore(const PropertyStore&) = delete;
    PropertyStore& operator=(const PropertyStore&) = delete;

    // Memory for the values of one dictionary, aligned for PSValues; held until the store ends.
    std::byte* Allocate(std::size_t bytes);

    // Makes `root` (a table value in this store's memory) the value of `name`, in place of an
    // earlier one.
    void Install(NameAtom name, PSValue* root);
    // Marks the dictionary unloaded; false when it was not loaded.
    bool Unload(NameAtom name);
    bool IsLoaded(NameAtom name) const;
    // The loaded dictionary of the name, or null.
    PSValue* Get(NameAtom name) const;

    std::size_t loaded_count() const { return loaded_.size(); }
    std::size_t bytes_held() const { return bytes_held_; }
    std::size_t bytes_left() const { return bytes_held_ < kMemoryBudget ? kMemoryBudget - bytes_held_ : 0; }

  private:
    static PSValue* Lookup(const PSValue* key);

    std::vector<std::unique_ptr<std::byte[]>> memory_;
    std::size_t bytes_held_ = 0;
    std::unordered_map<NameAtom, PSValue*> loaded_;
};

}  // namespace vellum
