#include "host/data_dictionary.h"

#include <gtest/gtest.h>

#include <string>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/wire_address.h"
#include "vellum/ferrule/ferrule.h"
#include "vellum/ferrule/ferrule_host.h"
#include "test_support/host_data_fixture.h"

namespace {

using vellum::testing::HostData;

NameAtom N(const char* text) {
    return KoNameGet(text);
}

// Counts the requests that reach one port.
class PortCounter : public ferrule::Observer {
  public:
    // Registers its own address, so a counter must stay where it was built; it sees only the
    // requests made after this point.
    explicit PortCounter(NameAtom port) : port_(port) { ferrule::AddObserver(this); }
    // Deregisters before the object dies, or the next delivery would call into a dead local.
    ~PortCounter() override { ferrule::RemoveObserver(this); }
    void OnRecord(ferrule::Delivery delivery, NameAtom port, const EDict&, std::int32_t) override {
        // Posted requests are left out, so the unload that a closing dictionary posts never
        // changes the count.
        if (port == port_ && delivery == ferrule::Delivery::Send) ++sends;
    }
    int sends = 0;

  private:
    NameAtom port_;
};

// FORMS is a flat array cut into rows by the three TEMPLATE names: 12 values make 4 rows, and the
// SPEED of row 2 is element 2 * 3 + 2 = 8, which is 9. "Middle" stands in rows 1 and 3 so that
// searches can show where they start. SOUNDS mixes names with a number for the type checks, and
// LAYOUT is a value that is not a list.
constexpr const char* kLevels = R"({
  "TEMPLATE": ["LEVEL", "NAME", "SPEED"],
  "FORMS": [1, "Easy", 4,  2, "Middle", 6,  3, "Hard", 9,  4, "Middle", 12],
  "ROUNDS": 3,
  "TITLE": "Levels",
  "TARGET": {"$ref": ["ROUNDS"]},
  "SOUNDS": ["SndA", "SndB", 7],
  "ALIASED": {"$ref": ["SOUNDS"]},
  "LAYOUT": {"X": 1}
})";

class DataDictionaryTest : public ::testing::Test {
  protected:
    // Only writes the file; each test opens it in the way it wants to check.
    void SetUp() override { host.WriteDictionary("dLevels.dct", kLevels); }
    HostData host;
};

// The project's own sample dictionary, loaded from data/ through both ports.
TEST(DataDictionarySample, LoadsThroughResPortAndReadsBack) {
    HostData host{std::filesystem::path(VELLUM_DATA_ROOT)};
    DataDictionary dictionary;
    ASSERT_TRUE(dictionary.OpenFile("dSampleSettings.dct"));
    EXPECT_EQ(dictionary.name(), N("dSampleSettings"));
    EXPECT_EQ(dictionary.GetRowCount(), 3);
    std::int32_t speed = 0;
    ASSERT_TRUE(dictionary.GetRowLong(N("SPEED"), 2, speed));
    EXPECT_EQ(speed, 9);
    NameAtom tune = 0;
    ASSERT_TRUE(dictionary.GetRowName(N("TUNE"), 1, tune));
    EXPECT_EQ(tune, N("SndMedium"));
    EXPECT_EQ(dictionary.GetListCount(N("SOUNDS")), 3);
    NameAtom sound = 0;
    ASSERT_TRUE(dictionary.GetListName(N("SOUNDS"), 2, sound));
    EXPECT_EQ(sound, N("SndBye"));
    std::int32_t wait = 0;
    ASSERT_TRUE(dictionary.GetListLong(N("WAIT_TIMES"), 1, wait));
    EXPECT_EQ(wait, 40);
    std::int32_t rounds = 0;
    ASSERT_TRUE(dictionary.GetLong(N("ROUNDS"), rounds));
    EXPECT_EQ(rounds, 3);
    std::int32_t defaults = 0;
    ASSERT_TRUE(dictionary.GetLong(N("DEFAULT_ROUNDS"), defaults));
    EXPECT_EQ(defaults, 3);
    NameAtom title = 0;
    ASSERT_TRUE(dictionary.GetName(N("TITLE"), title));
    EXPECT_EQ(title, N("SampleSettings"));
    // A failed load leaves a note, so an empty list shows that the whole test ran without a
    // complaint from the host.
    EXPECT_TRUE(host.notes().empty());
}

