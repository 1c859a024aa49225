#pragma once
// PSValue: one 8-byte tagged value of the host's property store, where the host keeps the data
// dictionaries it loaded as trees of these values. The module reads the trees in place, never copies
// them, and writes only one thing into them: the INDEX entry of the FORMS row readers.
//
// The readers take the value's address and treat a null address (what PSGet gives for a name with no
// value) as empty: 0, false or null. They allocate nothing. The values live in the host's memory, which
// the module may read and, for INDEX, write: the readers hand back writable addresses.
#include <cstddef>
#include <cstdint>

#include "wire/edict.h"

// Kind codes that the module reads.
inline constexpr std::int8_t kPSArray = 1;
inline constexpr std::int8_t kPSTable = 3;
inline constexpr std::int8_t kPSInteger = 6;
inline constexpr std::int8_t kPSName = 8;
inline constexpr std::int8_t kPSKind13 = 13;
inline constexpr std::int8_t kPSReference = 31;

// The most references that the readers follow from one value before they give up (a damaged tree). The
// host's loader refuses longer chains, so every chain it loads is followed to its end.
inline constexpr int kPSMaxReferenceSteps = 64;

struct PSValue {
    std::uint8_t flags = 0;     // the host's; ignored when values are compared
    std::int8_t kind = 0;       // one of the kind codes above
    std::int16_t count = 0;     // array: elements; table: capacity in pairs; name: 1
    std::uint32_t payload = 0;  // element block, pair block, integer, name, or referenced value

    PSValue() = default;
    // A key value: kind name, count 1, payload the name.
    explicit PSValue(NameAtom name) : kind(kPSName), count(1), payload(name) {}
    PSValue(std::int8_t kind_code, std::int16_t count_field, std::uint32_t payload_field)
        : kind(kind_code), count(count_field), payload(payload_field) {}
    ~PSValue() = default;

    // The value's own address: callers test a returned pointer through it.
    static const PSValue* IsValid(const PSValue* value) { return value; }
    static bool IsReference(const PSValue* value);
    // The referenced value when the value is a reference, else the value itself (one step).
    static PSValue* Deref(const PSValue* value);
    // The payload after one Deref, as a signed number.
    static std::int32_t GetLong(const PSValue* value);
    // The low 16 bits of the payload; no reference followed.
    static NameAtom GetName(const PSValue* value);
    static bool IsLong(const PSValue* value);
    static bool IsName(const PSValue* value);
    static bool IsArray(const PSValue* value);   // after one Deref
    static bool IsKind13(const PSValue* value);  // after one Deref
    // The count field after one Deref.
    static int GetCount(const PSValue* value);
    // Element `index` of an array (references followed to the end), or null.
    static PSValue* GetElement(const PSValue* value, int index);
    // The value stored under `key` in a table (references followed to the table), as stored; or null.
    static PSValue* Find(const PSValue* table, const PSValue& key);
    // The 8-byte slot of the key in the pair block (pair i's key is slot 2i + 1), or 0.
    static int FindKeySlot(const PSValue* table, const PSValue& key);
    // Replaces the key's value, or appends the pair while the table has a spare pair; true when stored.
    static bool Insert(PSValue* table, const PSValue& key, const PSValue& value);
    // Kind, count and payload equal; flags do not count. A null value equals nothing.
    static bool Equals(const PSValue* a, const PSValue* b);
};

static_assert(sizeof(PSValue) == 8);
static_assert(offsetof(PSValue, kind) == 1);
static_assert(offsetof(PSValue, count) == 2);
static_assert(offsetof(PSValue, payload) == 4);

// The pair block of a table: this header, then `capacity` pairs.
struct PSTableHeader {
    std::uint32_t used = 0;      // pairs in use
    std::uint32_t reserved = 0;  // the host's
};

struct PSPair {
    PSValue key;
    PSValue value;
};

static_assert(sizeof(PSTableHeader) == 8);
static_assert(sizeof(PSPair) == 16);

// The keys of a table laid out as TEMPLATE (field names) and FORMS (rows), interned on first use.
NameAtom PSTemplateKey();
NameAtom PSFormsKey();

// The number of rows of a table laid out as TEMPLATE (field names) and FORMS (the rows' values one
// after another).
int PSFormsRowCount(PSValue table);
// The value of field `key` in `row` of a FORMS table, or null. A row other than -1 is first stored as
// the table's INDEX; -1 reads the row stored last (row 0 when none was stored).
PSValue* PSFormsField(PSValue table, const PSValue& key, std::int32_t row);
