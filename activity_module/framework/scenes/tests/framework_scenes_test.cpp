// The framework's own scenes in the main scene: the demonstration scene's splashes and stages, the intro
// scene that goes to the arcade hub once, and the arcade hub's back story, door speeches, doors and quit
// dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/scene/framework_services.h"
#include "framework/scenes/arcade_hub.h"
#include "framework/scenes/demo_scene.h"
#include "framework/scenes/framework_scenes.h"
#include "framework/shell/scene_classes.h"
#include "framework/shell/subsystems.h"
#include "test_support/scene_test_support.h"

namespace {

// Scenes made through the scene class table while a test counts them.
int hubsMade = 0;
SceneLog* hubLog = nullptr;
// Takes no arguments, so the count and the log reach it through the two globals above.
std::unique_ptr<GameScene> MakeCountedHub() {
    ++hubsMade;
    return std::make_unique<LoggingScene>(scene_names::ScUsMain, hubLog);
}

// Puts a scene into the main scene and plays the host's side by hand: events are built as records
// and delivered to the scene's port, and time passes only as the test runs the clock.
class FrameworkScenesTest : public MainSceneFixture {
  protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        RegisterSubsystems();
        // The stage and the hub's state outlive the scene objects, so what one test leaves behind
        // would otherwise choose the next test's splash or intro stage.
        demo::SetStage(demo::Stage::kStartSplash);
        arcade_hub::ResetHubState();
        hubsMade = 0;
    }
    void TearDown() override {
        // The maker is cleared first because the framework's classes register as defaults, which
        // leave an existing maker in place; a counting maker would otherwise stay for the next
        // test.
        RegisterSceneClass(scene_names::ScUsMain, nullptr);
        RegisterFrameworkScenes();
        MainSceneFixture::TearDown();
    }

    // Makes the scene current and started through the host's part.
    template <class Scene>
    Scene* Begin() {
        auto scene = std::make_unique<Scene>();
        // Taken before the move, since the main scene owns the object afterwards; the test only
        // looks through this pointer.
        Scene* raw = scene.get();
        TheMainScene->SwitchScene(std::move(scene));
        HostStarts();
        return raw;
    }
    // Runs the host clock so that scheduled and posted messages arrive.
    void Wait(std::uint32_t ms) { ferrule::RunFor(ms); }
    // Gives 0 when no scene is pending, so a test can compare with 0 instead of checking for null.
    NameAtom PendingName() const {
        return TheMainScene->Pending() != nullptr ? TheMainScene->Pending()->Name() : 0;
    }
    void Release() { Event(hostmsg::kButtonUp); }
    // Stands for the host's report that a sound has ended, with the sprite under NAME and the clip
    // under FX, the two fields the demonstration scene reads.
    void SoundDone(const char* sprite, const char* fx) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, hostmsg::kFinished);
        EDictSetName(&record, hostkey::NAME, N(sprite));
        EDictSetName(&record, hostkey::FX, N(fx));
        ferrule::DeliverEvent(N("pScene"), &record);
    }
    void RollOver(const char* sprite, bool begin) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, hostmsg::kRollOver);
        EDictSetName(&record, hostkey::NAME, N(sprite));
        EDictSetName(&record, hostkey::CNAME, hostkey::CURSOR);
        EDictSetName(&record, hostkey::ACTION, begin ? hostkey::BEGIN : N("END"));
        ferrule::DeliverEvent(N("pScene"), &record);
    }
    // The port is compared as well, so a request with the same message to another port does not
    // count.
    int Requests(const HostRecorder& recorder, std::uint16_t message, NameAtom port) const {
        int n = 0;
        for (const auto& r : recorder.Requests(message)) n += r.port == port ? 1 : 0;
        return n;
    }
};

// ---- Demonstration scene --------------------------------------------------------------------------

