/*
 * Builds dictionaries from JSON texts and checks how the loaded values read back and which texts
 * are refused. Each test passes its text through the fixture's Build to BuildDictionary, together
 * with the fixture's store, and gets back a root table or an error text. Accepted roots are read
 * with name keys through PSValue; refused texts must give a null root and an expected piece of the
 * error, and several tests also check that the store or the name table is unchanged. Names are
 * global state, which is reset before each test, while the store is new with each fixture.
 */
#include "vellum/services/dictionary_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "wire/wire_address.h"
#include "vellum/ferrule/ferrule.h"
#include "vellum/ferrule/ferrule_host.h"

namespace {

using vellum::BuildDictionary;
using vellum::BuiltDictionary;
using vellum::PropertyStore;

// Equal texts give equal atoms, so names can be compared as numbers. The tests that count free
// names look them up with ferrule::FindName instead, which takes no room in the table.
NameAtom N(const char* text) {
    return KoNameGet(text);
}
// The result points at the value inside the table rather than at a copy, so tests can compare
// addresses, and calls can be nested to reach into inner tables.
const PSValue* At(const PSValue* table, const char* key) {
    return PSValue::Find(table, PSValue(N(key)));
}

class DictionaryLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override { ferrule::Reset(); }
    BuiltDictionary Build(std::string_view json) { return BuildDictionary(json, store); }
    // Builds within one test all add to this store, so its held bytes build up across them.
    PropertyStore store;
};

TEST_F(DictionaryLoaderTest, EveryKind) {
    const BuiltDictionary built = Build(R"({
        "COUNT": 42, "NEGATIVE": -7, "TITLE": "Hello",
        "LIST": [1, "two", [3]],
        "TABLE": {"X": 10, "Y": 20},
        "TEMPLATE": ["NAME", "SCORE"], "FORMS": ["Ann", 5, "Bob", 7],
        "ALIAS": {"$ref": ["TABLE", "Y"]}})");
    ASSERT_NE(built.root, nullptr) << built.error;
    const PSValue* root = built.root;
    EXPECT_EQ(root->kind, kPSTable);
    const PSValue* count = At(root, "COUNT");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->kind, kPSInteger);
    EXPECT_EQ(count->count, 1);
    EXPECT_EQ(PSValue::GetLong(count), 42);
    EXPECT_EQ(PSValue::GetLong(At(root, "NEGATIVE")), -7);
    const PSValue* title = At(root, "TITLE");
    EXPECT_TRUE(PSValue::IsName(title));
    EXPECT_EQ(title->count, 1);
    EXPECT_EQ(PSValue::GetName(title), N("Hello"));
    const PSValue* list = At(root, "LIST");
    ASSERT_TRUE(PSValue::IsArray(list));
    EXPECT_EQ(PSValue::GetCount(list), 3);
    // Elements lie 8 bytes apart.
    EXPECT_EQ(PSValue::GetElement(list, 1), PSValue::GetElement(list, 0) + 1);
    EXPECT_EQ(PSValue::GetName(PSValue::GetElement(list, 1)), N("two"));
    EXPECT_EQ(PSValue::GetLong(PSValue::GetElement(PSValue::GetElement(list, 2), 0)), 3);
    EXPECT_EQ(PSValue::GetLong(At(At(root, "TABLE"), "Y")), 20);
    // Four values under a TEMPLATE of two fields make two rows. SCORE is field 1, so in row 1 it
    // is value 1 * 2 + 1 = 3 of FORMS, which is 7.
    EXPECT_EQ(PSFormsRowCount(*root), 2);
    EXPECT_EQ(PSValue::GetLong(PSFormsField(*root, PSValue(N("SCORE")), 1)), 7);
    const PSValue* alias = At(root, "ALIAS");
    ASSERT_TRUE(PSValue::IsReference(alias));
    // The reference leads to the very value stored in TABLE, not to a copy of it, and GetLong
    // follows it without a call to Deref first.
    EXPECT_EQ(PSValue::Deref(alias), At(At(root, "TABLE"), "Y"));
    EXPECT_EQ(PSValue::GetLong(alias), 20);
}

