// Tests of the EDict record library: layout, set rules, removal, getters, and damaged records.
#include "wire/edict.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "wire/wire_address.h"

namespace {

// Keys are plain numbers here; the library never asks the name service.
constexpr NameAtom kKeyA = 101;
constexpr NameAtom kKeyB = 102;
constexpr NameAtom kKeyC = 103;
constexpr NameAtom kKeyD = 104;
constexpr NameAtom kAbsent = 999;

// A record with guard bytes on both sides, to prove that nothing reads or writes outside it.
struct GuardedRecord {
    std::array<std::uint8_t, 16> before;
    EDict record;
    std::array<std::uint8_t, 16> after;
};
// Without these a padding gap could lie between record and guards, and a write just outside the
// record would go unnoticed.
static_assert(offsetof(GuardedRecord, record) == 16);
static_assert(offsetof(GuardedRecord, after) == 16 + sizeof(EDict));

// Not zero, so that a stray write of 0 shows, and so that a getter reading past the record returns
// visible 0xEE bytes instead of the expected zeros.
constexpr std::uint8_t kGuard = 0xEE;

GuardedRecord MakeGuarded() {
    GuardedRecord g;
    g.before.fill(kGuard);
    g.after.fill(kGuard);
    EDictInit(&g.record);
    return g;
}

// This finds writes only. A read outside the record leaves the guards as they are and has to be
// caught by the value a getter returns.
bool GuardsIntact(const GuardedRecord& g) {
    for (std::uint8_t b : g.before)
        if (b != kGuard) return false;
    for (std::uint8_t b : g.after)
        if (b != kGuard) return false;
    return true;
}

// Takes all 392 bytes, unused ones included, so comparing two copies proves that a refused call
// changed nothing at all.
std::vector<std::uint8_t> BytesOf(const EDict& record) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    return std::vector<std::uint8_t>(p, p + sizeof(EDict));
}

// The offset counts from the start of the record, as an entry's offset does: 264 is the first byte
// of the data area.
std::uint8_t ByteAt(const EDict& record, std::size_t offset) {
    return reinterpret_cast<const std::uint8_t*>(&record)[offset];
}

// Searches the entries directly, so that a test of offsets does not lean on the library's own
// lookup. Key 0 would match a free entry, and a missing key gives null, which callers here
// dereference unchecked.
const EDictEntry* EntryOf(const EDict& record, NameAtom key) {
    for (const EDictEntry& entry : record.entries)
        if (entry.key == key) return &entry;
    return nullptr;
}

// Fills the data area with 32 integers under keys 1..32 (values 1000 + key).
void FillWithLongs(EDict* record) {
    // 32 values of 4 bytes fill the 128-byte data area and all 32 entries. ASSERT_TRUE needs a
    // function returning void, and a failure ends this helper only.
    for (NameAtom key = 1; key <= 32; ++key) ASSERT_TRUE(EDictSetLong(record, key, 1000 + key));
}

// The numbers follow from each other: 8 bytes of header plus 32 entries of 8 bytes give 264, and
// 128 bytes of data end the record at 392.
TEST(EDictLayout, FieldsSitAtTheirWireOffsets) {
    EXPECT_EQ(sizeof(EDict), 392u);
    EXPECT_EQ(offsetof(EDict, message), 0u);
    EXPECT_EQ(offsetof(EDict, used), 2u);
    EXPECT_EQ(offsetof(EDict, time), 4u);
    EXPECT_EQ(offsetof(EDict, entries), 8u);
    EXPECT_EQ(offsetof(EDict, data), 264u);
    EXPECT_EQ(sizeof(EDictEntry), 8u);
}

TEST(EDictTypeSize, HasElevenRowsAndNothingBeyond) {
    // The index is the type number: a name (3) takes 2 bytes, type 10 takes 10, and type 0 has no
    // size, just like a type past the table.
    const std::uint16_t expected[] = {0, 4, 4, 2, 4, 4, 4, 4, 4, 4, 10};
    for (std::uint16_t type = 0; type < 11; ++type) EXPECT_EQ(EDictTypeSize(type), expected[type]) << type;
    EXPECT_EQ(EDictTypeSize(11), 0);
    EXPECT_EQ(EDictTypeSize(0xFFFF), 0);
}