TEST_F(FrameworkScenesTest, TheStartSplashTakesClicksOnlyAfterItsFirstMoments) {
    ScXsDemo* demoScene = Begin<ScXsDemo>();
    EXPECT_TRUE(demoScene->splashShown());
    Wait(1000);
    Release();
    EXPECT_EQ(PendingName(), 0) << "a click after 1 s does nothing";
    // Now 1400 ms have passed since the start, beyond the splash's 1300 ms delay.
    Wait(400);
    ASSERT_TRUE(demoScene->clickAllowed());
    Release();
    EXPECT_EQ(PendingName(), N("ScSsGnat"));
    // The stage is already that of the end splash while the race is still only pending.
    EXPECT_EQ(demo::CurrentStage(), demo::Stage::kEndSplash);
}

TEST_F(FrameworkScenesTest, TheEndOfTheStartMusicLeadsIntoTheRace) {
    Begin<ScXsDemo>();
    // Sent without any wait, which shows that the music's end does not depend on the click delay.
    SoundDone("SpXsMusic", "Anim1");
    EXPECT_EQ(PendingName(), N("ScSsGnat"));
}

TEST_F(FrameworkScenesTest, TheEndSplashLoopsItsMusicAndTheSpaceBarQuits) {
    // Set before Begin, because the scene chooses its splash and music when it starts.
    demo::SetStage(demo::Stage::kEndSplash);
    HostRecorder recorder;
    ScXsDemo* demoScene = Begin<ScXsDemo>();
    SoundDone("SpXsMusic", "Anim2");
    EXPECT_TRUE(demoScene->splashShown()) << "the end splash never ends by itself";
    bool loops = false;
    for (const auto& r : recorder.Requests(hostmsg::kPlay)) {
        // The first play request also lies in the recorder, with delay 100 and Anim2; the two
        // conditions together single out the follow-up piece.
        loops |= r.delay == 15000 && EDictGetName(&r.record, hostkey::FX) == N("Anim1");
    }
    EXPECT_TRUE(loops);
    Key(32);
    EXPECT_EQ(Requests(recorder, hostmsg::kClose, N("AppPort")), 0) << "space needs the click delay too";
    Wait(1400);
    Key(32);
    EXPECT_EQ(Requests(recorder, hostmsg::kClose, N("AppPort")), 1);
    EXPECT_EQ(demo::CurrentStage(), demo::Stage::kQuitting);
    // The count stays at 1 because the splash flag is down and the stage is kQuitting.
    Key(32);
    EXPECT_EQ(Requests(recorder, hostmsg::kClose, N("AppPort")), 1);
}

// ---- Intro scene ----------------------------------------------------------------------------------

TEST_F(FrameworkScenesTest, AVideoThatCannotPlayLeadsToOneHub) {
    SceneLog log;
    hubLog = &log;
    // Must come before the intro leads on, since the hub is made through the scene class table.
    RegisterSceneClass(scene_names::ScUsMain, MakeCountedHub);
    ScIntroMovie* intro = Begin<ScIntroMovie>();
    ASSERT_TRUE(intro->playing());
    EDict loaded;
    EDictInit(&loaded);
    EDictSetMsg(&loaded, hostmsg::kLoaded);
    EDictSetName(&loaded, hostkey::NAME, N("SpIntroVideo"));
    EDictSetLong(&loaded, hostkey::AOK, 0);
    ferrule::DeliverEvent(N("pScene"), &loaded);
    // The failed video's end follows, and a key: neither makes a second hub.
    SpriteEvent(hostmsg::kEffectEvent, "SpIntroVideo");
    // The video's end is stopped by gone_, but the key fails earlier, on playing_, which the first
    // GoOn cleared.
    Key(32);
    EXPECT_EQ(hubsMade, 1);
    EXPECT_EQ(PendingName(), scene_names::ScUsMain);
}

// ---- Arcade hub -----------------------------------------------------------------------------------

