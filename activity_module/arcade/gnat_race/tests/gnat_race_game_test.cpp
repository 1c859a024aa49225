// The Gnat race scene: start, the wait for the first key, the race ticks, right and wrong catches as
// the score client sees them, the end of the round and the race, and the stop request.
#include <gtest/gtest.h>

#include <memory>

#include "arcade/gnat_race/gnat_race_names.h"
#include "arcade/gnat_race/gnat_scene.h"
#include "arcade/gnat_race/tests/race_test_support.h"
#include "framework/scene/module_state.h"
#include "framework/scene_client/module_random.h"
#include "framework/scenes/framework_scenes.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/scene_classes.h"
#include "framework/scene_client/shared_names.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "test_support/trace_lines.h"

namespace gnat_race {
namespace {

namespace gn = gnat_names;
namespace hk = hostkey;

class GnatRaceSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SeedModuleRandom(42);
        Send(FreshRecord(hostmsg::kStart));
    }

    void Send(EDict record) { scene.OnMessage(&record); }
    void Key(std::int32_t key) {
        EDict record = FreshRecord(hostmsg::kKeyDown);
        EDictSetLong(&record, hk::KEY, key);
        Send(record);
    }
    void SoundDone(NameAtom sprite, NameAtom fx) {
        EDict record = FreshRecord(hostmsg::kFinished);
        EDictSetName(&record, hk::NAME, sprite);
        EDictSetName(&record, hk::FX, fx);
        Send(record);
    }
    // Through the wait for a key and the ReadyGo, into the race.
    void BeginRace() {
        Key(32);
        SoundDone(gn::SndSsIntros, gn::ReadyGo);
    }

    ScriptedScoring scoring;
    ScSsGnat scene{&scoring};
    GnatRaceGame& game = scene.game();
};

TEST_F(GnatRaceSceneTest, StartScoresAndWaitsForAKey) {
    EXPECT_EQ(scoring.starts, 1);
    EXPECT_EQ(scoring.problems, 1);
    EXPECT_TRUE(game.waiting());
    EXPECT_FALSE(game.track().racing());
    // Draw requests move nothing while the race waits.
    Send(FreshRecord(hostmsg::kDraw));
    EXPECT_EQ(game.track().distance(), 0);
    Key(65);  // not a race key
    EXPECT_TRUE(game.waiting());
    Key(32);
    EXPECT_FALSE(game.waiting());
    EXPECT_FALSE(game.zapper().running());
    SoundDone(gn::SndSsIntros, gn::ReadyGo);
    EXPECT_TRUE(game.zapper().running());
    EXPECT_TRUE(game.track().racing());
    Send(FreshRecord(hostmsg::kDraw));
    Send(FreshRecord(hostmsg::kDraw));
    EXPECT_EQ(game.track().distance(), 2 * game.zapper().speed());
}

TEST_F(GnatRaceSceneTest, AWrongCatchIsCheckedOnceAsWrong) {
    BeginRace();
    const std::int32_t speed = game.zapper().speed();
    Send(FreshRecord(gn::msgWrong));
    EXPECT_EQ(scoring.checks, (std::vector<bool>{false}));
    EXPECT_EQ(game.wrongCatches(), 1);
    EXPECT_LE(game.zapper().speed(), speed);
    EXPECT_EQ(game.partners().x(0), 549 - 960);
}

TEST_F(GnatRaceSceneTest, ARightCatchIsCheckedAsRightAndCanEndTheRound) {
    BeginRace();
    scoring.completeAfter = 2;
    Send(FreshRecord(gn::msgCorrect));
    EXPECT_EQ(scoring.checks, (std::vector<bool>{true}));
    EXPECT_FALSE(game.track().roundOver());
    Send(FreshRecord(gn::msgCorrect));
    EXPECT_EQ(scoring.checks, (std::vector<bool>{true, true}));
    EXPECT_TRUE(game.track().roundOver());
    ASSERT_GE(game.track().finishSlot(), 0);
    // Catches after the round is complete are not checked again.
    Send(FreshRecord(gn::msgCorrect));
    Send(FreshRecord(gn::msgWrong));
    EXPECT_EQ(scoring.checks.size(), 2u);
}

