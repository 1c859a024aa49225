// The skills chart against the stand-in host, the project's SK_DATA and SkillsChart scene, and a content
// manager of the test's own that answers the chart's queries from a table: the marks and percentages of
// each level, the five levels it shows, the developer grid's jump within the levels and rounds, the
// switch between activities, printing, and its end.
#include "personal/skills_chart/skills_chart.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/scene/framework_links.h"
#include "framework/scene_client/older_scene_client.h"
#include "framework/scene_client/scene_client.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "test_support/host_recorder.h"
#include "test_support/request_text.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/host_runtime.h"
#include "test_support/trace_lines.h"

namespace {

// Test names go through the same KoNameGet table as the chart's own, so atoms compare equal
// wherever the text is the same.
NameAtom N(const char* text) {
    return KoNameGet(text);
}

// These atoms are taken once at start-up and used after every ferrule::Reset, so the tests rely on
// a name keeping its atom across resets.
const NameAtom kChartScene = N("SkillsChart");
const NameAtom kChartPort = N("pSkillsChart");
const NameAtom kContentPort = N("pTestContent");
constexpr std::uint32_t kHandle = 77;

// One round as the content manager reports it. The two fields are independent, so a test can
// report a high percentage without the mastered flag, as with the 85 in the first test.
struct Round {
    std::int32_t percentage;
    bool mastered;
};
// The progress the test's content manager reports: activity -> levels -> rounds.
std::map<NameAtom, std::vector<std::vector<Round>>> progress;
// The HANDLE of each query, kept so a test can check that the chart passes on the handle it was
// created with.
std::vector<std::uint32_t> handlesSeen;

// Answers in steps, filling in only what the query's fields allow: the level count for a known
// activity, then the round count for a level in range, then the result for a round in range.
// Levels and rounds count from 1, hence the minus one on each index. An unknown activity leaves
// the record as it came.
bool AnswerQuery(EDict* msg) {
    if (EDictGetMsg(msg) != hostmsg::kQuery) return true;
    // Recorded before the lookup, so queries about activities missing from the table are checked
    // too.
    handlesSeen.push_back(static_cast<std::uint32_t>(EDictGetLong(msg, N("HANDLE"))));
    const auto found = progress.find(EDictGetName(msg, N("ACTIVITY")));
    if (found == progress.end()) return true;
    const auto& levels = found->second;
    EDictSetLong(msg, N("NUM_LEVELS"), static_cast<std::int32_t>(levels.size()));
    const std::int32_t level = EDictGetLong(msg, N("LEVEL"));
    if (level < 1 || level > static_cast<std::int32_t>(levels.size())) return true;
    const auto& rounds = levels[static_cast<std::size_t>(level - 1)];
    EDictSetLong(msg, N("NUM_ROUNDS"), static_cast<std::int32_t>(rounds.size()));
    const std::int32_t round = EDictGetLong(msg, N("ROUND"));
    if (round < 1 || round > static_cast<std::int32_t>(rounds.size())) return true;
    EDictSetLong(msg, N("PERCENTAGE"), rounds[static_cast<std::size_t>(round - 1)].percentage);
    EDictSetBool(msg, N("ROUND_MASTERED"), rounds[static_cast<std::size_t>(round - 1)].mastered);
    return true;
}

class SkillsChartTest : public ::testing::Test {
  protected:
    // The host, both scene client caches, the table and the grid flag outlive a single test, so
    // each is put back before the new runtime exists. The content port is attached after the reset
    // and once the runtime is up, ready for the chart's first query.
    void SetUp() override {
        ferrule::Reset();
        older::SceneClient::ForgetCache();
        GlobalSceneClient.ResetCache();
        progress.clear();
        handlesSeen.clear();
        SetSkillsChartDebugGrid(false);
        options_.trace = &trace_;
        options_.data_root = SKILLS_TEST_DATA_ROOT;
        options_.file_root = ::testing::TempDir();
        runtime_ = std::make_unique<vellum::HostRuntime>(options_);
        VlPortAttach(kContentPort, &AnswerQuery);
    }
    void TearDown() override {
        // The chart is ended while the runtime is still there, because handling its end may still
        // send requests to the host.
        EndChart();
        runtime_.reset();
        ferrule::Reset();
    }