TEST(DataDictionarySample, LoadsThroughAppPortByNameInAnyCase) {
    HostData host{std::filesystem::path(VELLUM_DATA_ROOT)};
    DataDictionary dictionary;
    // The name is given in lower case although the file is dSampleSettings.dct, so the lookup by
    // name has to ignore case.
    ASSERT_TRUE(dictionary.Open(N("dsamplesettings")));
    std::int32_t targets = 0;
    ASSERT_TRUE(dictionary.GetRowLong(N("TARGETS"), 0, targets));
    EXPECT_EQ(targets, 6);
    // Find returns the entry as stored, which may be a reference; Deref turns it into the value
    // before the name is read.
    const PSValue* tune = PSValue::Find(dictionary.root(), PSValue(N("FIRST_TUNE")));
    EXPECT_EQ(PSValue::GetName(PSValue::Deref(tune)), N("SndSlow"));
}

TEST_F(DataDictionaryTest, NewObjectIsClosedAndReadsNothing) {
    DataDictionary dictionary;
    EXPECT_FALSE(dictionary.IsOpen());
    EXPECT_FALSE(dictionary.IsOwned());
    // Marker values: the failed reads below must return false and also leave the caller's
    // variables alone, so callers can preset a default.
    std::int32_t out = 55;
    NameAtom name = 66;
    EXPECT_FALSE(dictionary.GetLong(N("ROUNDS"), out));
    EXPECT_FALSE(dictionary.GetName(N("TITLE"), name));
    EXPECT_FALSE(dictionary.GetRowLong(N("SPEED"), 0, out));
    EXPECT_FALSE(dictionary.GetRowName(N("NAME"), 0, name));
    EXPECT_EQ(out, 55);
    EXPECT_EQ(name, 66);
    EXPECT_EQ(dictionary.GetRowCount(), 0);
    EXPECT_FALSE(dictionary.SeekRow(N("NAME"), N("Easy")));
    EXPECT_EQ(dictionary.FindList(N("SOUNDS")), nullptr);
    EXPECT_EQ(dictionary.GetListCount(N("SOUNDS")), 0);
    EXPECT_EQ(dictionary.GetListElement(N("SOUNDS"), 0), nullptr);
    EXPECT_FALSE(dictionary.IsListName(N("SOUNDS"), 0));
}

TEST_F(DataDictionaryTest, OpenFileRepliesTheBaseName) {
    DataDictionary dictionary;
    ASSERT_TRUE(dictionary.OpenFile("DLEVELS.DCT"));
    // Name atoms keep their case, so this shows that the name comes from the text passed in, not
    // from the spelling dLevels.dct on disk.
    EXPECT_EQ(dictionary.name(), N("DLEVELS"));
    EXPECT_TRUE(dictionary.IsOwned());
    EXPECT_TRUE(host.store().IsLoaded(N("DLEVELS")));
}

TEST_F(DataDictionaryTest, MissingFileFailsWithoutOpening) {
    DataDictionary dictionary;
    PortCounter app(hostkey::AppPort);
    EXPECT_FALSE(dictionary.OpenFile("nothing.dct"));
    EXPECT_FALSE(dictionary.IsOpen());
    // When the file cannot be loaded, the open stops there and AppPort is not asked for a
    // dictionary.
    EXPECT_EQ(app.sends, 0);
    ASSERT_EQ(host.notes().size(), 1u);
    EXPECT_NE(host.notes()[0].find("nothing.dct"), std::string::npos);
}

TEST_F(DataDictionaryTest, OpenDataDictionaryTriesTheFileFirst) {
    DataDictionary dictionary;
    PortCounter res(hostkey::ResPort);
    ASSERT_TRUE(OpenDataDictionary(&dictionary, N("dLevels")));
    // One send to ResPort means that the file was tried, and tried once.
    EXPECT_EQ(res.sends, 1);
    EXPECT_EQ(dictionary.GetRowCount(), 4);
}