TEST(EDictInit, ClearsEveryByteAndSetsUsed) {
    EDict record;
    // Starts from bytes that are not zero, so any byte EDictInit leaves out shows up below.
    std::memset(&record, 0xAB, sizeof record);
    EDictInit(&record);
    const std::vector<std::uint8_t> bytes = BytesOf(record);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Bytes 2 and 3 hold `used`, the one field that does not start at 0; 264 is 0x0108, so
        // they are 8 and 1.
        if (i == 2 || i == 3) continue;
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
    }
    EXPECT_EQ(record.used, 264);
    EXPECT_EQ(bytes[2], 264 & 0xFF);  // little-endian
    EXPECT_EQ(bytes[3], 264 >> 8);
}

TEST(EDictFresh, ReportsNothing) {
    EDict record;
    EDictInit(&record);
    EXPECT_EQ(EDictCount(&record), 0);
    EXPECT_EQ(record.used, 264);
    EXPECT_EQ(EDictGetTime(&record), 0u);
    EXPECT_EQ(EDictGetMsg(&record), 0);
    EXPECT_FALSE(EDictHas(&record, kKeyA));
    EXPECT_EQ(EDictGetLong(&record, kKeyA), 0);
    EXPECT_EQ(EDictGetString(&record, kKeyA), nullptr);
    EXPECT_EQ(EDictGetHandle(&record, kKeyA), 0u);
    EXPECT_EQ(EDictGetType9(&record, kKeyA), 0u);
    EXPECT_EQ(EDictGetName(&record, kKeyA), 0);
    EXPECT_FALSE(EDictGetBool(&record, kKeyA));
    EXPECT_EQ(EDictGetDict(&record, kKeyA), nullptr);
    // A marker value: when there is no such entry, the caller's type must be left as it was, so
    // only the returned key tells whether it was filled in.
    std::uint16_t type = 77;
    EXPECT_EQ(EDictGetNth(&record, 0, &type), 0);
    EXPECT_EQ(type, 77);
    EXPECT_FALSE(EDictRemove(&record, kKeyA));
}

// On a null record getters give the same empty values as for an absent key, setters and removal
// report false, and the calls without a result do nothing.
TEST(EDictNull, EveryOperationIsHarmless) {
    EXPECT_EQ(EDictGetTime(nullptr), 0u);
    EXPECT_EQ(EDictGetMsg(nullptr), 0);
    EXPECT_EQ(EDictCount(nullptr), 0);
    EXPECT_FALSE(EDictHas(nullptr, kKeyA));
    EXPECT_EQ(EDictGetLong(nullptr, kKeyA), 0);
    EXPECT_FALSE(EDictSetLong(nullptr, kKeyA, 1));
    EXPECT_FALSE(EDictSetName(nullptr, kKeyA, 1));
    EXPECT_FALSE(EDictRemove(nullptr, kKeyA));
    EXPECT_EQ(EDictGetNth(nullptr, 0, nullptr), 0);
    EDictInit(nullptr);
    EDictSetMsg(nullptr, 5);
}

TEST(EDictMessageAndTime, ReadTheirFields) {
    EDict record;
    EDictInit(&record);
    EDictSetMsg(&record, 30035);
    EXPECT_EQ(EDictGetMsg(&record), 30035);
    EXPECT_EQ(ByteAt(record, 0), 30035 & 0xFF);
    record.time = 123456;
    EXPECT_EQ(EDictGetTime(&record), 123456u);
}

// One row per setter: what it stores and how the value reads back.
struct SetterCase {
    const char* label;
    std::uint16_t type;
    std::uint16_t size;
    // A plain function pointer, so the lambdas in the table cannot capture anything. That is why
    // the text and the sub-record they store are globals.
    bool (*set)(EDict*, NameAtom);
    std::uint32_t expectedWire;  // the little-endian value in the data area
};

char gText[] = "HELLO";
EDict gSubRecord;