TEST_F(DictionaryLoaderTest, PairsKeepTheFileOrderAndEveryTableHasSparePairs) {
    const BuiltDictionary built = Build(R"({"B": 1, "A": 2, "C": {"Z": 1}})");
    ASSERT_NE(built.root, nullptr) << built.error;
    // Slots advance by two for each pair: B, the first in the text, gives 1 and A, the second,
    // gives 3. Sorted keys would swap them.
    EXPECT_EQ(PSValue::FindKeySlot(built.root, PSValue(N("B"))), 1);
    EXPECT_EQ(PSValue::FindKeySlot(built.root, PSValue(N("A"))), 3);
    // The table's count is its capacity in pairs, the spare ones included, while `used` in the
    // header counts only the three pairs that are filled.
    EXPECT_EQ(built.root->count, 3 + PropertyStore::kSparePairs);
    EXPECT_EQ(WireToAddress<PSTableHeader>(built.root->payload)->used, 3u);
    PSValue* nested = PSValue::Find(built.root, PSValue(N("C")));
    EXPECT_EQ(nested->count, 1 + PropertyStore::kSparePairs);
    // INDEX can be inserted into every table.
    EXPECT_TRUE(PSValue::Insert(built.root, PSValue(N("INDEX")), PSValue(kPSInteger, 1, 2)));
    EXPECT_TRUE(PSValue::Insert(nested, PSValue(N("INDEX")), PSValue(kPSInteger, 1, 2)));
}

TEST_F(DictionaryLoaderTest, ReferenceChainsAndReferencesThroughReferences) {
    // Targets may stand later in the text than the references to them. A leads through B to the
    // list C, so D takes element 2 of C, which is 7. E passes through E2, itself a reference to T,
    // and finds K there, which is 9.
    const BuiltDictionary built = Build(R"({
        "A": {"$ref": ["B"]}, "B": {"$ref": ["C"]}, "C": [5, 6, 7],
        "D": {"$ref": ["A", 2]}, "E": {"$ref": ["E2", "K"]}, "E2": {"$ref": ["T"]}, "T": {"K": 9}})");
    ASSERT_NE(built.root, nullptr) << built.error;
    EXPECT_EQ(PSValue::GetLong(PSValue::GetElement(At(built.root, "A"), 1)), 6);
    EXPECT_EQ(PSValue::GetLong(At(built.root, "D")), 7);
    EXPECT_EQ(PSValue::GetLong(At(built.root, "E")), 9);
}

// Texts are unescaped where they stand, escapes of every kind among them, and the integers at the ends
// of 32 bits, written with as many digits as a reader takes at once, load exactly.
TEST_F(DictionaryLoaderTest, EscapesAndTheLimitsOfIntegersLoadExactly) {
    // The raw string keeps the backslashes, so the escapes reach the loader undecoded. The
    // surrogate pair d83d, de00 stands for U+1F600, which is the four bytes F0 9F 98 80 in UTF-8.
    const BuiltDictionary built = Build(R"({"caf\u00e9": "say \"hi\"\\\/\t\n", "Smile": "\ud83d\ude00!",
        "Low": -2147483648, "High": 2147483647, "Nine": 999999999, "Ten": 1000000000, "Zero": -0})");
    ASSERT_NE(built.root, nullptr) << built.error;
    EXPECT_EQ(PSValue::GetName(At(built.root, "caf\xC3\xA9")), N("say \"hi\"\\/\t\n"));
    EXPECT_EQ(PSValue::GetName(At(built.root, "Smile")), N("\xF0\x9F\x98\x80!"));
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int.
    EXPECT_EQ(PSValue::GetLong(At(built.root, "Low")), -2147483647 - 1);
    EXPECT_EQ(PSValue::GetLong(At(built.root, "High")), 2147483647);
    EXPECT_EQ(PSValue::GetLong(At(built.root, "Nine")), 999999999);
    EXPECT_EQ(PSValue::GetLong(At(built.root, "Ten")), 1000000000);
    EXPECT_EQ(PSValue::GetLong(At(built.root, "Zero")), 0);
}