TEST_F(DataDictionaryTest, OpenDataDictionaryFallsBackToTheName) {
    // A dictionary that is loaded already but has no file of its name.
    host.WriteDictionary("other.dct", R"({"ROUNDS": 8})");
    // Loads the dictionary with a hand-made request, so that it is in the store without any
    // DataDictionary object owning it.
    EDict request;
    EDictInit(&request);
    EDictSetMsg(&request, hostmsg::kLoad);
    EDictSetString(&request, hostkey::XFILE, "other.dct");
    EDictSetName(&request, hostkey::TYPE, hostkey::DATADICT);
    VlPortSend(hostkey::ResPort, &request);
    // With the file gone the attempt by file must fail, which leaves the loaded dictionary's name
    // as the one way to open it.
    std::filesystem::remove(host.data_root() / "other.dct");

    DataDictionary dictionary;
    ASSERT_TRUE(OpenDataDictionary(&dictionary, N("other")));
    std::int32_t rounds = 0;
    ASSERT_TRUE(dictionary.GetLong(N("ROUNDS"), rounds));
    EXPECT_EQ(rounds, 8);
}

TEST_F(DataDictionaryTest, NameTooLongForAFileFailsCleanly) {
    const std::string long_text(300, 'q');
    DataDictionary dictionary;
    PortCounter res(hostkey::ResPort);
    EXPECT_FALSE(OpenDataDictionary(&dictionary, N(long_text.c_str())));
    // A name of 300 characters is turned down before any file request is made, and the attempt by
    // name then fails as well.
    EXPECT_EQ(res.sends, 0);
    EXPECT_FALSE(dictionary.IsOpen());
    // The longest name that still fits is tried as a file.
    const std::string fits(251, 'r');
    EXPECT_FALSE(OpenDataDictionary(&dictionary, N(fits.c_str())));
    // 251 characters plus the 4 of ".dct" make 255, which still fits. The open fails because no
    // such file exists, but the one send shows it was tried.
    EXPECT_EQ(res.sends, 1);
}

TEST_F(DataDictionaryTest, SingleValues) {
    DataDictionary dictionary;
    ASSERT_TRUE(dictionary.Open(N("dLevels")));
    std::int32_t value = 0;
    ASSERT_TRUE(dictionary.GetLong(N("TARGET"), value));
    EXPECT_EQ(value, 3);  // one reference followed
    std::int32_t raw = 0;
    ASSERT_TRUE(dictionary.GetRawLong(N("TARGET"), raw));
    EXPECT_NE(raw, 3);  // the reference's payload as stored
    NameAtom title = 0;
    ASSERT_TRUE(dictionary.GetName(N("TITLE"), title));
    EXPECT_EQ(title, N("Levels"));
    std::int32_t untouched = 77;
    EXPECT_FALSE(dictionary.GetLong(N("ABSENT"), untouched));
    EXPECT_EQ(untouched, 77);
}

TEST_F(DataDictionaryTest, RowReaders) {
    DataDictionary dictionary;
    ASSERT_TRUE(dictionary.Open(N("dLevels")));
    EXPECT_EQ(dictionary.GetRowCount(), 4);
    std::int32_t speed = 0;
    ASSERT_TRUE(dictionary.GetRowLong(N("SPEED"), 2, speed));
    EXPECT_EQ(speed, 9);
    NameAtom name = 0;
    // Row -1 means the current row. The SPEED read above left it at row 2, hence "Hard".
    ASSERT_TRUE(dictionary.GetRowName(N("NAME"), -1, name));  // the row stored last
    EXPECT_EQ(name, N("Hard"));
    std::int32_t raw = 0;
    ASSERT_TRUE(dictionary.GetRowRawLong(N("LEVEL"), 3, raw));
    EXPECT_EQ(raw, 4);
    std::int32_t untouched = 5;
    // Valid rows are 0 to 3, so row 4 fails just as the unknown column in the next call does, and
    // neither writes its out argument.
    EXPECT_FALSE(dictionary.GetRowLong(N("SPEED"), 4, untouched));
    EXPECT_FALSE(dictionary.GetRowLong(N("COLOUR"), 0, untouched));
    EXPECT_EQ(untouched, 5);
}

