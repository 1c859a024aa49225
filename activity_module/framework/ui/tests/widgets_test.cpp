// The widgets that games hold, over the whole stand-in host: the play-again dialog's key box, the points
// pop-up, the score counter with its best score, and the credits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/scene/framework_services.h"
#include "framework/scene/game_scene.h"
#include "framework/scene_client/shared_names.h"
#include "framework/ui/credits.h"
#include "framework/ui/points_popup.h"
#include "framework/ui/restart_dialog.h"
#include "framework/ui/score_counter.h"
#include "framework/ui/tests/ui_test_support.h"

namespace {

// Builds the record a widget gets for a click, with the sprite's name under NAME. The tests pass
// it straight to OnMessage, so no host input and no sprite position is involved.
EDict ClickOn(NameAtom sprite) {
    EDict click;
    EDictInit(&click);
    EDictSetMsg(&click, hostmsg::kClick);
    EDictSetName(&click, hostkey::NAME, sprite);
    return click;
}

// The game is started in SetUp because the widgets here load sprites and talk through the current
// scene, which has to exist before a test body runs.
class WidgetsTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartGame();
    }
    // Dereferences the current scene without a check, so it may be used only after StartGame has
    // succeeded.
    GameScene& Game() { return *CurrentScene(); }
    // A sprite of the game's scene by its name, which may have no text (the pop-up's instances).
    const vellum::SpriteState* SpriteOf(NameAtom name) const {
        return runtime_->scene_model().FindSprite(ScTestGame, name);
    }
    // The colours (FG_RED, FG_GREEN, FG_BLUE) and delays of the colour requests for `sprite`.
    static std::vector<std::string> Colours(const HostRecorder& recorder, NameAtom sprite) {
        // Each entry reads red,green,blue@delay, so pure red sent at once is "255,0,0@0". Entries
        // keep the order of the requests.
        std::vector<std::string> colours;
        for (const auto& request : recorder.Requests(hostmsg::kSet)) {
            // kSet requests can carry other settings too; those without FG_RED are no colour
            // changes and are left out.
            if (EDictGetName(&request.record, hostkey::NAME) != sprite || !EDictHas(&request.record, hostkey::FG_RED))
                continue;
            colours.push_back(std::to_string(EDictGetLong(&request.record, hostkey::FG_RED)) + "," +
                              std::to_string(EDictGetLong(&request.record, hostkey::FG_GREEN)) + "," +
                              std::to_string(EDictGetLong(&request.record, hostkey::FG_BLUE)) + "@" +
                              std::to_string(request.delay));
        }
        return colours;
    }
};

TEST_F(WidgetsTest, AClickOnTheKeyBoxSaysNoMouse) {
    RestartDialog dialog;
    dialog.SetKeyBox(N("SpKeyBox"), N("SndKeyBox"));
    EXPECT_EQ(dialog.state(), RestartDialog::kKeyBoxLoaded);
    // Lets the sprites asked for by SetKeyBox arrive before the first click.
    ferrule::RunFor(100);
    // The click elsewhere comes first: after a click on the box the sound would already be
    // playing, and silence could no longer be shown.
    EDict other = ClickOn(N("SpElsewhere"));
    dialog.OnMessage(&other);
    ferrule::RunFor(100);
    EXPECT_EQ(FxOf("SndKeyBox"), 0) << "a click elsewhere says nothing";
    EDict click = ClickOn(N("SpKeyBox"));
    dialog.OnMessage(&click);
    ferrule::RunFor(100);
    EXPECT_EQ(FxOf("SndKeyBox"), names::NoMouse);
    // The clip has to go through the scene's talk and not just play as an effect, so that the
    // scene knows who is speaking.
    EXPECT_EQ(Game().TalkingSprite(), N("SndKeyBox"));
}

TEST_F(WidgetsTest, SayNoMouseWhileSomebodyTalksSaysNothingAndQueuesNothing) {
    RestartDialog dialog;
    dialog.SetKeyBox(N("SpKeyBox"), N("SndKeyBox"));
    // The guide needs a loaded sprite of its own to speak on; it stands for somebody other than
    // the key box.
    GlobalSceneClient.LoadSpriteInactiveNowInScene(N("SndGuide"), 0);
    SayQueued(N("SndGuide"), N("Hello"), 0);
    ferrule::RunFor(100);
    // An assertion that stops the test: if the guide were silent, the checks below would say
    // nothing about a talk in progress.
    ASSERT_EQ(Game().TalkingSprite(), N("SndGuide"));
    dialog.SayNoMouse();
    EXPECT_EQ(Game().QueuedTalkClip(), 0);
    // Runs well past the guide's clip, since a NoMouse that had been queued after all would start
    // only when the guide had finished.
    ferrule::RunFor(2000);
    EXPECT_EQ(FxOf("SndKeyBox"), 0);
    EXPECT_NE(Game().TalkingClip(), names::NoMouse);
}

