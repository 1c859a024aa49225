// The seconds ticker and the problem source of the game scenes.
#include "framework/scene/problem_source.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/scene/framework_services.h"
#include "framework/scene/seconds_ticker.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "framework/shell/module_entry.h"
#include "test_support/scene_test_support.h"
#include "test_support/host_data_fixture.h"

namespace {

// The score client's problems as the problem source sees them.
class RecordingProblems : public ProblemClientLink {
  public:
    // Counts the calls, so a test can tell a problem fetched here from one taken from a list.
    int fetched = 0;
    NameAtom GetProblem() override {
        ++fetched;
        return KoNameGet("dProblem");
    }
    std::int32_t MasterIndex() override { return 1; }
    NameAtom MasterDictionary() override { return KoNameGet("dSkills"); }
    // Five levels of three rounds give the chooser 15 positions to step through.
    std::int32_t GetNumLevels() override { return 5; }
    std::int32_t GetNumRounds() override { return 3; }
};

// Runs the ticker and the problem source inside a started scene, with the score and problem
// clients replaced by members of the fixture. Links holds plain pointers to these members, so they
// are valid as long as the fixture lives.
class ProblemSourceTest : public MainSceneFixture {
  protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        // The handler is set before the scene starts, so that the messages of the start already
        // reach PM_Scene.
        GlobalSceneClient.SetSceneHandler(&PM_Scene);
        StartScene("ScTestGame", &log);
        ASSERT_NE(TheMainScene->Current(), nullptr);
        Links().scoreClient = &score;
        Links().problemClient = &problems;
    }
    // Stands for one second passing. The tick goes through the host's port and not straight to the
    // ticker, so the ticker's attachment to that port is tested as well.
    void Tick() {
        EDict tick;
        EDictInit(&tick);
        EDictSetMsg(&tick, hostmsg::kTick);
        ferrule::DeliverEvent(hostkey::TimerPortSeconds, &tick);
    }
    std::vector<RecordedRecord> TimeOuts(const HostRecorder& recorder) const {
        return recorder.Requests(msgTimeOut);
    }

    SceneLog log;
    RecordingScoreClient score;
    RecordingProblems problems;
};

TEST_F(ProblemSourceTest, AnArmedTickerPostsOneTimeOutAtItsCount) {
    SecondsTicker ticker;
    ticker.Arm(3, N("TmIdle"), N("TmSecond"));
    HostRecorder recorder;
    // Five ticks go beyond the count of 3, so a ticker that went on counting or fired again would
    // be noticed. The post falls on the third tick and disarms the ticker.
    for (int i = 0; i < 5; ++i) Tick();
    const std::vector<RecordedRecord> posts = TimeOuts(recorder);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].port, N("pScene"));
    EXPECT_EQ(EDictGetName(&posts[0].record, hostkey::NAME), N("TmIdle"));
    EXPECT_EQ(EDictGetName(&posts[0].record, N("NAME2")), N("TmSecond"));
    EXPECT_EQ(EDictGetLong(&posts[0].record, hostkey::X), 3);
    EXPECT_FALSE(ticker.armed());
}

TEST_F(ProblemSourceTest, PausedSecondsAreNotCounted) {
    SecondsTicker ticker;
    ticker.Arm(2, N("TmLimit"), 0);
    SetPausedNow(true);
    // Two counted ticks would reach the armed limit of 2; the count of 0 shows that both were
    // passed over.
    Tick();
    Tick();
    EXPECT_EQ(ticker.count(), 0);
    SetPausedNow(false);
    Tick();
    EXPECT_EQ(ticker.count(), 1);
    ticker.Reset();
    EXPECT_FALSE(ticker.armed());
}

// A level-dialog restart makes the new scene (and its ticker) before the old one goes.
TEST_F(ProblemSourceTest, AnOldTickerGoingLeavesTheNewOneTicking) {
    auto old = std::make_unique<SecondsTicker>();
    SecondsTicker fresh;
    fresh.Arm(2, N("TmIdle"), 0);
    // The newer ticker has replaced the older one as the current one. The older one's destructor
    // must leave the shared pointer and the port alone when they no longer belong to it.
    old.reset();
    EXPECT_EQ(TheSecondsTicker(), &fresh);
    EXPECT_EQ(Links().secondsTicker, &fresh);
    HostRecorder recorder;
    Tick();
    Tick();
    EXPECT_EQ(TimeOuts(recorder).size(), 1u) << "the new ticker still hears TimerPortSeconds";
}

TEST_F(ProblemSourceTest, TheLastTickerGoingStopsTheTicks) {
    { SecondsTicker ticker; }
    EXPECT_EQ(TheSecondsTicker(), nullptr);
    EXPECT_EQ(Links().secondsTicker, nullptr);
}

TEST_F(ProblemSourceTest, ContentModeTakesProblemsFromTheScoreClient) {
    ProblemSource source;
    // No list was set before Start, so the source works in content mode and hands NextProblem on
    // to the problem client.
    source.Start();
    EXPECT_TRUE(source.contentDriven());
    EXPECT_EQ(score.started, 1);
    EXPECT_EQ(source.NextProblem(), N("dProblem"));
    EXPECT_EQ(problems.fetched, 1);
    EXPECT_EQ(source.GetMasterIdx(), 1);
    EXPECT_EQ(source.GetMasterDict(), N("dSkills"));
    EXPECT_EQ(source.CurrentListItem(), 0) << "no list in content mode";
}

