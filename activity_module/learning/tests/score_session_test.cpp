// One activity played through the stand-in host from start-up: a scene of the test's own (the Gnat
// race's scene name, no game of its own) takes its problems through the problem source and the score
// client, answers right and wrong, masters a round and then the level; the student's records reach
// the file root, and a second start-up reads them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "framework/scene/game_scene.h"
#include "framework/scene/module_state.h"
#include "framework/shell/main_scene.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "learning/content_manager/content_manager.h"
#include "learning/content_manager/content_manager_port.h"
#include "learning/score_client.h"
#include "test_support/learning_test_support.h"
#include "test_support/module_session.h"
#include "vellum/ferrule/ferrule_host.h"
#include "test_support/host_data_fixture.h"

namespace {

namespace fs = std::filesystem;
using learning_test::N;

const NameAtom kGnat = KoNameGet("ScSsGnat");

// The scene of the test: it starts its problem source in content mode when the host starts it, and
// counts the level-mastered messages that reach it.
class PlayedScene final : public GameScene {
  public:
    explicit PlayedScene(int* levelMastered) : GameScene(kGnat), levelMastered_(levelMastered) {}
    bool OnMessage(EDict* msg) override {
        if (EDictGetMsg(msg) == hostmsg::kStart) Problems().Start();
        if (EDictGetMsg(msg) == KoNameGet("msgLevelMastered")) ++*levelMastered_;
        return GameScene::OnMessage(msg);
    }

  private:
    int* levelMastered_;
};

class ScoreSessionTest : public ::testing::Test {
  protected:
    ScoreSessionTest() : files_(temp_.path() / "files") {}
    void TearDown() override {
        if (session_.running()) session_.End();
    }

    void StartUp() { ASSERT_TRUE(session_.Start(files_, &trace_)) << trace_.str(); }
    void PlayTheGnatScene() {
        TheMainScene->SwitchScene(std::make_unique<PlayedScene>(&levelMastered_));
        ferrule::RunFor(500);
        ASSERT_NE(CurrentScene(), nullptr)
            << trace_.str().substr(trace_.str().size() > 6000 ? trace_.str().size() - 6000 : 0);
        ASSERT_EQ(CurrentScene()->Name(), kGnat);
    }
    void End() { session_.End(); }

    // One problem: fetched through the problem source, answered wrong `wrong` times, then right.
    std::int32_t Answer(int wrong) {
        const NameAtom settings = CurrentScene()->Problems().NextProblem();
        EXPECT_NE(settings, 0) << "the problem names its settings dictionary";
        EXPECT_EQ(CurrentScene()->Problems().GetMasterDict(), N("qcmGnatSkills"));
        std::int32_t percentage = 0;
        for (int i = 0; i < wrong; ++i) {
            percentage = GlobalScoreClient.CheckProblem(false, false);
            EXPECT_FALSE(GlobalScoreClient.IsRoundComplete());
        }
        ferrule::RunFor(2000);
        percentage = GlobalScoreClient.CheckProblem(true, false);
        return percentage;
    }