TEST_F(WidgetsTest, TheSixthPopUpReusesTheFirstInstance) {
    PointsPopup popup;
    // Name 0 makes the pop-up fall back on its own sprite, txtUsPrize, as the loop below confirms.
    popup.Load(0);
    ferrule::RunFor(100);
    for (int i = 0; i < PointsPopup::kInstances; ++i) {
        ASSERT_NE(SpriteOf(popup.instance(i)), nullptr) << i;
        EXPECT_EQ(SpriteOf(popup.instance(i))->sprite, N("txtUsPrize"));
    }
    // Shows 10, 20 and so on up to 60. With five instances, 60 lands on instance 0 over the 10, 50
    // stays on instance 4, and the next one to be used is 1.
    for (int i = 1; i <= 6; ++i) popup.Show(10 * i, 100 * i, 300, true);
    EXPECT_EQ(popup.next(), 1);
    ferrule::RunFor(100);
    EXPECT_EQ(SpriteOf(popup.instance(0))->text.text, "60");
    EXPECT_EQ(SpriteOf(popup.instance(4))->text.text, "50");
}

TEST_F(WidgetsTest, PointsRiseOrSinkAndFadeThenHide) {
    PointsPopup popup;
    popup.Load(N("TxtPoints"));
    ferrule::RunFor(100);
    // Points of 0 or more rise from y 300 to 200 and negative ones sink to 400. The colour moves
    // by 42 every 200 ms: yellow darkens from 255 to 45 in five steps, while red pales as green
    // and blue climb from 0 to 210.
    const struct {
        std::int32_t points;
        bool yellow;
        std::int32_t endY;
        std::vector<std::string> colours;
    } cases[] = {
        {25, true, 200, {"255,255,0@0", "213,213,0@200", "171,171,0@400", "129,129,0@600", "87,87,0@800", "45,45,0@1000"}},
        {0, true, 200, {"255,255,0@0", "213,213,0@200", "171,171,0@400", "129,129,0@600", "87,87,0@800", "45,45,0@1000"}},
        {-5, false, 400, {"255,0,0@0", "255,42,42@200", "255,84,84@400", "255,126,126@600", "255,168,168@800",
                          "255,210,210@1000"}},
    };
    int i = 0;
    for (const auto& c : cases) {
        // Each case gets the instance that Show is about to use, so i has to advance in step with
        // the calls of Show.
        const NameAtom sprite = popup.instance(i++);
        // A new recorder for each case, made before Show, so that the colours of earlier cases are
        // not counted.
        HostRecorder recorder;
        popup.Show(c.points, 350, 300, c.yellow);
        EXPECT_EQ(Colours(recorder, sprite), c.colours) << c.points;
        ferrule::RunFor(100);
        const vellum::SpriteState* shown = SpriteOf(sprite);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->x, 300) << "50 pixels left of the answer";
        EXPECT_TRUE(shown->visible) << c.points;
        // Now 1300 ms after Show and past the last colour at 1000 ms: the sprite has to be hidden.
        ferrule::RunFor(1200);
        EXPECT_FALSE(shown->visible) << c.points;
        // Hiding does not end the movement, so the final height is read only after a longer run.
        ferrule::RunFor(3000);
        EXPECT_EQ(shown->y, c.endY) << c.points;
    }
}

TEST_F(WidgetsTest, AFirstBestScoreIsNotAnnouncedAndALaterOneOnce) {
    const NameAtom key = N("WOOZERP_HIGH");
    // The counter is a global and would otherwise carry the score and best score of another test
    // into this one.
    TheScoreCounter = ScoreCounter{};
    TheScoreCounter.Init(N("TxtCsScore"), N("SpUsHighScore"), N("TxtUsHighScore"), N("TxtUsMyScore"), N("SpUsScore"), key);
    EXPECT_EQ(TheScoreCounter.bestScore(), 0);
    TheScoreCounter.AddPoints(30);
    EXPECT_EQ(TheScoreCounter.bestScore(), 30);
    // CancelSceneMessage answers whether such a message was waiting and removes it, so every check
    // also clears the way for the next.
    EXPECT_FALSE(CancelSceneMessage(names::msgHighScore)) << "the first best score of all";
    TheScoreCounter.AddPoints(-100);
    EXPECT_EQ(TheScoreCounter.score(), 0) << "the score never falls below 0";
    // The score is compared with the record, not with the best score of 30 reached on the way: 0
    // against an unset record of 0 is no improvement.
    EXPECT_TRUE(TheScoreCounter.SaveHighScore(key) == false) << "0 beats nothing";

    // A stored best of 50 under record 0, read by the next Init. The score then goes 40, 60, 70,
    // and only the step from 40 to 60 passes 50.
    score_.longs[{key, 0}] = 50;
    TheScoreCounter.Init(N("TxtCsScore"), N("SpUsHighScore"), N("TxtUsHighScore"), N("TxtUsMyScore"), N("SpUsScore"), key);
    ferrule::RunFor(100);
    EXPECT_EQ(Sprite("TxtUsHighScore")->text.text, "50");
    TheScoreCounter.AddPoints(40);
    EXPECT_FALSE(CancelSceneMessage(names::msgHighScore));
    TheScoreCounter.AddPoints(20);
    EXPECT_TRUE(CancelSceneMessage(names::msgHighScore)) << "beaten: said once";
    TheScoreCounter.AddPoints(10);
    EXPECT_FALSE(CancelSceneMessage(names::msgHighScore)) << "and not again";
    ferrule::RunFor(100);
    EXPECT_EQ(Sprite("TxtCsScore")->text.text, "70");
    EXPECT_EQ(Sprite("TxtUsHighScore")->text.text, "70");
    // Until now the 70 was only on the screen; this call writes it to the record in place of the
    // 50.
    EXPECT_TRUE(TheScoreCounter.SaveHighScore(key));
    EXPECT_EQ((score_.longs[{key, 0}]), 70);
    EXPECT_FALSE(TheScoreCounter.SaveHighScore(key)) << "70 does not beat 70";
}

