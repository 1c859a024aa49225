/*
 * Checks the PSValue accessors, and the functions that read rows out of a forms table, against
 * values laid out by hand. Values owns the storage for arrays, tables and kept values, while a
 * PSValue made from it carries a wire address into that storage, so the Values object must outlive
 * what it built. Plain tests make their own Values, and the FormsTable fixture holds one and adds
 * a builder for TEMPLATE and FORMS. Much of what is pinned here is how many references each
 * accessor follows and what a table does when it has no spare pair.
 */
#include "wire/ps_value.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "wire/wire_address.h"
#include "wire/names.h"

namespace {

// Builds values by hand in memory that stays put for the test, laid out as the host lays them out.
class Values {
  public:
    // A negative number keeps its bit pattern in the unsigned payload: -42 is stored as
    // 0xFFFFFFD6, and GetLong turns it back into -42.
    PSValue Integer(std::int32_t value) { return PSValue(kPSInteger, 1, static_cast<std::uint32_t>(value)); }
    PSValue Name(const char* text) { return PSValue(KoNameGet(text)); }
    PSValue Array(const std::vector<PSValue>& elements) {
        // Copies the elements into owned storage. The payload points at the copy, so the caller's
        // vector may be a temporary.
        std::vector<PSValue>& block = arrays_.emplace_back(elements);
        return PSValue(kPSArray, static_cast<std::int16_t>(block.size()), AddressToWire(block.data()));
    }
    // A table of `pairs` with room for `capacity` pairs.
    PSValue Table(const std::vector<std::pair<const char*, PSValue>>& pairs, int capacity) {
        Block& block = tables_.emplace_back();
        // The header and the pairs share one block, with the pairs directly behind the header. The
        // capacity must be at least pairs.size(), or the copy below would write past the block.
        block.bytes.resize(sizeof(PSTableHeader) + sizeof(PSPair) * static_cast<std::size_t>(capacity));
        // The header's first field is the number of pairs in use, which is kept apart from the
        // capacity.
        auto* header = new (block.bytes.data()) PSTableHeader{static_cast<std::uint32_t>(pairs.size()), 0};
        auto* slots = reinterpret_cast<PSPair*>(header + 1);
        // Constructs the spare slots too, so that a later Insert finds a proper pair to overwrite.
        for (int i = 0; i < capacity; ++i) new (slots + i) PSPair();
        for (std::size_t i = 0; i < pairs.size(); ++i)
            slots[i] = PSPair{PSValue(KoNameGet(pairs[i].first)), pairs[i].second};
        // A table value's count is its capacity, not the number of pairs in use.
        return PSValue(kPSTable, static_cast<std::int16_t>(capacity), AddressToWire(header));
    }
    // A value kept at a stable address, so that references can point at it.
    PSValue* Keep(const PSValue& value) { return &kept_.emplace_back(value); }
    // The target is stored by address, so it has to stay where it is for as long as the reference
    // is used; pass a pointer from Keep.
    PSValue Reference(const PSValue* target) { return PSValue(kPSReference, 1, AddressToWire(target)); }

