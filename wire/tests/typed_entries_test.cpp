// Typed entry reads follow a text or a record only when the entry holds one.
#include "wire/typed_entries.h"

#include <gtest/gtest.h>

#include "wire/names.h"

namespace {

TEST(TypedEntries, ATextOrRecordIsFollowedOnlyWhenTheEntryHoldsOne) {
    const NameAtom text = KoNameGet("TypedText");
    const NameAtom number = KoNameGet("TypedNumber");
    const NameAtom record = KoNameGet("TypedRecord");
    EDict inner;
    EDictInit(&inner);
    EDict outer;
    EDictInit(&outer);
    EDictSetString(&outer, text, "words");
    // The number is nonzero, so a null from the text and record reads below cannot be this value
    // passed through as an address.
    EDictSetLong(&outer, number, 0x1234);
    EDictSetDict(&outer, record, &inner);

    EXPECT_EQ(EntryType(&outer, text), kEDictString);
    EXPECT_EQ(EntryType(&outer, number), kEDictLong);
    // The scan compares all three keys, finds no match and falls through to kEDictNone.
    EXPECT_EQ(EntryType(&outer, KoNameGet("TypedAbsent")), kEDictNone);
    EXPECT_EQ(EntryType(&outer, 0), kEDictNone) << "key 0 matches nothing";
    EXPECT_EQ(EntryType(static_cast<const EDict*>(nullptr), text), kEDictNone);
    EXPECT_STREQ(StringEntry(&outer, text), "words");
    EXPECT_EQ(StringEntry(&outer, number), nullptr) << "a number where a text belongs is not an address";
    EXPECT_EQ(DictEntry(&outer, record), &inner);
    EXPECT_EQ(DictEntry(&outer, number), nullptr);
    // A text entry is refused too: its type is kEDictString, so DictEntry returns null before
    // calling EDictGetDict.
    EXPECT_EQ(DictEntry(&outer, text), nullptr);
}

TEST(TypedEntries, ChainedDictionariesGiveTheirSubRecordsOnlyForRecordEntries) {
    const NameAtom child = KoNameGet("TypedChild");
    const NameAtom count = KoNameGet("TypedCount");
    EDictChain inner;
    EDictChain outer;
    // DictEntryFromObject must pair with the DictObjectFromEntry call inside SubRecord, which
    // turns the stored entry back into the object's pointer.
    outer.SetDict(child, DictEntryFromObject(&inner));
    outer.SetLong(count, 7);
    EXPECT_EQ(EntryType(outer, child), kEDictDict);
    EXPECT_EQ(SubRecord(&outer, child), &inner);
    EXPECT_EQ(SubRecord(&outer, count), nullptr);
    // The null test short-circuits before SubRecord dereferences the dictionary for EntryType,
    // which takes a reference.
    EXPECT_EQ(SubRecord(nullptr, child), nullptr);
}

}  // namespace
