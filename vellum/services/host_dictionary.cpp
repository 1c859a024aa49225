/*
 * Keeps each text and child dictionary in its own heap block, so pointers handed out stay valid
 * while the owning vectors grow.
 */
#include "vellum/services/host_dictionary.h"

#include <cstring>

namespace vellum {

const char* HostDictionary::KeepText(std::string_view text) {
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    texts_.push_back(std::move(copy));
    return texts_.back().get();
}

HostDictionary& HostDictionary::AddChild() {
    children_.push_back(std::make_unique<HostDictionary>());
    return *children_.back();
}

}  // namespace vellum