TEST_F(DictionaryLoaderTest, ValueCountIsReported) {
    const BuiltDictionary built = Build(R"({"A": [1, 2], "B": 3})");
    ASSERT_NE(built.root, nullptr);
    // Keys are not counted, so "A" and "B" add nothing to the five.
    EXPECT_EQ(built.values, 5u);  // root, list, two integers, one integer
}

struct DamagedCase {
    // Serves both as the failure message and, with other characters turned into underscores, as
    // the test's name, so two cases must not differ in punctuation alone.
    const char* what;
    // The text is passed as a C string and ends at its first zero byte, which is why the NUL case
    // writes an escape instead of a real zero.
    const char* json;
    const char* reason;  // a piece of the error text
};

class DamagedDictionary : public DictionaryLoaderTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedDictionary, IsRefusedAndBuildsNothing) {
    const DamagedCase& damaged = GetParam();
    // Taken before the build, so the later comparison shows that a refused text leaves no bytes
    // behind in the store.
    const std::size_t before = store.bytes_held();
    const BuiltDictionary built = Build(damaged.json);
    EXPECT_EQ(built.root, nullptr) << damaged.what;
    EXPECT_NE(built.error.find(damaged.reason), std::string::npos) << damaged.what << ": " << built.error;
    EXPECT_EQ(store.bytes_held(), before) << damaged.what;
}

