// The word cards against the stand-in host and the project's data (WC_DATA, its lists and the two scene
// files), and against a copy of the data with lists past the limits: the on-screen lines, the three
// printed pages, and what is held to its table.
#include "personal/word_cards/word_cards_activity.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "test_support/host_recorder.h"
#include "test_support/personal_activity_fixture.h"

namespace {

NameAtom N(const char* text) {
    return KoNameGet(text);
}

const NameAtom kPrintScene = N("PrintWordCards");

// A word padded as the screen pads one that another follows on its line.
std::string Padded(const std::string& word) {
    return word + std::string(word.size() < 20 ? 20 - word.size() : 0, ' ');
}

class WordCardsActivityTest : public ActivityHostTest<WordCardsActivity> {
  protected:
    void Start() {
        ActivityHostTest::Start();
        ASSERT_TRUE(SceneLoaded("WordCards"));
    }
    std::string TextOf(const char* sprite) const {
        const vellum::SpriteState* s = Sprite("WordCards", sprite);
        return s == nullptr ? "<none>" : s->text.text;
    }
    // The page as the host prints the print scene: its two columns after the job and scene lines.
    static std::string Page(const std::string& column1, const std::string& column2) {
        return "job \nscene PrintWordCards\n\n" + column1 + "\n\n" + column2 + "\n";
    }
    static std::string Cards(const std::vector<std::string>& words) {
        std::string column;
        for (const std::string& w : words) column += w + "\n\n\n\n";
        return column;
    }
};

TEST_F(WordCardsActivityTest, TheSceneShowsTheFirstListThreeWordsALineAndAClickShowsAnother) {
    Start();
    EXPECT_EQ(activity->currentList(), 0);
    EXPECT_EQ(TextOf("TxWcWords"), Padded("red") + Padded("blue") + "green\n" + Padded("yellow") + Padded("orange") +
                                       "purple\n" + Padded("pink") + Padded("brown") + "black\n" + Padded("white") +
                                       Padded("grey") + "gold\n\n");
    Play("click SpWcNumbers\nwait 50\n");
    EXPECT_EQ(activity->currentList(), 1);
    EXPECT_EQ(TextOf("TxWcWords").substr(0, 46), Padded("one") + Padded("two") + "three\n");
    // A name that is no list's does nothing.
    Play("click TxWcWords\nwait 50\n");
    EXPECT_EQ(activity->currentList(), 1);
}

TEST_F(WordCardsActivityTest, AListOfFiveWordsShowsTwoLinesAndAnEmptyOne) {
    Write("wcColours.dct", Table("WORD", {"red", "blue", "green", "yellow", "orange"}));
    Start();
    EXPECT_EQ(activity->text(), Padded("red") + Padded("blue") + "green\n" + Padded("yellow") + Padded("orange") + "\n\n");
}

TEST_F(WordCardsActivityTest, TwelveWordsPrintThreeLandscapePagesOfTenTwoAndNone) {
    Start();
    HostRecorder recorder;
    Play("click SpWcPrint\nwait 50\n");
    EXPECT_TRUE(activity->printing());
    Play("click SpWcNumbers\nwait 3000\n");
    EXPECT_FALSE(activity->printing());
    EXPECT_EQ(activity->currentList(), 0) << "the click during the print was ignored";
    const std::vector<std::string> pages = Printed();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], Page(Cards({"red", "green", "orange", "pink", "black"}),
                             Cards({"blue", "yellow", "purple", "brown", "white"})));
    EXPECT_EQ(pages[1], Page(Cards({"grey"}), Cards({"gold"})));
    EXPECT_EQ(pages[2], Page("", ""));
    int landscape = 0;
    for (const RecordedRecord& r : recorder.Requests(hostmsg::kPrint)) {
        landscape += r.port == kPrintScene && EDictGetLong(&r.record, hostkey::LANDSCAPE) == 1 &&
                     EDictGetLong(&r.record, hostkey::SCALE) == 1 && r.delay == 500;
    }
    EXPECT_EQ(landscape, 3);
    // The print scene is left and the cursor is the arrow again in the word cards' scene.
    EXPECT_EQ(SceneLoaded("PrintWordCards"), false);
    EXPECT_EQ(runtime_->scene_model().FindScene(N("WordCards"))->cursor, hostkey::CURSORARROW);
    Play("click SpWcNumbers\nwait 50\n");
    EXPECT_EQ(activity->currentList(), 1);
}

TEST_F(WordCardsActivityTest, OnlyTheFirstThirtyWordsOfALongListArePrinted) {
    Start();
    Play("click SpWcSightWords\nwait 50\nclick SpWcPrint\nwait 3000\n");
    const std::vector<std::string> pages = Printed();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[2], Page(Cards({"that", "all", "can", "up", "my"}), Cards({"with", "we", "are", "had", "her"})));
}

TEST_F(WordCardsActivityTest, ALoadReportOfAnotherSpriteOrOutsideAPrintPrintsNothing) {
    Start();
    EDict loaded;
    EDictInit(&loaded);
    EDictSetMsg(&loaded, hostmsg::kLoaded);
    EDictSetName(&loaded, hostkey::NAME, N("PrintWordsTextColumn1"));
    activity->OnMessage(&loaded);
    EDictSetName(&loaded, hostkey::NAME, N("PrintWordsTextColumn2"));
    activity->OnMessage(&loaded);
    Play("wait 1000\n");
    EXPECT_TRUE(Printed().empty());
    EXPECT_FALSE(activity->printing());
    // During a print both column sprites report their loads; only the first column's starts the pages.
    Play("click SpWcPrint\nwait 3000\n");
    EXPECT_EQ(Printed().size(), 3u);
}

TEST_F(WordCardsActivityTest, LongWordsAreCutAndTheScreenTextIsHeldToItsBuffer) {
    std::vector<std::string> words = {"abcdefghijklmnopqrstuvwxyz", "short"};
    for (int i = 0; i < 60; ++i) words.push_back("word" + std::to_string(i) + "abcdefghijklmno");
    Write("wcColours.dct", Table("WORD", words));
    Start();
    const std::string& text = activity->text();
    EXPECT_LT(text.size(), kWordCardsTextBytes);
    EXPECT_EQ(text.substr(0, 24), "abcdefghijklmnopqrstuvw" + std::string("s"));
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
    EXPECT_EQ(TextOf("TxWcWords"), text);
    // On the cards a word has at most 19 characters.
    Play("click SpWcPrint\nwait 3000\n");
    const std::vector<std::string> pages = Printed();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].find("abcdefghijklmnopqrs\n"), std::string("job \nscene PrintWordCards\n\n").size()) << pages[0];
    EXPECT_EQ(pages[0].find("abcdefghijklmnopqrst"), std::string::npos);
}

TEST_F(WordCardsActivityTest, BackUnloadsTheSceneAsksForThePersonalSpaceAndIsDone) {
    Start();
    HostRecorder recorder;
    Play("click SpUsGoBack\nwait 50\n");
    EXPECT_TRUE(activity->Done());
    EXPECT_EQ(AppSceneRequests(recorder), (std::vector<std::string>{"30059 WordCards", "30013 PersonalSpace"}));
}

}  // namespace