const SetterCase kSetterCases[] = {
    {"long", 1, 4, [](EDict* r, NameAtom k) { return EDictSetLong(r, k, -2); }, 0xFFFFFFFEu},
    {"bool true", 1, 4, [](EDict* r, NameAtom k) { return EDictSetBool(r, k, true); }, 1},
    {"bool false", 1, 4, [](EDict* r, NameAtom k) { return EDictSetBool(r, k, false); }, 0},
    {"dict", 2, 4, [](EDict* r, NameAtom k) { return EDictSetDict(r, k, &gSubRecord); },
     AddressToWire(&gSubRecord)},
    {"name", 3, 2, [](EDict* r, NameAtom k) { return EDictSetName(r, k, 0xBEEF); }, 0xBEEF},
    {"string", 4, 4, [](EDict* r, NameAtom k) { return EDictSetString(r, k, gText); }, AddressToWire(gText)},
    {"handle", 5, 4, [](EDict* r, NameAtom k) { return EDictSetHandle(r, k, 0xCAFEF00Du); }, 0xCAFEF00Du},
    {"type9", 9, 4, [](EDict* r, NameAtom k) { return EDictSetType9(r, k, 0x01020304u); }, 0x01020304u},
    {"typed 6", 6, 4, [](EDict* r, NameAtom k) { return EDictSetTyped(r, k, 0x11223344u, 6); }, 0x11223344u},
};

TEST(EDictSet, NewKeyTakesFirstFreeEntryAndAppendsItsValue) {
    for (const SetterCase& c : kSetterCases) {
        SCOPED_TRACE(c.label);
        EDict record;
        EDictInit(&record);
        // This integer takes entry 0 and bytes 264 to 267, so the value under test must land in
        // entry 1 at offset 268, and `used` ends at 272, or 270 for a name.
        ASSERT_TRUE(EDictSetLong(&record, kKeyA, 7));  // something before it
        ASSERT_TRUE(c.set(&record, kKeyB));
        EXPECT_EQ(EDictCount(&record), 2);
        const EDictEntry& entry = record.entries[1];
        EXPECT_EQ(entry.key, kKeyB);
        EXPECT_EQ(entry.type, c.type);
        EXPECT_EQ(entry.offset, 268);
        EXPECT_EQ(entry.size, c.size);
        EXPECT_EQ(record.used, 268 + c.size);
        std::uint32_t wire = 0;
        // Put together byte by byte, so the check depends neither on the getters nor on the byte
        // order of the machine running the test.
        for (int i = 0; i < c.size; ++i) wire |= std::uint32_t{ByteAt(record, 268 + i)} << (8 * i);
        EXPECT_EQ(wire, c.expectedWire);
        // Getters of the same width return the same bits whatever type was stored. A name has only
        // 2 bytes, so it is read back with the 2-byte getter alone.
        if (c.size == 4) {
            EXPECT_EQ(static_cast<std::uint32_t>(EDictGetLong(&record, kKeyB)), c.expectedWire);
            EXPECT_EQ(EDictGetHandle(&record, kKeyB), c.expectedWire);
            EXPECT_EQ(EDictGetType9(&record, kKeyB), c.expectedWire);
            EXPECT_EQ(AddressToWire(EDictGetString(&record, kKeyB)), c.expectedWire);
        } else {
            EXPECT_EQ(EDictGetName(&record, kKeyB), c.expectedWire);
        }
        EXPECT_EQ(EDictGetLong(&record, kKeyA), 7);
    }
}

TEST(EDictSet, TypedValuesReadBackThroughTheirGetters) {
    EDict record;
    EDictInit(&record);
    ASSERT_TRUE(EDictSetString(&record, kKeyA, gText));
    ASSERT_TRUE(EDictSetDict(&record, kKeyB, &gSubRecord));
    ASSERT_TRUE(EDictSetName(&record, kKeyC, 4242));
    EXPECT_EQ(EDictGetString(&record, kKeyA), gText);
    EXPECT_EQ(EDictGetDict(&record, kKeyB), &gSubRecord);
    // A dict entry holds the address of the other record, not its contents, and an integer getter
    // sees that address in its 32-bit wire form.
    EXPECT_EQ(static_cast<std::uint32_t>(EDictGetLong(&record, kKeyB)), AddressToWire(&gSubRecord));
    EXPECT_EQ(EDictGetName(&record, kKeyC), 4242);
}