    // What the toolbar's progress button does, then the host loads and starts the chart's scene.
    void OpenChart() {
        // Registering fills in Links().skillsChart, so it has to come before Create.
        RegisterSkillsChart();
        ASSERT_NE(Links().skillsChart, nullptr);
        Links().skillsChart->Create(kContentPort, kHandle);
        ASSERT_TRUE(Links().skillsChart->Exists());
        // Create only starts the work: the instance checked below exists once the host has had a
        // few ticks to load and start the scene.
        for (int i = 0; i < 4; ++i) ferrule::Tick();
        ASSERT_NE(SkillsChartInstance(), nullptr);
    }
    // Hands the end message straight to the chart's port handler, without the host. With no chart
    // open it does nothing, so TearDown can call it after a test that already closed the chart.
    static void EndChart() {
        if (SkillsChartInstance() == nullptr) return;
        EDict end = FreshRecord(hostmsg::kEnd);
        PM_SkillsChart(&end);
    }
    // Takes the record by value, so the handler works on a copy of its own. The ticks afterwards
    // let the host carry out what the chart asked for in reply; a test that needs the moment
    // before that calls DeliverEvent itself.
    void Deliver(EDict record) {
        ferrule::DeliverEvent(kChartPort, &record);
        for (int i = 0; i < 3; ++i) ferrule::Tick();
    }
    // A negative row or column leaves that field out of the record, which is how a click on an
    // ordinary sprite is sent.
    void Click(const char* sprite, std::int32_t row = -1, std::int32_t column = -1) {
        EDict click = FreshRecord(hostmsg::kClick);
        EDictSetName(&click, hostkey::NAME, N(sprite));
        if (row >= 0) EDictSetLong(&click, N("ROW"), row);
        if (column >= 0) EDictSetLong(&click, hostkey::COLUMN, column);
        Deliver(click);
    }
    // Null when the scene has no such sprite, so tests use ASSERT_NE first where a missing one is
    // possible.
    const vellum::SpriteState* Sprite(const std::string& name) const {
        return runtime_->scene_model().FindSprite(kChartScene, N(name.c_str()));
    }
    std::string TextOf(const std::string& name) const {
        const vellum::SpriteState* sprite = Sprite(name);
        return sprite == nullptr ? "(none)" : sprite->text.text;
    }
    // Which scene sprite each mark is a copy of: "star", "tried" or "-" for none.
    std::string MarksOfLevel(int level, int rounds) const {
        std::string marks;
        for (int round = 1; round <= rounds; ++round) {
            // Marks are named by level and then round: "sp12" is level 1, round 2.
            const vellum::SpriteState* mark = Sprite("sp" + std::to_string(level) + std::to_string(round));
            if (!marks.empty()) marks += " ";
            // Any copy that is not of the star counts as "tried", whatever sprite it was made
            // from.
            marks += mark == nullptr ? "-" : mark->sprite == N("SpSkStar") ? "star" : "tried";
        }
        return marks;
    }

