// Sessions on the project's own data set: from start-up through the demonstration scene into the Gnat
// race, and the example scripts of vellum/README.md played to their ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "wire/edict.h"
#include "vellum/app/session.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/host_paths.h"
#include "vellum/services/tests/host_data_fixture.h"
#include "vellum/services/tests/trace_lines.h"

namespace {

class MainRoadSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        options_ = vellum::DefaultProgramOptions();
        options_.data_root = vellum::kDefaultDataRoot;
        // A file area of the test's own: the scripts' records start from nothing.
        files_ = std::filesystem::path(::testing::TempDir()) /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(files_);
        std::filesystem::create_directories(files_);
        options_.file_root = files_.string();
    }
    void TearDown() override { ferrule::Reset(); }

    std::vector<std::string> Play(const std::string& lines) {
        const std::string script = ::testing::TempDir() + "/main_road.script";
        std::ofstream(script) << lines;
        return Run(script, options_.time_ms);
    }
    // Plays one of the example scripts of vellum/README.md for `ms` of host time.
    std::vector<std::string> PlayScript(const std::string& name, std::uint32_t ms) {
        return Run(std::string(vellum::kExampleScriptsRoot) + "/" + name, ms);
    }
    std::vector<std::string> Run(const std::string& script, std::uint32_t ms) {
        options_.script = script;
        options_.time_ms = ms;
        EXPECT_EQ(vellum::RunSession(options_, trace_, errors_), 0) << errors_.str();
        return TraceLines(trace_.str());
    }
    // The lines that hold `part`, and `also` when it is given.
    static int Count(const std::vector<std::string>& lines, const std::string& part, const std::string& also = "") {
        int n = 0;
        for (const std::string& line : lines) {
            n += line.find(part) != std::string::npos && line.find(also) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    // The first line from `start` on that holds `part`; lines.size() when there is none.
    static std::size_t IndexFrom(const std::vector<std::string>& lines, std::size_t start, const std::string& part) {
        for (std::size_t i = start; i < lines.size(); ++i) {
            if (lines[i].find(part) != std::string::npos) return i;
        }
        return lines.size();
    }
    static std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& part) {
        return IndexFrom(lines, 0, part);
    }
    static std::size_t IndexAfter(const std::vector<std::string>& lines, std::size_t from, const std::string& part) {
        return IndexFrom(lines, from + 1, part);
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& part) {
        return IndexOf(lines, part) < lines.size();
    }

    std::filesystem::path files_;
    vellum::ProgramOptions options_;
    std::ostringstream trace_;
    std::ostringstream errors_;
};

TEST_F(MainRoadSessionTest, TheStartSplashLeadsIntoTheGnatRaceWhichWaitsForTheSpaceBar) {
    // The start of the race script of vellum/README.md, with its first key too early.
    const auto lines = Play(
        "# too early: the start splash takes no key yet\nwait 1000\nkey 32\n"
        "# into the race\nwait 500\nkey 32\n"
        "# after the race's intro: ReadyGo, then the race starts\nwait 5000\nkey 32\n"
        "wait 2000\nquit\n");
    const std::string trace = trace_.str();
    ASSERT_TRUE(Has(lines, "event pScene 30032 NAME:name=ScXsDemo")) << trace;
    EXPECT_TRUE(Has(lines, "send ScXsDemo 30052 BACKGROUND:text=\"BgXsStartSplash\"")) << trace;
    const std::size_t race = IndexOf(lines, "event pScene 30032 NAME:name=ScSsGnat");
    ASSERT_LT(race, lines.size()) << trace;
    // The first space bar came before the splash took keys: the race starts after the second.
    EXPECT_GT(race, IndexOf(lines, "11500 event KeyboardPort 30024 KEY:long=32"));
    EXPECT_TRUE(Has(lines, "ScSsGnat 30044 NAME:name=SndSsIntros FX:name=Intro")) << trace;
    EXPECT_TRUE(Has(lines, "ScSsGnat 30044 NAME:name=SndSsIntros FX:name=ReadyGo")) << trace;
    // ReadyGo's end starts the race: the zapper runs, the rule frame flashes and the music plays.
    EXPECT_TRUE(Has(lines, "ScSsGnat 30044 NAME:name=SpSsGnatZapper FX:name=Normal")) << trace;
    EXPECT_TRUE(Has(lines, "ScSsGnat 30044 NAME:name=SpSsRuleFrame FX:name=Flash")) << trace;
}