TEST(EDictSet, TypeTenTakesTenBytes) {
    EDict record;
    EDictInit(&record);
    ASSERT_TRUE(EDictSetTyped(&record, kKeyA, 0x0A0B0C0Du, 10));
    // The entry takes 10 bytes, 264 to 273, though the setter is given a 4-byte value; that value
    // lies in the first four, where the getter finds it.
    EXPECT_EQ(record.entries[0].size, 10);
    EXPECT_EQ(record.used, 274);
    EXPECT_EQ(EDictGetHandle(&record, kKeyA), 0x0A0B0C0Du);
}

TEST(EDictSet, TypesOutsideTheTableAreRefused) {
    // Type 0 has a row but no size, 11 is the first number past the table, and 0xFFFF the largest
    // possible. A refusal must not leave the key behind in an entry either.
    for (std::uint16_t type : {std::uint16_t{0}, std::uint16_t{11}, std::uint16_t{0xFFFF}}) {
        SCOPED_TRACE(type);
        EDict record;
        EDictInit(&record);
        const auto before = BytesOf(record);
        EXPECT_FALSE(EDictSetTyped(&record, kKeyA, 5, type));
        EXPECT_EQ(BytesOf(record), before);
    }
}

// Key 0 marks a free entry. Here all 32 entries carry it, so a lookup that did not treat 0 apart
// would report it as present.
TEST(EDictSet, KeyZeroIsNeverStored) {
    EDict record;
    EDictInit(&record);
    const auto before = BytesOf(record);
    EXPECT_FALSE(EDictSetLong(&record, 0, 5));
    EXPECT_FALSE(EDictHas(&record, 0));
    EXPECT_FALSE(EDictRemove(&record, 0));
    EXPECT_EQ(BytesOf(record), before);
}

TEST(EDictSet, ThirtyTwoIntegersFillTheDataAreaExactly) {
    EDict record;
    EDictInit(&record);
    FillWithLongs(&record);
    // 264 + 32 x 4 = 392: entries and bytes run out together, so the refusals below do not tell
    // which limit was hit. The next two tests separate them.
    EXPECT_EQ(record.used, 392);
    EXPECT_EQ(EDictCount(&record), 32);
    for (NameAtom key = 1; key <= 32; ++key) EXPECT_EQ(EDictGetLong(&record, key), 1000 + key);
    const auto before = BytesOf(record);
    EXPECT_FALSE(EDictSetLong(&record, 33, 1));
    EXPECT_FALSE(EDictSetName(&record, 33, 1));
    EXPECT_EQ(BytesOf(record), before);
}

TEST(EDictSet, ThirtyThirdKeyFailsForLackOfAnEntryWithRoomLeft) {
    EDict record;
    EDictInit(&record);
    for (NameAtom key = 1; key <= 32; ++key) ASSERT_TRUE(EDictSetName(&record, key, key));
    // 64 of the 128 data bytes are still free, enough for a name or an integer, so only the
    // missing entry can cause the refusals.
    EXPECT_EQ(record.used, 264 + 64);
    const auto before = BytesOf(record);
    EXPECT_FALSE(EDictSetName(&record, 33, 1));
    EXPECT_FALSE(EDictSetLong(&record, 33, 1));
    EXPECT_EQ(BytesOf(record), before);
}

TEST(EDictSet, FourByteValueFailsWhenTwoBytesRemainButANameFits) {
    EDict record;
    EDictInit(&record);
    for (NameAtom key = 1; key <= 30; ++key) ASSERT_TRUE(EDictSetLong(&record, key, key));
    // A name turned into an integer leaves 2 dead bytes: 30 * 4 + 2 + 4 = 126 bytes used by 31 entries.
    ASSERT_TRUE(EDictSetName(&record, 31, 31));
    ASSERT_TRUE(EDictSetLong(&record, 31, 31));
    // 30 integers end at 384, the name at 386, and the integer replacing it lies at 386 to 389.
    ASSERT_EQ(record.used, 390);
    const auto before = BytesOf(record);
    // Entry 32 is free, so room alone decides: 390 + 4 = 394 would pass the end at 392, while the
    // name stored below ends exactly there.
    EXPECT_FALSE(EDictSetLong(&record, kKeyA, 1));
    EXPECT_FALSE(EDictSetString(&record, kKeyA, gText));
    EXPECT_EQ(BytesOf(record), before);
    EXPECT_TRUE(EDictSetName(&record, kKeyA, 77));
    EXPECT_EQ(record.used, 392);
    EXPECT_EQ(EDictGetName(&record, kKeyA), 77);
}

