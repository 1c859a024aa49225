// The score client's requests and its answers where there is nothing to ask.
#include "learning/score_client.h"

#include <gtest/gtest.h>

#include "framework/scene/game_scene.h"
#include "framework/scene/module_state.h"
#include "wire/host_messages.h"
#include "test_support/host_recorder.h"
#include "learning/learning_keys.h"
#include "vellum/ferrule/ferrule_host.h"

namespace {

// A scene with nothing but a name. The second test finds that name again as ACTIVITY in the
// requests, which shows that the client takes the activity from the current scene.
class PlainScene final : public GameScene {
  public:
    PlainScene() : GameScene(KoNameGet("ScTestGame")) {}
};

// The fixture points the module at a content port where no manager is attached. A request can then
// be looked at in the recorder, while the values the client answers with are its fallbacks.
class ScoreClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        TheModule.contentPort = KoNameGet("TestContentPort");
        TheModule.contentHandle = 0x7070;
        TheModule.recordManagerPort = 0;
        TheModule.studentRootRecord = 0;
    }
    void TearDown() override {
        // The scenes are locals of the test bodies and are already destroyed when this runs, so
        // the module must not go on pointing at one.
        TheModule.currentScene = nullptr;
        TheModule.contentPort = 0;
        TheModule.contentHandle = 0;
        ferrule::Reset();
    }
    ScoreClient client_;
};

TEST_F(ScoreClientTest, WithoutACurrentSceneQueriesAnswerZeroAndNothingIsSent) {
    HostRecorder recorder;
    // The calls that only send answer true although no request went out: true here means no
    // failure, not delivery.
    EXPECT_TRUE(client_.StartScore());
    EXPECT_TRUE(client_.StopScore());
    EXPECT_TRUE(client_.SetLevelRound(2, 1));
    EXPECT_EQ(client_.GetLevel(), 0);
    EXPECT_EQ(client_.GetNumLevels(), 0);
    EXPECT_TRUE(recorder.Requests().empty());
}

TEST_F(ScoreClientTest, SetLevelRoundLeavesTheRoundOutForMinusOne) {
    PlainScene scene;
    TheModule.currentScene = &scene;
    HostRecorder recorder;
    client_.SetLevelRound(3, -1);
    client_.SetLevelRound(2, 4);
    const auto sets = recorder.Requests(hostmsg::kSet);
    // An ASSERT, because the lines below index both records and would read past the end of a
    // shorter list.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].port, TheModule.contentPort);
    EXPECT_EQ(EDictGetName(&sets[0].record, learnkey::ACTIVITY), KoNameGet("ScTestGame"));
    EXPECT_EQ(EDictGetLong(&sets[0].record, learnkey::LEVEL), 3);
    EXPECT_FALSE(EDictHas(&sets[0].record, learnkey::ROUND));
    EXPECT_EQ(EDictGetLong(&sets[1].record, learnkey::ROUND), 4);
    // Nobody answers on this port: the level reads 0, and its index too.
    EXPECT_EQ(client_.GetLevelIndex(), 0);
}

TEST_F(ScoreClientTest, WithoutAProblemOrRecordsThereIsNothingToReportOrKeep) {
    PlainScene scene;
    TheModule.currentScene = &scene;
    HostRecorder recorder;
    EXPECT_EQ(client_.CheckProblem(true, false), 0) << "no problem held";
    EXPECT_TRUE(recorder.Requests(learnkey::cmCheckProblem).empty());
    EXPECT_FALSE(client_.IsRoundComplete());
    const char* name = client_.GetUserName();
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "") << "no student's records: an empty name, never null";
    client_.SetRecordLong(KoNameGet("KEY_COUNT"), 5, 0);
    EXPECT_EQ(client_.GetRecordLong(KoNameGet("KEY_COUNT"), 0), 0) << "no content manager to keep it";
    EXPECT_EQ(client_.OpenRecord(0), nullptr);
    EXPECT_FALSE(client_.CloseRecord(nullptr));
}

}  // namespace