TEST_F(DataDictionaryTest, Lists) {
    DataDictionary dictionary;
    ASSERT_TRUE(dictionary.Open(N("dLevels")));
    EXPECT_EQ(dictionary.GetListCount(N("SOUNDS")), 3);
    EXPECT_EQ(dictionary.GetListCount(N("ALIASED")), 3);  // a list behind one reference
    EXPECT_EQ(dictionary.GetListCount(N("ROUNDS")), 0);
    // LAYOUT exists but holds an object, so it is refused as a list rather than read as one.
    EXPECT_EQ(dictionary.FindList(N("LAYOUT")), nullptr);
    EXPECT_TRUE(dictionary.IsListName(N("SOUNDS"), 1));
    EXPECT_FALSE(dictionary.IsListLong(N("SOUNDS"), 1));
    EXPECT_TRUE(dictionary.IsListLong(N("SOUNDS"), 2));
    std::int32_t number = 0;
    ASSERT_TRUE(dictionary.GetListLong(N("SOUNDS"), 2, number));
    EXPECT_EQ(number, 7);
    NameAtom name = 0;
    // Element 2 is the number 7: a type mismatch fails like the index past the end in the next
    // call, with no conversion to a name.
    EXPECT_FALSE(dictionary.GetListName(N("SOUNDS"), 2, name));
    EXPECT_FALSE(dictionary.GetListName(N("SOUNDS"), 3, name));
    EXPECT_EQ(name, 0);
    ASSERT_TRUE(dictionary.GetListName(N("ALIASED"), 0, name));
    EXPECT_EQ(name, N("SndA"));
}

TEST_F(DataDictionaryTest, SeekRowFindsFromTheCurrentRowAndWraps) {
    DataDictionary dictionary;
    ASSERT_TRUE(dictionary.Open(N("dLevels")));
    std::int32_t row = -1;
    // No row has been read yet, so the search starts at row 0 and meets the "Middle" of row 1
    // before the one in row 3.
    ASSERT_TRUE(dictionary.FindRow(N("NAME"), N("Middle"), row));
    EXPECT_EQ(row, 1);
    ASSERT_TRUE(dictionary.FindRow(N("NAME"), N("Middle"), row));
    EXPECT_EQ(row, 1);  // the search starts at the current row itself
    ASSERT_TRUE(dictionary.FindRow(N("NAME"), N("Easy"), row));
    EXPECT_EQ(row, 0);  // wrapped from the last row
}

TEST_F(DataDictionaryTest, UnmatchedSearchVisitsEveryRowOnceAndKeepsTheCurrentRow) {
    DataDictionary dictionary;
    ASSERT_TRUE(dictionary.Open(N("dLevels")));
    ASSERT_TRUE(dictionary.SeekRow(N("NAME"), N("Hard")));
    EXPECT_EQ(dictionary.currentRow(), 2);
    std::int32_t row = -1;
    EXPECT_FALSE(dictionary.FindRow(N("NAME"), N("Nobody"), row));
    // Unlike the value readers, FindRow writes its out argument on failure too: row goes from -1
    // to the kept current row 2.
    EXPECT_EQ(row, 2);
    // Rows 2, 3, 0, 1 were read: INDEX holds the last one.
    const PSValue* index = PSValue::Find(dictionary.root(), PSValue(N("INDEX")));
    ASSERT_NE(index, nullptr);
    // The dictionary's INDEX entry and currentRow() differ now, 1 against 2: a failed search moves
    // the first and not the second.
    EXPECT_EQ(index->payload, 1u);
}

TEST_F(DataDictionaryTest, SeekRowBeyondTheRowsStartsAtRowZero) {
    DataDictionary dictionary;
    ASSERT_TRUE(dictionary.Open(N("dLevels")));
    ASSERT_TRUE(dictionary.SeekRow(N("NAME"), N("Hard")));
    // The search goes on from row 2, so it finds the "Middle" of row 3 and puts the cursor beyond
    // the two rows that will remain.
    ASSERT_TRUE(dictionary.SeekRow(N("NAME"), N("Middle")));
    ASSERT_EQ(dictionary.currentRow(), 3);
    // The dictionary shrinks to two rows under the cursor.
    std::vector<PSValue> shorter = {PSValue(kPSInteger, 1, 1), PSValue(N("Middle")),
                                    PSValue(kPSInteger, 1, 4), PSValue(kPSInteger, 1, 2),
                                    PSValue(N("Easy")),        PSValue(kPSInteger, 1, 6)};
    // Six values over three columns give two rows. The array value carries the address of the
    // vector's elements, so the vector must not grow or go away while the dictionary is read.
    ASSERT_TRUE(PSValue::Insert(dictionary.root(), PSValue(N("FORMS")),
                                PSValue(kPSArray, 6, AddressToWire(shorter.data()))));
    EXPECT_EQ(dictionary.GetRowCount(), 2);
    ASSERT_TRUE(dictionary.SeekRow(N("NAME"), N("Middle")));
    EXPECT_EQ(dictionary.currentRow(), 0);
}

