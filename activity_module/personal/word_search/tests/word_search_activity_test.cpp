// The word search against the stand-in host and the project's data (WS_DATA, its word lists and the
// two scene files), and against a copy of the data with damaged lists: the three columns, roll-overs,
// idle prompts, the printed puzzle with its word list and grid, and the limits of the data.
#include "personal/word_search/word_search_activity.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/scene_client/module_random.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "test_support/host_recorder.h"
#include "test_support/personal_activity_fixture.h"
#include "personal/word_search/word_grid.h"

namespace {

NameAtom N(const char* text) {
    return KoNameGet(text);
}

const NameAtom kPrintScene = N("PrintWordSearch");

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class WordSearchActivityTest : public ActivityHostTest<WordSearchActivity> {
  protected:
    void SetUp() override {
        ActivityHostTest::SetUp();
        ResetWordSearchFirstVisit();
        SeedModuleRandom(4242);
    }
    void Start() {
        ActivityHostTest::Start();
        ASSERT_TRUE(SceneLoaded("WordSearch"));
    }
    NameAtom FxOf(const char* sprite) const {
        const vellum::SpriteState* s = Sprite("WordSearch", sprite);
        return s == nullptr ? 0 : s->effect.fx;
    }
    std::string TextOf(const char* sprite) const {
        const vellum::SpriteState* s = Sprite("WordSearch", sprite);
        return s == nullptr ? "<none>" : s->text.text;
    }
    // Plays a print from the click to the end of the print scene; the page printed.
    std::string PrintOnce() {
        const std::size_t before = Printed().size();
        Play("click SpWsPrint\nwait 1000\n");
        EXPECT_FALSE(activity->printing());
        EXPECT_EQ(activity->printJob(), nullptr);
        const std::vector<std::string> pages = Printed();
        EXPECT_EQ(pages.size(), before + 1);
        return pages.empty() ? "" : pages.back();
    }
};

// The page's word list (between the title and the grid) and its grid rows.
struct PrintedPuzzle {
    std::string title;
    std::vector<std::string> wordLines;
    std::vector<std::string> gridRows;
};
PrintedPuzzle Parse(const std::string& page) {
    PrintedPuzzle p;
    const std::vector<std::string> lines = Lines(page);
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != "<b>Find the hidden words!") ++i;
    if (i < lines.size()) p.title = lines[i].substr(3);
    i += 3;  // the closing tag and an empty line
    for (; i < lines.size() && lines[i].rfind("<b>", 0) != 0; ++i) p.wordLines.push_back(lines[i]);
    if (i < lines.size()) {
        p.gridRows.push_back(lines[i].substr(3));
        for (++i; i < lines.size() && lines[i].rfind("</b>", 0) != 0; ++i) p.gridRows.push_back(lines[i]);
    }
    return p;
}
std::vector<std::string> Words(const std::vector<std::string>& wordLines) {
    std::vector<std::string> words;
    for (const std::string& line : wordLines) {
        std::istringstream in(line);
        for (std::string w; in >> w;) words.push_back(w);
    }
    return words;
}
// The grid without its blanks; true when the word lies in it across or down.
bool InGrid(const std::vector<std::string>& rows, const std::string& word) {
    std::vector<std::string> letters;
    for (const std::string& row : rows) {
        std::string r;
        for (std::size_t i = 0; i < row.size(); i += 2) r += row[i];
        letters.push_back(r);
    }
    for (const std::string& r : letters) {
        if (r.find(word) != std::string::npos) return true;
    }
    for (std::size_t c = 0; !letters.empty() && c < letters[0].size(); ++c) {
        std::string column;
        for (const std::string& r : letters) column += c < r.size() ? r[c] : ' ';
        if (column.find(word) != std::string::npos) return true;
    }
    return false;
}

