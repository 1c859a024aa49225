#pragma once
// HostDictionary: a dictionary that the host hands to the module through a DICT entry (a folder
// query's answer, a record file read back). It is a chained dictionary together with the texts and the
// nested dictionaries that its entries point at, all owned here, so they live as long as it does.
#include <memory>
#include <string_view>
#include <vector>

#include "wire/edict_chain.h"

namespace vellum {

class HostDictionary {
  public:
    HostDictionary() = default;
    HostDictionary(const HostDictionary&) = delete;
    HostDictionary& operator=(const HostDictionary&) = delete;

    EDictChain& dict() { return chain_; }
    const EDictChain& dict() const { return chain_; }

    // A NUL-terminated copy of `text` that lives as long as this dictionary.
    const char* KeepText(std::string_view text);
    // A new empty nested dictionary owned by this one.
    HostDictionary& AddChild();

  private:
    EDictChain chain_;
    std::vector<std::unique_ptr<char[]>> texts_;
    std::vector<std::unique_ptr<HostDictionary>> children_;
};

}  // namespace vellum
