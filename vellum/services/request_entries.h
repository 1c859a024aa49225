#pragma once
// Short readers of a request's entries for the host's services: whether it has a key, its integer and
// its name (0 or none when absent, as the record library answers).
#include <cstdint>

#include "wire/edict.h"

namespace vellum::entries {

inline bool Has(const EDict& record, NameAtom key) {
    return EDictHas(&record, key);
}
inline std::int32_t Long(const EDict& record, NameAtom key) {
    return EDictGetLong(&record, key);
}
inline NameAtom Name(const EDict& record, NameAtom key) {
    return EDictGetName(&record, key);
}

}  // namespace vellum::entries