TEST_F(WordSearchActivityTest, TheFirstStartShowsTheFirstListInThreeColumnsAndSaysIntroOnce) {
    HostRecorder recorder;
    Start();
    EXPECT_EQ(activity->currentList(), 0);
    EXPECT_EQ(TextOf("TxWsColumn1"), "CAT\nRABBIT\nZEBRA\nELEPHANT\nFOX\nGOOSE\nMOUSE\n");
    EXPECT_EQ(TextOf("TxWsColumn2"), "DOG\nTIGER\nMONKEY\nBEAR\nOWL\nSHEEP\nFROG\n");
    EXPECT_EQ(TextOf("TxWsColumn3"), "HORSE\nLION\nGIRAFFE\nWOLF\nDUCK\nGOAT\n");
    EXPECT_EQ(FxOf("SpWsAnimals"), N("dummy"));
    EXPECT_FALSE(Sprite("WordSearch", "SpWsAnimals")->interactive);
    int intros = 0;
    for (const RecordedRecord& r : recorder.Requests(hostmsg::kPlay)) {
        intros += EDictGetName(&r.record, hostkey::NAME) == N("SndWordSearchDialog") &&
                  EDictGetName(&r.record, hostkey::FX) == N("Intro");
    }
    EXPECT_EQ(intros, 1);
}

TEST_F(WordSearchActivityTest, AClickedListShowsItsWordsAndTheListBeforeItTakesClicksAgain) {
    Start();
    // Seven words: three, two and two, words 1, 4 and 7 in the first column.
    Play("click SpWsWeather\nwait 100\n");
    EXPECT_EQ(activity->currentList(), 2);
    EXPECT_EQ(TextOf("TxWsColumn1"), "RAIN\nSUN\nFOG\n");
    EXPECT_EQ(TextOf("TxWsColumn2"), "SNOW\nCLOUD\n");
    EXPECT_EQ(TextOf("TxWsColumn3"), "WIND\nSTORM\n");
    EXPECT_EQ(FxOf("SpWsWeather"), N("select"));
    EXPECT_FALSE(Sprite("WordSearch", "SpWsWeather")->interactive);
    EXPECT_EQ(FxOf("SpWsAnimals"), N("up"));
    EXPECT_TRUE(Sprite("WordSearch", "SpWsAnimals")->interactive);
    // Roll-overs light up the other lists only.
    Play("in SpWsFruit\nwait 100\n");
    EXPECT_EQ(FxOf("SpWsFruit"), N("highlight"));
    Play("out SpWsFruit\nwait 100\n");
    EXPECT_EQ(FxOf("SpWsFruit"), N("up"));
}

TEST_F(WordSearchActivityTest, IdlePromptsComeAtTwentyFortyAndSixtySecondsOnly) {
    Start();
    HostRecorder recorder;
    Play("wait 130000\n");
    int idles = 0, highlights = 0;
    for (const RecordedRecord& r : recorder.Requests(hostmsg::kPlay)) {
        idles += EDictGetName(&r.record, hostkey::FX) == N("Idle");
        highlights += EDictGetName(&r.record, hostkey::NAME) == N("SpWsPrint") &&
                      EDictGetName(&r.record, hostkey::FX) == N("highlight");
    }
    EXPECT_EQ(idles, 3);
    EXPECT_EQ(highlights, 3);
    // The end of the last prompt sets the print button back.
    EXPECT_EQ(FxOf("SpWsPrint"), N("up"));
}

