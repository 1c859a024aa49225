// The toolbar and the level dialog over the real score client and content manager, through the
// stand-in host from start-up: a game scene of the test's own (under the name of a scored activity with
// five levels, one problem a round) starts scoring and shows the toolbar; the level button opens the
// dialog, a new level is chosen with OK, and the game either restarts as a new object that scores at
// the new level or goes on as it is with its scoring started again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "framework/scene/framework_links.h"
#include "framework/scene/framework_services.h"
#include "framework/scene/game_scene.h"
#include "framework/scene/module_state.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/module_entry.h"
#include "framework/shell/scene_classes.h"
#include "framework/ui/level_dialog.h"
#include "framework/ui/toolbar.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "learning/content_manager/activity_content_manager.h"
#include "learning/content_manager/content_manager.h"
#include "learning/content_manager/content_manager_port.h"
#include "learning/score_client.h"
#include "test_support/learning_test_support.h"
#include "test_support/module_session.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/host_runtime.h"
#include "test_support/host_data_fixture.h"

namespace {

namespace fs = std::filesystem;
using learning_test::N;

const NameAtom kMancala = KoNameGet("ScMsMancala");
const NameAtom kScenePort = KoNameGet("pScene");

// What the test's game scenes did; the scene maker takes no state, so it lives here.
struct GameLog {
    bool restartsForNewLevel = true;
    int made = 0;
    int started = 0;
};
GameLog gameLog;

// A game as the games behave toward the toolbar and the score client: at its start it starts scoring
// and shows the toolbar with the back button.
class LevelledGame final : public GameScene {
  public:
    LevelledGame() : GameScene(kMancala) { ++gameLog.made; }
    bool OnMessage(EDict* msg) override {
        if (EDictGetMsg(msg) == hostmsg::kStart) {
            ++gameLog.started;
            if (ScoreClientLink* score = Links().scoreClient) score->StartScoring();
            TheToolbar.Init(true, 0);
        }
        return GameScene::OnMessage(msg);
    }
    bool RestartsForNewLevel() const override { return gameLog.restartsForNewLevel; }
};

class LevelChangeSessionTest : public ::testing::Test {
  protected:
    LevelChangeSessionTest() : files_(temp_.path() / "files") {}
    void SetUp() override { gameLog = GameLog{}; }
    void TearDown() override {
        if (session_.running()) session_.End();
        RegisterSceneClass(kMancala, nullptr);
    }

    // A start of the module, then the test's game made through the scene class table, as the level
    // dialog's restart makes it.
    void StartTheGame() {
        ASSERT_TRUE(session_.Start(files_, &trace_)) << trace_.str();
        ASSERT_TRUE(RegisterSceneClass(kMancala, []() -> std::unique_ptr<GameScene> {
            return std::make_unique<LevelledGame>();
        }));
        TheMainScene->SwitchScene(MakeScene(kMancala));
        ferrule::RunFor(500);
        ASSERT_NE(CurrentScene(), nullptr) << Tail();
        ASSERT_EQ(CurrentScene()->Name(), kMancala);
        ASSERT_EQ(gameLog.started, 1) << Tail();
    }

    std::string Tail() const {
        const std::string text = trace_.str();
        return text.substr(text.size() > 6000 ? text.size() - 6000 : 0);
    }
    ActivityContentManager* Activity() const {
        ContentManager* manager = TheContentManager();
        return manager != nullptr ? manager->Find(kMancala) : nullptr;
    }
    // The effect the host plays on a sprite of the game's scene now; 0 for none or no sprite.
    NameAtom FxOf(const char* name) const {
        const vellum::SpriteState* sprite = session_.runtime().scene_model().FindSprite(kMancala, N(name));
        return sprite != nullptr && sprite->effect.playing ? sprite->effect.fx : 0;
    }
    // The player clicks, far enough from the last click not to be dropped.
    void ClickOn(NameAtom sprite) {
        ferrule::RunFor(250);
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, hostmsg::kClick);
        EDictSetName(&record, hostkey::NAME, sprite);
        ferrule::DeliverEvent(kScenePort, &record);
        ferrule::RunFor(0);
    }
    // The level button opens the dialog, the level's spot is clicked, then OK.
    void ChooseLevel(std::int32_t level) {
        ClickOn(TheToolbar.LevelButton());
        ASSERT_TRUE(TheLevelDialog.IsOpen()) << Tail();
        EXPECT_EQ(TheLevelDialog.CurrentLevel(), 1) << "the dialog opens at the content manager's level";
        ClickOn(KoNameGet(("SpUsLevelSpot" + std::to_string(level)).c_str()));
        ClickOn(KoNameGet("SpUsLevelOKBtn"));
        EXPECT_FALSE(TheLevelDialog.IsOpen());
        ferrule::RunFor(500);
    }
    // One problem of the current round fetched and answered right; the game shows the run's percentage
    // on the meter.
    std::int32_t AnswerOneProblem() {
        EXPECT_EQ(GlobalScoreClient.GetProblem(), N("qcmMancalaSkills"));
        const std::int32_t percentage = GlobalScoreClient.CheckProblem(true, false);
        TheToolbar.SetProgress(percentage);
        ferrule::RunFor(0);
        return percentage;
    }
    // The last session the student's record RM holds.
    const EDictInterface* LastSession() const {
        EDictChain* records = TheContentManager()->rmRecord();
        if (records == nullptr) return nullptr;
        const std::int32_t number = records->GetLong(N("SESSION_NUMBER"));
        if (number < 1) return nullptr;
        const std::string name = "Session" + std::to_string(number - 1);
        return DictObjectFromEntry(records->GetDict(N(name.c_str())));
    }