// A value of the same type is overwritten where it lies and needs no new bytes, so it works in a
// full record. Key 5 sits in entry 4 at 264 + 4 x 4 = 280, and only bytes 280 to 283 may differ.
TEST(EDictSet, SameKeySameTypeChangesOnlyTheValueEvenWhenFull) {
    EDict record;
    EDictInit(&record);
    FillWithLongs(&record);
    const auto before = BytesOf(record);
    ASSERT_TRUE(EDictSetLong(&record, 5, -77));
    EXPECT_EQ(EDictGetLong(&record, 5), -77);
    const auto after = BytesOf(record);
    const std::size_t valueAt = record.entries[4].offset;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i >= valueAt && i < valueAt + 4) continue;
        ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
}

TEST(EDictSet, SameKeyOtherTypeMovesTheValueToTheEnd) {
    EDict record;
    EDictInit(&record);
    ASSERT_TRUE(EDictSetName(&record, kKeyA, 0x1234));
    ASSERT_TRUE(EDictSetLong(&record, kKeyB, 9));
    ASSERT_TRUE(EDictSetLong(&record, kKeyA, 0x55667788));
    EXPECT_EQ(EDictCount(&record), 2);
    const EDictEntry& entry = record.entries[0];
    EXPECT_EQ(entry.key, kKeyA);
    EXPECT_EQ(entry.type, 1);
    EXPECT_EQ(entry.size, 4);
    // The name took 264 and 265, kKeyB's integer 266 to 269, so the new value starts at 270 and
    // `used` becomes 274. The key keeps entry 0, so the slot order does not change.
    EXPECT_EQ(entry.offset, 270);
    EXPECT_EQ(record.used, 274);
    EXPECT_EQ(EDictGetLong(&record, kKeyA), 0x55667788);
    // The old name stays behind as dead space.
    EXPECT_EQ(ByteAt(record, 264), 0x34);
    EXPECT_EQ(ByteAt(record, 265), 0x12);
    EXPECT_EQ(EDictGetLong(&record, kKeyB), 9);
}

// A change of type takes fresh bytes at the end even when the new value is smaller: the 2-byte
// name would fit into the integer's 4 bytes, but is refused because `used` is already 392.
TEST(EDictSet, SameKeyOtherTypeFailsWithoutRoom) {
    EDict record;
    EDictInit(&record);
    FillWithLongs(&record);
    const auto before = BytesOf(record);
    EXPECT_FALSE(EDictSetName(&record, 7, 1));
    EXPECT_EQ(BytesOf(record), before);
}

// The value is judged as a signed number, not by whether its bits are zero: INT32_MIN has a bit
// set and still reads as false.
TEST(EDictGetBool, IsTrueOnlyForPositiveValues) {
    const struct {
        std::int32_t value;
        bool expected;
    } cases[] = {{1, true}, {5, true}, {0x7FFFFFFF, true}, {0, false}, {-1, false}, {INT32_MIN, false}};
    for (const auto& c : cases) {
        EDict record;
        EDictInit(&record);
        ASSERT_TRUE(EDictSetLong(&record, kKeyA, c.value));
        EXPECT_EQ(EDictGetBool(&record, kKeyA), c.expected) << c.value;
    }
}

TEST(EDictGet, ReadsWithItsOwnWidthWhateverTheType) {
    EDict record;
    EDictInit(&record);
    ASSERT_TRUE(EDictSetName(&record, kKeyA, 0x1234));
    ASSERT_TRUE(EDictSetName(&record, kKeyB, 0x5678));
    // The names lie side by side as 34 12 78 56, so a 4-byte read at the first one takes in the
    // second as well. A getter does not check the type; the caller must know it.
    EXPECT_EQ(static_cast<std::uint32_t>(EDictGetLong(&record, kKeyA)), 0x56781234u);
    ASSERT_TRUE(EDictSetLong(&record, kKeyC, 0x0BADF00D));
    EXPECT_EQ(EDictGetName(&record, kKeyC), 0xF00D);
}