TEST_F(WordSearchActivityTest, ThePrintShowsTheTitleTheWordsTwoALineAndAGridInWhichTheyLie) {
    Start();
    HostRecorder recorder;
    Play("click SpWsPrint\nwait 50\n");
    EXPECT_TRUE(activity->printing());
    // Clicks wait for the print.
    Play("click SpWsFruit\nwait 50\n");
    EXPECT_EQ(activity->currentList(), 0);
    Play("wait 1000\n");
    EXPECT_FALSE(activity->printing());
    const std::vector<std::string> pages = Printed();
    ASSERT_EQ(pages.size(), 1u);
    const PrintedPuzzle puzzle = Parse(pages[0]);
    EXPECT_EQ(puzzle.title, "Find the hidden words!");
    // Twelve words of the twenty, two a line; an even count ends with an empty line.
    ASSERT_EQ(puzzle.wordLines.size(), 7u) << pages[0];
    EXPECT_EQ(puzzle.wordLines.back(), "");
    for (std::size_t i = 0; i + 1 < puzzle.wordLines.size(); ++i) {
        EXPECT_NE(puzzle.wordLines[i][21], ' ') << "second word at column 22: " << puzzle.wordLines[i];
    }
    const std::vector<std::string> words = Words(puzzle.wordLines);
    EXPECT_EQ(words.size(), 12u);
    const std::set<std::string> animals = {"CAT", "DOG", "HORSE", "RABBIT", "TIGER", "LION", "ZEBRA",
                                           "MONKEY", "GIRAFFE", "ELEPHANT", "BEAR", "WOLF", "FOX", "OWL",
                                           "DUCK", "GOOSE", "SHEEP", "GOAT", "MOUSE", "FROG"};
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), 12u);
    for (const std::string& w : words) EXPECT_TRUE(animals.count(w)) << w;
    // A grid of 15 rows of 15 letters, each followed by a blank; every listed word lies in it.
    ASSERT_EQ(puzzle.gridRows.size(), 15u) << pages[0];
    for (const std::string& row : puzzle.gridRows) {
        ASSERT_EQ(row.size(), 30u) << row;
        for (std::size_t i = 0; i < row.size(); i += 2) {
            EXPECT_TRUE(row[i] >= 'A' && row[i] <= 'Z') << row;
            EXPECT_EQ(row[i + 1], ' ');
        }
    }
    for (const std::string& w : words) EXPECT_TRUE(InGrid(puzzle.gridRows, w)) << w << "\n" << pages[0];
    // The print went to the print scene, portrait and best fit; the grid is gone after it.
    bool printed = false;
    for (const RecordedRecord& r : recorder.Requests(hostmsg::kPrint)) {
        printed = printed || (r.port == kPrintScene && EDictGetLong(&r.record, hostkey::BESTFIT) == 1 &&
                              EDictGetLong(&r.record, hostkey::PORTRAIT) == 1);
    }
    EXPECT_TRUE(printed);
    EXPECT_FALSE(ModuleWordGrid().exists());
    EXPECT_EQ(SceneLoaded("PrintWordSearch"), false);
    // A click works again.
    Play("click SpWsFruit\nwait 50\n");
    EXPECT_EQ(activity->currentList(), 1);
}

TEST_F(WordSearchActivityTest, MoreWordsToUseThanTheListHasAreHeldToTheListAndAnOddCountEndsAlone) {
    Start();
    Play("click SpWsWeather\nwait 100\n");
    const PrintedPuzzle puzzle = Parse(PrintOnce());
    // WordsToUse is 12; the list has seven: all seven, the last alone on its line.
    const std::vector<std::string> words = Words(puzzle.wordLines);
    EXPECT_EQ(words.size(), 7u);
    ASSERT_EQ(puzzle.wordLines.size(), 4u);
    EXPECT_EQ(puzzle.wordLines[3].find_last_not_of(' ') + 1, words.back().size());
    for (const std::string& w : words) EXPECT_TRUE(InGrid(puzzle.gridRows, w)) << w;
}