TEST_F(WidgetsTest, TheScoreFlashesRedOrTheBestScoreFlashesWhiteAndRed) {
    TheScoreCounter = ScoreCounter{};
    TheScoreCounter.Init(N("TxtCsScore"), N("SpUsHighScore"), N("TxtUsHighScore"), 0, 0, N("CLOCK_HIGH"));
    // Started after Init, so that only the colours of the flashes are recorded.
    HostRecorder recorder;
    TheScoreCounter.AddPoints(5);
    // The score turns red at once and goes back to black after 400 ms.
    EXPECT_EQ(Colours(recorder, N("TxtCsScore")), (std::vector<std::string>{"255,0,0@0", "0,0,0@400"}));
    TheScoreCounter.ShowHighScore();
    // After ShowHighScore the flash goes to the best score instead, changing between white and red
    // every 500 ms.
    TheScoreCounter.Flash();
    EXPECT_EQ(Colours(recorder, N("TxtUsHighScore")),
              (std::vector<std::string>{"255,255,255@0", "255,0,0@500", "255,255,255@1000", "255,0,0@1500"}));
    TheScoreCounter.Remove();
    ferrule::RunFor(100);
    EXPECT_EQ(Sprite("TxtCsScore"), nullptr);
    EXPECT_EQ(Sprite("TxtUsHighScore"), nullptr);
}

TEST_F(WidgetsTest, StoppedCreditsTakeTheirPictureSwitchAwayWithTheRest) {
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before Start reads it. FORMS is one flat list cut into rows as long as TEMPLATE: ten values
    // make two pages, Songs and Pictures.
    std::ofstream(std::filesystem::path(::testing::TempDir()) / "cWidgets.dct") << R"({
      "TEMPLATE": ["TITLE", "PERSON", "IMAGE", "DIR", "SPEED"],
      "FORMS": ["Songs", "Ada", "null", 0, "QUICK", "Pictures", "Tom", "null", 1, "QUICK"],
      "BG": "SpCreditsBG", "BGSND": "SndCreditsMusic", "GOBACK": "SpCreditsBack",
      "TXTTITLE": "TxtCreditsTitle", "TXTNAME": "TxtCreditsName", "QUICK": 1000})";
    Credits credits;
    credits.Start(N("cWidgets"));
    EXPECT_TRUE(IsPaused());
    // The owner hands the credits their page messages; here the test turns the first page itself.
    EXPECT_TRUE(credits.NextPage());
    ferrule::RunFor(100);
    EXPECT_EQ(Sprite("TxtCreditsTitle")->text.text, "Songs");
    // This sprite is not named in the data; the credits bring it themselves, so the stop has to
    // remove it too.
    ASSERT_NE(Sprite("SpCreditsSpot"), nullptr);
    // SpCreditsBack is the GOBACK sprite of the data, and a click on it stops the credits.
    EDict back = ClickOn(N("SpCreditsBack"));
    credits.OnMessage(&back);
    ferrule::RunFor(100);
    EXPECT_FALSE(credits.running());
    EXPECT_FALSE(IsPaused());
    for (const char* sprite : {"SpCreditsSpot", "SpCreditsBack", "SpCreditsBG", "TxtCreditsTitle", "TxtCreditsName",
                               "SndCreditsMusic"}) {
        EXPECT_EQ(Sprite(sprite), nullptr) << sprite;
    }
    // Runs on after the stop, so that whatever was still waiting gets its turn before the trace is
    // searched.
    ferrule::RunFor(500);
    EXPECT_TRUE(TraceHas("msgCreditsStopped")) << trace_.str();
}

}  // namespace