    vellum::testing::TempFolder temp_;
    fs::path files_;
    std::ostringstream trace_;
    learning_test::ModuleSession session_;
    int levelMastered_ = 0;
};

TEST_F(ScoreSessionTest, ARoundAndALevelMasteredAreRecordedAndReadBackByTheNextStart) {
    StartUp();
    ASSERT_NO_FATAL_FAILURE(PlayTheGnatScene());
    EXPECT_EQ(GlobalScoreClient.GetLevel(), 1);
    EXPECT_EQ(GlobalScoreClient.GetRound(), 1);
    EXPECT_EQ(GlobalScoreClient.GetNumProblems(), 5);

    // Round 1: one problem right only after a wrong answer (2 points), four right at once (40): 84 %.
    EXPECT_EQ(Answer(1), 4);
    for (int problem = 2; problem <= 4; ++problem) Answer(0);
    EXPECT_FALSE(GlobalScoreClient.IsRoundComplete());
    EXPECT_EQ(Answer(0), 84);
    EXPECT_TRUE(GlobalScoreClient.IsRoundComplete());
    EXPECT_TRUE(GlobalScoreClient.IsRoundMastered());
    EXPECT_FALSE(GlobalScoreClient.IsLevelMastered());
    EXPECT_EQ(GlobalScoreClient.GetRound(), 2) << "the stop of scoring moved the student on";

    // Round 2, the level's last: five right at once masters the level.
    for (int problem = 1; problem <= 4; ++problem) Answer(0);
    EXPECT_EQ(Answer(0), 100);
    EXPECT_TRUE(GlobalScoreClient.IsLevelMastered());
    ferrule::RunFor(100);
    EXPECT_EQ(levelMastered_, 1) << "msgLevelMastered reached the scene once";
    EXPECT_EQ(GlobalScoreClient.GetLevel(), 2);
    EXPECT_TRUE(GlobalScoreClient.IsActivityLevelMastered(kGnat, 1));
    // The learning points: 84 % earns 2, 100 % earns 3.
    EXPECT_EQ(GlobalScoreClient.GetTotalLearningPoints(), 5);
    GlobalScoreClient.SetRecordLong(N("KEY_COUNT"), 3, 0);
    End();

    // The records are in the file root.
    const fs::path folder = files_ / "product" / "guest";
    const std::string cm = vellum::testing::ReadText(folder / "CM");
    const std::string rm = vellum::testing::ReadText(folder / "RM");
    for (const char* text : {"ScSsGnat", "DATE_LEVEL_MASTERED", "KEY_COUNT"}) {
        EXPECT_NE(cm.find(text), std::string::npos) << text << " in CM:\n" << cm;
    }
    for (const char* text : {"Session0", "Session1", "TIMEONTASK", "LEARNING_POINTS", "LP_EDITION_1"}) {
        EXPECT_NE(rm.find(text), std::string::npos) << text << " in RM:\n" << rm;
    }

    // A second start-up reads them back.
    StartUp();
    ContentManager* manager = TheContentManager();
    ASSERT_NE(manager, nullptr);
    EDictChain* records = manager->rmRecord();
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->GetLong(N("SESSION_NUMBER")), 2);
    EXPECT_EQ(records->GetLong(N("TOTAL_LEARNING_POINTS")), 5);
    const EDictInterface* first = DictObjectFromEntry(records->GetDict(N("Session0")));
    const EDictInterface* second = DictObjectFromEntry(records->GetDict(N("Session1")));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetName(N("ACTIVITYNAME")), kGnat);
    EXPECT_EQ(first->GetLong(N("LEVEL")), 1);
    EXPECT_EQ(first->GetLong(N("ROUND")), 1);
    EXPECT_EQ(first->GetLong(N("NUMBERATTEMPTED")), 5);
    EXPECT_EQ(first->GetLong(N("NUMBERCORRECT")), 5);
    EXPECT_EQ(first->GetLong(N("SCORE")), 84);
    EXPECT_TRUE(first->GetBool(N("MASTERED")));
    EXPECT_EQ(first->GetLong(N("TIMEONTASK")), 10) << "five problems of 2 s each";
    EXPECT_EQ(first->GetLong(N("DATE")), 20240902);
    EXPECT_GT(first->GetLong(N("TIME")), 10000);
    EXPECT_FALSE(first->GetBool(N("REPLAY")));
    EXPECT_EQ(first->GetLong(N("LEARNING_POINTS")), 2);
    EXPECT_EQ(second->GetLong(N("ROUND")), 2);
    EXPECT_EQ(second->GetLong(N("SCORE")), 100);
    EXPECT_EQ(second->GetLong(N("LEARNING_POINTS")), 3);

    ASSERT_NO_FATAL_FAILURE(PlayTheGnatScene());
    EXPECT_EQ(GlobalScoreClient.GetLevel(), 2) << "the student resumes at the next level";
    EXPECT_TRUE(GlobalScoreClient.IsActivityLevelMastered(kGnat, 1));
    EXPECT_EQ(GlobalScoreClient.GetTotalLearningPoints(), 5);
    EXPECT_EQ(GlobalScoreClient.GetRecordLong(N("KEY_COUNT"), 0), 3) << "the values games keep come back";
    EXPECT_STREQ(GlobalScoreClient.GetUserName(), "guest");
}

}  // namespace
