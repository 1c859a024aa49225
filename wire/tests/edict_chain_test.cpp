/*
 * Checks that a chain of fixed-size records behaves like one larger record. Keys go in through the
 * chain's setters, and a record that is full gets a further record linked under its own NEXT
 * entry. The tests then look from two sides: through the chain, which hides the links, and through
 * the plain EDict functions on the first record, following NEXT by hand to see where a key really
 * lies. Keys are mostly added in rising number order, so a key's number also tells its record and
 * its index.
 */
#include "wire/edict_chain.h"

#include <gtest/gtest.h>

#include <string>

#include "wire/names.h"

namespace {

// Equal numbers must give equal atoms, since the tests store under one call of Key and read back
// through another.
NameAtom Key(int i) {
    return KoNameGet(("CHAIN_KEY_" + std::to_string(i)).c_str());
}
const NameAtom kNext = KoNameGet("NEXT");

TEST(EDictChain, StartsEmpty) {
    EDictChain chain;
    EXPECT_EQ(chain.Count(), 0);
    EXPECT_FALSE(chain.copied());
    EXPECT_EQ(chain.GetNth(0, nullptr), 0);
}

// Thirty integers take 120 of the 128 data bytes; the link takes 4 more and entry 31. The first
// record alone therefore counts 31 with NEXT, while the chain's 31 is 30 + 1 keys without it.
TEST(EDictChain, ThirtiethKeyStaysInFirstRecordThirtyFirstLinksASecond) {
    EDictChain chain;
    for (int i = 0; i < 30; ++i) chain.SetLong(Key(i), i);
    EXPECT_EQ(EDictCount(&chain.first()), 30);
    EXPECT_FALSE(EDictHas(&chain.first(), kNext));

    chain.SetLong(Key(30), 30);
    EXPECT_EQ(EDictCount(&chain.first()), 31);
    const EDict* second = EDictGetDict(&chain.first(), kNext);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(EDictCount(second), 1);
    EXPECT_EQ(EDictGetLong(second, Key(30)), 30);
    EXPECT_EQ(chain.Count(), 31);
}

// A key is looked for in the whole chain before room is sought. Were the free place in the first
// record taken at once, Key(30) would stand in two records with two values.
TEST(EDictChain, KeyOfSecondRecordIsChangedThereEvenWhenFirstHasRoom) {
    EDictChain chain;
    for (int i = 0; i < 31; ++i) chain.SetLong(Key(i), i);
    // The first record held 30 keys and NEXT; with two keys gone it has room again.
    ASSERT_TRUE(chain.Remove(Key(0)));
    ASSERT_TRUE(chain.Remove(Key(1)));
    chain.SetLong(Key(30), 300);
    const EDict* second = EDictGetDict(&chain.first(), kNext);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(EDictGetLong(second, Key(30)), 300);
    EXPECT_FALSE(EDictHas(&chain.first(), Key(30)));
    // A new key takes the free place in the first record.
    chain.SetLong(Key(99), 99);
    EXPECT_TRUE(EDictHas(&chain.first(), Key(99)));
    // With one key gone only, the record (29 keys and NEXT) counts as full.
    chain.SetLong(Key(98), 98);
    EXPECT_FALSE(EDictHas(&chain.first(), Key(98)));
    EXPECT_TRUE(EDictHas(second, Key(98)));
}

TEST(EDictChain, FortyFiveKeysCountAndNthAcrossRecords) {
    EDictChain chain;
    for (int i = 0; i < 45; ++i) chain.SetLong(Key(i), i * 10);
    EXPECT_EQ(chain.Count(), 45);
    std::uint16_t type = 0;
    // Slot 30 of the first record holds NEXT, so index 30 has to step over it to the first key of
    // the second record.
    EXPECT_EQ(chain.GetNth(30, &type), Key(30));
    EXPECT_EQ(type, kEDictLong);
    EXPECT_EQ(chain.GetNth(29, nullptr), Key(29));
    EXPECT_EQ(chain.GetNth(44, nullptr), Key(44));
    EXPECT_EQ(chain.GetNth(45, nullptr), 0);
    for (int i = 0; i < 45; ++i) EXPECT_EQ(chain.GetLong(Key(i)), i * 10);
}

TEST(EDictChain, ThirdRecordIsLinkedFromTheSecond) {
    EDictChain chain;
    // 30 + 30 + 1 keys: the last one needs a third record.
    for (int i = 0; i < 61; ++i) chain.SetLong(Key(i), i);
    const EDict* second = EDictGetDict(&chain.first(), kNext);
    ASSERT_NE(second, nullptr);
    const EDict* third = EDictGetDict(second, kNext);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(EDictGetLong(third, Key(60)), 60);
    EXPECT_EQ(chain.Count(), 61);
}

TEST(EDictChain, AbsentKeyReadsAsEmptyFromEveryGetter) {
    EDictChain chain;
    // Forty keys reach into a second record, so a getter has to pass through both. Values start at
    // 1, so a 0 read back cannot be a stored value.
    for (int i = 0; i < 40; ++i) chain.SetLong(Key(i), i + 1);
    const NameAtom absent = KoNameGet("CHAIN_ABSENT");
    EXPECT_FALSE(chain.Has(absent));
    EXPECT_FALSE(chain.GetBool(absent));
    EXPECT_EQ(chain.GetDict(absent), nullptr);
    EXPECT_EQ(chain.GetLong(absent), 0);
    EXPECT_EQ(chain.GetName(absent), 0);
    EXPECT_EQ(chain.GetString(absent), nullptr);
    EXPECT_EQ(chain.GetHandle(absent), 0u);
    EXPECT_EQ(chain.GetType9(absent), 0u);
    EXPECT_FALSE(chain.Remove(absent));
}

TEST(EDictChain, TypedSettersAndGetters) {
    EDictChain chain;
    EDict sub;
    EDictInit(&sub);
    const char* text = "hello";
    chain.SetBool(Key(1), true);
    chain.SetDict(Key(2), &sub);
    chain.SetLong(Key(3), -7);
    chain.SetName(Key(4), KoNameGet("Value"));
    chain.SetString(Key(5), text);
    chain.SetHandle(Key(6), 0xABCDu);
    chain.SetType9(Key(7), 99u);
    EXPECT_TRUE(chain.GetBool(Key(1)));
    // Dicts and strings are held by address: the same pointers come back, so what they point to
    // must outlive its use through the chain.
    EXPECT_EQ(chain.GetDict(Key(2)), &sub);
    EXPECT_EQ(chain.GetLong(Key(3)), -7);
    EXPECT_FALSE(chain.GetBool(Key(3)));
    EXPECT_EQ(chain.GetName(Key(4)), KoNameGet("Value"));
    EXPECT_EQ(chain.GetString(Key(5)), text);
    EXPECT_EQ(chain.GetHandle(Key(6)), 0xABCDu);
    EXPECT_EQ(chain.GetType9(Key(7)), 99u);
    std::uint16_t type = 0;
    chain.GetNth(6, &type);
    EXPECT_EQ(type, kEDictType9);
}

TEST(EDictChain, ValueThatDoesNotFitIsSilentlyDropped) {
    EDictChain chain;
    // 30 names take 60 bytes; changing them to integers moves each value and fills the data area.
    for (int i = 0; i < 30; ++i) chain.SetName(Key(i), 1);
    for (int i = 0; i < 30; ++i) chain.SetLong(Key(i), i);
    // 60 + 4 x 17 = 128: the 18th change no longer fits and the old name stays.
    EXPECT_EQ(chain.GetLong(Key(16)), 16);
    std::uint16_t type = 0;
    // GetNth writes the type before the key is compared, so at the break `type` belongs to
    // Key(17).
    for (int n = 0; n < 30; ++n) {
        if (chain.GetNth(n, &type) == Key(17)) break;
    }
    EXPECT_EQ(type, kEDictName);
    EXPECT_EQ(chain.GetName(Key(17)), 1);
}

TEST(EDictChain, NextIsTheChainsOwn) {
    EDictChain chain;
    for (int i = 0; i < 31; ++i) chain.SetLong(Key(i), i);
    const EDict* second = EDictGetDict(&chain.first(), kNext);
    // If this were stored, the link would be overwritten and Key(30), which lies in the second
    // record, would be lost.
    chain.SetLong(kNext, 0);
    EXPECT_FALSE(chain.Remove(kNext));
    EXPECT_EQ(EDictGetDict(&chain.first(), kNext), second);
    EXPECT_EQ(chain.GetLong(Key(30)), 30);
}

TEST(EDictChain, FreeChainDropsLinkedRecords) {
    EDictChain chain;
    for (int i = 0; i < 35; ++i) chain.SetLong(Key(i), i);
    chain.FreeChain();
    // Only the 5 keys of the second record go; the 30 in the first stay, and its link is removed
    // with the record it led to.
    EXPECT_EQ(chain.Count(), 30);
    EXPECT_FALSE(chain.Has(Key(30)));
    EXPECT_FALSE(EDictHas(&chain.first(), kNext));
    chain.SetLong(Key(40), 40);  // grows again
    EXPECT_EQ(chain.GetLong(Key(40)), 40);
}

TEST(EDictChain, ClearEmptiesTheChain) {
    EDictChain chain;
    for (int i = 0; i < 35; ++i) chain.SetLong(Key(i), i);
    EXPECT_TRUE(chain.Clear());
    EXPECT_EQ(chain.Count(), 0);
    EXPECT_FALSE(chain.Has(Key(31)));
    EXPECT_EQ(chain.first().used, kEDictDataStart);
}

TEST(EDictChain, CopiedFromARecordWithoutItsNext) {
    EDictChain source;
    for (int i = 0; i < 31; ++i) source.SetLong(Key(i), i);
    // The first record holds 30 keys and NEXT. A copied link would let both chains reach and
    // change the same second record.
    EDictChain copy(&source.first());
    EXPECT_TRUE(copy.copied());
    EXPECT_EQ(copy.Count(), 30);
    EXPECT_EQ(copy.GetLong(Key(5)), 5);
    EXPECT_FALSE(copy.Has(Key(30)));  // the other chain's records are not reachable from the copy
    copy.SetLong(Key(31), 31);
    EXPECT_FALSE(source.Has(Key(31)));
}

TEST(EDictChain, CopyOfAFullRecordDropsWhatCannotBeLinked) {
    EDict full;
    EDictInit(&full);
    // The plain setter allows all 32 entries, whereas the chain stops at 30 so that NEXT still
    // finds a place.
    for (int i = 0; i < 32; ++i) ASSERT_TRUE(EDictSetLong(&full, Key(i), i));
    EDictChain chain(&full);
    chain.SetLong(Key(50), 50);  // no entry left for NEXT: not stored, nothing leaks
    EXPECT_FALSE(chain.Has(Key(50)));
    EXPECT_EQ(chain.Count(), 32);
}

TEST(EDictChain, UsableThroughItsInterface) {
    auto* chain = new EDictChain;
    EDictInterface& dict = *chain;
    for (int i = 0; i < 33; ++i) dict.SetLong(Key(i), i);
    EXPECT_EQ(dict.Count(), 33);
    EXPECT_TRUE(dict.Has(Key(32)));
    // Deleted through the concrete type, so the test does not depend on the interface's
    // destructor.
    delete chain;
}

}  // namespace

