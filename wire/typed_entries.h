#pragma once
// Reads of record entries that check the entry's type first: a text or record address is followed only
// when the entry holds one, so a number sent where a text or a record belongs is never dereferenced.
// The module's managers and the host's services read their requests through these alike.
#include <cstdint>

#include "wire/edict.h"
#include "wire/edict_chain.h"

// The type code of the entry under `key`; kEDictNone when the record lacks it (or is null, or key is 0).
inline std::uint16_t EntryType(const EDict* record, NameAtom key) {
    if (record == nullptr || key == 0) return kEDictNone;
    const int count = EDictCount(record);
    for (int n = 0; n < count; ++n) {
        std::uint16_t type = kEDictNone;
        if (EDictGetNth(record, n, &type) == key) return type;
    }
    return kEDictNone;
}

// The text of a string entry, or null.
inline const char* StringEntry(const EDict* record, NameAtom key) {
    return EntryType(record, key) == kEDictString ? EDictGetString(record, key) : nullptr;
}

// The record of a dictionary entry, or null.
inline EDict* DictEntry(const EDict* record, NameAtom key) {
    return EntryType(record, key) == kEDictDict ? EDictGetDict(record, key) : nullptr;
}

// The type of `key` in a chained dictionary, or kEDictNone.
inline std::uint16_t EntryType(const EDictInterface& dictionary, NameAtom key) {
    if (key == 0) return kEDictNone;
    const int count = dictionary.Count();
    for (int n = 0; n < count; ++n) {
        std::uint16_t type = kEDictNone;
        if (dictionary.GetNth(n, &type) == key) return type;
    }
    return kEDictNone;
}

// The sub-record of a chained dictionary's dictionary entry, or null.
inline EDictInterface* SubRecord(const EDictInterface* dictionary, NameAtom key) {
    if (dictionary == nullptr || EntryType(*dictionary, key) != kEDictDict) return nullptr;
    return DictObjectFromEntry(dictionary->GetDict(key));
}