  private:
    struct Block {
        std::vector<std::byte> bytes;
    };
    std::deque<std::vector<PSValue>> arrays_;
    std::deque<Block> tables_;
    // Appending to a deque does not move the elements already in it, so pointers returned by Keep
    // remain valid. A vector would move them as it grows.
    std::deque<PSValue> kept_;
};

TEST(PSValue, KeyValueLayout) {
    // Keys for Find and Insert are built with this same constructor, so these fields are what a
    // key looks like in a table.
    const PSValue key(KoNameGet("NAME"));
    EXPECT_EQ(key.flags, 0);
    EXPECT_EQ(key.kind, kPSName);
    EXPECT_EQ(key.count, 1);
    EXPECT_EQ(key.payload, KoNameGet("NAME"));
}

TEST(PSValue, NullReadsAsEmpty) {
    EXPECT_EQ(PSValue::IsValid(nullptr), nullptr);
    EXPECT_FALSE(PSValue::IsReference(nullptr));
    EXPECT_EQ(PSValue::Deref(nullptr), nullptr);
    EXPECT_EQ(PSValue::GetLong(nullptr), 0);
    EXPECT_EQ(PSValue::GetName(nullptr), 0);
    EXPECT_FALSE(PSValue::IsLong(nullptr));
    EXPECT_FALSE(PSValue::IsName(nullptr));
    EXPECT_FALSE(PSValue::IsArray(nullptr));
    EXPECT_FALSE(PSValue::IsKind13(nullptr));
    EXPECT_EQ(PSValue::GetCount(nullptr), 0);
    EXPECT_EQ(PSValue::GetElement(nullptr, 0), nullptr);
    EXPECT_EQ(PSValue::Find(nullptr, PSValue(KoNameGet("X"))), nullptr);
    EXPECT_EQ(PSValue::FindKeySlot(nullptr, PSValue(KoNameGet("X"))), 0);
    EXPECT_FALSE(PSValue::Insert(nullptr, PSValue(KoNameGet("X")), PSValue()));
    // Two nulls do not count as equal, although they are the same pointer.
    EXPECT_FALSE(PSValue::Equals(nullptr, nullptr));
}

TEST(PSValue, EqualsIgnoresFlags) {
    PSValue a(KoNameGet("A"));
    PSValue b(KoNameGet("A"));
    b.flags = 0x7F;
    EXPECT_TRUE(PSValue::Equals(&a, &b));
    // Unlike flags, count takes part in the comparison, so the same name with another count is a
    // different value.
    b.count = 2;
    EXPECT_FALSE(PSValue::Equals(&a, &b));
}

TEST(PSValue, ReferenceToReferenceToArray) {
    Values v;
    PSValue* array = v.Keep(v.Array({v.Integer(10), v.Integer(20), v.Integer(30)}));
    PSValue* inner = v.Keep(v.Reference(array));
    PSValue outer = v.Reference(inner);
    // GetElement follows every reference.
    ASSERT_NE(PSValue::GetElement(&outer, 2), nullptr);
    // The chain is outer, inner, array, and index 2 of 10, 20, 30 is 30.
    EXPECT_EQ(PSValue::GetLong(PSValue::GetElement(&outer, 2)), 30);
    // GetCount, GetLong and IsArray follow one step only: they see the inner reference.
    EXPECT_EQ(PSValue::GetCount(&outer), inner->count);
    // GetLong hands back the payload whatever the kind. Here that is the array's wire address read
    // as a number, so the caller must know it has reached an integer.
    EXPECT_EQ(PSValue::GetLong(&outer), static_cast<std::int32_t>(inner->payload));
    EXPECT_FALSE(PSValue::IsArray(&outer));
    EXPECT_TRUE(PSValue::IsArray(inner));
    EXPECT_EQ(PSValue::GetCount(inner), 3);
    EXPECT_EQ(PSValue::Deref(&outer), inner);
}

TEST(PSValue, ElementsOutsideTheArrayAreNull) {
    Values v;
    PSValue array = v.Array({v.Integer(1), v.Integer(2)});
    EXPECT_EQ(PSValue::GetElement(&array, -1), nullptr);
    // With two elements the valid indexes are 0 and 1, so the count itself is already outside.
    EXPECT_EQ(PSValue::GetElement(&array, 2), nullptr);
    PSValue integer = v.Integer(5);
    EXPECT_EQ(PSValue::GetElement(&integer, 0), nullptr);
}

TEST(PSValue, NameAndIntegerReadersDoNotFollowReferences) {
    Values v;
    PSValue* name = v.Keep(v.Name("Thing"));
    PSValue reference = v.Reference(name);
    EXPECT_FALSE(PSValue::IsName(&reference));
    EXPECT_TRUE(PSValue::IsReference(&reference));
    EXPECT_TRUE(PSValue::IsName(name));
    EXPECT_EQ(PSValue::GetName(name), KoNameGet("Thing"));
    PSValue* integer = v.Keep(v.Integer(-42));
    PSValue to_integer = v.Reference(integer);
    EXPECT_FALSE(PSValue::IsLong(&to_integer));
    // IsLong judges the value itself but GetLong takes one step through a reference, so a false
    // IsLong does not mean that GetLong returns 0.
    EXPECT_EQ(PSValue::GetLong(&to_integer), -42);
}

TEST(PSValue, FindInTablesThroughReferences) {
    Values v;
    PSValue* table = v.Keep(v.Table({{"A", v.Integer(1)}, {"B", v.Integer(2)}}, 4));
    PSValue* one = v.Keep(v.Reference(table));
    PSValue two = v.Reference(one);
    // Find goes through both references to reach the table, whereas GetCount and GetLong would
    // stop after one.
    EXPECT_EQ(PSValue::GetLong(PSValue::Find(&two, PSValue(KoNameGet("B")))), 2);
    EXPECT_EQ(PSValue::Find(table, PSValue(KoNameGet("C"))), nullptr);
}

TEST(PSValue, FindReturnsAReferenceAsStored) {
    Values v;
    PSValue* target = v.Keep(v.Integer(9));
    PSValue table = v.Table({{"R", v.Reference(target)}}, 2);
    const PSValue* found = PSValue::Find(&table, PSValue(KoNameGet("R")));
    ASSERT_NE(found, nullptr);
    // The stored value comes back without being followed. GetLong then takes the one step to 9,
    // but a caller that tests IsLong first has to Deref.
    EXPECT_TRUE(PSValue::IsReference(found));
    EXPECT_EQ(PSValue::GetLong(found), 9);
}

TEST(PSValue, LookupInIntegerOrNameIsNull) {
    Values v;
    PSValue integer = v.Integer(3);
    PSValue name = v.Name("X");
    EXPECT_EQ(PSValue::Find(&integer, PSValue(KoNameGet("X"))), nullptr);
    // A name is not searched as if it were a table, even when it equals the key.
    EXPECT_EQ(PSValue::Find(&name, PSValue(KoNameGet("X"))), nullptr);
}

TEST(PSValue, CountOfATableIsItsCapacity) {
    Values v;
    PSValue table = v.Table({{"A", v.Integer(1)}}, 5);
    EXPECT_EQ(PSValue::GetCount(&table), 5);
}

TEST(PSValue, FindKeySlotCountsEightByteSlots) {
    Values v;
    PSValue table = v.Table({{"A", v.Integer(1)}, {"B", v.Integer(2)}, {"C", v.Integer(3)}}, 3);
    EXPECT_EQ(PSValue::FindKeySlot(&table, PSValue(KoNameGet("A"))), 1);
    // In eight-byte slots the header is slot 0, and each pair takes a slot for its key and one for
    // its value. The key of pair i is therefore at 1 + 2 * i, which gives 5 for C at i = 2. No key
    // can sit at 0, so 0 is free to mean not found.
    EXPECT_EQ(PSValue::FindKeySlot(&table, PSValue(KoNameGet("C"))), 5);
    EXPECT_EQ(PSValue::FindKeySlot(&table, PSValue(KoNameGet("D"))), 0);
}

TEST(PSValue, InsertIntoAFullTable) {
    Values v;
    PSValue table = v.Table({{"A", v.Integer(1)}, {"B", v.Integer(2)}}, 2);
    // Replacing the value of a key that is present needs no free pair, so it works at full
    // capacity. A new key is refused and the table stays without it.
    EXPECT_TRUE(PSValue::Insert(&table, PSValue(KoNameGet("B")), v.Integer(22)));
    EXPECT_EQ(PSValue::GetLong(PSValue::Find(&table, PSValue(KoNameGet("B")))), 22);
    EXPECT_FALSE(PSValue::Insert(&table, PSValue(KoNameGet("C")), v.Integer(3)));
    EXPECT_EQ(PSValue::Find(&table, PSValue(KoNameGet("C"))), nullptr);
}

TEST(PSValue, InsertAppendsWhileThereIsRoom) {
    Values v;
    PSValue table = v.Table({{"A", v.Integer(1)}}, 2);
    EXPECT_TRUE(PSValue::Insert(&table, PSValue(KoNameGet("C")), v.Integer(3)));
    EXPECT_EQ(PSValue::GetLong(PSValue::Find(&table, PSValue(KoNameGet("C")))), 3);
    // Reads the header directly, because GetCount reports the capacity and would show 2 before the
    // insert as well.
    EXPECT_EQ(WireToAddress<PSTableHeader>(table.payload)->used, 2u);
    PSValue integer = v.Integer(1);
    EXPECT_FALSE(PSValue::Insert(&integer, PSValue(KoNameGet("C")), v.Integer(3)));
}

TEST(PSValue, Kind13IsReadAfterOneReference) {
    Values v;
    PSValue* odd = v.Keep(PSValue(kPSKind13, 0, 77));
    PSValue reference = v.Reference(odd);
    // IsKind13 does follow one reference, unlike IsName and IsLong.
    EXPECT_TRUE(PSValue::IsKind13(&reference));
    EXPECT_EQ(PSValue::GetLong(&reference), 77);
}

// FORMS is a flat array of values stored row after row, and TEMPLATE names the columns. With C
// columns, column c of row r is element r * C + c. Integers fills FORMS with 0, 1, 2 and so on, so
// the number a test reads back is the element's index.
class FormsTable : public ::testing::Test {
  protected:
    // TEMPLATE and FORMS take two pairs, so the capacity must be at least 2, and at least 3 if the
    // table is to have room for INDEX.
    PSValue Make(const std::vector<const char*>& names, const std::vector<PSValue>& rows, int capacity) {
        std::vector<PSValue> template_names;
        for (const char* name : names) template_names.push_back(v.Name(name));
        return v.Table({{"TEMPLATE", v.Array(template_names)}, {"FORMS", v.Array(rows)}}, capacity);
    }
    std::vector<PSValue> Integers(int n) {
        std::vector<PSValue> values;
        for (int i = 0; i < n; ++i) values.push_back(v.Integer(i));
        return values;
    }
    PSValue Field(const char* name) { return PSValue(KoNameGet(name)); }
    Values v;
};

TEST_F(FormsTable, TenValuesOfThreeNamesAreThreeRows) {
    PSValue table = Make({"A", "B", "C"}, Integers(10), 4);
    // Ten values over three columns make three full rows, and the tenth value belongs to none.
    // Column C of row 2 is 2 * 3 + 2 = 8.
    EXPECT_EQ(PSFormsRowCount(table), 3);
    EXPECT_EQ(PSValue::GetLong(PSFormsField(table, Field("C"), 2)), 8);
}

TEST_F(FormsTable, RowsAndFields) {
    PSValue table = Make({"A", "B"}, Integers(6), 4);
    EXPECT_EQ(PSValue::GetLong(PSFormsField(table, Field("A"), 0)), 0);
    // Row 1, column 1 of two columns is 1 * 2 + 1 = 3.
    EXPECT_EQ(PSValue::GetLong(PSFormsField(table, Field("B"), 1)), 3);
    EXPECT_EQ(PSValue::GetLong(PSFormsField(table, Field("A"), 2)), 4);
    EXPECT_EQ(PSFormsField(table, Field("Z"), 0), nullptr);
}

TEST_F(FormsTable, DuplicateTemplateNameReadsTheLaterColumn) {
    PSValue table = Make({"A", "B", "A"}, Integers(6), 4);
    // A is both column 0 and column 2. Row 1 gives 1 * 3 + 2 = 5 for the later one, where the
    // earlier one would give 3.
    EXPECT_EQ(PSValue::GetLong(PSFormsField(table, Field("A"), 1)), 5);
}

TEST_F(FormsTable, RowMinusOneBeforeAnyRowReadsRowZero) {
    PSValue table = Make({"A", "B"}, Integers(6), 4);
    // Row -1 asks for the row kept under INDEX. None is stored yet, so row 0 is read, and that
    // read does not create the entry.
    EXPECT_EQ(PSValue::GetLong(PSFormsField(table, Field("B"), -1)), 1);
    EXPECT_EQ(PSValue::Find(&table, Field("INDEX")), nullptr);
}

TEST_F(FormsTable, RowIsStoredAsIndexAndSharedByLaterReads) {
    PSValue table = Make({"A", "B"}, Integers(6), 4);
    // Reading an explicit row also changes the table: it stores the row under INDEX, which the
    // checks below find as a plain integer.
    EXPECT_EQ(PSValue::GetLong(PSFormsField(table, Field("A"), 2)), 4);
    const PSValue* index = PSValue::Find(&table, Field("INDEX"));
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->kind, kPSInteger);
    EXPECT_EQ(index->count, 1);
    EXPECT_EQ(index->payload, 2u);
    // Row -1 now means the stored row 2, so B is 2 * 2 + 1 = 5. The result depends on which read
    // came before.
    EXPECT_EQ(PSValue::GetLong(PSFormsField(table, Field("B"), -1)), 5);
}