// The first example script: start-up, the start splash, one race answered right and wrong from the
// keyboard up to the finish line, the round scored and the session record written, and the next race.
TEST_F(MainRoadSessionTest, TheRaceScriptPlaysARoundToTheFinishLineAndScoresIt) {
    const auto lines = PlayScript("gnat_race.txt", 70000);
    const std::string trace = trace_.str();
    EXPECT_FALSE(Has(lines, "input dropped")) << trace;
    // The first space bar came before the splash took keys: the race starts after the second.
    const std::size_t race = IndexOf(lines, "event pScene 30032 NAME:name=ScSsGnat");
    ASSERT_LT(race, lines.size()) << trace;
    EXPECT_GT(race, IndexOf(lines, "11500 event KeyboardPort 30024 KEY:long=32"));
    // The left arrow held and let go: the zapper stops at the left end of its track.
    EXPECT_TRUE(Has(lines, "NAME:name=SpSsGnatZapper X:long=255 Y:long=413")) << trace;

    // Six catches: five right and one wrong, each checked once with the content manager.
    EXPECT_EQ(Count(lines, "post pScene msgCorrect"), 5) << trace;
    EXPECT_EQ(Count(lines, "post pScene msgWrong"), 1) << trace;
    EXPECT_EQ(Count(lines, "send ContentManagerPort cmCheckProblem"), 6) << trace;
    EXPECT_EQ(Count(lines, "send ContentManagerPort cmCheckProblem", "INPUT:dict={CORRECT:long=0"), 1) << trace;

    // The round is complete: the session is written to RM, the finish line scrolls in and the race ends
    // with the place said and a key for the mastered round; the play-again dialog's OK starts the next.
    const std::size_t written = IndexOf(lines, "CREATE:long=1 FILENAME:text=\"RM\"");
    const std::size_t finish = IndexOf(lines, "(a copy of SpSsFinishLine) loaded");
    const std::size_t over = IndexOf(lines, "deliver pScene msgRaceOver");
    const std::size_t place = IndexOf(lines, "ScSsGnat 30044 NAME:name=SndSsPostRace FX:name=Second");
    const std::size_t dialog = IndexOf(lines, "sprite SpUsSACancelBtn loaded");
    const std::size_t again = IndexOf(lines, "ScSsGnat 30044 NAME:name=SndSsIntros FX:name=PlayAgain");
    EXPECT_LT(IndexOf(lines, "NAME:name=Session0"), written) << trace;
    EXPECT_LT(written, finish) << trace;
    EXPECT_LT(finish, over) << trace;
    EXPECT_LT(over, place) << trace;
    EXPECT_LT(place, dialog) << trace;
    EXPECT_LT(dialog, again) << trace;
    ASSERT_LT(again, lines.size()) << trace;
    EXPECT_TRUE(Has(lines, "NAME:name=SpUsTradingCard FX:name=Anim")) << trace;

    // The student's session record: five problems, all in the end right, the wrong catch costing points.
    const std::string rm = vellum::testing::ReadText(files_ / "product" / "guest" / "RM");
    EXPECT_NE(rm.find("Session0"), std::string::npos) << rm;
    for (const char* entry : {"\"NUMBERATTEMPTED\",\n     \"type\": \"long\",\n     \"value\": 5",
                              "\"NUMBERCORRECT\",\n     \"type\": \"long\",\n     \"value\": 5",
                              "\"SCORE\",\n     \"type\": \"long\",\n     \"value\": 84",
                              "\"MASTERED\",\n     \"type\": \"long\",\n     \"value\": 1"}) {
        EXPECT_NE(rm.find(entry), std::string::npos) << entry << " in RM:\n" << rm;
    }
}

