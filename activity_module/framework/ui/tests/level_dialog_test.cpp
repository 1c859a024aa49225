// The level dialog driven from a game scene, with a score client behind it and the whole stand-in
// host: opening pauses the game, the spots move the slider, OK with a new level stops scoring, sets the
// level and restarts the game as a new object that starts scoring again; a scene that does not restart
// has its scoring started again instead.
#include "framework/ui/level_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/scene/framework_services.h"
#include "framework/scene_client/shared_names.h"
#include "framework/ui/tests/ui_test_support.h"

namespace {

class LevelDialogTest : public UiFixture {
  protected:
    // The player clicks, far enough from the last click not to be dropped.
    void ClickOn(const char* sprite) {
        ferrule::RunFor(250);
        Click(sprite);
    }
    void OpenWithTheLevelButton() {
        ClickOn(KoNameGetString(TheToolbar.LevelButton()));
        ferrule::RunFor(0);
    }
};

TEST_F(LevelDialogTest, OpensFromTheLevelButtonPausedWithTheLevelOnTheSlider) {
    score_.levels[ScTestGame] = 2;
    StartGame();
    OpenWithTheLevelButton();
    ASSERT_TRUE(TheLevelDialog.IsOpen());
    EXPECT_TRUE(IsPaused());
    EXPECT_EQ(TheLevelDialog.CurrentLevel(), 2);
    for (const char* sprite : {"SpUsLevelDialog", "SpUsLevelOKBtn", "SpUsLevelCancelBtn", "SpUsLevelSlider",
                               "SpUsLevelBGSpot", "SpUsLevelSpot1", "SpUsLevelSpot5"}) {
        EXPECT_NE(Sprite(sprite), nullptr) << sprite;
    }
    EXPECT_EQ(FxOf("SpUsLevelSlider"), N("Anim2"));

    ClickOn("SpUsLevelCancelBtn");
    ferrule::RunFor(0);
    EXPECT_FALSE(TheLevelDialog.IsOpen());
    EXPECT_FALSE(IsPaused());
    EXPECT_EQ(Sprite("SpUsLevelDialog"), nullptr);
    EXPECT_EQ(score_.stops, 0);
}

TEST_F(LevelDialogTest, OkWithoutTouchingASpotClosesAndRestartsNothing) {
    score_.levels[ScTestGame] = 3;
    StartGame();
    GameScene* game = CurrentScene();
    OpenWithTheLevelButton();
    ClickOn("SpUsLevelOKBtn");
    ferrule::RunFor(500);
    EXPECT_FALSE(TheLevelDialog.IsOpen());
    EXPECT_EQ(CurrentScene(), game);
    EXPECT_EQ(score_.stops, 0);
    EXPECT_TRUE(score_.levelRoundsSet.empty());
    EXPECT_TRUE(score_.scoring);
}

TEST_F(LevelDialogTest, NewLevelRestartsTheGameAsANewSceneWithScoringOn) {
    score_.levels[ScTestGame] = 2;
    StartGame();
    GameScene* game = CurrentScene();
    OpenWithTheLevelButton();
    ClickOn("SpUsLevelSpot3");
    ferrule::RunFor(0);
    EXPECT_EQ(FxOf("SpUsLevelSlider"), N("Anim3"));
    ClickOn("SpUsLevelSpot1");
    ferrule::RunFor(0);
    EXPECT_EQ(FxOf("SpUsLevelSlider"), N("Anim1"));
    EXPECT_EQ(TheLevelDialog.ChosenLevel(), 1);

    ClickOn("SpUsLevelOKBtn");
    EXPECT_FALSE(TheLevelDialog.IsOpen());
    EXPECT_EQ(score_.stops, 1);
    EXPECT_FALSE(score_.scoring) << "stopped before the new level is set";
    ASSERT_EQ(score_.levelRoundsSet.size(), 1u);
    EXPECT_EQ(score_.levelRoundsSet[0], (std::pair<std::int32_t, std::int32_t>{1, -1}));
    EXPECT_EQ(score_.levels[ScTestGame], 1);
    EXPECT_TRUE(TheModule.levelChanged) << "the new game learns that the level changed";
    ASSERT_NE(TheMainScene->Pending(), nullptr);

    // The host ends the old scene and starts the new object of the same class.
    ferrule::RunFor(500);
    EXPECT_NE(CurrentScene(), nullptr);
    EXPECT_NE(CurrentScene(), game);
    EXPECT_EQ(gameLog->destroyed, 1);
    EXPECT_EQ(TheMainScene->GetCurrentSceneName(), ScTestGame);
    EXPECT_EQ(gameLog->Count(hostmsg::kStart), 2);
    EXPECT_TRUE(score_.scoring) << "the new game scores";
    EXPECT_EQ(score_.starts, 2);
    EXPECT_TRUE(TheModule.levelChanged);
    EXPECT_FALSE(IsPaused());
}

TEST_F(LevelDialogTest, SceneThatGoesOnHasItsScoringStartedAgain) {
    gameRestartsForNewLevel = false;
    score_.levels[ScTestGame] = 4;
    StartGame();
    GameScene* game = CurrentScene();
    OpenWithTheLevelButton();
    ClickOn("SpUsLevelSpot5");
    ClickOn("SpUsLevelOKBtn");
    ferrule::RunFor(500);
    EXPECT_EQ(CurrentScene(), game) << "not restarted";
    EXPECT_EQ(score_.levels[ScTestGame], 5);
    EXPECT_EQ(score_.stops, 1);
    EXPECT_TRUE(score_.scoring) << "the game does not go on with scoring stopped";
    EXPECT_EQ(score_.starts, 2);
    EXPECT_TRUE(TheModule.levelChanged) << "the level changed, restarted or not";
}

TEST_F(LevelDialogTest, TheGameHearsTheDialogOnlyAfterItClosedOneMessageAfterTheOther) {
    StartGame();
    OpenWithTheLevelButton();
    ferrule::RunFor(1000);
    EXPECT_EQ(gameLog->Count(names::msgLoadLevelDlg), 0) << "its scheduler is paused while the dialog is open";
    EXPECT_EQ(gameLog->Count(hostmsg::kClick), 1) << "the game still sees the clicks, after the dialog";
    ClickOn("SpUsLevelCancelBtn");
    // Resuming moves both on by the time the game was paused; the second was scheduled at the close.
    ferrule::RunFor(200);
    EXPECT_EQ(gameLog->Count(names::msgLoadLevelDlg), 1);
    EXPECT_EQ(gameLog->Count(names::msgUnloadLevelDlg), 0);
    ferrule::RunFor(1500);
    ASSERT_EQ(gameLog->Count(names::msgLoadLevelDlg), 1);
    ASSERT_EQ(gameLog->Count(names::msgUnloadLevelDlg), 1);
    const auto& seen = gameLog->messages;
    const auto load = std::find(seen.begin(), seen.end(), names::msgLoadLevelDlg);
    const auto unload = std::find(seen.begin(), seen.end(), names::msgUnloadLevelDlg);
    EXPECT_LT(load - seen.begin(), unload - seen.begin());
}

TEST_F(LevelDialogTest, OnlyClicksAreActedOn) {
    StartGame();
    OpenWithTheLevelButton();
    SpriteEvent(hostmsg::kButtonDown, "SpUsLevelOKBtn");
    EXPECT_TRUE(TheLevelDialog.IsOpen());
    ClickOn("SpSomethingElse");
    EXPECT_TRUE(TheLevelDialog.IsOpen());
    EXPECT_EQ(TheLevelDialog.ChosenLevel(), 0);
}

}  // namespace
