#pragma once
// EDict: the 392-byte record exchanged with the host, and the small library that builds and reads it.
// The layout is a wire format: the host reads and writes these bytes directly.
#include <cstddef>
#include <cstdint>

#include "wire/names.h"

struct EDictEntry {
    std::uint16_t key;     // NameAtom of the key; 0 marks a free entry
    std::uint16_t type;    // one of EDictType
    std::uint16_t offset;  // from the start of the record, so at least kEDictDataStart
    std::uint16_t size;    // size of the value in bytes
};

inline constexpr int kEDictEntryCount = 32;
inline constexpr std::uint16_t kEDictDataStart = 264;
inline constexpr std::uint16_t kEDictSize = 392;

struct EDict {
    std::uint16_t message;  // host message number or NameAtom of an own message
    std::uint16_t used;     // offset of the first free data byte
    std::uint32_t time;     // host clock in ms, stamped on delivery
    EDictEntry entries[kEDictEntryCount];
    std::uint8_t data[kEDictSize - kEDictDataStart];
};

static_assert(sizeof(EDictEntry) == 8);
static_assert(offsetof(EDict, time) == 4);
static_assert(offsetof(EDict, entries) == 8);
static_assert(offsetof(EDict, data) == kEDictDataStart);
static_assert(sizeof(EDict) == kEDictSize);

enum EDictType : std::uint16_t {
    kEDictNone = 0,
    kEDictLong = 1,
    kEDictDict = 2,
    kEDictName = 3,
    kEDictString = 4,
    kEDictHandle = 5,
    kEDictType9 = 9,
};

void EDictInit(EDict* record);
NameAtom EDictGetMsg(const EDict* record);
void EDictSetMsg(EDict* record, NameAtom message);
std::uint32_t EDictGetTime(const EDict* record);

bool EDictHas(const EDict* record, NameAtom key);
std::int32_t EDictGetLong(const EDict* record, NameAtom key);
const char* EDictGetString(const EDict* record, NameAtom key);
std::uint32_t EDictGetHandle(const EDict* record, NameAtom key);
std::uint32_t EDictGetType9(const EDict* record, NameAtom key);
NameAtom EDictGetName(const EDict* record, NameAtom key);
bool EDictGetBool(const EDict* record, NameAtom key);
// The type-2 entry read back as the record it addresses (the same 4-byte read as EDictGetLong).
EDict* EDictGetDict(const EDict* record, NameAtom key);

bool EDictSetLong(EDict* record, NameAtom key, std::int32_t value);
bool EDictSetBool(EDict* record, NameAtom key, bool value);
bool EDictSetDict(EDict* record, NameAtom key, const EDict* dict);
bool EDictSetName(EDict* record, NameAtom key, NameAtom name);
bool EDictSetString(EDict* record, NameAtom key, const char* text);
bool EDictSetHandle(EDict* record, NameAtom key, std::uint32_t handle);
bool EDictSetType9(EDict* record, NameAtom key, std::uint32_t value);
bool EDictSetTyped(EDict* record, NameAtom key, std::uint32_t value, std::uint16_t type);

int EDictCount(const EDict* record);
// Key of the n-th used entry in slot order; its type goes to *type. 0 (type untouched) when absent.
NameAtom EDictGetNth(const EDict* record, int n, std::uint16_t* type);
bool EDictRemove(EDict* record, NameAtom key);

// Size in bytes of a value of the given type code; 0 for codes outside the table.
std::uint16_t EDictTypeSize(std::uint16_t type);