TEST(EDictGet, FirstEntryInSlotOrderWins) {
    EDict record;
    EDictInit(&record);
    ASSERT_TRUE(EDictSetLong(&record, kKeyA, 1));
    ASSERT_TRUE(EDictSetLong(&record, kKeyB, 2));
    // The setters keep a key to one entry, so the duplicate has to be made by hand. Reading and
    // setting then both stop at the lower slot.
    record.entries[1].key = kKeyA;  // a record from outside with the key twice
    EXPECT_EQ(EDictGetLong(&record, kKeyA), 1);
    ASSERT_TRUE(EDictSetLong(&record, kKeyA, 3));
    EXPECT_EQ(EDictGetLong(&record, kKeyA), 3);
    // The second value starts at 268, which is data[4].
    EXPECT_EQ(record.data[4], 2);  // the second one is untouched
}

TEST(EDictGet, NeverReadsPastTheRecord) {
    GuardedRecord g = MakeGuarded();
    EDict& record = g.record;
    for (NameAtom key = 1; key <= 30; ++key) ASSERT_TRUE(EDictSetLong(&record, key, key));
    ASSERT_TRUE(EDictSetName(&record, 31, 31));
    ASSERT_TRUE(EDictSetLong(&record, 31, 31));
    ASSERT_TRUE(EDictSetName(&record, kKeyA, 0x4321));  // at offset 390, the last two bytes
    ASSERT_EQ(EntryOf(record, kKeyA)->offset, 390);
    // Only 2 of the 4 bytes lie inside the record; the others must count as 0. Taken from the
    // guards they would give 0xEEEE4321, which is negative, so EDictGetBool below would turn false
    // too.
    EXPECT_EQ(EDictGetLong(&record, kKeyA), 0x4321);
    EXPECT_EQ(EDictGetHandle(&record, kKeyA), 0x4321u);
    EXPECT_EQ(EDictGetName(&record, kKeyA), 0x4321);
    EXPECT_TRUE(EDictGetBool(&record, kKeyA));
    EXPECT_TRUE(GuardsIntact(g));
}

// Free entries may lie before and between used ones, as they do after a removal, so counting must
// go through all 32 slots and not stop at the first free one.
TEST(EDictCount, CountsUsedEntriesWhereverTheyAre) {
    EDict record;
    EDictInit(&record);
    record.entries[3].key = kKeyA;
    record.entries[31].key = kKeyB;
    EXPECT_EQ(EDictCount(&record), 2);
}

TEST(EDictGetNth, WalksUsedEntriesInSlotOrder) {
    EDict record;
    EDictInit(&record);
    ASSERT_TRUE(EDictSetLong(&record, kKeyA, 1));
    ASSERT_TRUE(EDictSetName(&record, kKeyB, 2));
    ASSERT_TRUE(EDictSetString(&record, kKeyC, gText));
    ASSERT_TRUE(EDictRemove(&record, kKeyB));
    std::uint16_t type = 0;
    EXPECT_EQ(EDictGetNth(&record, 0, &type), kKeyA);
    EXPECT_EQ(type, 1);
    // The index counts used entries, not slots: slot 1 is empty after the removal, so index 1 is
    // slot 2. Removing a key thus shifts the index of those behind it.
    EXPECT_EQ(EDictGetNth(&record, 1, &type), kKeyC);
    EXPECT_EQ(type, 4);
    type = 55;
    EXPECT_EQ(EDictGetNth(&record, 2, &type), 0);
    EXPECT_EQ(EDictGetNth(&record, -1, &type), 0);
    EXPECT_EQ(type, 55);
}