TEST_F(GnatRaceSceneTest, TheRaceEndsAtTheFinishLineAndSaysThePlace) {
    BeginRace();
    scoring.completeAfter = 1;
    scoring.mastered = true;
    Send(FreshRecord(gn::msgCorrect));
    ASSERT_TRUE(game.track().roundOver());
    int ticks = 0;
    while (game.track().racing() && ticks < 2000) {
        Send(FreshRecord(hostmsg::kDraw));
        ++ticks;
    }
    EXPECT_FALSE(game.track().racing());
    Send(FreshRecord(gn::msgRaceOver));
    EXPECT_EQ(game.lastPlace(), 1);  // the zapper stands before both partners
    EXPECT_EQ(scene.TalkingSprite() == gn::SndSsPostRace ? scene.TalkingClip() : scene.QueuedTalkClip(), gn::First);
    EXPECT_NE(game.zapper().drift(), 0);
}

TEST_F(GnatRaceSceneTest, AnUnmasteredRoundSaysThird) {
    BeginRace();
    Send(FreshRecord(gn::msgRaceOver));
    EXPECT_EQ(scene.TalkingSprite() == gn::SndSsPostRace ? scene.TalkingClip() : scene.QueuedTalkClip(), gn::Third2);
}

// After the post-race speech the next race starts by itself; the game never opens the play-again
// dialog.
TEST_F(GnatRaceSceneTest, ThePostRaceSpeechStartsTheNextRaceByItself) {
    TheModule.currentScene = &scene;
    BeginRace();
    Send(FreshRecord(gn::msgRaceOver));
    SoundDone(gn::SndSsPostRace, gn::Third2);
    EXPECT_NE(game.dialog().state(), RestartDialog::kDialogShown);
    EXPECT_TRUE(scene.Scheduler().Cancel(gn::msgRestartGame)) << "msgRestartGame is on its way";
    TheModule.currentScene = nullptr;
}

// A mouse release shows the key box (state 1) and a race key hides it again (state 0): the dialog's
// Cancel still leads to the arcade hub, in any state.
TEST_F(GnatRaceSceneTest, CancelLeadsToTheHubWhateverTheKeyBoxDid) {
    RegisterFrameworkScenes();
    TheMainScene = std::make_unique<MainScene>(KoNameGet("pScene"));
    BeginRace();
    Send(FreshRecord(hostmsg::kButtonUp));
    EXPECT_EQ(game.dialog().state(), RestartDialog::kKeyBoxLoaded);
    Key(39);
    EXPECT_EQ(game.dialog().state(), RestartDialog::kNothingShown);
    EDict click = FreshRecord(hostmsg::kClick);
    EDictSetName(&click, hk::NAME, game.dialog().cancelButton());
    Send(click);
    ASSERT_NE(TheMainScene->Current(), nullptr);
    EXPECT_EQ(TheMainScene->Current()->Name(), scene_names::ScUsMain);
    TheMainScene.reset();
}

TEST_F(GnatRaceSceneTest, ARestartBeginsANewRoundWithAFreshQuestion) {
    BeginRace();
    scoring.completeAfter = 1;
    Send(FreshRecord(gn::msgCorrect));
    ASSERT_TRUE(game.track().roundOver());
    scoring.complete = false;
    scoring.completeAfter = 0;
    Send(FreshRecord(gn::msgRestartGame));
    EXPECT_EQ(scoring.stops, 1);
    EXPECT_EQ(scoring.restarts, 1);
    EXPECT_FALSE(game.track().roundOver());
    EXPECT_TRUE(game.waiting());
    EXPECT_EQ(game.track().finishSlot(), -1);
    EXPECT_EQ(game.rightCatches(), 0);
}

TEST_F(GnatRaceSceneTest, TheStopRequestIsRefusedInItsReply) {
    EDict request = FreshRecord(hostmsg::kStopRequest);
    EDictSetLong(&request, hk::AOK, 1);
    scene.OnMessage(&request);
    EXPECT_EQ(EDictGetLong(&request, hk::AOK), 0);
}

TEST_F(GnatRaceSceneTest, TheSceneEndStopsScoring) {
    Send(FreshRecord(hostmsg::kEnd));
    EXPECT_EQ(scoring.stops, 1);
}

}  // namespace
}  // namespace gnat_race