TEST_F(ProblemSourceTest, TheChooserStepsAcrossLevelsAndRoundsAndWraps) {
    ProblemSource source;
    source.Start();
    source.OpenChooser();
    EXPECT_TRUE(source.IsChooserOpen());
    // Positions count rounds within levels: level 1, round 1 is 0. One step down wraps to 14,
    // which is level 5, round 3; two steps up from there give 16, which wraps to 1, level 1, round
    // 2.
    source.StepChooser(-1);
    EXPECT_EQ(source.chooserLevel(), 5) << "down from level 1, round 1: the last round of the last level";
    EXPECT_EQ(source.chooserRound(), 3);
    EXPECT_STREQ(source.chooserText(), "Level: 5, Round: 3");
    source.StepChooser(2);
    EXPECT_EQ(source.chooserLevel(), 1);
    EXPECT_EQ(source.chooserRound(), 2);
    HostRecorder recorder;
    EDict enter;
    EDictInit(&enter);
    EDictSetMsg(&enter, hostmsg::kKeyDown);
    EDictSetLong(&enter, hostkey::KEY, 13);
    source.OnChooserKey(&enter);
    EXPECT_FALSE(source.IsChooserOpen());
    EXPECT_EQ(recorder.Requests(msgDataSelected).size(), 1u);
    // The "loading" line, cleared 5 s later.
    std::vector<std::string> texts;
    // Joins delay and text into one string, so a single comparison checks what is shown, when, and
    // in which order.
    for (const RecordedRecord& request : recorder.Requests(hostmsg::kSet)) {
        if (EDictGetName(&request.record, hostkey::NAME) == N("txtVersion")) {
            texts.push_back(std::to_string(request.delay) + " " +
                            EDictGetString(&request.record, hostkey::TEXT));
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"0 mmmmmK I'll load that!", "5000 "}));
}

TEST_F(ProblemSourceTest, AnOpenChooserOfTheSceneGetsTheKeysFirst) {
    GameScene* scene = TheMainScene->Current();
    EXPECT_FALSE(scene->DataChooserEnabled()) << "the debug chooser is off in this module";
    scene->Problems().Start();
    // Opens the chooser directly, so the test does not depend on the debug setting being on. Key
    // 40 then moves it from round 1 to round 2.
    scene->Problems().OpenChooser();
    EDict down;
    EDictInit(&down);
    EDictSetMsg(&down, hostmsg::kKeyDown);
    EDictSetLong(&down, hostkey::KEY, 40);
    ferrule::DeliverEvent(hostkey::KeyboardPort, &down);
    EXPECT_EQ(scene->Problems().chooserRound(), 2);
}

// List mode over a dictionary of the host's data service.
class ProblemListTest : public ::testing::Test {
  protected:
    // The client's cache outlives a single test, and two tests write different contents under the
    // name dWords. A name left in the cache would count as loaded, and the new contents would not
    // be fetched.
    void SetUp() override { GlobalSceneClient.ResetCache(); }
    vellum::testing::HostData host_;
};

TEST_F(ProblemListTest, AListGivesARandomRowAndKeepsItUntilItChanges) {
    // FORMS is one flat list cut into rows by the number of TEMPLATE fields: six values over two
    // fields make three rows.
    host_.WriteDictionary("dWords.dct",
                          R"({"TEMPLATE": ["NAME", "SIZE"], "FORMS": ["cat", 1, "dog", 2, "owl", 3]})");
    // A fixed seed makes the random row the same in each run.
    SeedModuleRandom(5);
    ProblemSource source;
    source.SetList(KoNameGet("dWords"));
    EXPECT_FALSE(source.contentDriven());
    EXPECT_EQ(source.listCount(), 3);
    const NameAtom first = source.NextProblem();
    EXPECT_NE(first, 0);
    EXPECT_EQ(source.NextProblem(), first) << "the same item until it changes";
    EXPECT_EQ(source.CurrentListItem(), first);
    source.AdvanceListIndex();
    source.AdvanceListIndex();
    source.AdvanceListIndex();
    EXPECT_EQ(source.CurrentListItem(), first) << "three steps of three rows come back round";
    // Four steps back are more than the three rows, so the index has to wrap and may not end at
    // -1.
    source.StepChooser(-4);
    EXPECT_NE(source.listIndex(), -1);
}

TEST_F(ProblemListTest, TheChooserShowsAListEntryAndARowWithoutNameAsEmpty) {
    host_.WriteDictionary("dWords.dct", R"({"TEMPLATE": ["NAME", "SIZE"], "FORMS": ["big_cat", 1, 0, 2]})");
    ProblemSource source;
    source.SetList(KoNameGet("dWords"));
    // A step of 0 stays on row 0 and builds its text. The underscore of the name is shown as a
    // space, and the second line gives the row index and the row count.
    source.StepChooser(0);
    EXPECT_STREQ(source.chooserText(), "big cat\n0 of 2");
    source.StepChooser(1);
    EXPECT_STREQ(source.chooserText(), "\n1 of 2");
}

TEST_F(ProblemListTest, AnEmptyOrMissingListGivesNoProblem) {
    host_.WriteDictionary("dEmpty.dct", R"({"TEMPLATE": ["NAME"], "FORMS": []})");
    for (const char* list : {"dEmpty", "dNoSuchList"}) {
        ProblemSource source;
        source.SetList(KoNameGet(list));
        EXPECT_EQ(source.listCount(), 0) << list;
        EXPECT_EQ(source.NextProblem(), 0) << list;
        // With a row count of 0 there is nothing to wrap around; both steps must return and leave
        // no current item.
        source.StepChooser(1);
        source.AdvanceListIndex();
        EXPECT_EQ(source.CurrentListItem(), 0) << list;
    }
}

}  // namespace