// The values start at 264, 268, 272 and 274. Taking out the 4 bytes at 268 moves the later ones
// down to 268 and 270 and `used` from 278 to 274. Entries stay in their slots; only their offsets
// change, and a wrong offset would make a key read its neighbour's bytes.
TEST(EDictRemove, ClosesTheGapAndLowersLaterOffsets) {
    EDict record;
    EDictInit(&record);
    ASSERT_TRUE(EDictSetLong(&record, kKeyA, 11));
    ASSERT_TRUE(EDictSetLong(&record, kKeyB, 22));
    ASSERT_TRUE(EDictSetName(&record, kKeyC, 33));
    ASSERT_TRUE(EDictSetString(&record, kKeyD, gText));
    ASSERT_EQ(record.used, 278);
    ASSERT_TRUE(EDictRemove(&record, kKeyB));
    EXPECT_FALSE(EDictHas(&record, kKeyB));
    EXPECT_EQ(EDictCount(&record), 3);
    EXPECT_EQ(record.used, 274);
    EXPECT_EQ(record.entries[1].key, 0);
    EXPECT_EQ(record.entries[1].type, 0);
    EXPECT_EQ(record.entries[1].offset, 0);
    EXPECT_EQ(record.entries[1].size, 0);
    EXPECT_EQ(EntryOf(record, kKeyA)->offset, 264);
    EXPECT_EQ(EntryOf(record, kKeyC)->offset, 268);
    EXPECT_EQ(EntryOf(record, kKeyD)->offset, 270);
    EXPECT_EQ(EDictGetLong(&record, kKeyA), 11);
    EXPECT_EQ(EDictGetName(&record, kKeyC), 33);
    EXPECT_EQ(EDictGetString(&record, kKeyD), gText);
    EXPECT_FALSE(EDictRemove(&record, kKeyB));
    // The freed slot is the first free one again.
    ASSERT_TRUE(EDictSetLong(&record, kAbsent, 44));
    // The entry goes into the gap but its value to the end, so slot order and data order are no
    // longer the same.
    EXPECT_EQ(record.entries[1].key, kAbsent);
    EXPECT_EQ(record.entries[1].offset, 274);
}

TEST(EDictRemove, FromAFullRecordMakesRoomAgain) {
    EDict record;
    EDictInit(&record);
    FillWithLongs(&record);
    ASSERT_TRUE(EDictRemove(&record, 1));
    // Every value after the first moves down by 4 bytes, which leaves entry 0 and the last 4 bytes
    // for key 40.
    EXPECT_EQ(record.used, 388);
    for (NameAtom key = 2; key <= 32; ++key) EXPECT_EQ(EDictGetLong(&record, key), 1000 + key);
    EXPECT_TRUE(EDictSetLong(&record, 40, 40));
    EXPECT_EQ(EDictGetLong(&record, 40), 40);
    EXPECT_EQ(record.used, 392);
}

// Damaged records from outside: entries whose offset or size leave the data area, or a bad used field.
struct DamagedEntry {
    const char* label;
    std::uint16_t offset;
    std::uint16_t size;
};

// Values must lie within 264 to 392. Some rows break that by offset, others by size alone. The
// 0xFFFF rows also test the arithmetic: kept in 16 bits, 0xFFFF + 4 would wrap to 3 and pass a
// check against the end.
const DamagedEntry kDamagedEntries[] = {
    {"offset far past the record", 60000, 4},
    {"offset at the record's end", 392, 4},
    {"value straddles the end", 390, 4},
    {"last byte only", 391, 4},
    {"offset 0xFFFF", 0xFFFF, 4},
    {"size reaching past the end", 300, 200},
    {"size 0xFFFF", 264, 0xFFFF},
    {"offset before the data area", 100, 4},
};

// Three integers at 264, 268 and 272 leave `used` at 276; then only the middle entry is damaged.
// EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that returns a value.
// Returning the record by value works since entries hold offsets, not addresses.
GuardedRecord MakeDamaged(const DamagedEntry& damage) {
    GuardedRecord g = MakeGuarded();
    EXPECT_TRUE(EDictSetLong(&g.record, kKeyA, 0x01010101));
    EXPECT_TRUE(EDictSetLong(&g.record, kKeyB, 0x02020202));
    EXPECT_TRUE(EDictSetLong(&g.record, kKeyC, 0x03030303));
    EDictEntry& entry = g.record.entries[1];
    entry.offset = damage.offset;
    entry.size = damage.size;
    return g;
}

TEST(EDictDamaged, GettersStayInsideTheRecord) {
    for (const DamagedEntry& damage : kDamagedEntries) {
        SCOPED_TRACE(damage.label);
        GuardedRecord g = MakeDamaged(damage);
        const std::int32_t value = EDictGetLong(&g.record, kKeyB);
        (void)EDictGetName(&g.record, kKeyB);
        (void)EDictGetBool(&g.record, kKeyB);
        (void)EDictGetHandle(&g.record, kKeyB);
        // Bytes past the record read as 0.
        const std::int32_t pastTheEnd = damage.offset >= 392   ? -1
                                        : damage.offset == 391 ? ~0xFF
                                        : damage.offset == 390 ? ~0xFFFF
                                                               : 0;
        // The mask covers the bytes that lie past the end: all four from 392 on, three at 391, two
        // at 390. They must be 0, where guard bytes would show as 0xEE. For the other rows the
        // mask is 0 and only the guards are checked.
        EXPECT_EQ(value & pastTheEnd, 0);
        EXPECT_TRUE(GuardsIntact(g));
        EXPECT_EQ(EDictGetLong(&g.record, kKeyC), 0x03030303);
    }
}

