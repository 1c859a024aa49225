/*
 * Checks that a host record survives the trip to its JSON text and back, and that what cannot make
 * the trip is refused with a reason. EncodeRecordFile fills a text from a chain, and
 * DecodeRecordFile returns a dictionary that the caller owns, or null with the error set. The
 * refusals are driven by a table of damaged files. The later tests build very large files to check
 * reading time and the use of the host's name table, which the tests share because it belongs to
 * the whole process.
 */
#include "vellum/services/record_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "vellum/ferrule/ferrule.h"
#include "vellum/ferrule/ferrule_host.h"

namespace {

using vellum::DecodeRecordFile;
using vellum::EncodeRecordFile;
using vellum::HostDictionary;

// The atom for a text, added to the name table if it is not there yet. Each new text used here
// takes one place in that table.
NameAtom N(const char* text) {
    return KoNameGet(text);
}

TEST(RecordFile, KeepsOrderTypesNestingAndNamesAsText) {
    EDictChain record;
    EDictChain inner;
    record.SetName(N("ID"), N("RM"));
    record.SetLong(N("ZETA"), -5);
    record.SetString(N("STUDENT"), "guest");
    record.SetDict(N("SUB"), DictEntryFromObject(&inner));
    // Above 2147483647, so the value only survives if handles are written and read as unsigned
    // 32-bit numbers.
    record.SetHandle(N("H"), 4000000000u);
    // Set after inner was put into the record, and still expected in the file: the record refers
    // to inner and does not copy it, so inner has to live as long as the record is used.
    inner.SetLong(N("ALPHA"), 1);
    std::string text;
    std::string error;
    ASSERT_TRUE(EncodeRecordFile(record, text, error)) << error;
    const nlohmann::json file = nlohmann::json::parse(text);
    EXPECT_EQ(file["format"], "vellum-record");
    EXPECT_EQ(file["version"], 1);
    const nlohmann::json& entries = file["entries"];
    // The entries come in the order they were set, with ZETA ahead of STUDENT, and are not sorted
    // by key.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0]["key"], "ID");
    EXPECT_EQ(entries[0]["type"], "name");
    EXPECT_EQ(entries[0]["value"], "RM");
    EXPECT_EQ(entries[1]["key"], "ZETA");
    EXPECT_EQ(entries[1]["value"], -5);
    EXPECT_EQ(entries[2]["type"], "string");
    EXPECT_EQ(entries[3]["type"], "dict");
    EXPECT_EQ(entries[3]["value"][0]["key"], "ALPHA");
    EXPECT_EQ(entries[4]["value"], 4000000000u);

    const std::unique_ptr<HostDictionary> read = DecodeRecordFile(text, error);
    ASSERT_NE(read, nullptr) << error;
    std::string again;
    ASSERT_TRUE(EncodeRecordFile(read->dict(), again, error)) << error;
    // Comparing the two texts covers order, types and nesting in one check, because any loss while
    // reading would show when the result is written again.
    EXPECT_EQ(again, text);
}

// An entry whose value is null is still an entry. All three are written, count after reading and
// come back as 0 or nullptr, not as an empty text or an empty record.
TEST(RecordFile, NullNamesTextsAndRecords) {
    EDictChain record;
    record.SetName(N("NONAME"), 0);
    record.SetString(N("NOTEXT"), nullptr);
    record.SetDict(N("NODICT"), nullptr);
    std::string text;
    std::string error;
    ASSERT_TRUE(EncodeRecordFile(record, text, error)) << error;
    const std::unique_ptr<HostDictionary> read = DecodeRecordFile(text, error);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ(read->dict().Count(), 3);
    EXPECT_EQ(read->dict().GetName(N("NONAME")), 0);
    EXPECT_EQ(read->dict().GetString(N("NOTEXT")), nullptr);
    EXPECT_EQ(read->dict().GetDict(N("NODICT")), nullptr);
}

TEST(RecordFile, ARecordThatHoldsItselfIsNotWritten) {
    EDictChain record;
    record.SetLong(N("A"), 1);
    // The shortest possible cycle. An encoder that simply followed nested records would never
    // return from this one.
    record.SetDict(N("SELF"), DictEntryFromObject(&record));
    std::string text = "untouched";
    std::string error;
    EXPECT_FALSE(EncodeRecordFile(record, text, error));
    EXPECT_NE(error.find("holds itself"), std::string::npos) << error;
}

TEST(RecordFile, KeysAndNamesWithoutTextAreNotWritten) {
    std::string text;
    std::string error;
    EDictChain unique_key;
    // A unique name is an atom without text. The file holds keys and names as text, so there is
    // nothing that could be written for it.
    unique_key.SetLong(KoNameGetUnique(), 1);
    EXPECT_FALSE(EncodeRecordFile(unique_key, text, error));
    EXPECT_NE(error.find("has no text"), std::string::npos) << error;
    EDictChain unique_name;
    unique_name.SetName(N("WHO"), KoNameGetUnique());
    // Cleared so that the message of the first failure cannot satisfy the check on the second.
    error.clear();
    EXPECT_FALSE(EncodeRecordFile(unique_name, text, error));
    EXPECT_NE(error.find("has no text"), std::string::npos) << error;
}

TEST(RecordFile, TextThatIsNotUtf8IsNotWritten) {
    EDictChain record;
    // In UTF-8 the byte E9 opens a three-byte character, but here the text ends after it.
    record.SetString(N("STUDENT"), "caf\xE9");
    std::string text;
    std::string error;
    EXPECT_FALSE(EncodeRecordFile(record, text, error));
    EXPECT_FALSE(error.empty());
}

TEST(RecordFile, TypesTheFormatHasNoPlaceForAreNotWritten) {
    EDictChain record;
    record.SetLong(N("A"), 1);
    // A host type written straight into the first record.
    EDict& first = const_cast<EDict&>(record.first());
    // Goes past the chain's typed setters, which offer no such type. The last argument is the type
    // and 5 is the value, as the expected "type 7" in the error shows.
    ASSERT_TRUE(EDictSetTyped(&first, N("ODD"), 5, 7));
    std::string text;
    std::string error;
    EXPECT_FALSE(EncodeRecordFile(record, text, error));
    EXPECT_NE(error.find("type 7"), std::string::npos) << error;
}

// Holds bare pointers, so the texts must outlive the tests. They point into kCases and kTooDeep,
// which last as long as the program.
struct DamagedRecord {
    const char* what;
    const char* text;
};

class DamagedRecordFile : public ::testing::TestWithParam<DamagedRecord> {};

// A refusal has two parts that callers rely on: the null result and a reason that is not empty.
TEST_P(DamagedRecordFile, IsRefused) {
    std::string error;
    EXPECT_EQ(DecodeRecordFile(GetParam().text, error), nullptr) << GetParam().what;
    EXPECT_FALSE(error.empty()) << GetParam().what;
}

// A correct head left open for the list of entries. Entries adds the closing brace, so in the
// cases built with it the damage lies in the entries alone.
constexpr const char* kHead = R"({"format": "vellum-record", "version": 1, "entries": )";

std::string Entries(const char* entries) {
    return std::string(kHead) + entries + "}";
}

// The table further down picks these by index, so a text added in the middle would shift the later
// ones onto wrong descriptions; add new ones at the end. Many are one step away from a valid file:
// 2147483648, for example, is just one above the largest 32-bit long.
const std::string kCases[] = {
    "",
    "not json",
    R"({"format": "vellum-record", "version": 1, "entries": [)",
    R"({"version": 1, "entries": []})",
    R"({"format": "other", "version": 1, "entries": []})",
    R"({"format": "vellum-record", "version": 2, "entries": []})",
    R"({"format": "vellum-record", "version": 1})",
    Entries("{}"),
    Entries(R"([1])"),
    Entries(R"([{"key": "A", "type": "long"}])"),
    Entries(R"([{"key": "A", "type": "long", "value": 1, "extra": 2}])"),
    Entries(R"([{"key": 5, "type": "long", "value": 1}])"),
    Entries(R"([{"key": "", "type": "long", "value": 1}])"),
    Entries(R"([{"key": "A", "type": "long", "value": "x"}])"),
    Entries(R"([{"key": "A", "type": "long", "value": 2147483648}])"),
    Entries(R"([{"key": "A", "type": "long", "value": 1.5}])"),
    Entries(R"([{"key": "A", "type": "handle", "value": -1}])"),
    Entries(R"([{"key": "A", "type": "name", "value": 3}])"),
    Entries(R"([{"key": "A", "type": "string", "value": ["x"]}])"),
    Entries(R"([{"key": "A", "type": "string", "value": "a\u0000b"}])"),
    Entries(R"([{"key": "A", "type": "dict", "value": 3}])"),
    Entries(R"([{"key": "A", "type": "dict", "value": [{"key": "B"}]}])"),
    Entries(R"([{"key": "A", "type": "float", "value": 1}])"),
    Entries(R"([{"key": "A", "type": "long", "value": 1}, {"key": "A", "type": "long", "value": 2}])"),
    Entries(R"([{"key": "NEXT", "type": "dict", "value": []}])"),
    // A name read back from an empty text could never be written again.
    Entries(R"([{"key": "A", "type": "name", "value": ""}])"),
    Entries("[{\"key\": \"A\", \"type\": \"string\", \"value\": \"\xED\xA0\x80\"}]"),
    // An escaped low surrogate alone would read as three bytes that are not UTF-8.
    Entries(R"([{"key": "A", "type": "name", "value": "x\udc00"}])"),
    Entries(R"([{"key": "A\uDFFF", "type": "long", "value": 1}])"),
};

// Each round wraps the value so far in a list with one dict entry. Nested(1) holds a single entry
// D whose value is the empty list, so depth counts the dict entries inside one another.
std::string Nested(int depth) {
    std::string value = "[]";
    for (int i = 0; i < depth; ++i) value = R"([{"key": "D", "type": "dict", "value": )" + value + "}]";
    return Entries(value.c_str());
}

// Well formed apart from its depth, so only the nesting limit can refuse it. The test with
// Nested(20) checks the other side of that limit.
const std::string kTooDeep = Nested(40);

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedRecordFile,
    ::testing::Values(
        DamagedRecord{"empty", kCases[0].c_str()}, DamagedRecord{"not json", kCases[1].c_str()},
        DamagedRecord{"truncated", kCases[2].c_str()}, DamagedRecord{"no format", kCases[3].c_str()},
        DamagedRecord{"other format", kCases[4].c_str()}, DamagedRecord{"other version", kCases[5].c_str()},
        DamagedRecord{"no entries", kCases[6].c_str()},
        DamagedRecord{"entries not a list", kCases[7].c_str()},
        DamagedRecord{"entry not an object", kCases[8].c_str()},
        DamagedRecord{"entry without value", kCases[9].c_str()},
        DamagedRecord{"entry with more", kCases[10].c_str()},
        DamagedRecord{"key not a text", kCases[11].c_str()}, DamagedRecord{"empty key", kCases[12].c_str()},
        DamagedRecord{"long of a text", kCases[13].c_str()},
        DamagedRecord{"long too large", kCases[14].c_str()},
        DamagedRecord{"long fraction", kCases[15].c_str()},
        DamagedRecord{"negative handle", kCases[16].c_str()},
        DamagedRecord{"name of a number", kCases[17].c_str()},
        DamagedRecord{"string of a list", kCases[18].c_str()},
        DamagedRecord{"string with NUL", kCases[19].c_str()},
        DamagedRecord{"dict of a number", kCases[20].c_str()},
        DamagedRecord{"damaged nested entry", kCases[21].c_str()},
        DamagedRecord{"unknown type", kCases[22].c_str()}, DamagedRecord{"duplicate key", kCases[23].c_str()},
        DamagedRecord{"NEXT key", kCases[24].c_str()}, DamagedRecord{"empty name", kCases[25].c_str()},
        DamagedRecord{"too deep", kTooDeep.c_str()}, DamagedRecord{"not UTF-8", kCases[26].c_str()},
        DamagedRecord{"a name of a lone low surrogate", kCases[27].c_str()},
        DamagedRecord{"a key of a lone low surrogate", kCases[28].c_str()}),
    [](const ::testing::TestParamInfo<DamagedRecord>& info) {
        std::string name;
        for (const char* c = info.param.what; *c != '\0'; ++c) {
            // Turns the description into a valid test name, "no format" into no_format for
            // instance. Descriptions must stay different after this, since test names in a suite
            // may not repeat.
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

// A surrogate pair is one character, and a backslash escaped before "udc00" escapes nothing.
TEST(RecordFile, SurrogatePairsAndEscapedBackslashesRead) {
    std::string error;
    // The raw literals keep the backslashes for the JSON reader. The first value is an escaped
    // pair that makes one character of four bytes, and the second is read as a backslash followed
    // by "udc00".
    const std::unique_ptr<HostDictionary> read = DecodeRecordFile(
        Entries(R"([{"key": "A", "type": "name", "value": "\ud83d\ude00"},)"
                R"( {"key": "B", "type": "string", "value": "\\udc00"}])"),
        error);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_STREQ(KoNameGetString(read->dict().GetName(N("A"))), "\xF0\x9F\x98\x80");
    EXPECT_STREQ(read->dict().GetString(N("B")), "\\udc00");
}

TEST(RecordFile, NestingWithinTheLimitReads) {
    std::string error;
    // Together with kTooDeep this places the limit above 19 and below 40 levels without tying the
    // test to its exact value.
    EXPECT_NE(DecodeRecordFile(Nested(20), error), nullptr) << error;
}

}  // namespace

namespace {

// Linear reading, generated as the fuzzing found them. The bound is far above what either takes even
// under emulation (well under a second natively; the square-time reading took half a minute).
constexpr auto kGenerousBound = std::chrono::seconds(20);

TEST(RecordFileSize, AnEntryOfSixtyThousandKeysIsRefusedQuickly) {
    std::string text = R"({"format": "vellum-record", "version": 1, "entries": [{)";
    // Writes the keys k0 to k59999 into a single entry object. They all differ, so looking for
    // repeats by comparing each key with those before it would take square time.
    for (int i = 0; i < 60000; ++i) text += (i == 0 ? "\"k" : ", \"k") + std::to_string(i) + "\": 0";
    text += "}]}";
    // Started once the text is complete, so that only the decoding is measured. The steady clock
    // does not jump when the system time is changed.
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    EXPECT_EQ(DecodeRecordFile(text, error), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kGenerousBound);
    // The exact reason matters: the entry has to be refused for its shape, and not for some limit
    // on size that it happened to meet first.
    EXPECT_EQ(error, "an entry is not {key, type, value}");
}

TEST(RecordFileSize, SixtyThousandEntriesAreReadInLinearTime) {
    std::string text = R"({"format": "vellum-record", "version": 1, "entries": [)";
    for (int i = 0; i < 60000; ++i) {
        // Entry i has the key E followed by i and the value i, so the checks below can work out
        // what any position must hold.
        text += (i == 0 ? "" : ", ") + std::string(R"({"key": "E)") + std::to_string(i) +
                R"(", "type": "long", "value": )" + std::to_string(i) + "}";
    }
    text += "]}";
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    const std::unique_ptr<HostDictionary> read = DecodeRecordFile(text, error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kGenerousBound);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ(read->dict().Count(), 60000);
    EXPECT_EQ(read->dict().GetLong(N("E59999")), 59999);
    std::uint16_t type = 0;
    // Position 30000 holds E30000, so GetNth counts from 0 and follows the order of the file. The
    // type is an output the test does not look at.
    EXPECT_EQ(read->dict().GetNth(30000, &type), N("E30000"));
}

// A record file whose keys would exhaust the host's name table is refused whole before any of them is
// interned, with that reason: the names the module asks for later (ROUND1, Session0) still come.
TEST(RecordFile, AFileWhoseNamesWouldExhaustTheNameTableIsRefusedWhole) {
    std::string error;
    // Reads a small file first, so that names which reading itself needs on first use are already
    // in the table before the room left is measured.
    ASSERT_NE(DecodeRecordFile(R"({"format": "vellum-record", "version": 1, "entries": [)"
                               R"({"key": "k", "type": "long", "value": 1}]})",
                               error),
              nullptr)
        << error;
    const std::size_t left = ferrule::NamesLeft();
    // The test proves nothing unless the 66000 new keys are more than the room left, so this is
    // checked before the file is built.
    ASSERT_LT(left, 66000u);
    std::string text = R"({"format": "vellum-record", "version": 1, "entries": [)";
    for (int i = 0; i < 66000; ++i) {
        text += (i == 0 ? "" : ", ") + std::string(R"({"key": "g)") + std::to_string(i) +
                R"(", "type": "long", "value": 1})";
    }
    text += "]}";
    error.clear();
    EXPECT_EQ(DecodeRecordFile(text, error), nullptr);
    EXPECT_NE(error.find("more new names than the name table has room for"), std::string::npos) << error;
    // The table is exactly as full as before, so the refusal came before the first key was added
    // and not halfway through.
    EXPECT_EQ(ferrule::NamesLeft(), left);
    // FindName looks without adding and gives 0 for an unknown text. N would not do here, as it
    // would put g0 into the table itself.
    EXPECT_EQ(ferrule::FindName("g0"), 0);
}