// Raw strings pass JSON escapes through to the loader, while the ordinary ones put real bytes into
// the text, such as C0 AF, an overlong form that UTF-8 forbids. The integer cases sit just outside
// the 32-bit range on both sides; 4294967296 is 2^32, whose low 32 bits are all zero, so a reader
// that merely cut it down would see 0. Positions count from 0, so position 1 of the one-element
// list L names nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedDictionary,
    ::testing::Values(
        DamagedCase{"empty", "", "parse error"}, DamagedCase{"truncated", R"({"A": [1, 2)", "parse error"},
        DamagedCase{"trailing text", R"({"A": 1} x)", "parse error"},
        DamagedCase{"a name that is not UTF-8", "{\"A\": \"\xC0\xAF\"}", "not UTF-8"},
        DamagedCase{"a control character in a name", "{\"A\": \"a\tb\"}", "parse error"},
        DamagedCase{"a lone surrogate", R"({"A": "\uD800"})", "parse error"},
        DamagedCase{"not an object", R"([1, 2])", "a dictionary is a JSON object"},
        DamagedCase{"a bare number", "5", "a dictionary is a JSON object"},
        DamagedCase{"true", R"({"A": true})", "true and false"},
        DamagedCase{"null", R"({"A": null})", "null"},
        DamagedCase{"fraction", R"({"A": 1.5})", "not an integer"},
        DamagedCase{"too large", R"({"A": 4294967296})", "does not fit"},
        DamagedCase{"too large unsigned", R"({"A": 2147483648})", "does not fit"},
        DamagedCase{"too small", R"({"A": -2147483649})", "does not fit"},
        DamagedCase{"twenty digits", R"({"A": 12345678901234567890})", "does not fit"},
        DamagedCase{"an exponent", R"({"A": 1e3})", "not an integer"},
        DamagedCase{"a leading zero", R"({"A": 012})", "parse error"},
        DamagedCase{"a minus alone", R"({"A": -})", "parse error"},
        DamagedCase{"an unknown escape", R"({"A": "a\qb"})", "parse error"},
        DamagedCase{"a low surrogate alone", R"({"A": "\uDC00"})", "parse error"},
        DamagedCase{"a short escape", R"({"A": "\u12"})", "parse error"},
        DamagedCase{"a missing colon", R"({"A" 1})", "parse error"},
        DamagedCase{"a text never closed", R"({"A": "abc)", "parse error"},
        DamagedCase{"a byte past ASCII outside a text", "{\"A\": 1\xC3\xA9}", "parse error"},
        DamagedCase{"a NUL escaped after a byte past ASCII", "{\"A\": \"\xC3\xA9\\u0000\"}", "NUL"},
        DamagedCase{"duplicate key", R"({"A": 1, "B": 2, "A": 3})", "appears twice"},
        DamagedCase{"empty key", R"({"": 1})", "key is empty"},
        DamagedCase{"forms not whole rows", R"({"TEMPLATE": ["A", "B"], "FORMS": [1, 2, 3]})",
                    "not whole rows"},
        DamagedCase{"template of numbers", R"({"TEMPLATE": [1], "FORMS": [1]})", "other than names"},
        DamagedCase{"empty template", R"({"TEMPLATE": [], "FORMS": [1]})", "names no field"},
        DamagedCase{"reference to nothing", R"({"A": {"$ref": ["B"]}})", "names no value"},
        DamagedCase{"reference past a list", R"({"L": [1], "A": {"$ref": ["L", 1]}})", "names no value"},
        DamagedCase{"reference into a number", R"({"N": 1, "A": {"$ref": ["N", "X"]}})", "names no value"},
        DamagedCase{"reference to itself", R"({"A": {"$ref": ["A"]}})", "leads back to itself"},
        DamagedCase{"reference loop", R"({"A": {"$ref": ["B"]}, "B": {"$ref": ["A"]}})",
                    "leads back to itself"},
        DamagedCase{"reference through itself", R"({"A": {"$ref": ["A", "X"]}})", "leads back to itself"},
        DamagedCase{"reference with more keys", R"({"A": {"$ref": ["B"], "C": 1}, "B": 1})", "nothing else"},
        DamagedCase{"reference after a key", R"({"A": {"C": 1, "$ref": ["B"]}, "B": 1})", "only key"},
        DamagedCase{"reference of a name", R"({"A": {"$ref": "B"}, "B": 1})", "list of keys"},
        DamagedCase{"empty reference", R"({"A": {"$ref": []}})", "names no key"},
        DamagedCase{"reference path of lists", R"({"A": {"$ref": [["B"]]}})", "only keys and positions"},
        DamagedCase{"negative position", R"({"A": {"$ref": ["L", -1]}, "L": [1]})", "negative"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) {
        // gtest accepts only letters, digits and underscores in these names, and they must be
        // unique: "a lone surrogate" becomes a_lone_surrogate.
        std::string name;
        // The cast matters because isalnum is undefined for negative values other than EOF, which
        // a plain char can hold.
        for (const char* c = info.param.what; *c != '\0'; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(DictionaryLoaderTest, ListOfMoreThanTheCountFieldHoldsIsRefused) {
    std::string json = R"({"L": [)";
    // 32768 elements are one more than the largest count allowed, 32767.
    for (int i = 0; i < 32768; ++i) json += i == 0 ? "0" : ",0";
    json += "]}";
    const BuiltDictionary built = Build(json);
    EXPECT_EQ(built.root, nullptr);
    EXPECT_NE(built.error.find("more than 32767"), std::string::npos) << built.error;
}

TEST_F(DictionaryLoaderTest, NestingDeeperThanTheLimitIsRefused) {
    const std::string deep = R"({"A": )" + std::string(70, '[') + "1" + std::string(70, ']') + "}";
    const BuiltDictionary built = Build(deep);
    EXPECT_EQ(built.root, nullptr);
    EXPECT_NE(built.error.find("nested more than"), std::string::npos) << built.error;
    // The same shape with 60 lists loads, so it is the depth that refuses the 70 and not the form
    // of the text. This build uses the same store as the refused one.
    const std::string fits = R"({"A": )" + std::string(60, '[') + "1" + std::string(60, ']') + "}";
    EXPECT_NE(Build(fits).root, nullptr);
}

// A chain of `references` references, R0 -> R1 -> ..., whose last one stands for a list; the file
// lists them from R0 on, or from the far end.
std::string ReferenceChain(int references, bool from_the_far_end) {
    std::vector<std::string> members;
    for (int i = 0; i < references; ++i)
        members.push_back("\"R" + std::to_string(i) + "\": {\"$ref\": [\"R" + std::to_string(i + 1) + "\"]}");
    // Only the references are reversed; the list they end in stays the last member either way. Two
    // references give R0, R1, R2 in one order and R1, R0, R2 in the other.
    if (from_the_far_end) std::reverse(members.begin(), members.end());
    std::string json = "{";
    for (const std::string& member : members) json += member + ", ";
    return json + "\"R" + std::to_string(references) + "\": [7]}";
}

TEST_F(DictionaryLoaderTest, EveryReferenceChainThatLoadsReadsToItsEnd) {
    // Both orders are tried so that the limit is shown not to depend on which reference the loader
    // meets first.
    for (const bool from_the_far_end : {false, true}) {
        SCOPED_TRACE(from_the_far_end ? "listed from the far end" : "listed from the start");
        // The longest chain that the loader takes is one that the readers follow to the end.
        const BuiltDictionary longest = Build(ReferenceChain(kPSMaxReferenceSteps, from_the_far_end));
        ASSERT_NE(longest.root, nullptr) << longest.error;
        EXPECT_EQ(PSValue::GetLong(PSValue::GetElement(At(longest.root, "R0"), 0)), 7);
        // One more is refused rather than loaded as a value that reads as nothing.
        const BuiltDictionary longer = Build(ReferenceChain(kPSMaxReferenceSteps + 1, from_the_far_end));
        EXPECT_EQ(longer.root, nullptr);
        // The 64 is spelled out in the expected text, so a change of kPSMaxReferenceSteps needs a
        // change here as well.
        EXPECT_NE(longer.error.find("a chain of more than 64 references"), std::string::npos) << longer.error;
    }
}

}  // namespace

namespace {

// Lists of `count` distinct new names, at most 32767 to a list, under one key.
std::string DictionaryOfNewNames(const std::string& prefix, int count) {
    std::string json = "{\"L\": [[";
    for (int i = 0; i < count; ++i) {
        // A new inner list starts at every multiple of 30000, which keeps each below the limit on
        // elements, so that limit cannot be what refuses the text. For 66000 names the lists hold
        // 30000, 30000 and 6000.
        if (i > 0) json += i % 30000 == 0 ? "], [" : ", ";
        json += "\"" + prefix + std::to_string(i) + "\"";
    }
    return json + "]]}";
}

// A dictionary whose names would exhaust the 16-bit name table is refused before any of them is
// interned, so every name already handed out and every later one keeps working.
TEST_F(DictionaryLoaderTest, ADictionaryThatWouldExhaustTheNameTableIsRefusedWhole) {
    ASSERT_NE(Build(R"({"L": 1})").root, nullptr);  // the loader's own names are interned on first use
    const std::size_t left = ferrule::NamesLeft();
    // Guards the premise of the test: if 66000 or more names were free, the dictionary below could
    // fit and its refusal would prove nothing.
    ASSERT_LT(left, 66000u);
    const BuiltDictionary built = Build(DictionaryOfNewNames("Exhaust", 66000));
    EXPECT_EQ(built.root, nullptr);
    EXPECT_NE(built.error.find("more new names than the name table has room for"), std::string::npos)
        << built.error;
    EXPECT_EQ(ferrule::NamesLeft(), left);
    // The first and the last name are both looked up, to show that no part of the list was
    // interned before the refusal.
    EXPECT_EQ(ferrule::FindName("Exhaust0"), 0);
    EXPECT_EQ(ferrule::FindName("Exhaust65999"), 0);
    // One that fits loads, its last name included.
    const BuiltDictionary fits = Build(DictionaryOfNewNames("Fits", 1000));
    ASSERT_NE(fits.root, nullptr) << fits.error;
    EXPECT_NE(ferrule::FindName("Fits999"), 0);
    // Exactly the 1000 new names are taken. The key L costs nothing here, because the first build
    // has already interned it.
    EXPECT_EQ(ferrule::NamesLeft(), left - 1000);
}

// A dictionary refused for any reason leaves the name table as it was: its names are given only once the
// whole text has been read and checked.
TEST_F(DictionaryLoaderTest, ARefusedDictionaryTakesNoName) {
    // This first build interns the loader's own names, so the count taken next can change only
    // through the damaged texts.
    ASSERT_NE(Build(R"({"L": 1})").root, nullptr);
    const std::size_t left = ferrule::NamesLeft();
    // The four texts fail for different reasons: a value cut off at the end, a key given twice, a
    // reference to a missing key, and three FORMS values for two fields. Each holds new names that
    // would show up in the count if they were interned too early.
    for (const std::string& damaged :
         {std::string(R"({"NoNameA": ["NoNameB", "NoNameC"], "x": )"),
          std::string(R"({"NoNameA": "NoNameB", "NoNameA": "NoNameC"})"),
          std::string(R"({"NoNameA": {"$ref": ["NoNameB"]}})"),
          std::string(R"({"TEMPLATE": ["NoNameA", "NoNameB"], "FORMS": [1, 2, 3]})")}) {
        EXPECT_EQ(Build(damaged).root, nullptr) << damaged;
        EXPECT_EQ(ferrule::NamesLeft(), left) << damaged;
        EXPECT_EQ(ferrule::FindName("NoNameA"), 0) << damaged;
    }
}

// A dictionary of millions of empty lists and tables is refused by its number of values, without
// building anything, however often it is tried.
TEST_F(DictionaryLoaderTest, ADictionaryOfTooManyValuesIsRefused) {
    std::string json = "{\"L\": [";
    // The division rounds down, so one extra list makes up for the remainder and a second one puts
    // the total clearly past the limit. Each list holds 32000 elements, below the 32767 that a
    // list may have.
    const std::size_t lists = vellum::kMaxDictionaryValues / 32000 + 2;
    for (std::size_t list = 0; list < lists; ++list) {
        json += list == 0 ? "[" : ", [";
        for (int i = 0; i < 32000; ++i) json += i == 0 ? "{}" : ", []";
        json += "]";
    }
    json += "]}";
    for (int attempt = 0; attempt < 2; ++attempt) {
        const BuiltDictionary built = Build(json);
        EXPECT_EQ(built.root, nullptr);
        EXPECT_NE(built.error.find("more than " + std::to_string(vellum::kMaxDictionaryValues) + " values"),
                  std::string::npos)
            << built.error;
    }
    // The store was empty at the start of the test, so zero shows that neither attempt left
    // anything in it.
    EXPECT_EQ(store.bytes_held(), 0u);
}

// The store's memory budget: dictionaries that together would pass it are refused, the ones before stay.
TEST_F(DictionaryLoaderTest, DictionariesPastTheStoresBudgetAreRefused) {
    // 32 lists of 32000 empty tables make 1,024,000 tables. Every table is given spare pairs, so a
    // short text takes up far more memory than its length suggests.
    std::string json = "{\"L\": [";
    for (int list = 0; list < 32; ++list) {
        json += list == 0 ? "[" : ", [";
        for (int i = 0; i < 32000; ++i) json += i == 0 ? "{}" : ", {}";
        json += "]";
    }
    json += "]}";
    std::vector<PSValue*> roots;
    std::string error;
    // Stops at the first refusal. If all 16 builds succeeded, the error would stay empty and the
    // check after the loop would fail.
    for (int attempt = 0; attempt < 16 && error.empty(); ++attempt) {
        const BuiltDictionary built = Build(json);
        if (built.root != nullptr) roots.push_back(built.root);
        error = built.error;
    }
    EXPECT_NE(error.find("bytes of the property store"), std::string::npos) << error;
    // At least one build must have succeeded, which shows that a single dictionary of this size is
    // within the limits and that only the sum of them passes the budget. It also makes front()
    // valid below.
    EXPECT_FALSE(roots.empty());
    EXPECT_LE(store.bytes_held(), PropertyStore::kMemoryBudget);
    // The oldest dictionary can still be read after a later one was refused.
    EXPECT_NE(At(roots.front(), "L"), nullptr);
}

}  // namespace