TEST_F(DataDictionaryTest, CloseUnloadsOnlyOwnedDictionariesUnlessForced) {
    {
        DataDictionary borrowed;
        // Opened with these arguments, the object uses the dictionary without owning it.
        ASSERT_TRUE(borrowed.OpenByName(N("dLevels"), true, false));
        borrowed.Close(false);
        EXPECT_TRUE(borrowed.IsOpen());
        // Runs whatever may have been posted; without this, a wrongly posted unload would still be
        // pending and the next check would pass for the wrong reason.
        ferrule::DeliverDuePosts();
        ferrule::Tick();
        EXPECT_TRUE(host.store().IsLoaded(N("dLevels")));
        // The forced close unloads even a dictionary that the object does not own.
        borrowed.Close(true);
        EXPECT_FALSE(borrowed.IsOpen());
        ferrule::Tick();
        EXPECT_FALSE(host.store().IsLoaded(N("dLevels")));
    }
    DataDictionary owned;
    // The forced unload has finished by now, so this open loads the dictionary again, this time as
    // its owner.
    ASSERT_TRUE(owned.Open(N("dLevels")));
    EXPECT_EQ(owned.GetRowCount(), 4);
    owned.Close(false);
    EXPECT_EQ(owned.GetRowCount(), 0);
    EXPECT_FALSE(owned.IsOpen());
    ferrule::Tick();
    EXPECT_FALSE(host.store().IsLoaded(N("dLevels")));
}

TEST_F(DataDictionaryTest, DestructionUnloadsAnOwnedDictionary) {
    {
        DataDictionary owned;
        ASSERT_TRUE(owned.Open(N("dLevels")));
    }
    EXPECT_TRUE(host.store().IsLoaded(N("dLevels")));  // the unload is posted
    ferrule::Tick();
    EXPECT_FALSE(host.store().IsLoaded(N("dLevels")));
}

TEST_F(DataDictionaryTest, ReopeningAfterUnloadReadsAFreshDictionary) {
    DataDictionary dictionary;
    ASSERT_TRUE(dictionary.Open(N("dLevels")));
    std::int32_t speed = 0;
    // Leaves INDEX at row 3 in this tree, so that a leftover tree could be told from a new one.
    ASSERT_TRUE(dictionary.GetRowLong(N("SPEED"), 3, speed));
    dictionary.Close(false);
    // Carries out the posted unload; without it the reopening would come before the old tree is
    // dropped.
    ferrule::Tick();
    ASSERT_TRUE(dictionary.Open(N("dLevels")));
    ASSERT_TRUE(dictionary.GetRowLong(N("SPEED"), -1, speed));
    // The old tree would have given row 3 and its speed 12.
    EXPECT_EQ(speed, 4);  // row 0: the new tree has no INDEX yet
}

TEST_F(DataDictionaryTest, UnknownNameDoesNotOpen) {
    DataDictionary dictionary;
    EXPECT_FALSE(dictionary.Open(N("dNotThere")));
    EXPECT_FALSE(dictionary.IsOpen());
    EXPECT_EQ(dictionary.root(), nullptr);
}

TEST(DataDictionaryNames, TruthAndNullNames) {
    EXPECT_TRUE(IsTrueName(N("TRUE")));
    EXPECT_TRUE(IsTrueName(N("True")));
    EXPECT_TRUE(IsTrueName(N("true")));
    // Just the three usual spellings count; other mixtures of case are different names and are not
    // accepted.
    EXPECT_FALSE(IsTrueName(N("tRUE")));
    EXPECT_TRUE(IsNullName(N("NULL")));
    EXPECT_TRUE(IsNullName(N("Null")));
    EXPECT_TRUE(IsNullName(N("null")));
    // Atom 0 means no name at all, which is not the same as a name that reads "NULL".
    EXPECT_FALSE(IsNullName(0));
}

}  // namespace