// The race script told for a person: the six catches, the session written and the place said, and what
// ended the session, in a view short enough to read.
TEST_F(MainRoadSessionTest, TheRaceScriptsReadableViewTellsTheRaceShortly) {
    options_.readable = true;
    const auto lines = PlayScript("gnat_race.txt", 70000);
    const std::string view = trace_.str();
    EXPECT_LT(lines.size(), 150u) << view;
    EXPECT_EQ(Count(lines, " checked  problem "), 6) << view;
    EXPECT_EQ(Count(lines, " checked  problem ", ": right"), 5) << view;
    EXPECT_EQ(Count(lines, " checked  problem ", ": wrong"), 1) << view;
    EXPECT_TRUE(Has(lines, " scene    ScSsGnat")) << view;
    EXPECT_TRUE(Has(lines, " player   key 37 (left arrow)")) << view;
    EXPECT_TRUE(Has(lines, " text     TxtSsQues \"1+2=\"")) << view;
    const std::size_t session = IndexOf(lines, " session  Session0 written to RM");
    const std::size_t place = IndexOf(lines, " sound    SndSsPostRace: Second");
    const std::size_t ok = IndexOf(lines, " player   click SpUsSAOKBtn");
    EXPECT_LT(session, place) << view;
    EXPECT_LT(place, ok) << view;
    ASSERT_LT(ok, lines.size()) << view;
    // No line of the full trace is in it.
    EXPECT_FALSE(Has(lines, " send ")) << view;
    const std::size_t summary = IndexOf(lines, "summary");
    ASSERT_LT(summary + 5, lines.size()) << view;
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(summary), lines.end()),
              (std::vector<std::string>{"summary", "  scenes visited:  ScXsDemo, ScSsGnat",
                                        "  problems:        5 right, 1 wrong", "  sessions:        1 written: Session0",
                                        "  records written: RM once, CM 2 times",
                                        "  ended by:        the script's quit line"}))
        << view;
}

// The second example script: the navigation port opens the race; the play-again dialog's Cancel leads to
// the arcade hub; its door leads into the race again and, after a round not mastered, back; the hub's
// personal-space door opens the personal space, whose back button leads to the hub.
TEST_F(MainRoadSessionTest, TheHubScriptGoesFromTheNavigationPortThroughTheHubIntoThePersonalSpace) {
    const auto lines = PlayScript("arcade_hub.txt", 240000);
    const std::string trace = trace_.str();
    EXPECT_FALSE(Has(lines, "input dropped")) << trace;

    const std::size_t nav = IndexOf(lines, "event ComNavPort 30052 ACTIVITY:name=ScSsGnat LEVEL:long=1 ROUND:long=1");
    const std::size_t race1 = IndexOf(lines, "event pScene 30032 NAME:name=ScSsGnat");
    ASSERT_LT(nav, race1) << trace;
    // The start splash never led on by itself: the race came from the navigation port alone.
    EXPECT_EQ(Count(lines, "event pScene 30032 NAME:name=ScXsDemo"), 1) << trace;

    const std::size_t hub1 = IndexAfter(lines, race1, "event pScene 30032 NAME:name=ScUsMain");
    ASSERT_LT(hub1, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, race1, "event pScene 30035 NAME:name=SpUsSACancelBtn"), hub1) << trace;
    // The first visit: the back story, skipped, then the story pages, then the doors and the guide.
    const std::size_t story = IndexAfter(lines, hub1, "ScUsMain 30044 NAME:name=SpBackStory FX:name=Intro");
    const std::size_t speech = IndexAfter(lines, story, "NAME:name=SpUsQuasar FX:name=GnatZapperLong");
    const std::size_t go = IndexAfter(lines, speech, "ScUsMain 30044 NAME:name=SpUsGnatZapper FX:name=Go");
    const std::size_t race2 = IndexAfter(lines, go, "event pScene 30032 NAME:name=ScSsGnat");
    ASSERT_LT(race2, lines.size()) << trace;
    // The first race mastered round 1: the door's race plays round 2, which is not mastered this time.
    EXPECT_LT(IndexAfter(lines, race2, "SKILL:name=GN_SKILL_L1R2"), lines.size()) << trace;
    const std::size_t third = IndexAfter(lines, race2, "ScSsGnat 30044 NAME:name=SndSsPostRace FX:name=Third2");
    const std::size_t hub2 = IndexAfter(lines, third, "event pScene 30032 NAME:name=ScUsMain");
    ASSERT_LT(hub2, lines.size()) << trace;
    // A later visit starts at the doors.
    EXPECT_EQ(IndexAfter(lines, hub2, "NAME:name=SpBackStory FX:name=Intro"), lines.size()) << trace;

    const std::size_t room = IndexAfter(lines, hub2, "event pPersonalSpace 30032 NAME:name=PersonalSpace");
    ASSERT_LT(room, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, room, "NAME:name=SndPersonalDialog FX:name=Qmail"), lines.size()) << trace;
    const std::size_t hub3 = IndexAfter(lines, room, "event pScene 30032 NAME:name=ScUsMain");
    EXPECT_LT(hub3, lines.size()) << trace;
}

}  // namespace