TEST_F(WordSearchActivityTest, WordsAndListsBeyondTheBuffersAreRefusedOrCutAndTheColumnsStayBounded) {
    // One word too long for the puzzle, one too long for the screen, and enough rows to fill the
    // 300-byte columns several times over.
    std::string forms = "\"ABCDEFGHIJKLMNOP\", \"THISWORDISLONGERTHANTWENTYTHREE\", \"SHORT\"";
    for (int i = 0; i < 150; ++i) forms += ", \"WORD" + std::to_string(i) + "\"";
    Write("wsAnimals.dct", "{\"TEMPLATE\": [\"WORD\"], \"FORMS\": [" + forms + "]}");
    Write("wsFruit.dct", Table("WORD", {"ABCDEFGHIJKLMNOP", "KIWI"}));
    Start();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_LT(activity->column(i).size(), kWordSearchColumnBytes);
    EXPECT_EQ(activity->column(1).substr(0, 24), "THISWORDISLONGERTHANTWE\n");
    EXPECT_EQ(TextOf("TxWsColumn1").substr(0, 17), "ABCDEFGHIJKLMNOP\n");
    // The printout takes no word over 14 characters: the 16-letter word is left out of it.
    Play("click SpWsFruit\nwait 100\n");
    const PrintedPuzzle puzzle = Parse(PrintOnce());
    EXPECT_EQ(Words(puzzle.wordLines), (std::vector<std::string>{"KIWI"}));
    EXPECT_TRUE(InGrid(puzzle.gridRows, "KIWI"));
}

TEST_F(WordSearchActivityTest, APuzzleSizeTheGridCannotHoldPrintsTheWordsAndSaysSo) {
    Write("WS_DATA.dct",
          "{\"BackButton\": \"SpUsGoBack\", \"PrintButton\": \"SpWsPrint\", \"WordListTextSprite1\": \"TxWsColumn1\","
          " \"WordListTextSprite2\": \"TxWsColumn2\", \"WordListTextSprite3\": \"TxWsColumn3\","
          " \"PrintWordSearchTitle\": \"Find the hidden words!\", \"WordsToUse\": 40, \"PuzzleRows\": 40,"
          " \"PuzzleCols\": 40, \"TEMPLATE\": [\"SPRITENAME\", \"LISTNAME\"], \"FORMS\": [\"SpWsHome\", \"wsHome\"]}");
    Start();
    const std::string page = PrintOnce();
    const PrintedPuzzle puzzle = Parse(page);
    EXPECT_EQ(Words(puzzle.wordLines).size(), 10u);
    EXPECT_NE(page.find("The puzzle could not be made from this list."), std::string::npos) << page;
}

TEST_F(WordSearchActivityTest, AWordTheGridCouldNotPlaceIsStillListed) {
    // On a grid of five columns the first word fills its row and the other finds no place.
    Write("WS_DATA.dct",
          "{\"BackButton\": \"SpUsGoBack\", \"PrintButton\": \"SpWsPrint\", \"WordListTextSprite1\": \"TxWsColumn1\","
          " \"WordListTextSprite2\": \"TxWsColumn2\", \"WordListTextSprite3\": \"TxWsColumn3\","
          " \"PrintWordSearchTitle\": \"Find the hidden words!\", \"WordsToUse\": 2, \"PuzzleRows\": 7,"
          " \"PuzzleCols\": 5, \"TEMPLATE\": [\"SPRITENAME\", \"LISTNAME\"], \"FORMS\": [\"SpWsHome\", \"wsHome\"]}");
    Write("wsHome.dct", Table("WORD", {"ABCDE", "VWXYZ"}));
    Start();
    const PrintedPuzzle puzzle = Parse(PrintOnce());
    const std::vector<std::string> words = Words(puzzle.wordLines);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), (std::set<std::string>{"ABCDE", "VWXYZ"}));
    ASSERT_EQ(puzzle.gridRows.size(), 7u);
    EXPECT_NE(InGrid(puzzle.gridRows, "ABCDE"), InGrid(puzzle.gridRows, "VWXYZ"));
}

TEST_F(WordSearchActivityTest, BackUnloadsTheSceneAsksForThePersonalSpaceAndIsDone) {
    Start();
    HostRecorder recorder;
    Play("click SpUsGoBack\nwait 50\n");
    EXPECT_TRUE(activity->Done());
    EXPECT_EQ(AppSceneRequests(recorder), (std::vector<std::string>{"30059 WordSearch", "30013 PersonalSpace"}));
}

}  // namespace