    // The runtime is given a pointer to this stream, so the stream is declared first and destroyed
    // last.
    std::ostringstream trace_;
    vellum::HostOptions options_;
    std::unique_ptr<vellum::HostRuntime> runtime_;
};

TEST_F(SkillsChartTest, EachLevelShowsItsMarksAndItsAveragePercentage) {
    progress[N("ScSsGnat")] = {
        {{100, true}, {90, true}, {40, false}},   // two mastered, one tried: 230 / 3
        {{0, false}, {0, false}},                 // nothing tried
        {{85, false}, {20, false}, {60, false}},  // 85 counts as mastered; the row stops after 20
        {{100, true}, {100, true}},
    };
    OpenChart();
    EXPECT_EQ(MarksOfLevel(1, 3), "star star tried");
    EXPECT_EQ(MarksOfLevel(2, 2), "- -");
    EXPECT_EQ(MarksOfLevel(3, 3), "star tried -");
    EXPECT_EQ(MarksOfLevel(4, 2), "star star");
    // Averages are cut down to whole numbers: 230 / 3 is 76.67 and shows as 76.
    EXPECT_EQ(TextOf("SpLevel1Mastery"), "76%");
    EXPECT_EQ(TextOf("SpLevel2Mastery"), "0%");
    // Only the rounds up to the stop count: (85 + 20) / 2 is 52.5, shown as 52. With the 60
    // included it would be 55.
    EXPECT_EQ(TextOf("SpLevel3Mastery"), "52%");
    EXPECT_EQ(TextOf("SpLevel4Mastery"), "100%");
    EXPECT_EQ(TextOf("SpLevel1Desc"), "Adding to 6");
    EXPECT_EQ(TextOf("SpLevel4Desc"), "Adding and taking away to 20");
    const vellum::SpriteState* mark = Sprite("sp12");
    ASSERT_NE(mark, nullptr);
    // Marks start at x 250 and move 48 per round, so round 2 is at 298. Rows start at y 118 and
    // move 58 per level, so level 3 is at 234.
    EXPECT_EQ(mark->x, 250 + 48);
    EXPECT_EQ(mark->y, 118);
    EXPECT_EQ(Sprite("sp31")->y, 118 + 2 * 58);
    EXPECT_EQ(Sprite("SpSkGnat")->effect.fx, N("active"));
    for (const std::uint32_t handle : handlesSeen) EXPECT_EQ(handle, kHandle);
}

TEST_F(SkillsChartTest, LevelsAfterTheFifthAreNotDrawn) {
    std::vector<std::vector<Round>> levels(7, std::vector<Round>{{100, true}});
    progress[N("ScSsGnat")] = levels;
    OpenChart();
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(MarksOfLevel(level, 1), "star") << level;
    EXPECT_EQ(MarksOfLevel(6, 1), "-");
    EXPECT_EQ(MarksOfLevel(7, 1), "-");
    // The trace shows that the sixth level's text sprites are not even asked for, not just that
    // its marks are missing.
    EXPECT_EQ(trace_.str().find("SpLevel6"), std::string::npos);
}

TEST_F(SkillsChartTest, TheDeveloperGridJumpsWithinTheLevelsAndRounds) {
    // The levels differ in their number of rounds, so a column can only be limited correctly by
    // the rounds of the level its row picked.
    progress[N("ScSsGnat")] = {std::vector<Round>(6, Round{0, false}),
                               std::vector<Round>(2, Round{0, false})};
    OpenChart();
    HostRecorder recorder;
    // Collects only the set requests sent to the navigation port, since the chart may send others
    // for its own scene.
    auto jumps = [&recorder] {
        std::vector<std::string> lines;
        for (const RecordedRecord& r : recorder.Requests(hostmsg::kSet)) {
            if (r.port == N("ComNavPort")) lines.push_back(RequestText(r));
        }
        return lines;
    };
    Click("DebugGridSprite", 0, 8);  // the grid is off: no jump
    EXPECT_TRUE(jumps().empty());

    EDict k = FreshRecord(hostmsg::kKeyDown);
    // Key 75 on the keyboard port turns the grid on, which the assertion below confirms.
    EDictSetLong(&k, hostkey::KEY, 75);
    ferrule::DeliverEvent(hostkey::KeyboardPort, &k);
    ASSERT_TRUE(SkillsChartDebugGrid());
    recorder.Clear();
    // Cells count from 0, levels and rounds from 1. Row 0, column 8 asks for round 9 and gets
    // level 1's last, 6; row 9 asks for level 10 and gets the last, 2.
    const struct {
        std::int32_t row, column;
        const char* expected;
    } cases[] = {
        {0, 8, "send ComNavPort 30052 ACTIVITY=ScSsGnat LEVEL=1 ROUND=6 HANDLE=77"},
        {1, 1, "send ComNavPort 30052 ACTIVITY=ScSsGnat LEVEL=2 ROUND=2 HANDLE=77"},
        {9, 0, "send ComNavPort 30052 ACTIVITY=ScSsGnat LEVEL=2 ROUND=1 HANDLE=77"},
        {0, 2, "send ComNavPort 30052 ACTIVITY=ScSsGnat LEVEL=1 ROUND=3 HANDLE=77"},
    };
    // The key was pressed once, before the loop, so these cases also show that the grid stays on
    // when the chart is closed and opened again.
    for (const auto& c : cases) {
        // A jump leaves the chart: its scene is unloaded and the chart goes with its end.
        if (SkillsChartInstance() == nullptr) OpenChart();
        // Drops what opening the chart sent, leaving the requests of this click alone.
        recorder.Clear();
        Click("DebugGridSprite", c.row, c.column);
        EXPECT_EQ(jumps(), (std::vector<std::string>{c.expected})) << c.row << "," << c.column;
        EXPECT_EQ(SkillsChartInstance(), nullptr);
    }
}

// The value is cell + 1 held between 1 and the count: cell 8 of 6 gives 6, cell -3 of 4 gives 1. A
// count of zero or less gives 0, as there is nothing to jump to.
TEST(SkillsChartGrid, CellsStayWithinTheirCount) {
    const struct {
        std::int32_t cell, count, expected;
    } cases[] = {{0, 5, 1}, {4, 5, 5}, {5, 5, 5}, {8, 6, 6}, {-3, 4, 1}, {0, 0, 0}, {2, -1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ChartGridValue(c.cell, c.count), c.expected) << c.cell << "/" << c.count;
}

TEST_F(SkillsChartTest, AnotherActivitysSpriteRedrawsTheChartForIt) {
    // The first activity has two rounds in its level and the second only one, so a mark left over
    // from the first would show up in round 2 after the switch.
    progress[N("ScSsGnat")] = {{{100, true}, {100, true}}};
    progress[N("ScRsClock")] = {{{50, false}}, {{0, false}}};
    OpenChart();
    EXPECT_EQ(MarksOfLevel(1, 2), "star star");
    Click("SpSkClock");
    EXPECT_EQ(SkillsChartInstance()->currentActivity(), N("ScRsClock"));
    EXPECT_EQ(MarksOfLevel(1, 2), "tried -");
    EXPECT_EQ(TextOf("SpLevel1Desc"), "Telling the hour");
    EXPECT_EQ(TextOf("SpLevel1Mastery"), "50%");
    EXPECT_EQ(Sprite("SpSkGnat")->effect.fx, N("inactive"));
    EXPECT_EQ(Sprite("SpSkClock")->effect.fx, N("active"));
    // The sprite of the activity shown draws the same chart again.
    Click("SpSkClock");
    EXPECT_EQ(MarksOfLevel(1, 2), "tried -");
    EXPECT_EQ(TextOf("SpLevel1Mastery"), "50%");
}

TEST_F(SkillsChartTest, PrintingHidesTheButtonsAndIgnoresClicksUntilItIsDone) {
    progress[N("ScSsGnat")] = {{{100, true}}};
    progress[N("ScRsClock")] = {{{50, false}}};
    OpenChart();
    HostRecorder recorder;
    Click("SpSkPrint");
    // Still printing after the ticks in Click, because the print request is posted with a delay of
    // 500. The longer run below takes the host past it.
    EXPECT_TRUE(SkillsChartInstance()->printing());
    const std::vector<RecordedRecord> prints = recorder.Requests(hostmsg::kPrint);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(RequestText(prints[0]), "post SkillsChart 30047 delay=500 PORTRAIT=1 SCALE=1");
    EXPECT_FALSE(Sprite("SpSkPrint")->visible);
    // The host prints and raises 30063 on the chart's port: the buttons are back.
    ferrule::RunFor(1000);
    EXPECT_NE(trace_.str().find("printed to printed/job-"), std::string::npos);
    EXPECT_FALSE(SkillsChartInstance()->printing());
    EXPECT_TRUE(Sprite("SpSkPrint")->visible);
    // Stops the test here if the sprite is missing, as the next line reads through the pointer.
    ASSERT_NE(runtime_->scene_model().FindSprite(kChartScene, N("SpUsGoBack")), nullptr);
    EXPECT_TRUE(Sprite("SpUsGoBack")->visible);
}

TEST_F(SkillsChartTest, ClicksWhilePrintingAreIgnored) {
    progress[N("ScSsGnat")] = {{{100, true}}};
    progress[N("ScRsClock")] = {{{50, false}}};
    OpenChart();
    EDict print = FreshRecord(hostmsg::kClick);
    EDictSetName(&print, hostkey::NAME, N("SpSkPrint"));
    ferrule::DeliverEvent(kChartPort, &print);  // no tick: the print is still out
    ASSERT_TRUE(SkillsChartInstance()->printing());
    // The clock has progress of its own, so if this click got through, the current activity would
    // change.
    EDict clock = FreshRecord(hostmsg::kClick);
    EDictSetName(&clock, hostkey::NAME, N("SpSkClock"));
    ferrule::DeliverEvent(kChartPort, &clock);
    EXPECT_EQ(SkillsChartInstance()->currentActivity(), N("ScSsGnat"));
}

TEST_F(SkillsChartTest, TheSceneEndDeletesTheChartAndDetachesIt) {
    progress[N("ScSsGnat")] = {{{100, true}}};
    OpenChart();
    Click("SpUsGoBack");
    EXPECT_NE(trace_.str().find("30059"), std::string::npos);
    // The host ended the scene the Back button unloaded: the chart is gone and hears nothing more.
    EXPECT_EQ(SkillsChartInstance(), nullptr);
    EXPECT_FALSE(Links().skillsChart->Exists());
    // SetUp turned the grid off, so a chart still listening on the keyboard port would turn it on
    // with this key.
    EDict k = FreshRecord(hostmsg::kKeyDown);
    EDictSetLong(&k, hostkey::KEY, 75);
    ferrule::DeliverEvent(hostkey::KeyboardPort, &k);
    EXPECT_FALSE(SkillsChartDebugGrid());
}

}  // namespace