TEST_F(FrameworkScenesTest, TheFirstBackStoryIsSkippedOnlyWithTheSpaceBar) {
    ScUsMain* hub = Begin<ScUsMain>();
    EXPECT_TRUE(hub->backStoryShowing());
    // The reset state and no stored count make this visit 1, on which a click leaves the back
    // story up.
    EXPECT_EQ(arcade_hub::VisitCount(), 1);
    Click("SpBackStory");
    EXPECT_TRUE(hub->backStoryShowing());
    Key(32);
    EXPECT_FALSE(hub->backStoryShowing());
    EXPECT_EQ(arcade_hub::CurrentIntroStage(), arcade_hub::IntroStage::kStory);
    // The first space closes the back story and the second ends the story pages, so other tests
    // press it twice to reach the doors.
    Key(32);
    EXPECT_EQ(arcade_hub::CurrentIntroStage(), arcade_hub::IntroStage::kHub);
}

TEST_F(FrameworkScenesTest, TheFirstVisitCountsOnFromTheStudentsVisitCountAndStoresIt) {
    RecordingScoreClient score;
    // One more than the stored 3 is expected both in the hub's state and back in the store, hence
    // 4 twice below.
    score.longs[{N("VISIT_CNT"), 0}] = 3;
    Links().scoreClient = &score;
    ScUsMain* hub = Begin<ScUsMain>();
    // The score client is a local object, so the link is cut before it goes away; the hub has read
    // and stored the count at its start.
    Links().scoreClient = nullptr;
    EXPECT_EQ(arcade_hub::VisitCount(), 4);
    EXPECT_EQ((score.longs[{N("VISIT_CNT"), 0}]), 4);
    // A student who has been here before may skip the back story with a click.
    Click("SpBackStory");
    EXPECT_FALSE(hub->backStoryShowing());
}

TEST_F(FrameworkScenesTest, QuittingDuringTheBackStoryNeverWaitsForAMissingSound) {
    HostRecorder recorder;
    ScUsMain* hub = Begin<ScUsMain>();
    ASSERT_TRUE(hub->backStoryShowing());
    // The sound that the quit plays is loaded with the scene, before the back story.
    bool sfxLoaded = false;
    // The recorder was created before the hub, so load requests made during the start are among
    // these.
    for (const auto& r : recorder.Requests(hostmsg::kLoad)) sfxLoaded |= EDictGetName(&r.record, hostkey::SPRITENAME) == N("SndMainSfx");
    EXPECT_TRUE(sfxLoaded);
    Click("SpUsStop");
    EXPECT_TRUE(hub->quitDialogOpen());
    EXPECT_TRUE(IsPaused());
    Wait(300);
    // Nobody plays the host here, so the sound is not there: the OK quits at once.
    Click("SpUsSAOKBtn");
    EXPECT_EQ(Requests(recorder, hostmsg::kClose, N("AppPort")), 1);
}

TEST_F(FrameworkScenesTest, TheQuitDialogsCancelResumes) {
    ScUsMain* hub = Begin<ScUsMain>();
    Click("SpUsStop");
    Wait(300);
    Click("SpUsSACancelBtn");
    EXPECT_FALSE(hub->quitDialogOpen());
    // Opening the dialog pauses the module, so closing it has to lift the pause too.
    EXPECT_FALSE(IsPaused());
}

TEST_F(FrameworkScenesTest, TheGuideSpeaksOfADoorAfterThePointerRests) {
    ScUsMain* hub = Begin<ScUsMain>();
    Key(32);
    Key(32);  // past the back story and the story pages
    RollOver("SpUsGnatZapperMatte", true);
    Wait(700);
    RollOver("SpUsGnatZapperMatte", false);
    // Together 900 ms since the pointer came, longer than the 800 ms that bring a speech below, so
    // silence here shows that leaving cancelled it.
    Wait(200);
    EXPECT_EQ(hub->TalkingClip(), 0) << "700 ms and away: no speech";
    RollOver("SpUsGnatZapperMatte", true);
    Wait(800);
    EXPECT_EQ(hub->TalkingClip(), N("GnatZapperLong"));
    EXPECT_TRUE(arcade_hub::DoorSpeechSaid(2));
    // The end of the long speech is reported by hand, so that the guide is free to speak again.
    SoundDone("SpUsQuasar", "GnatZapperLong");
    RollOver("SpUsGnatZapperMatte", false);
    // The pointer has to leave and come back to start a new rest; the door is now marked as said,
    // so the short speech is chosen.
    RollOver("SpUsGnatZapperMatte", true);
    Wait(800);
    EXPECT_EQ(hub->TalkingClip(), N("GnatZapperShort"));
}

