// The scene client's property-store readers against the host's dictionary service, and its random,
// shuffle and text utilities.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "wire/host_messages.h"
#include "test_support/host_recorder.h"
#include "test_support/host_data_fixture.h"

namespace {

// Reads sample dictionaries through the client and compares the values with those known to be in
// the data folder. Table readers take a field and a row, key readers a key and sometimes a list
// index, both counted from 0; the last flag says whether the dictionary goes through the client's
// cache. Whatever is absent reads as 0, an empty text or false, so callers need no separate error
// path. HostRecorder is added where the number or content of the requests matters. The remaining
// tests cover the random, array and text helpers, which need no dictionary.
NameAtom N(const char* text) {
    return KoNameGet(text);
}

class SceneClientReadersTest : public ::testing::Test {
  protected:
    SceneClientReadersTest() : host_(VELLUM_DATA_ROOT) {}
    // A dictionary still cached from an earlier test would answer without a load request and upset
    // the count of loads below.
    void SetUp() override { client_.ResetCache(); }

    vellum::testing::HostData host_;
    SceneClient client_;
    const NameAtom settings_ = N("dSampleSettings");
};

TEST_F(SceneClientReadersTest, TableReadersReadRowsFieldsAndListsOfALoadedDictionary) {
    HostRecorder recorder;
    EXPECT_EQ(client_.GetTableRowCount(settings_, true), 3);
    EXPECT_EQ(client_.GetTableInt(settings_, N("SPEED"), 1, true), 6);
    EXPECT_EQ(client_.GetTableInt(settings_, N("TARGETS"), 2, true), 10);
    // Three reads asked for the cache but only the first had to load; the other two found the
    // dictionary there.
    EXPECT_EQ(recorder.Requests(hostmsg::kLoad).size(), 1u) << "the cache loads the dictionary once";
    EXPECT_EQ(client_.GetTableName(settings_, N("TUNE"), 2, false), N("SndFast"));
    EXPECT_EQ(client_.GetTableName(settings_, N("TUNE"), -1, false), N("SndFast")) << "row -1 reads INDEX";
    EXPECT_STREQ(client_.GetTableStringPtr(settings_, N("TUNE"), 0, false), "SndSlow");
    // Five bytes hold four characters and the NUL, so the longer name in row 1 is cut to "SndM".
    std::array<char, 5> cut{};
    client_.GetTableString(cut.data(), cut.size(), settings_, N("TUNE"), 1, false);
    EXPECT_STREQ(cut.data(), "SndM") << "cut to the buffer";
    EXPECT_EQ(client_.GetTableName(settings_, N("NOSUCH"), 0, false), 0);
    EXPECT_TRUE(client_.HasTableField(settings_, N("SPEED"), 0));
    EXPECT_FALSE(client_.HasTableField(settings_, N("NOSUCH"), 0));
    // The table has 3 rows, 0 to 2, so row 9 lies outside and reads as 0.
    EXPECT_EQ(client_.GetTableInt(settings_, N("SPEED"), 9, false), 0) << "past the rows";
}

TEST_F(SceneClientReadersTest, KeyReadersReadValuesAndLists) {
    EXPECT_EQ(client_.GetDictInt(settings_, N("ROUNDS"), true), 3);
    EXPECT_EQ(client_.GetDictName(settings_, N("TITLE"), false), N("SampleSettings"));
    EXPECT_EQ(client_.GetDictListCount(settings_, N("SOUNDS"), false), 3);
    EXPECT_EQ(client_.GetDictListInt(settings_, N("WAIT_TIMES"), 1, false), 40);
    std::array<char, 32> text{};
    client_.GetDictListString(settings_, N("SOUNDS"), 2, text.data(), text.size(), false);
    EXPECT_STREQ(text.data(), "SndBye");
    client_.GetDictString(settings_, N("TITLE"), text.data(), text.size(), false);
    EXPECT_STREQ(text.data(), "SampleSettings");
    // The buffer still holds "SampleSettings" from the call before, so the empty result shows that
    // the reader clears it even when there is no text.
    client_.GetDictString(settings_, N("ROUNDS"), text.data(), text.size(), false);
    EXPECT_STREQ(text.data(), "") << "a number has no text";
    EXPECT_TRUE(client_.HasDictKey(settings_, N("LAYOUT")));
    EXPECT_FALSE(client_.HasDictKey(settings_, N("NOSUCH")));
    // Index 3 is just past the last entry, the nearest index that must be refused.
    EXPECT_EQ(client_.GetDictListInt(settings_, N("WAIT_TIMES"), 3, false), 0) << "past the list";
}

TEST_F(SceneClientReadersTest, AMissingDictionaryReadsAsEmpty) {
    const NameAtom missing = N("dNoSuchSettings");
    EXPECT_EQ(client_.GetTableRowCount(missing, false), 0);
    EXPECT_EQ(client_.GetTableInt(missing, N("SPEED"), 0, false), 0);
    // The result is an empty string and not a null pointer, so it can be passed on as text
    // directly.
    EXPECT_STREQ(client_.GetTableStringPtr(missing, N("TUNE"), 0, false), "");
    EXPECT_EQ(client_.GetDictListCount(missing, N("SOUNDS"), false), 0);
    EXPECT_FALSE(client_.HasTableField(missing, N("SPEED"), 0));
    EXPECT_FALSE(client_.HasDictKey(missing, N("ROUNDS")));
}

TEST_F(SceneClientReadersTest, RandomShuffleAndRotate) {
    SeedModuleRandom(11);
    for (int i = 0; i < 50; ++i) {
        // The larger bound is given first, and both bounds can be drawn.
        const std::int32_t value = client_.RandomInRange(5, 2);
        EXPECT_GE(value, 2);
        EXPECT_LE(value, 5);
        EXPECT_EQ(client_.RandomInRange(4, 4), 4);
    }
    SeedModuleRandom(3);
    std::int32_t one[] = {9};
    ShuffleInts(one, 1);
    EXPECT_EQ(one[0], 9);
    // Seed 3 is used twice: here one draw follows the shuffle, below one draw is thrown away and
    // the next compared. They agree only if the shuffle used exactly one number. Changing that use
    // would shift all later random choices.
    const std::int32_t after_shuffle = ModuleRandom();
    SeedModuleRandom(3);
    ModuleRandom();
    EXPECT_EQ(ModuleRandom(), after_shuffle) << "the shuffle of one element draws one number";
    std::int32_t values[] = {1, 2, 3, 4};
    // The four values move round by two places, so 1 2 3 4 becomes 3 4 1 2.
    RotateInts(values, 2, 4);
    EXPECT_EQ(std::vector<std::int32_t>(values, values + 4), (std::vector<std::int32_t>{3, 4, 1, 2}));
    // Counts of zero have no result to compare; the calls just have to return, without dividing by
    // the count.
    ShuffleInts(values, 0);
    RotateInts(values, 3, 0);
}

TEST_F(SceneClientReadersTest, TextUtilities) {
    EXPECT_STREQ(client_.NameToText(N("Big_Red_Box")), "Big Red Box");
    EXPECT_STREQ(KoNameGetString(N("Big_Red_Box")), "Big_Red_Box") << "the host's text stays";
    // A writable array and not a pointer to a literal, because ToLowerCase changes the text in
    // place.
    char text[] = "MiXeD 12";
    SceneClient::ToLowerCase(text);
    EXPECT_STREQ(text, "mixed 12");

    // A name longer than the text area is cut where a character begins: "é" is two bytes.
    std::string accents;
    // 200 characters of two bytes each make 400 bytes, more than the client's text area holds.
    for (int i = 0; i < 200; ++i) accents += "\xC3\xA9";
    const std::string shown = client_.NameToText(N(accents.c_str()));
    EXPECT_LT(shown.size(), accents.size());
    // Each character takes two bytes, so an odd length would mean that the cut fell inside one.
    EXPECT_EQ(shown.size() % 2, 0u) << "no half character at the end";
    EXPECT_EQ(shown, accents.substr(0, shown.size()));
}

TEST_F(SceneClientReadersTest, QueryResourceFileAsksResPortAndAnswersFalse) {
    HostRecorder recorder;
    EXPECT_FALSE(client_.QueryResourceFile(N("dSampleSettings"), N("dct")));
    const auto queries = recorder.Requests(hostmsg::kQuery);
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].port, hostkey::ResPort);
    EXPECT_EQ(EDictGetLong(&queries[0].record, hostkey::TYPE), 4);
    // The client joins the name and the extension with a dot and asks for the result as a single
    // name.
    EXPECT_EQ(EDictGetName(&queries[0].record, hostkey::NAME), N("dSampleSettings.dct"));
    EXPECT_FALSE(client_.QueryResourceFile(N(std::string(300, 'x').c_str()), N("dct")));
    // The recorder was not cleared, so the one query is still the first; the 300-character name
    // added none.
    EXPECT_EQ(recorder.Requests(hostmsg::kQuery).size(), 1u) << "a name too long for the host is not asked";
}

}  // namespace