TEST_F(FormsTable, FullTableWithoutIndexReadsRowZero) {
    PSValue table = Make({"A", "B"}, Integers(6), 2);  // no spare pair
    // The row takes effect through INDEX. With no pair free to store it, row 2 falls back to row 0
    // and yields 0 instead of 4.
    EXPECT_EQ(PSValue::GetLong(PSFormsField(table, Field("A"), 2)), 0);
    EXPECT_EQ(PSValue::Find(&table, Field("INDEX")), nullptr);
}

TEST_F(FormsTable, NoTemplateOrNoFormsGivesNothing) {
    PSValue only_forms = v.Table({{"FORMS", v.Array(Integers(4))}}, 3);
    EXPECT_EQ(PSFormsRowCount(only_forms), 0);
    EXPECT_EQ(PSFormsField(only_forms, Field("A"), 0), nullptr);
    PSValue only_template = v.Table({{"TEMPLATE", v.Array({v.Name("A")})}}, 3);
    EXPECT_EQ(PSFormsRowCount(only_template), 0);
    EXPECT_EQ(PSFormsField(only_template, Field("A"), 0), nullptr);
    PSValue empty_template = v.Table({{"TEMPLATE", v.Array({})}, {"FORMS", v.Array(Integers(4))}}, 3);
    // An empty template means zero columns, which must give 0 rows and not a division by zero.
    EXPECT_EQ(PSFormsRowCount(empty_template), 0);
    PSValue integer = v.Integer(4);
    EXPECT_EQ(PSFormsRowCount(integer), 0);
    EXPECT_EQ(PSFormsField(integer, Field("A"), 0), nullptr);
}

TEST_F(FormsTable, ReferencedTableTemplateAndForms) {
    PSValue* names = v.Keep(v.Array({v.Name("A"), v.Name("B")}));
    PSValue* rows = v.Keep(v.Array(Integers(4)));
    // The third pair is left free for INDEX; without it the read of row 1 below would fall back to
    // row 0.
    PSValue* table = v.Keep(v.Table({{"TEMPLATE", v.Reference(names)}, {"FORMS", v.Reference(rows)}}, 3));
    PSValue reference = v.Reference(table);
    EXPECT_EQ(PSFormsRowCount(reference), 2);
    // Two columns, so B in row 1 is 1 * 2 + 1 = 3.
    EXPECT_EQ(PSValue::GetLong(PSFormsField(reference, Field("B"), 1)), 3);
}

}  // namespace