// Only the names a file would add count against the room left: a file that holds more name texts than
// that room, nearly all of them names the table already holds, is read whole.
TEST(RecordFile, AFileOfManyNameTextsThatAddFewNamesIsRead) {
    constexpr int kKeys = 2000;
    constexpr int kRecords = 40;
    // Puts the 2000 known names into the table in advance, so that the file's many uses of them
    // add nothing.
    for (int k = 0; k < kKeys; ++k) KoNameGet(("known" + std::to_string(k)).c_str());
    EDictChainNextKey();  // the chain's own key, named on first use
    const std::size_t left = ferrule::NamesLeft();
    // Forty records of 2000 entries have 80000 keys, and as many name values besides. The keys
    // alone have to exceed the room left, or a reader that counts every text would pass as well.
    ASSERT_LT(left, static_cast<std::size_t>(kKeys) * kRecords);
    std::string text = R"({"format": "vellum-record", "version": 1, "entries": [)";
    for (int r = 0; r < kRecords; ++r) {
        text += (r == 0 ? "" : ", ") + std::string(R"({"key": "nested)") + std::to_string(r) +
                R"(", "type": "dict", "value": [)";
        for (int k = 0; k < kKeys; ++k) {
            // Values run against the keys: known0 holds known1999 and known1999 holds known0. The
            // same keys come back in each nested record, which is permitted because a key may not
            // repeat only within one record.
            text += (k == 0 ? "" : ", ") + std::string(R"({"key": "known)") + std::to_string(k) +
                    R"(", "type": "name", "value": "known)" + std::to_string(kKeys - 1 - k) + "\"}";
        }
        text += "]}";
    }
    text += "]}";
    std::string error;
    const std::unique_ptr<HostDictionary> read = DecodeRecordFile(text, error);
    ASSERT_NE(read, nullptr) << error;
    // Only nested0 to nested39 were new, so reading takes exactly forty places.
    EXPECT_EQ(ferrule::NamesLeft(), left - kRecords);
    EXPECT_EQ(read->dict().Count(), kRecords);
    EDict* const last = read->dict().GetDict(N("nested39"));
    ASSERT_NE(last, nullptr);
    // GetDict gives the bare entry, and DictObjectFromEntry leads from it to the chain with its
    // methods. Looking into the last record shows that reading did not stop early.
    EXPECT_EQ(DictObjectFromEntry(last)->Count(), kKeys);
    EXPECT_EQ(DictObjectFromEntry(last)->GetName(N("known0")), N("known1999"));
}

}  // namespace