namespace {

// A new key taken by RecordForNewKey goes after every entry, in the last record or a newly linked one.
TEST(EDictChainAppend, NewKeysGoAfterEveryEntryAndLinkRecordsAsNeeded) {
    EDictChain chain;
    for (int i = 0; i < 95; ++i) {
        // The key is stored by the caller, with the plain setter and without a search through the
        // chain, so it must be one the chain does not hold yet. 95 keys make 30 + 30 + 30 + 5,
        // four records.
        EDict* record = chain.RecordForNewKey();
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(EDictSetLong(record, KoNameGet(("K" + std::to_string(i)).c_str()), i));
    }
    EXPECT_EQ(chain.Count(), 95);
    for (int i = 0; i < 95; ++i) {
        std::uint16_t type = 0;
        EXPECT_EQ(chain.GetNth(i, &type), KoNameGet(("K" + std::to_string(i)).c_str())) << i;
    }
    EXPECT_EQ(chain.GetLong(KoNameGet("K94")), 94);
    // A set after a removal still fills the first room, and the chain's end is still known after it.
    ASSERT_TRUE(chain.Remove(KoNameGet("K3")));
    ASSERT_TRUE(chain.Remove(KoNameGet("K4")));
    chain.SetLong(KoNameGet("Refill"), 1);
    EXPECT_TRUE(EDictHas(&chain.first(), KoNameGet("Refill")));
    // Refill brought the first record back to 30 entries with NEXT, which counts as full, so this
    // key passes on to the fourth record.
    chain.SetLong(KoNameGet("AtTheEnd"), 2);
    EXPECT_EQ(chain.Count(), 95);
    EXPECT_EQ(chain.GetNth(94, nullptr), KoNameGet("AtTheEnd"));
    chain.Clear();
    // The chain's end has to return to the first record as well, or new keys would go to a record
    // that is no longer linked.
    EXPECT_EQ(chain.RecordForNewKey(), &chain.first());
}

}  // namespace