TEST_F(FrameworkScenesTest, ADoorStartsItsGameAndAllowsNoSecondChoice) {
    ScUsMain* hub = Begin<ScUsMain>();
    Key(32);
    Key(32);
    Click("SpUsGnatZapperMatte");
    // The choice is noted at the click, well before the game becomes pending.
    EXPECT_TRUE(hub->goingToScene());
    Wait(300);
    Click("SpUsBugOffMatte");
    // 300 + 1000 = 1300 ms since the first click, just past the 1200 ms start delay. The second
    // click fell within that delay and must not replace the first choice.
    Wait(1000);
    EXPECT_EQ(PendingName(), N("ScSsGnat"));
}

TEST_F(FrameworkScenesTest, ADoorWhoseGameIsNotThereLeavesTheHubOpen) {
    ScUsMain* hub = Begin<ScUsMain>();
    Key(32);
    Key(32);
    Click("SpUsClockersMatte");
    Wait(1300);
    EXPECT_EQ(PendingName(), 0);
    // The flag has to fall again when no scene could be made, or the hub would refuse the other
    // doors.
    EXPECT_FALSE(hub->goingToScene());
}

TEST_F(FrameworkScenesTest, ThePersonalSpaceDoorLeavesNothingPendingAndLoadsItsSceneAtTheEnd) {
    HostRecorder recorder;
    Begin<ScUsMain>();
    Key(32);
    Key(32);
    Click("SpUsZooHutMatte");
    Wait(1300);
    EXPECT_EQ(PendingName(), 0);
    // The choice is kept in the main scene, which outlives the hub, until the hub's scene has
    // ended.
    EXPECT_EQ(TheMainScene->OpenPersonalSpace(), 1u);
    // Drops the requests made so far, so that a load found below can only come from the end of the
    // scene.
    recorder.Clear();
    HostEnds();
    EXPECT_EQ(TheMainScene->OpenPersonalSpace(), 0u);
    bool loaded = false;
    for (const auto& r : recorder.Requests(hostmsg::kLoad)) {
        // A scene load goes to AppPort with its name under NAME, unlike a sprite load, whose name
        // is under SPRITENAME.
        loaded |= r.port == N("AppPort") && EDictGetName(&r.record, hostkey::NAME) == N("PersonalSpace");
    }
    EXPECT_TRUE(loaded);
}

TEST_F(FrameworkScenesTest, TheQuitDialogsCreditsButtonStartsTheCreditsWhichEndWithTheirPages) {
    ScUsMain* hub = Begin<ScUsMain>();
    Click("SpUsStop");
    Wait(300);
    Click("SpUsSACreditsBtn");
    ASSERT_TRUE(hub->credits().running());
    EXPECT_TRUE(IsPaused());
    Wait(300);
    // A second start: the page messages of the first run are ignored.
    Click("SpUsSACreditsBtn");
    // 300 + 1800 = 2100 ms after the first start but only 1800 after the second: the first run's
    // message has come, the second's has not.
    Wait(1800);
    EXPECT_TRUE(hub->credits().running()) << "the first run's page message came and was ignored";
    // Nobody plays the host here, so the credits dictionary has no pages: the first page message of
    // this run ends them.
    Wait(400);
    // By now 1800 + 400 = 2200 ms have passed since the second start, enough for that run's own
    // message.
    EXPECT_FALSE(hub->credits().running());
}

}  // namespace
