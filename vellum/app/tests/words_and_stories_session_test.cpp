// The example scripts of the personal space's word and story activities, played from start-up on the
// project's data set: the word search with its printed puzzles, the word cards with their printed
// pages, and the story corner read aloud and printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "vellum/app/session.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/host_paths.h"
#include "test_support/trace_lines.h"

namespace {
namespace fs = std::filesystem;

class WordsAndStoriesSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        options_ = vellum::DefaultProgramOptions();
        options_.data_root = vellum::kDefaultDataRoot;
        files_ = fs::path(::testing::TempDir()) / ("words_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(files_);
        fs::create_directories(files_);
        options_.file_root = files_.string();
    }
    void TearDown() override { ferrule::Reset(); }

    // Plays an example script of vellum/scripts for `ms` of host time; the trace's lines.
    std::vector<std::string> PlayScript(const std::string& name, std::uint32_t ms) {
        options_.script = std::string(vellum::kExampleScriptsRoot) + "/" + name;
        options_.time_ms = ms;
        EXPECT_EQ(vellum::RunSession(options_, trace_, errors_), 0) << errors_.str();
        return TraceLines(trace_.str());
    }
    // The first line after `from` that holds `part`; lines.size() when there is none.
    static std::size_t After(const std::vector<std::string>& lines, std::size_t from, const std::string& part) {
        for (std::size_t i = from + 1; i < lines.size(); ++i) {
            if (lines[i].find(part) != std::string::npos) return i;
        }
        return lines.size();
    }
    static int Count(const std::vector<std::string>& lines, const std::string& part) {
        int n = 0;
        for (const std::string& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    // A printed page of the file area, "" when there is none.
    std::string Page(int job) const {
        const std::string name = std::to_string(job);
        std::ifstream in(files_ / "printed" / ("job-" + std::string(4 - name.size(), '0') + name + ".txt"));
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path files_;
    vellum::ProgramOptions options_;
    std::ostringstream trace_;
    std::ostringstream errors_;
};

// The grid rows of a printed puzzle (the lines between the word list's "<b>" and "</b>"), blanks taken
// out.
std::vector<std::string> GridOf(const std::string& page) {
    std::vector<std::string> rows;
    const std::size_t start = page.rfind("\n<b>");
    const std::size_t end = page.rfind("</b>");
    if (start == std::string::npos || end == std::string::npos || end < start) return rows;
    std::istringstream in(page.substr(start + 4, end - start - 4));
    for (std::string line; std::getline(in, line);) {
        std::string letters;
        for (std::size_t i = 0; i < line.size(); i += 2) letters += line[i];
        rows.push_back(letters);
    }
    return rows;
}
bool Across(const std::vector<std::string>& rows, const std::string& word) {
    for (const std::string& row : rows) {
        if (row.find(word) != std::string::npos) return true;
    }
    return false;
}
bool Down(const std::vector<std::string>& rows, const std::string& word) {
    std::vector<std::string> columns(rows.empty() ? 0 : rows[0].size());
    for (const std::string& row : rows) {
        for (std::size_t c = 0; c < row.size() && c < columns.size(); ++c) columns[c] += row[c];
    }
    return Across(columns, word);
}

// word_search.txt: into the personal space and the word search; the space list is chosen and printed,
// then the weather list, whose seven words are fewer than a puzzle takes; Back to the personal space.
TEST_F(WordsAndStoriesSessionTest, TheWordSearchScriptPrintsTwoPuzzlesWithTheirWordsAndGrids) {
    const auto lines = PlayScript("word_search.txt", 200000);
    const std::string trace = trace_.str();
    EXPECT_EQ(Count(lines, "input dropped"), 0) << trace;

    const std::size_t room = After(lines, 0, "event pPersonalSpace 30032 NAME:name=PersonalSpace");
    const std::size_t scene = After(lines, room, "event pPersonalSpace 30032 NAME:name=WordSearch");
    ASSERT_LT(scene, lines.size()) << trace;
    EXPECT_LT(After(lines, scene, "TxWsColumn1 text \"CAT\\nRABBIT\\n"), lines.size()) << trace;
    EXPECT_LT(After(lines, scene, "NAME:name=SndWordSearchDialog FX:name=Intro"), lines.size()) << trace;
    EXPECT_LT(After(lines, scene, "NAME:name=SpWsFruit FX:name=highlight"), lines.size()) << trace;
    const std::size_t space = After(lines, scene, "TxWsColumn1 text \"MOON\\nROCKET\\n");
    const std::size_t print1 = After(lines, space, "PrintWordSearch: print job \"\" printed to printed/job-0001.txt");
    ASSERT_LT(print1, lines.size()) << trace;
    // The click during the print changed nothing: the weather list came with the later click.
    const std::size_t weather = After(lines, print1, "TxWsColumn1 text \"RAIN\\nSUN\\nFOG\\n\"");
    ASSERT_LT(weather, lines.size()) << trace;
    const std::size_t print2 = After(lines, weather, "printed to printed/job-0002.txt");
    ASSERT_LT(print2, lines.size()) << trace;
    // The traced text of the print holds the whole grid: it ends with the closing tag.
    const std::size_t text = After(lines, weather, "send PrintWordSearch 30052 NAME:name=PrintTextSprite TEXT:text=");
    ASSERT_LT(text, print2) << trace;
    EXPECT_NE(lines[text].find("</b>\" CONSTRAINED:long=0"), std::string::npos) << lines[text];
    const std::size_t back = After(lines, print2, "event pPersonalSpace 30041 NAME:name=WordSearch");
    EXPECT_LT(After(lines, back, "event pPersonalSpace 30032 NAME:name=PersonalSpace"), lines.size()) << trace;

    // The first page: twelve of the sixteen space words, each in the 15 x 15 grid across or down.
    const std::vector<std::string> space_words = {"MOON",   "STAR",   "PLANET",  "ROCKET", "COMET", "EARTH",
                                                  "MARS",   "SATURN", "ORBIT",   "GALAXY", "ASTRONAUT",
                                                  "TELESCOPE", "METEOR", "JUPITER", "VENUS", "SPACESHIP"};
    const std::string page1 = Page(1);
    EXPECT_NE(page1.find("<b>Find the hidden words!\n</b>\n\n"), std::string::npos) << page1;
    const std::vector<std::string> grid1 = GridOf(page1);
    ASSERT_EQ(grid1.size(), 15u) << page1;
    int listed = 0;
    for (const std::string& word : space_words) {
        if (page1.find("\n" + word + " ") == std::string::npos && page1.find(" " + word + "\n") == std::string::npos) continue;
        ++listed;
        EXPECT_TRUE(Across(grid1, word) || Down(grid1, word)) << word << "\n" << page1;
    }
    EXPECT_EQ(listed, 12) << page1;
    // The second: all seven weather words.
    const std::string page2 = Page(2);
    const std::vector<std::string> grid2 = GridOf(page2);
    for (const std::string word : {"RAIN", "SNOW", "WIND", "SUN", "CLOUD", "STORM", "FOG"}) {
        EXPECT_NE(page2.find(word), std::string::npos) << word;
        EXPECT_TRUE(Across(grid2, word) || Down(grid2, word)) << word << "\n" << page2;
    }
}

// word_cards.txt: into the personal space and the word cards through the trading-card hot spot; the
// sight words printed on three pages, then the colours list (twelve words: ten, two, none); Back.
TEST_F(WordsAndStoriesSessionTest, TheWordCardsScriptShowsListsAndPrintsThemThreePagesEach) {
    const auto lines = PlayScript("word_cards.txt", 200000);
    const std::string trace = trace_.str();
    EXPECT_EQ(Count(lines, "input dropped"), 0) << trace;
    const std::size_t room = After(lines, 0, "event pPersonalSpace 30032 NAME:name=PersonalSpace");
    const std::size_t scene = After(lines, room, "event pPersonalSpace 30032 NAME:name=WordCards");
    ASSERT_LT(scene, lines.size()) << trace;
    EXPECT_LT(After(lines, scene, "TxWcWords text \"red                 blue                green\\n"), lines.size()) << trace;
    const std::size_t sight = After(lines, scene, "TxWcWords text \"the                 and                 a\\n");
    ASSERT_LT(sight, lines.size()) << trace;
    // Three landscape pages, one after the other's end, then the print scene is left.
    std::size_t at = sight;
    for (const char* job : {"job-0001", "job-0002", "job-0003"}) {
        at = After(lines, at, "send PrintWordCards 30052 NAME:name=PrintWordsTextColumn1");
        at = After(lines, at, "post PrintWordCards 30047 delay=500 LANDSCAPE:long=1 SCALE:long=1");
        at = After(lines, at, std::string("printed to printed/") + job);
        ASSERT_LT(at, lines.size()) << job << "\n" << trace;
    }
    const std::size_t left = After(lines, at, "event pPersonalSpace 30041 NAME:name=PrintWordCards");
    ASSERT_LT(left, lines.size()) << trace;
    // The click during the print changed nothing; the later one shows the colours.
    EXPECT_EQ(After(lines, sight, "TxWcWords text \"red "), After(lines, left, "TxWcWords text \"red ")) << trace;
    EXPECT_LT(After(lines, left, "printed to printed/job-0006.txt"), lines.size()) << trace;
    const std::size_t back = After(lines, left, "event pPersonalSpace 30041 NAME:name=WordCards");
    EXPECT_LT(After(lines, back, "event pPersonalSpace 30032 NAME:name=PersonalSpace"), lines.size()) << trace;

    const std::string head = "job \nscene PrintWordCards\n\n";
    EXPECT_EQ(Page(1).rfind(head + "the\n\n\n\na\n\n\n\nsaid\n", 0), 0u) << Page(1);
    EXPECT_NE(Page(3).find("that\n"), std::string::npos) << Page(3);
    EXPECT_EQ(Page(3).find("have"), std::string::npos) << "past the thirtieth word";
    EXPECT_EQ(Page(5), head + "grey\n\n\n\n\n\ngold\n\n\n\n\n");
    EXPECT_EQ(Page(6), head + "\n\n\n");
}

// story_corner.txt: into the personal space and the story corner; a title spoken, "Mia's Moon Picnic"
// opened, its cover read, two spreads read aloud with the text turning red at the cues, the second one
// printed, the last spread shown, and the book and the corner left by Back.
TEST_F(WordsAndStoriesSessionTest, TheStoryCornerScriptReadsAStoryAloudPageByPageAndPrintsASpread) {
    const auto lines = PlayScript("story_corner.txt", 240000);
    const std::string trace = trace_.str();
    EXPECT_EQ(Count(lines, "input dropped"), 0) << trace;
    const std::size_t room = After(lines, 0, "event pPersonalSpace 30032 NAME:name=PersonalSpace");
    const std::size_t shelf = After(lines, room, "event pPersonalSpace 30032 NAME:name=StoryCorner");
    ASSERT_LT(shelf, lines.size()) << trace;
    const std::size_t title = After(lines, shelf, "StoryCorner 30013 SPRITENAME:name=SndScTitleMoon");
    const std::size_t cover = After(lines, title, "TxRECoverPage text \"Mia's Moon Picnic\"");
    const std::size_t coverRead = After(lines, cover, "StoryCorner 30013 SPRITENAME:name=SndMoonCover");
    ASSERT_LT(coverRead, lines.size()) << trace;
    // Page 1 is read: red, black and red at the cues, black at the end; then pages 3 and 4.
    const char* const steps[] = {"TxREPageLeft text style: font default 12, colour 255,0,0",
                                 "StoryCorner 30013 SPRITENAME:name=SndMoon1",
                                 "event pPersonalSpace 30028 NAME:name=SndMoon1",
                                 "TxREPageLeft text style: font default 12, colour 0,0,0",
                                 "event pPersonalSpace 30028 NAME:name=SndMoon1",
                                 "TxREPageLeft text style: font default 12, colour 255,0,0",
                                 "event pPersonalSpace 30033 NAME:name=SndMoon1",
                                 "TxREPageLeft text style: font default 12, colour 0,0,0",
                                 "TxREFullPageLeft text style: font default 12, colour 255,0,0",
                                 "StoryCorner 30013 SPRITENAME:name=SndMoon3",
                                 "event pPersonalSpace 30033 NAME:name=SndMoon3",
                                 "TxREPageRight text style: font default 12, colour 255,0,0",
                                 "StoryCorner 30013 SPRITENAME:name=SndMoon4",
                                 "event pPersonalSpace 30033 NAME:name=SndMoon4",
                                 "TxREPageRight text style: font default 12, colour 0,0,0",
                                 "PrintStoryCorner: print job \"Screen Capture\" printed to printed/job-0001.txt",
                                 "event pPersonalSpace 30041 NAME:name=PrintStoryCorner",
                                 "StoryCorner 30013 SPRITENAME:name=BkGTheEnd",
                                 "event pPersonalSpace 30041 NAME:name=StoryCorner",
                                 "event pPersonalSpace 30032 NAME:name=PersonalSpace"};
    std::size_t at = coverRead;
    for (const char* step : steps) {
        at = After(lines, at, step);
        ASSERT_LT(at, lines.size()) << step << "\n" << trace;
    }
    // The picture page of the first spread has no recording of its own that was played.
    EXPECT_EQ(Count(lines, "SPRITENAME:name=SndMoon2"), 0) << trace;
    EXPECT_EQ(Page(1), "job Screen Capture\nscene PrintStoryCorner\n\n"
                       "Her cardboard rocket shook and rumbled. Three, two, one, up it went, past the clouds and the "
                       "sleepy birds. The stars winked at her as she flew by.\n\n"
                       "On the moon, Mia shared her honey bread with a shy little moon rabbit. Then they watched the "
                       "Earth rise, round and blue, before she flew home for supper.\n\n3\n\n4\n");
}

}  // namespace
