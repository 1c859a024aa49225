// The toolbar driven from a game scene, with a score client behind it and the whole stand-in host:
// what it loads, the meter's frames, sliding, keys and the level button, and the completion message.
#include "framework/ui/toolbar.h"

#include <gtest/gtest.h>

#include "framework/scene/framework_services.h"
#include "framework/scene_client/shared_names.h"
#include "framework/ui/tests/ui_test_support.h"

namespace {

// Each test calls StartGame itself, because Sprite and FxOf look only in the scene ScTestGame,
// which that call creates and starts.
class ToolbarTest : public UiFixture {};

TEST_F(ToolbarTest, InitLoadsTheBarWithTheBackOrTheStopButton) {
    StartGame();  // the game shows the toolbar with the back button
    EXPECT_TRUE(TheToolbar.IsShown());
    for (const char* sprite : {"SpUsProgressMeter", "SpUsLevel0", "SpUsProgress", "SpUsHelp", "SpUsCollection",
                               "SpUsGoBack", "TxtUsKey", "TxtUsLevel", "SpUsLeftBkgd", "SpUsRightBkgd"}) {
        EXPECT_NE(Sprite(sprite), nullptr) << sprite;
    }
    // Show skips one of the two buttons: with the back button asked for, the stop button is never
    // loaded.
    EXPECT_EQ(Sprite("SpUsStop"), nullptr);
    EXPECT_FALSE(Sprite("SpUsProgress")->interactive);
    EXPECT_NE(Sprite("SpUsTradingCard"), nullptr) << "posted, so there after the turn";
    // Init ends with SetProgress(0), sent at once, so Anim1 playing here also shows that Init ran
    // to its end.
    EXPECT_EQ(FxOf("SpUsProgressMeter"), names::Anim1);
    EXPECT_EQ(TheToolbar.LevelButton(), N("SpUsLevel0"));

    // A second Init loads sprites but takes none down, so the back button from the first one is
    // still there. The test therefore checks what was added and makes no claim about SpUsGoBack.
    TheToolbar.Init(false, N("SpMeterCopy"));
    EXPECT_NE(Sprite("SpUsStop"), nullptr);
    EXPECT_NE(Sprite("SpMeterCopy"), nullptr);
    EXPECT_EQ(FxOf("SpMeterCopy"), names::Anim1);
}

TEST_F(ToolbarTest, MeterShowsTheFrameOfThePercentage) {
    StartGame();
    TheToolbar.Init(true, N("SpMeterCopy"));
    const struct {
        std::int32_t percent;
        const char* frame;
    } cases[] = {
        {0, "Anim1"},   {4, "Anim1"},   {5, "Anim2"},   {13, "Anim2"},  {79, "Anim19"}, {82, "Anim19"},
        {83, "Anim19"}, {84, "Anim19"}, {85, "Anim20"}, {86, "Anim20"}, {96, "Anim23"}, {99, "Anim23"},
        {100, "Anim24"}, {250, "Anim24"}, {-1, "Anim1"}, {-250, "Anim1"},
    };
    for (const auto& c : cases) {
        TheToolbar.SetProgress(c.percent);
        EXPECT_EQ(FxOf("SpUsProgressMeter"), N(c.frame)) << c.percent;
        EXPECT_EQ(FxOf("SpMeterCopy"), N(c.frame)) << c.percent;
        // The percentage is kept as given, before the hold at 0 that only the frame gets: after
        // -250 the meter shows Anim1 and the getter still answers -250.
        EXPECT_EQ(TheToolbar.GetProgress(), c.percent);
    }
}

TEST_F(ToolbarTest, SlideMovesTheBarOnlyWhenItChanges) {
    StartGame();
    // Made after StartGame, so that the requests of the loading are not among those counted below.
    HostRecorder recorder;
    TheToolbar.Slide(true);
    EXPECT_TRUE(recorder.Requests(hostmsg::kMoveAlongPath).empty()) << "already shown";

    TheToolbar.Slide(false);
    const auto moves = recorder.Requests(hostmsg::kMoveAlongPath);
    // Eight buttons and texts plus two backgrounds. The stop button is counted although this bar
    // never loaded it, since Slide sends a move for both the back and the stop button.
    ASSERT_EQ(moves.size(), 10u);
    EXPECT_EQ(RequestText(moves[0]),
              "post ScTestGame 30067 delay=0 NAME=SpUsLevel0 SPEED=100 X=0 Y=70 FORCEDUPDATE=1");
    // The flag changes when the moves are sent, not when they end, so the bar counts as hidden
    // while it is still on its way.
    EXPECT_FALSE(TheToolbar.IsShown());
    ferrule::RunFor(2000);
    EXPECT_EQ(Sprite("SpUsRightBkgd")->y, 70);

    TheToolbar.Slide(true);
    ferrule::RunFor(2000);
    EXPECT_EQ(Sprite("SpUsRightBkgd")->y, 0);
}

TEST_F(ToolbarTest, KeysAreKeptInTheStudentsGlobalRecord) {
    StartGame();
    const NameAtom GLOBAL = N("GLOBAL");
    // Two keys to begin with make the next one the third, which is where the 3 in the count and in
    // KEYACT3 comes from.
    TheToolbar.SetKeyCount(2);
    EXPECT_EQ(TheToolbar.AddKey(300), 3);
    EXPECT_EQ(TheToolbar.GetKeyCount(), 3);
    EXPECT_EQ((score_.longs[{N("KEY_COUNT"), GLOBAL}]), 3);
    // The value stored under the numbered key is the name of the game that was active when the key
    // was won.
    EXPECT_EQ((score_.names[{N("KEYACT3"), GLOBAL}]), ScTestGame);
    EXPECT_EQ(FxOf("SpUsTradingCard"), 0) << "the card plays after the delay";
    ferrule::RunFor(300);
    EXPECT_EQ(FxOf("SpUsTradingCard"), names::Anim);

    // A game that follows the key rule starts with at most four keys.
    TheToolbar.SetKeyCount(7);
    TheMainScene->SwitchScene(MakeScene(ScTestGame));
    ferrule::RunFor(200);
    EXPECT_EQ(TheToolbar.GetKeyCount(), 4);
}

TEST_F(ToolbarTest, LevelButtonFollowsTheLevelHeldToItsRange) {
    StartGame();
    // Only the level changes, not the button: SpUsLevel0 from Init stays loaded and plays the
    // frame of level 3.
    score_.levels[ScTestGame] = 3;
    TheToolbar.ShowLevel();
    // ShowLevel posts its effect with delay 0 instead of sending it now, so the host needs a turn
    // before the effect can be seen.
    ferrule::RunFor(0);
    EXPECT_EQ(FxOf("SpUsLevel0"), N("Anim3"));

    // The level mastered: the base handler shows the new level's button.
    score_.levels[ScTestGame] = 4;
    ASSERT_NE(PostToScene(names::msgLevelMastered, 0), nullptr);
    ferrule::RunFor(100);
    EXPECT_EQ(TheToolbar.LevelButton(), N("SpUsLevel4"));
    // The old button has to be gone as well, or two level buttons would stand on the bar.
    EXPECT_EQ(Sprite("SpUsLevel0"), nullptr);
    EXPECT_NE(Sprite("SpUsLevel4"), nullptr);

    // Levels from content data and navigation that lie outside the arrays.
    const struct {
        // The button and the frame have separate limits: level 9 is clamped to button 5 but still
        // plays Anim9. Levels below 1 get button 0 and no frame at all.
        std::int32_t level;
        const char* button;
        const char* frame;  // "" for none
    } cases[] = {{9, "SpUsLevel5", "Anim9"},  {40, "SpUsLevel5", "Anim32"}, {-3, "SpUsLevel0", ""},
                 {0, "SpUsLevel0", ""},       {5, "SpUsLevel5", "Anim5"}};
    for (const auto& c : cases) {
        score_.levels[ScTestGame] = c.level;
        // The button is unloaded and loaded again even when its name stays the same, so no effect
        // of the case before is left for FxOf to find.
        TheToolbar.UpdateLevelSprite();
        EXPECT_EQ(TheToolbar.LevelButton(), N(c.button)) << c.level;
        TheToolbar.ShowLevel();
        ferrule::RunFor(0);
        EXPECT_EQ(FxOf(c.button), *c.frame ? N(c.frame) : 0) << c.level;
    }
}

TEST_F(ToolbarTest, CompletionMessagesShowOnceEach) {
    StartGame();
    EXPECT_EQ(TheToolbar.CheckCompletion(), Toolbar::kNothing);
    EXPECT_EQ(TheToolbar.DialogSound(), 0);

    // With neither all levels nor all games mastered, CheckCompletion gets as far as its last
    // question, the single level.
    score_.levelMastered = true;
    score_.levels[ScTestGame] = 2;
    EXPECT_EQ(TheToolbar.CheckCompletion(), Toolbar::kLevelComplete);
    EXPECT_NE(Sprite("SpUsSADialog"), nullptr);
    EXPECT_EQ(FxOf("TxtUsLevelDialog"), N("LevelComplete"));
    EXPECT_EQ(TheToolbar.DialogSound(), N("SndLevelDialog"));
    // The text's effect is sent at once, but the dialog's sound is loaded by a posted message, so
    // the clip can be heard only after a turn.
    ferrule::RunFor(0);
    EXPECT_EQ(FxOf("SndLevelDialog"), N("LevelComplete")) << "said on the dialog's sound";

    // The clip's end (the host's default of 1000 ms) takes the message down through the main scene.
    ferrule::RunFor(1100);
    EXPECT_EQ(Sprite("SpUsSADialog"), nullptr) << trace_.str();
    EXPECT_EQ(Sprite("TxtUsLevelDialog"), nullptr);
    EXPECT_EQ(Sprite("SndLevelDialog"), nullptr);

    // A single level leaves no record behind, so the same mastered flag brings a message again;
    // level 5 only changes the clip.
    score_.levels[ScTestGame] = 5;
    EXPECT_EQ(TheToolbar.CheckCompletion(), Toolbar::kLevelComplete);
    EXPECT_EQ(FxOf("TxtUsLevelDialog"), N("Level5Complete"));

    // levelMastered is still true here, which shows that the question about all levels comes
    // first.
    score_.allLevelsMastered[ScTestGame] = true;
    EXPECT_EQ(TheToolbar.CheckCompletion(), Toolbar::kAllLevelsComplete);
    EXPECT_EQ(FxOf("TxtUsLevelDialog"), N("CompleteFive"));
    EXPECT_EQ((score_.longs[{N("ALL_LEVELS_COMPLETE"), ScTestGame}]), 1);
    // The recorded flag ends the check at once. Without that early return, the mastered level
    // would bring its own message again.
    EXPECT_EQ(TheToolbar.CheckCompletion(), Toolbar::kNothing) << "recorded before: not shown again";

    // All games come before all levels, and their flag lives in the GLOBAL record, so the flag
    // already set for this game does not hold the message back.
    score_.allGamesMastered = true;
    EXPECT_EQ(TheToolbar.CheckCompletion(), Toolbar::kAllGamesComplete);
    EXPECT_EQ(FxOf("TxtUsLevelDialog"), N("MasterGame"));
    EXPECT_EQ(TheToolbar.CheckCompletion(), Toolbar::kNothing);
}

TEST_F(ToolbarTest, GoToLostSwitchesToTheMazeWhenItsClassIsThere) {
    StartGame();
    // The message is accepted by the scene either way; only the class table decides whether a
    // switch follows.
    ASSERT_NE(PostToScene(N("msgGoToLost"), 0), nullptr);
    ferrule::RunFor(200);
    EXPECT_EQ(TheMainScene->GetCurrentSceneName(), ScTestGame) << "no maze class: the game goes on";

    const NameAtom maze = N("ScVsTickleTag");
    // The lambda captures nothing, so it looks the name up again instead of using maze.
    RegisterSceneClass(maze, []() -> std::unique_ptr<GameScene> { return std::make_unique<LoggingScene>(N("ScVsTickleTag"), gameLog); });
    ASSERT_NE(PostToScene(N("msgGoToLost"), 0), nullptr);
    ferrule::RunFor(500);
    EXPECT_EQ(TheMainScene->GetCurrentSceneName(), maze);
    // The fixture's TearDown takes only ScTestGame out of the class table, so the maze is removed
    // here, before it can reach another test.
    RegisterSceneClass(maze, nullptr);
}

TEST_F(ToolbarTest, ProgressMeterShowsAndHides) {
    StartGame();
    // A percentage away from 0 first, so that Anim1 below can come only from ShowProgressMeter.
    TheToolbar.SetProgress(50);
    TheToolbar.ShowProgressMeter(false);
    EXPECT_EQ(FxOf("SpUsProgressMeter"), names::Anim1);
    // The frame is sent at once but the visibility is posted, hence the turn before it is checked.
    ferrule::RunFor(0);
    EXPECT_FALSE(Sprite("SpUsProgressMeter")->visible);
    TheToolbar.ShowProgressMeter(true);
    ferrule::RunFor(0);
    EXPECT_TRUE(Sprite("SpUsProgressMeter")->visible);
}

}  // namespace