TEST(EDictDamaged, SameTypeSetterRefusesAnEntryOutsideTheDataArea) {
    for (const DamagedEntry& damage : kDamagedEntries) {
        SCOPED_TRACE(damage.label);
        GuardedRecord g = MakeDamaged(damage);
        // Skips the rows at 300 and 264, where only the size is wrong. Among the rest, offset 100
        // lies in the entry table, so writing there would overwrite part of entry 11.
        if (damage.offset >= 264 && damage.offset + 4 <= 392) continue;  // the value itself fits
        const auto before = BytesOf(g.record);
        EXPECT_FALSE(EDictSetLong(&g.record, kKeyB, 0x7F7F7F7F));
        EXPECT_EQ(BytesOf(g.record), before);
        EXPECT_TRUE(GuardsIntact(g));
    }
}

TEST(EDictDamaged, OtherTypeSetterMovesTheValueIntoTheDataArea) {
    for (const DamagedEntry& damage : kDamagedEntries) {
        SCOPED_TRACE(damage.label);
        GuardedRecord g = MakeDamaged(damage);
        ASSERT_TRUE(EDictSetName(&g.record, kKeyB, 0x2A2A));
        EXPECT_EQ(EDictGetName(&g.record, kKeyB), 0x2A2A);
        // The damaged offset is not used: the name is appended at `used`, 276, and the entry gets
        // a fresh offset and size. Changing the type therefore also mends the entry.
        EXPECT_EQ(g.record.entries[1].offset, 276);
        EXPECT_EQ(g.record.entries[1].size, 2);
        EXPECT_TRUE(GuardsIntact(g));
    }
}

TEST(EDictDamaged, RemoveStaysInsideTheRecord) {
    for (const DamagedEntry& damage : kDamagedEntries) {
        SCOPED_TRACE(damage.label);
        GuardedRecord g = MakeDamaged(damage);
        ASSERT_TRUE(EDictRemove(&g.record, kKeyB));
        EXPECT_FALSE(EDictHas(&g.record, kKeyB));
        EXPECT_EQ(EDictCount(&g.record), 2);
        EXPECT_TRUE(GuardsIntact(g));
        // kKeyA's value lies at 264, where one damaged row claims 0xFFFF bytes as its own. Closing
        // that gap must not pull other bytes over it.
        EXPECT_EQ(EDictGetLong(&g.record, kKeyA), 0x01010101);
    }
}

// `used` has to be from 264 to 392; 263 and 393 miss that by one on either side, while 0 and
// 0xFFFF are the extremes.
TEST(EDictDamaged, UsedOutsideTheDataAreaRefusesNewValues) {
    for (std::uint16_t used :
         {std::uint16_t{0}, std::uint16_t{263}, std::uint16_t{393}, std::uint16_t{0xFFFF}}) {
        SCOPED_TRACE(used);
        GuardedRecord g = MakeGuarded();
        ASSERT_TRUE(EDictSetLong(&g.record, kKeyA, 1));
        g.record.used = used;
        const auto before = BytesOf(g.record);
        EXPECT_FALSE(EDictSetLong(&g.record, kKeyB, 2));
        // The key exists, but its new type needs bytes at the end, so this fails just like a new
        // key. The set below keeps the type and does not need `used`.
        EXPECT_FALSE(EDictSetName(&g.record, kKeyA, 2));
        EXPECT_EQ(BytesOf(g.record), before);
        EXPECT_TRUE(EDictSetLong(&g.record, kKeyA, 3));  // in place, no room needed
        EXPECT_TRUE(EDictRemove(&g.record, kKeyA));
        EXPECT_TRUE(GuardsIntact(g));
    }
}

}  // namespace
