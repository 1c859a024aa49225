#pragma once
// The *.dct loader: turns the JSON form of a data dictionary (data/README.md) into a tree of PSValues
// in the property store's memory. The whole text is checked before anything is built, so a damaged
// dictionary builds nothing: bad JSON, values of the wrong kind (true, null, fractions), duplicate
// keys, FORMS tables whose values are not whole rows, references to nothing and reference loops.
#include <cstddef>
#include <string>
#include <string_view>

#include "wire/ps_value.h"
#include "vellum/services/property_store.h"

namespace vellum {

struct BuiltDictionary {
    PSValue* root = nullptr;  // the root table, null when the text was refused
    std::size_t values = 0;   // values built
    std::string error;        // why the text was refused
};

BuiltDictionary BuildDictionary(std::string_view json, PropertyStore& store);
// The same, reading the text in place in the string it takes.
BuiltDictionary BuildDictionary(std::string&& json, PropertyStore& store);

// The largest dictionary file that the host reads, and the most values (integers, names, lists, tables,
// references) that one dictionary holds.
inline constexpr std::size_t kMaxDictionaryBytes = 64u << 20;
inline constexpr std::size_t kMaxDictionaryValues = 1u << 22;

}  // namespace vellum
