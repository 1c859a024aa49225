// The star chart against the stand-in host, the project's SCH_DATA and StarChart scene, and a content
// manager of the test's own: stars with their dates for the mastered levels, the praise for whole
// activities (never for an activity without levels), idle prompts, printing and the way back.
#include "personal/star_chart/star_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

NameAtom N(const char* text) {
    return KoNameGet(text);
}

const NameAtom kScene = N("StarChart");
const NameAtom kReportPort = N("pPersonalSpace");
const NameAtom kContentPort = N("pTestContent");

// Per activity, the date each level was mastered on (0: not mastered).
std::map<NameAtom, std::vector<std::int32_t>> masteredOn;
StarChartActivity* chart = nullptr;

bool AnswerQuery(EDict* msg) {
    if (EDictGetMsg(msg) != hostmsg::kQuery) return true;
    const auto found = masteredOn.find(EDictGetName(msg, N("ACTIVITY")));
    if (found == masteredOn.end()) return true;
    EDictSetLong(msg, N("NUM_LEVELS"), static_cast<std::int32_t>(found->second.size()));
    const std::int32_t level = EDictGetLong(msg, N("LEVEL"));
    if (level < 1 || level > static_cast<std::int32_t>(found->second.size())) return true;
    const std::int32_t date = found->second[static_cast<std::size_t>(level - 1)];
    EDictSetBool(msg, N("LEVEL_MASTERED"), date != 0);
    EDictSetLong(msg, N("DATE_LEVEL_MASTERED"), date);
    return true;
}

bool ToChart(EDict* msg) {
    if (chart != nullptr) chart->OnMessage(msg);
    return true;
}

class StarChartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        older::SceneClient::ForgetCache();
        GlobalSceneClient.ResetCache();
        masteredOn.clear();
        options_.trace = &trace_;
        options_.data_root = STAR_TEST_DATA_ROOT;
        options_.file_root = ::testing::TempDir();
        runtime_ = std::make_unique<vellum::HostRuntime>(options_);
        VlPortAttach(kContentPort, &AnswerQuery);
        VlPortAttach(kReportPort, &ToChart);
        VlPortAttach(hostkey::TimerPortSeconds, &ToChart);
    }
    void TearDown() override {
        chart = nullptr;
        chart_.reset();
        runtime_.reset();
        ferrule::Reset();
    }
    // The hub's star-chart hot spot: the chart asks for its scene, which loads and starts.
    void Open() {
        chart_ = std::make_unique<StarChartActivity>(kContentPort, 5);
        chart = chart_.get();
        for (int i = 0; i < 4; ++i) ferrule::Tick();
    }
    void Click(const char* sprite) {
        EDict click = FreshRecord(hostmsg::kClick);
        EDictSetName(&click, hostkey::NAME, N(sprite));
        ferrule::DeliverEvent(kReportPort, &click);
        for (int i = 0; i < 3; ++i) ferrule::Tick();
    }
    // The copies of a scene sprite, as "x,y text" in the order the host keeps them.
    std::vector<std::string> Copies(const char* sprite) const {
        std::vector<std::string> out;
        const vellum::SceneState* scene = runtime_->scene_model().FindScene(kScene);
        if (scene == nullptr) return out;
        for (const auto& [name, s] : scene->sprites) {
            if (s.sprite != N(sprite) || name == N(sprite)) continue;
            out.push_back(std::to_string(s.x) + "," + std::to_string(s.y) +
                          (s.text.has_text ? " " + s.text.text : std::string()));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<std::string> Spoken(const HostRecorder& recorder) {
        std::vector<std::string> cues;
        for (const RecordedRecord& r : recorder.Requests(hostmsg::kPlay)) {
            if (EDictGetName(&r.record, hostkey::NAME) == N("SndStarChartDialog"))
                cues.push_back(KoNameGetString(EDictGetName(&r.record, hostkey::FX)));
        }
        return cues;
    }

    std::ostringstream trace_;
    vellum::HostOptions options_;
    std::unique_ptr<vellum::HostRuntime> runtime_;
    std::unique_ptr<StarChartActivity> chart_;
};

TEST_F(StarChartTest, MasteredLevelsGetAStarAndTheirDateInTheActivitysColumn) {
    masteredOn[N("ScMsMancala")] = {20240903, 0, 20241117};  // the second column of SCH_DATA
    HostRecorder recorder;
    Open();
    // Column 1 at x 90 + 110; rows 1 and 3 at y 110 and 110 + 2 * 60; dates 6 left of and 30 below.
    EXPECT_EQ(Copies("SpSchStar"), (std::vector<std::string>{"200,110", "200,230"}));
    EXPECT_EQ(Copies("SpSchDate"), (std::vector<std::string>{"194,140 9/3/2024", "194,260 11/17/2024"}));
    const vellum::SceneState* scene = runtime_->scene_model().FindScene(kScene);
    ASSERT_NE(scene, nullptr);
    // Not every level is mastered: no praise, only the first visit's Intro.
    EXPECT_EQ(Spoken(recorder), (std::vector<std::string>{"Intro"}));
}

TEST_F(StarChartTest, WholeActivitiesMasteredArePraisedAndActivitiesWithoutLevelsNever) {
    const NameAtom columns[] = {N("ScSsGnat"), N("ScMsMancala"), N("ScQsBugOff"), N("ScPsWoozerps"),
                                N("ScRsClock")};
    const struct {
        const char* label;
        int fullyMastered;    // the first n columns have all their levels mastered
        bool restHaveLevels;  // the others have one level, not mastered; else no levels at all
        std::int32_t counted;
        std::vector<std::string> said;
    } cases[] = {
        {"SomeActivities", 2, true, 2, {"MasterLevels"}},
        {"EveryActivity", 5, true, 5, {"MasterGame"}},
        {"NoLevelsAnywhere", 0, false, 0, {}},
        {"TheRestWithoutLevels", 3, false, 3, {"MasterLevels"}},
    };
    Open();  // the first visit's Intro is said here
    for (const auto& c : cases) {
        masteredOn.clear();
        for (int i = 0; i < 5; ++i) {
            if (i < c.fullyMastered) {
                masteredOn[columns[i]] = {20240905, 20240906};
            } else if (c.restHaveLevels) {
                masteredOn[columns[i]] = {0};
            } else {
                masteredOn[columns[i]] = {};
            }
        }
        HostRecorder recorder;
        EXPECT_EQ(chart->DrawStars(), c.counted) << c.label;
        EXPECT_EQ(Spoken(recorder), c.said) << c.label;
    }
    EXPECT_TRUE(AllLevelsMastered(2, 2));
    EXPECT_FALSE(AllLevelsMastered(0, 0));
    EXPECT_FALSE(AllLevelsMastered(3, 2));
}

TEST_F(StarChartTest, TheIdlePromptComesAtTwentyFortyAndSixtySecondsAndAClickStartsTheCountAgain) {
    Open();
    HostRecorder recorder;
    ferrule::RunFor(45000);
    Click("SpSKUserNameTextSprite");  // any click counts as the player being there
    ferrule::RunFor(70000);
    EXPECT_EQ(Spoken(recorder), (std::vector<std::string>{"Idle", "Idle", "Idle", "Idle", "Idle"}));
}

TEST_F(StarChartTest, PrintingHidesThePrintButtonUntilTheHostHasPrinted) {
    Open();
    HostRecorder recorder;
    EDict print = FreshRecord(hostmsg::kClick);
    EDictSetName(&print, hostkey::NAME, N("SpSchPrint"));
    ferrule::DeliverEvent(kReportPort, &print);
    EXPECT_TRUE(chart->printing());
    Click("SpUsGoBack");  // ignored while printing
    EXPECT_FALSE(chart->Done());
    EXPECT_FALSE(runtime_->scene_model().FindSprite(kScene, N("SpSchPrint"))->visible);
    ferrule::RunFor(1000);
    EXPECT_FALSE(chart->printing());
    const std::vector<RecordedRecord> prints = recorder.Requests(hostmsg::kPrint);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(RequestText(prints[0]), "post StarChart 30047 delay=500 PORTRAIT=1 SCALE=1");
    EXPECT_TRUE(runtime_->scene_model().FindSprite(kScene, N("SpSchPrint"))->visible);
    EXPECT_NE(trace_.str().find("printed to printed/job-"), std::string::npos);
}

TEST_F(StarChartTest, BackUnloadsTheChartAndAsksForTheHubScene) {
    Open();
    HostRecorder recorder;
    Click("SpUsGoBack");
    EXPECT_TRUE(chart->Done());
    std::vector<std::string> appRequests;
    for (const RecordedRecord& r : recorder.Requests()) {
        if (r.port == hostkey::AppPort && (r.message() == hostmsg::kLoad || r.message() == hostmsg::kUnload))
            appRequests.push_back(RequestText(r));
    }
    EXPECT_EQ(appRequests, (std::vector<std::string>{"post AppPort 30059 delay=0 NAME=StarChart",
                                                     "post AppPort 30013 delay=-1 NAME=PersonalSpace"}));
}

}  // namespace