    vellum::testing::TempFolder temp_;
    fs::path files_;
    std::ostringstream trace_;
    learning_test::ModuleSession session_;
};

TEST_F(LevelChangeSessionTest, ANewLevelRestartsTheGameAsANewObjectThatScoresAtThatLevel) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    ASSERT_NE(Activity(), nullptr);
    EXPECT_TRUE(Activity()->scoring()) << "the game's start started scoring";
    EXPECT_EQ(GlobalScoreClient.GetLevel(), 1) << "a new student starts at level 1";
    EXPECT_EQ(FxOf("SpUsLevel0"), N("Anim1")) << "the toolbar shows the content manager's level";
    EXPECT_EQ(FxOf("SpUsProgressMeter"), names::Anim1);
    GameScene* first = CurrentScene();

    ASSERT_NO_FATAL_FAILURE(ChooseLevel(4));
    EXPECT_EQ(gameLog.made, 2);
    EXPECT_EQ(gameLog.started, 2) << Tail();
    ASSERT_NE(CurrentScene(), nullptr);
    EXPECT_NE(CurrentScene(), first) << "restarted as a new scene object";
    EXPECT_EQ(CurrentScene()->Name(), kMancala);
    EXPECT_TRUE(TheModule.levelChanged) << "the new game knows the level changed";
    EXPECT_FALSE(IsPaused());
    EXPECT_EQ(GlobalScoreClient.GetLevel(), 4) << "the content manager moved to the chosen level";
    EXPECT_EQ(GlobalScoreClient.GetRound(), 1);
    EXPECT_TRUE(Activity()->scoring()) << "the new game scores";
    EXPECT_EQ(FxOf("SpUsLevel0"), N("Anim4")) << "the new game's toolbar shows the new level";

    // Scoring is on: the level's first round (one problem) answered right is recorded at level 4.
    EXPECT_EQ(AnswerOneProblem(), 100);
    EXPECT_EQ(FxOf("SpUsProgressMeter"), N("Anim24"));
    EXPECT_TRUE(GlobalScoreClient.IsRoundComplete());
    const EDictInterface* session = LastSession();
    ASSERT_NE(session, nullptr) << "the run reached the student's records";
    EXPECT_EQ(session->GetName(N("ACTIVITYNAME")), kMancala);
    EXPECT_EQ(session->GetLong(N("LEVEL")), 4);
    EXPECT_EQ(session->GetLong(N("ROUND")), 1);
    EXPECT_EQ(session->GetLong(N("NUMBERATTEMPTED")), 1);
    EXPECT_EQ(session->GetLong(N("NUMBERCORRECT")), 1);
    EXPECT_EQ(session->GetLong(N("SCORE")), 100);
    EXPECT_EQ(GlobalScoreClient.GetRound(), 2) << "the round's end moved the student on";
}

TEST_F(LevelChangeSessionTest, AGameThatGoesOnHasItsScoringStartedAgainAtTheNewLevel) {
    gameLog.restartsForNewLevel = false;
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    GameScene* game = CurrentScene();

    ASSERT_NO_FATAL_FAILURE(ChooseLevel(3));
    EXPECT_EQ(CurrentScene(), game) << "not restarted";
    EXPECT_EQ(gameLog.made, 1);
    EXPECT_EQ(gameLog.started, 1);
    EXPECT_FALSE(TheModule.levelChanged);
    EXPECT_EQ(GlobalScoreClient.GetLevel(), 3);
    ASSERT_NE(Activity(), nullptr);
    EXPECT_TRUE(Activity()->scoring()) << "the game does not go on with scoring stopped";

    EXPECT_EQ(AnswerOneProblem(), 100);
    const EDictInterface* session = LastSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->GetLong(N("LEVEL")), 3);
    EXPECT_EQ(session->GetLong(N("NUMBERCORRECT")), 1);
}

}  // namespace
