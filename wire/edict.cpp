/*
 * Keeps typed values under name keys inside one fixed record: 32 slots say where each value lies
 * in a 128-byte data area. Getters share one lookup and one bounded read, so a null record, a
 * missing key and a stored zero all read as zero; EDictHas tells a stored zero from a missing key.
 * Setters meet in SetValue, which overwrites in place or appends at the used offset, and
 * EDictRemove closes the gap a value leaves. EDictInit has to come first, since a used offset of 0
 * makes SetValue refuse new keys.
 */
#include "wire/edict.h"

#include <cstring>
#include <iterator>

#include "wire/wire_address.h"

namespace {

// Indexed by type code. Codes 6, 7, 8 and 10 have sizes here but no name in EDictType;
// EDictSetTyped accepts them too.
constexpr std::uint16_t kTypeSizes[] = {0, 4, 4, 2, 4, 4, 4, 4, 4, 4, 10};

std::uint8_t* Bytes(EDict* record) { return reinterpret_cast<std::uint8_t*>(record); }
const std::uint8_t* Bytes(const EDict* record) { return reinterpret_cast<const std::uint8_t*>(record); }

const EDictEntry* FindEntry(const EDict* record, NameAtom key) {
    // Key 0 marks a free slot, so looking it up would otherwise return the first free entry as a
    // match.
    if (record == nullptr || key == 0) return nullptr;
    for (const EDictEntry& entry : record->entries) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

EDictEntry* FindEntry(EDict* record, NameAtom key) {
    return const_cast<EDictEntry*>(FindEntry(static_cast<const EDict*>(record), key));
}

// Reads `width` bytes at `offset` (little-endian). Bytes that would lie past the end of the record
// read as 0, so a malformed or edge entry never makes a getter leave the record.
std::uint32_t ReadAt(const EDict* record, std::uint32_t offset, std::uint32_t width) {
    std::uint32_t value = 0;
    const std::uint8_t* bytes = Bytes(record);
    for (std::uint32_t i = 0; i < width; ++i) {
        const std::uint32_t at = offset + i;
        if (at >= kEDictSize) break;
        value |= static_cast<std::uint32_t>(bytes[at]) << (8 * i);
    }
    return value;
}

// The getter chooses the width; the entry's own type and size are not consulted.
std::uint32_t ReadEntry(const EDict* record, NameAtom key, std::uint32_t width) {
    const EDictEntry* entry = FindEntry(record, key);
    return entry == nullptr ? 0 : ReadAt(record, entry->offset, width);
}

// The 16-bit fields arrive widened to 32 bits, so the sum cannot wrap. A 4-byte value at 388 ends
// at 392 and fits; at 390 it does not.
bool InDataArea(std::uint32_t offset, std::uint32_t size) {
    return offset >= kEDictDataStart && offset + size <= kEDictSize;
}

// Does no bounds check, so callers test the range first. Only four bytes come from the value: a
// type 10 entry gets its other six as zeros.
void WriteAt(EDict* record, std::uint16_t offset, std::uint32_t value, std::uint16_t size) {
    std::uint8_t* bytes = Bytes(record);
    for (std::uint16_t i = 0; i < size; ++i) {
        bytes[offset + i] = i < 4 ? static_cast<std::uint8_t>(value >> (8 * i)) : 0;
    }
}

// Each refusal comes before the first write, so a false result leaves the record unchanged.
bool SetValue(EDict* record, NameAtom key, std::uint32_t value, std::uint16_t type) {
    if (record == nullptr || key == 0) return false;
    const std::uint16_t size = EDictTypeSize(type);
    if (type == kEDictNone || size == 0) return false;

    EDictEntry* entry = FindEntry(record, key);
    if (entry != nullptr && entry->type == type) {
        // Same type: overwrite in place. A malformed entry pointing outside the data area is refused.
        if (!InDataArea(entry->offset, size)) return false;
        WriteAt(record, entry->offset, value, size);
        return true;
    }
    // A used field outside the data area means a damaged record: treat it as full.
    if (record->used < kEDictDataStart || record->used + size > kEDictSize) return false;
    // An entry found with another type keeps its slot but takes new space: a name at 264 set again
    // as a long moves to 266, and used goes from 266 to 270.
    if (entry == nullptr) {
        for (EDictEntry& candidate : record->entries) {
            if (candidate.key == 0) {
                entry = &candidate;
                break;
            }
        }
        if (entry == nullptr) return false;
        entry->key = key;
    }
    entry->type = type;
    entry->offset = record->used;
    entry->size = size;
    WriteAt(record, record->used, value, size);
    record->used = static_cast<std::uint16_t>(record->used + size);
    return true;
}

}  // namespace

std::uint16_t EDictTypeSize(std::uint16_t type) {
    // A code past the table gives 0, which SetValue treats as a refusal.
    return type < std::size(kTypeSizes) ? kTypeSizes[type] : 0;
}

void EDictInit(EDict* record) {
    if (record == nullptr) return;
    std::memset(record, 0, sizeof(EDict));
    record->used = kEDictDataStart;
}

NameAtom EDictGetMsg(const EDict* record) { return record == nullptr ? 0 : record->message; }

void EDictSetMsg(EDict* record, NameAtom message) {
    if (record != nullptr) record->message = message;
}

std::uint32_t EDictGetTime(const EDict* record) { return record == nullptr ? 0 : record->time; }

bool EDictHas(const EDict* record, NameAtom key) { return FindEntry(record, key) != nullptr; }

std::int32_t EDictGetLong(const EDict* record, NameAtom key) {
    return static_cast<std::int32_t>(ReadEntry(record, key, 4));
}

const char* EDictGetString(const EDict* record, NameAtom key) {
    return WireToAddress<const char>(ReadEntry(record, key, 4));
}

std::uint32_t EDictGetHandle(const EDict* record, NameAtom key) { return ReadEntry(record, key, 4); }

std::uint32_t EDictGetType9(const EDict* record, NameAtom key) { return ReadEntry(record, key, 4); }

NameAtom EDictGetName(const EDict* record, NameAtom key) {
    return static_cast<NameAtom>(ReadEntry(record, key, 2));
}

// Any positive number counts as true; a stored -1 reads as false.
bool EDictGetBool(const EDict* record, NameAtom key) { return EDictGetLong(record, key) > 0; }

EDict* EDictGetDict(const EDict* record, NameAtom key) {
    return WireToAddress<EDict>(ReadEntry(record, key, 4));
}

bool EDictSetLong(EDict* record, NameAtom key, std::int32_t value) {
    return SetValue(record, key, static_cast<std::uint32_t>(value), kEDictLong);
}

bool EDictSetBool(EDict* record, NameAtom key, bool value) { return EDictSetLong(record, key, value ? 1 : 0); }

bool EDictSetDict(EDict* record, NameAtom key, const EDict* dict) {
    return SetValue(record, key, AddressToWire(dict), kEDictDict);
}

bool EDictSetName(EDict* record, NameAtom key, NameAtom name) { return SetValue(record, key, name, kEDictName); }

// The record holds a four-byte wire form of the address, not the characters.
bool EDictSetString(EDict* record, NameAtom key, const char* text) {
    return SetValue(record, key, AddressToWire(text), kEDictString);
}

bool EDictSetHandle(EDict* record, NameAtom key, std::uint32_t handle) {
    return EDictSetTyped(record, key, handle, kEDictHandle);
}

bool EDictSetType9(EDict* record, NameAtom key, std::uint32_t value) {
    return EDictSetTyped(record, key, value, kEDictType9);
}

bool EDictSetTyped(EDict* record, NameAtom key, std::uint32_t value, std::uint16_t type) {
    return SetValue(record, key, value, type);
}

int EDictCount(const EDict* record) {
    if (record == nullptr) return 0;
    int count = 0;
    for (const EDictEntry& entry : record->entries) {
        if (entry.key != 0) ++count;
    }
    return count;
}

// Free slots are skipped without being counted. A new key takes the first free slot, so after slot
// 0 is removed the next key added becomes entry 0, ahead of older ones.
NameAtom EDictGetNth(const EDict* record, int n, std::uint16_t* type) {
    if (record == nullptr || n < 0) return 0;
    for (const EDictEntry& entry : record->entries) {
        if (entry.key == 0) continue;
        if (n-- == 0) {
            if (type != nullptr) *type = entry.type;
            return entry.key;
        }
    }
    return 0;
}

bool EDictRemove(EDict* record, NameAtom key) {
    EDictEntry* entry = FindEntry(record, key);
    if (entry == nullptr) return false;
    // Copied out first, because clearing the slot wipes both fields.
    const std::uint16_t offset = entry->offset;
    const std::uint16_t size = entry->size;
    *entry = EDictEntry{};
    // Only a value that lies wholly in the data area is closed up; a damaged entry is just dropped.
    if (!InDataArea(offset, size) || size == 0) return true;
    std::uint8_t* bytes = Bytes(record);
    // The ranges overlap, hence memmove. Removing a 4-byte value at 264 shifts the 124 bytes from
    // 268 on.
    std::memmove(bytes + offset, bytes + offset + size, kEDictSize - (offset + size));
    for (EDictEntry& other : record->entries) {
        // Entries behind the gap follow their bytes. With values at 264, 268 (two bytes) and 270,
        // removing the middle one moves the last to 268.
        if (other.key != 0 && other.offset > offset) other.offset = static_cast<std::uint16_t>(other.offset - size);
    }
    // A used offset outside this range is left alone, so the subtraction never takes it below the
    // start of the data area.
    if (record->used >= kEDictDataStart + size && record->used <= kEDictSize) {
        record->used = static_cast<std::uint16_t>(record->used - size);
    }
    return true;
}
