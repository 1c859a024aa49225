/*
 * Drives the main scene with host events on a clock the tests advance by hand, and checks two
 * results: what the logging scenes received and which requests went out to the host. Requests are
 * compared as text, where "send" and "post" tell an immediate request from a queued one. Much of
 * the state is global (TheModule, Links(), GlobalSceneClient, the scene class table), so tests
 * that change it beyond the fixture's setup put it back at their end.
 */
#include "framework/shell/main_scene.h"

#include <gtest/gtest.h>

#include "framework/scene/framework_services.h"
#include "framework/shell/scene_classes.h"
#include "test_support/scene_test_support.h"
#include "wire/ports/key_codes.h"

namespace {

using Strings = std::vector<std::string>;

class MainSceneTest : public MainSceneFixture {};

// ---- The click and press filters ---------------------------------------------------------------------

TEST_F(MainSceneTest, ClickTwoHundredMsAfterTheLastIsDroppedTwoHundredAndOnePasses) {
    SceneLog& log = NewLog();
    StartScene("ScTestGame", &log);
    Click("SpBall");
    ASSERT_EQ(log.Count(hostmsg::kClick), 1);

    // The filter compares with <=, so a gap of exactly 200 ms is still a double click.
    ferrule::AdvanceClock(200);
    Click("SpBall");
    EXPECT_EQ(log.Count(hostmsg::kClick), 1) << "200 ms after the last accepted click: dropped";

    // The gap is now 201 ms from the first click; had the dropped click moved the filter, it would
    // be 1 ms and this click would be dropped too.
    ferrule::AdvanceClock(1);
    Click("SpBall");
    EXPECT_EQ(log.Count(hostmsg::kClick), 2) << "201 ms after the last accepted click: passes";
}

TEST_F(MainSceneTest, DispatcherAnswersFalseForADroppedClick) {
    EDict click;
    EDictInit(&click);
    EDictSetMsg(&click, hostmsg::kClick);
    // The stamps are set by hand and the dispatcher is called directly, because PM_Scene answers
    // true even for a dropped click.
    click.time = 20000;
    EXPECT_TRUE(TheMainScene->OnMessage(&click));
    EXPECT_EQ(TheModule.lastClickTime, 20000);
    click.time = 20200;
    EXPECT_FALSE(TheMainScene->OnMessage(&click));
    EXPECT_EQ(TheModule.lastClickTime, 20000) << "a dropped click does not move the filter";
    // 20201 - 20000 = 201 passes, although the dropped click came only 1 ms earlier.
    click.time = 20201;
    EXPECT_TRUE(TheMainScene->OnMessage(&click));
}

TEST_F(MainSceneTest, PressesAreTimedApartFromClicks) {
    SceneLog& log = NewLog();
    StartScene("ScTestGame", &log);
    Click("SpBall");
    Press("SpBall");  // same time stamp as the click: a press is not a click
    EXPECT_EQ(log.Count(hostmsg::kClick), 1);
    EXPECT_EQ(log.Count(hostmsg::kButtonDown), 1);

    // The press filter still holds the time of the first press, so 150 ms is too soon.
    ferrule::AdvanceClock(150);
    Press("SpBall");
    EXPECT_EQ(log.Count(hostmsg::kButtonDown), 1) << "150 ms after the last press: dropped";
    // 150 + 51 = 201 ms since the first click and the first press, so each filter lets one more
    // through.
    ferrule::AdvanceClock(51);
    Click("SpBall");
    Press("SpBall");
    EXPECT_EQ(log.Count(hostmsg::kClick), 2);
    EXPECT_EQ(log.Count(hostmsg::kButtonDown), 2) << "201 ms after the last accepted press";
}

// ---- Pause -----------------------------------------------------------------------------------------------

TEST_F(MainSceneTest, WhilePausedKeysAreDroppedButThePauseKeyWhichResumes) {
    SceneLog& log = NewLog();
    StartScene("ScTestGame", &log);
    EXPECT_FALSE(IsPaused());
    SetPaused(true);
    EXPECT_TRUE(IsPaused());

    Key('A');
    EXPECT_EQ(log.Count(hostmsg::kKeyDown), 0) << "keys other than Pause are held back while paused";
    // The pause check in PassOn looks at key-down records only, so it never holds back a click.
    Click("SpBall");
    EXPECT_EQ(log.Count(hostmsg::kClick), 1) << "clicks still pass while paused";

    Key(kPauseKey);
    EXPECT_EQ(log.Count(hostmsg::kKeyDown), 1);
    EXPECT_FALSE(IsPaused()) << "the Pause key reaches the scene, whose base handler resumes";
    // Keys have no 200 ms filter, so this one may follow the pause key at once.
    Key('A');
    EXPECT_EQ(log.Count(hostmsg::kKeyDown), 2);
    Key(kPauseKey);
    EXPECT_TRUE(IsPaused()) << "and pauses again";
}

TEST_F(MainSceneTest, KeysDoNotReachASceneThatHasNotStarted) {
    SceneLog& log = NewLog();
    // The first switch makes the scene current at once, so the key below is stopped by the pause
    // check and not by the lack of a scene.
    TheMainScene->SwitchScene(Make("ScTestGame", &log));
    EXPECT_TRUE(IsPaused()) << "a scene's scheduler runs only from its 30032";
    Key('A');
    EXPECT_EQ(log.Count(hostmsg::kKeyDown), 0);
    // The start record binds the scene's scheduler, which ends the paused state.
    HostStarts();
    Key('A');
    EXPECT_EQ(log.Count(hostmsg::kKeyDown), 1);
}

TEST_F(MainSceneTest, PauseServiceAsksTheHostAndShiftsTheSceneMessagesByFiveSeconds) {
    SceneLog& log = NewLog();
    StartScene("ScTestGame", &log);
    HostRecorder recorder;
    const std::uint32_t start = ferrule::Now();
    // Due 1000 ms from now, but the 5000 ms pause that follows must not count towards that delay.
    ASSERT_NE(PostToScene(N("msgLater"), 1000), nullptr);
    SetPaused(true);
    ferrule::RunFor(5000);
    SetPaused(false);
    // SetPaused queues its requests, so they show as posts with a delay of 0.
    EXPECT_EQ(RequestTexts(recorder.Requests(hostmsg::kPause)),
              Strings{"post ScTestGame 30043 delay=0 ALL=1"});
    EXPECT_EQ(RequestTexts(recorder.Requests(hostmsg::kResume)),
              Strings{"post ScTestGame 30051 delay=0 ALL=1"});

    const NameAtom later = N("msgLater");
    // The clock now stands at start + 6000, the shifted due time itself, and the message still
    // waits for a later tick.
    ferrule::RunFor(1000);
    EXPECT_EQ(recorder.Delivered(N("pScene")).size(), 0u) << "still waiting: the pause moved it on";
    // 100 ms more leaves room for the tick that delivers it.
    ferrule::RunFor(100);
    const auto delivered = recorder.Delivered(N("pScene"));
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].message(), later);
    // 1000 ms of delay plus 5000 ms of pause, delivered one tick after that.
    EXPECT_EQ(delivered[0].record.time, start + 1000 + 5000 + ferrule::kTickMs);
}

TEST_F(MainSceneTest, SetPausedNowSendsItsRequests) {
    SceneLog& log = NewLog();
    StartScene("ScTestGame", &log);
    HostRecorder recorder;
    // Unlike SetPaused, this variant sends at once, so both pairs of requests are recorded without
    // the clock moving.
    SetPausedNow(true);
    SetPausedNow(false);
    EXPECT_EQ(RequestTexts(recorder.Requests()),
              (Strings{"send ScTestGame 30043 ALL=1", "send RegionalPort 30011 TIME=0",
                       "send ScTestGame 30051 ALL=1", "send RegionalPort 30011 TIME=0"}));
}

// ---- Scene messages through the scheduler ----------------------------------------------------------------

TEST_F(MainSceneTest, SceneMessageArrivesOnTheFirstLaterTickThroughTheMainScene) {
    SceneLog& log = NewLog();
    StartScene("ScTestGame", &log);
    const NameAtom hello = N("msgHello");
    // The post hands back the waiting record, so its index can be read before delivery.
    EDict* record = PostToSceneWithIndex(hello, 3, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(EDictGetLong(record, hostkey::INDEX), 3);
    // Delivering the host's due posts is not enough: even with a delay of 0 a scene message waits
    // for the scheduler's next tick.
    ferrule::DeliverDuePosts();
    EXPECT_EQ(log.Count(hello), 0) << "never in the same call";
    ferrule::Tick();
    EXPECT_EQ(log.Count(hello), 1);
}

TEST_F(MainSceneTest, FortiethPostToSceneIsRefusedAndCancelGoesByName) {
    SceneLog& log = NewLog();
    StartScene("ScTestGame", &log);
    const NameAtom a = N("msgA");
    const NameAtom b = N("msgB");
    // Even values of i post b and odd values post a, so the 39 posts are 20 of b and 19 of a.
    for (int i = 0; i < 39; ++i) ASSERT_NE(PostToSceneWithName(i % 2 ? a : b, N("SpX"), 500), nullptr) << i;
    // A full scheduler answers null and leaves the waiting messages as they are.
    EXPECT_EQ(PostToScene(a, 500), nullptr) << "the 40th";
    // One cancel removes all 19 waiting messages of that name, so the second call finds none and
    // answers false.
    EXPECT_TRUE(CancelSceneMessage(a));
    EXPECT_FALSE(CancelSceneMessage(a));
    ferrule::RunFor(1000);
    EXPECT_EQ(log.Count(a), 0);
    EXPECT_EQ(log.Count(b), 20);
}

TEST_F(MainSceneTest, NoCurrentSceneNoSceneMessages) {
    // Without a current scene there is no scheduler to post to, so posting gives null, cancelling
    // gives false and the game counts as paused.
    EXPECT_EQ(PostToScene(N("msgA"), 0), nullptr);
    EXPECT_FALSE(CancelSceneMessage(N("msgA")));
    EXPECT_TRUE(IsPaused());
}

// ---- Scene switching -------------------------------------------------------------------------------------

TEST_F(MainSceneTest, FirstSwitchLoadsAtOnce) {
    HostRecorder recorder;
    SceneLog& log = NewLog();
    // Set beforehand, so that the check below proves that the switch clears it.
    TheModule.levelChanged = true;
    TheMainScene->SwitchScene(Make("ScFirst", &log));
    EXPECT_FALSE(TheModule.levelChanged);
    EXPECT_EQ(TheMainScene->GetCurrentSceneName(), N("ScFirst"));
    EXPECT_EQ(TheMainScene->Pending(), nullptr);
    // With no old scene there is nothing to pause, cut or unload: the sounds stop and the load is
    // posted.
    EXPECT_EQ(RequestTexts(recorder.Requests()),
              (Strings{"send SoundPort 30056 ALLSOUNDS=1", "post AppPort 30013 delay=0 NAME=ScFirst"}));
    // The client's scene port already follows the load, before the host reports the start.
    EXPECT_EQ(GlobalSceneClient.GetScenePort(), N("ScFirst"));

    recorder.Clear();
    HostStarts();
    EXPECT_EQ(log.Count(hostmsg::kStart), 1);
    EXPECT_TRUE(TheMainScene->Current()->Scheduler().IsRunning());
    EXPECT_EQ(TheMainScene->Current()->Scheduler().ScenePort(), N("ScFirst"));
    // Messages of the scheduler are addressed to the main scene's port, not to the scene's own.
    EXPECT_EQ(TheMainScene->Current()->Scheduler().Destination(), N("pScene"));
    EXPECT_EQ(RequestTexts(recorder.Requests()), Strings{"post ScFirst 30053 delay=0 NAME=CURSORARROW"});
}

TEST_F(MainSceneTest, FullSwitchPausesCutsUnloadsThenDeletesOnEndAndStartsTheNextOnItsStart) {
    SceneLog& first = NewLog();
    SceneLog& second = NewLog();
    StartScene("ScFirst", &first);
    HostRecorder recorder;
    TheMainScene->SwitchScene(Make("ScSecond", &second));
    // The old scene remains current while the new one only waits, since the host has not yet ended
    // the old one.
    EXPECT_EQ(TheMainScene->GetCurrentSceneName(), N("ScFirst"));
    ASSERT_NE(TheMainScene->Pending(), nullptr);
    // The first 30043 with ALL=1 comes from PauseAll and the second from SwitchScene's own
    // request. The cut to colour follows, and the last three requests come from Pause and
    // UnloadScene.
    EXPECT_EQ(RequestTexts(recorder.Requests()), (Strings{
                                                     "post ScFirst 30053 delay=0 NAME=CURSORWAIT",
                                                     "send ScFirst 30043 ALL=1",
                                                     "send ScFirst 30043 ALL=1",
                                                     "send ScFirst 30044 ACTION=CUTTOCOLOR",
                                                     "send ScFirst 30043",
                                                     "post ScFirst 30053 delay=0 NAME=CURSORARROW",
                                                     "post AppPort 30059 delay=0 NAME=ScFirst",
                                                 }));

    // The old scene keeps receiving messages until its end.
    Click("SpBall");
    EXPECT_EQ(first.Count(hostmsg::kClick), 1);
    EXPECT_EQ(second.Count(hostmsg::kClick), 0);

    recorder.Clear();
    // The end record deletes the old scene and triggers the load of the waiting one, which is not
    // yet current.
    HostEnds();
    EXPECT_EQ(first.Count(hostmsg::kEnd), 1) << "the ending scene sees its 30041";
    EXPECT_EQ(first.destroyed, 1);
    EXPECT_EQ(TheMainScene->Current(), nullptr);
    EXPECT_EQ(RequestTexts(recorder.Requests()), Strings{"post AppPort 30013 delay=0 NAME=ScSecond"});
    EXPECT_EQ(GlobalSceneClient.GetScenePort(), N("ScSecond"));

    recorder.Clear();
    HostStarts();
    // Only the start record moves the waiting scene into place.
    EXPECT_EQ(TheMainScene->GetCurrentSceneName(), N("ScSecond"));
    EXPECT_EQ(TheMainScene->Pending(), nullptr);
    EXPECT_EQ(second.Count(hostmsg::kStart), 1);
    EXPECT_TRUE(TheMainScene->Current()->Scheduler().IsRunning());
    EXPECT_EQ(RequestTexts(recorder.Requests()), Strings{"post ScSecond 30053 delay=0 NAME=CURSORARROW"});
}

TEST_F(MainSceneTest, EndWithNoCurrentSceneOnlyLoadsThePendingOne) {
    HostRecorder recorder;
    // Nothing is current and nothing is pending here, so the end record must cause no request at
    // all.
    HostEnds();
    EXPECT_TRUE(recorder.Requests().empty());
}

TEST_F(MainSceneTest, SecondSwitchBeforeTheEndDeletesThePendingSceneItReplaces) {
    SceneLog& first = NewLog();
    SceneLog& second = NewLog();
    SceneLog& third = NewLog();
    // Counted before any scene of this test exists; each scene owns one scheduler, so the registry
    // count shows which scenes are still alive.
    const int schedulers = SchedulerRegistry::Count();
    StartScene("ScFirst", &first);
    TheMainScene->SwitchScene(Make("ScSecond", &second));
    TheMainScene->SwitchScene(Make("ScThird", &third));
    EXPECT_EQ(second.destroyed, 1) << "the replaced pending scene is deleted at once";
    EXPECT_EQ(second.messages.size(), 0u);
    // The first and third scenes account for the two; the second gave its scheduler back when it
    // was replaced.
    EXPECT_EQ(SchedulerRegistry::Count(), schedulers + 2) << "no dead scheduler holds a registry slot";

    HostEnds();
    HostStarts();
    // The end and start records bring in the latest scene asked for, not the one it replaced.
    EXPECT_EQ(TheMainScene->GetCurrentSceneName(), N("ScThird"));
    EXPECT_EQ(third.Count(hostmsg::kStart), 1);
    EXPECT_EQ(first.destroyed, 1);
}

TEST_F(MainSceneTest, DestructorDeletesCurrentAndPendingScenesAndReleasesTheProblem) {
    RecordingScoreClient score;
    Links().scoreClient = &score;
    SceneLog& first = NewLog();
    SceneLog& second = NewLog();
    const int schedulers = SchedulerRegistry::Count();
    StartScene("ScFirst", &first);
    // Leaves one scene current and one pending, so the destructor has both to delete.
    TheMainScene->SwitchScene(Make("ScSecond", &second));
    // The score client on the stack must still be alive here, because the destructor calls it
    // through Links().
    TheMainScene.reset();
    EXPECT_EQ(score.released, 1);
    EXPECT_EQ(first.destroyed, 1);
    EXPECT_EQ(second.destroyed, 1);
    // Back to the count from before the two scenes, so neither scheduler was left registered.
    EXPECT_EQ(SchedulerRegistry::Count(), schedulers);
    EXPECT_EQ(TheModule.activeGameScene, nullptr);
}

TEST_F(MainSceneTest, ConstructorSetsTheClientOwnPort) {
    // Cleared first, so the check cannot pass on a port set earlier.
    GlobalSceneClient.SetOwnPort(0);
    MainScene other(N("pOther"));
    EXPECT_EQ(GlobalSceneClient.GetOwnPort(), N("pOther"));
    // The second main scene changed the one global client, so its port is put back for the code
    // that runs later.
    GlobalSceneClient.SetOwnPort(N("pScene"));
}

// ---- Roll-over -------------------------------------------------------------------------------------------

// The scene answers 30055 with the effect the test gives it.
NameAtom sceneFx = 0;
// Answers by writing FX into the query's own record, where the sender reads the reply; other
// messages are left unchanged.
void AnswerFx(void*, NameAtom, EDict* record) {
    if (EDictGetMsg(record) == hostmsg::kQuerySprite) EDictSetName(record, hostkey::FX, sceneFx);
}

// Builds a roll-over record and delivers it to pScene: cname says what rolled over the sprite, and
// action says whether it came or left.
void RollOver(const char* sprite, NameAtom cname, NameAtom action) {
    EDict record;
    EDictInit(&record);
    EDictSetMsg(&record, hostmsg::kRollOver);
    EDictSetName(&record, hostkey::NAME, N(sprite));
    EDictSetName(&record, hostkey::CNAME, cname);
    EDictSetName(&record, hostkey::ACTION, action);
    ferrule::DeliverEvent(N("pScene"), &record);
}

TEST_F(MainSceneTest, RollOverHighlightsAButtonThatIsUpAndBringsItBack) {
    SceneLog& log = NewLog();
    StartScene("ScTestGame", &log);
    // Without a handler on the scene's port, the effect query would get no answer from the test.
    ferrule::ServePort(N("ScTestGame"), AnswerFx, nullptr);
    HostRecorder recorder;

    // The query carries FX as the name numbered 1, whatever text that number has.
    const std::string query = "send ScTestGame 30055 NAME=SpUsHelp FX=" + FormatName(1);
    // An entering cursor over a sprite that is up needs two requests: the query and the change to
    // hilite.
    sceneFx = N("up");
    RollOver("SpUsHelp", hostkey::CURSOR, hostkey::BEGIN);
    EXPECT_EQ(RequestTexts(recorder.Requests()),
              (Strings{query, "post ScTestGame 30044 delay=0 NAME=SpUsHelp FX=hilite"}));

    recorder.Clear();
    sceneFx = N("hilite");
    RollOver("SpUsHelp", hostkey::CURSOR, hostkey::END);
    EXPECT_EQ(RequestTexts(recorder.Requests()),
              (Strings{query, "post ScTestGame 30044 delay=0 NAME=SpUsHelp FX=up"}));

    recorder.Clear();
    // With an effect other than up or hilite the query still goes out, but no change may follow
    // it.
    sceneFx = N("Other");
    RollOver("SpUsHelp", hostkey::CURSOR, hostkey::BEGIN);
    EXPECT_EQ(recorder.Requests().size(), 1u) << "only the query when the sprite is neither up nor lit";

    recorder.Clear();
    // The check of CNAME comes before the query, so not even that is sent.
    RollOver("SpUsHelp", N("SPRITE"), hostkey::BEGIN);
    EXPECT_TRUE(recorder.Requests().empty()) << "only roll-overs of the cursor count";
    // Three roll-overs by the cursor and one by a sprite; the highlighting code never stops a
    // record from being passed on.
    EXPECT_EQ(log.Count(hostmsg::kRollOver), 4) << "every roll-over still reaches the scene";
}

TEST_F(MainSceneTest, RollOverShowsAndHidesAShownCursorSprite) {
    SceneLog& log = NewLog();
    StartScene("ScTestGame", &log);
    SetCursorSprite(N("SpHand"));
    ShowCursorSprite(true);
    HostRecorder recorder;
    RollOver("SpBall", hostkey::CURSOR, hostkey::END);
    EXPECT_FALSE(IsCursorSpriteShown());
    // Shown again because the main scene touches the cursor sprite only while the scene's cursor
    // counts as shown. Clearing the recorder afterwards leaves only the request that the roll-over
    // makes.
    ShowCursorSprite(true);
    recorder.Clear();
    RollOver("SpBall", hostkey::CURSOR, hostkey::BEGIN);
    EXPECT_TRUE(IsCursorSpriteShown());
    const auto sets = RequestTexts(recorder.Requests(hostmsg::kSet));
    EXPECT_EQ(sets, Strings{"post ScTestGame 30052 delay=0 NAME=SpHand VISIBLE=1"});
}

// ---- Toolbar buttons, help page, level dialog
// --------------------------------------------------------------

SceneLog hubLog;
// A scene maker is a plain function pointer and can capture nothing, so its log has to live
// outside the test.
std::unique_ptr<GameScene> MakeHub() {
    return std::make_unique<LoggingScene>(scene_names::ScUsMain, &hubLog);
}

TEST_F(MainSceneTest, BackButtonSwitchesToTheArcadeHubExceptInTheMaze) {
    RecordingToolbar toolbar;
    Links().toolbar = &toolbar;
    ASSERT_TRUE(RegisterSceneClass(scene_names::ScUsMain, MakeHub));
    SceneLog& log = NewLog();
    StartScene("ScMsMancala", &log);
    HostRecorder recorder;
    ferrule::AdvanceClock(1000);
    Click("SpUsGoBack");
    ASSERT_NE(TheMainScene->Pending(), nullptr);
    EXPECT_EQ(TheMainScene->Pending()->Name(), scene_names::ScUsMain);
    // The button is made non-interactive before the switch begins, so that request must be the
    // first one.
    const auto requests = RequestTexts(recorder.Requests());
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0], "send ScMsMancala 30052 NAME=SpUsGoBack INTERACTIVE=0");
    EXPECT_EQ(log.Count(hostmsg::kClick), 1) << "the scene sees the click too";
    // The class table outlives the test, so the maker is taken out again.
    RegisterSceneClass(scene_names::ScUsMain, nullptr);
}

TEST_F(MainSceneTest, BackButtonDoesNothingInASceneThatAllowsNoGoingBack) {
    RecordingToolbar toolbar;
    Links().toolbar = &toolbar;
    // The hub has a maker here, so the missing switch can only come from the scene's refusal.
    ASSERT_TRUE(RegisterSceneClass(scene_names::ScUsMain, MakeHub));
    SceneLog& log = NewLog();
    log.allowsGoBack = false;
    StartScene("ScVsTickleTag", &log);
    HostRecorder recorder;
    Click("SpUsGoBack");
    EXPECT_EQ(TheMainScene->Pending(), nullptr);
    // The refusal is checked before the button is made non-interactive, so there is no request of
    // any kind.
    EXPECT_TRUE(recorder.Requests().empty());
    RegisterSceneClass(scene_names::ScUsMain, nullptr);
}

TEST_F(MainSceneTest, ClickOnAToolbarButtonWhileTheToolbarIsHiddenGoesToTheSceneOnly) {
    RecordingToolbar toolbar;
    // IsShown() then answers false, which skips the button handling but not the passing on of the
    // click.
    toolbar.shown = false;
    Links().toolbar = &toolbar;
    ASSERT_TRUE(RegisterSceneClass(scene_names::ScUsMain, MakeHub));
    SceneLog& log = NewLog();
    StartScene("ScMsMancala", &log);
    HostRecorder recorder;
    Click("SpUsGoBack");
    EXPECT_EQ(TheMainScene->Pending(), nullptr);
    EXPECT_TRUE(recorder.Requests().empty());
    EXPECT_EQ(log.Count(hostmsg::kClick), 1);
    RegisterSceneClass(scene_names::ScUsMain, nullptr);
}

TEST_F(MainSceneTest, HelpButtonOpensTheProblemsHelpPageExceptInASceneThatAllowsNoHelp) {
    RecordingToolbar toolbar;
    RecordingScoreClient score;
    RecordingOverlay help;
    Links().toolbar = &toolbar;
    Links().scoreClient = &score;
    Links().helpPages = &help;
    SceneLog& log = NewLog();
    // The scene's AllowsHelp() takes this value, and it is asked before the page is shown.
    log.allowsHelp = false;
    StartScene("ScPsWoozerps", &log);
    Click("SpUsHelp");
    EXPECT_EQ(help.opened, 0);

    SceneLog& other = NewLog();
    StartScene("ScMsMancala", &other);
    // Gets the second help click past the 200 ms filter, which the first, accepted click has
    // moved.
    ferrule::AdvanceClock(1000);
    Click("SpUsHelp");
    EXPECT_EQ(help.opened, 1);
    // The page is chosen by the score client's CurrentHelpDictionary(), not by the main scene.
    EXPECT_EQ(help.shown, N("hMancala"));
}

TEST_F(MainSceneTest, LevelButtonOpensTheLevelDialogAndOpenOverlaysSeeEveryMessage) {
    RecordingToolbar toolbar;
    RecordingOverlay dialog, help;
    Links().toolbar = &toolbar;
    Links().levelDialog = &dialog;
    Links().helpPages = &help;
    SceneLog& log = NewLog();
    StartScene("ScMsMancala", &log);
    Click("SpUsLevel1");
    EXPECT_EQ(dialog.opened, 0) << "not the level button the toolbar shows";
    // The click on the wrong button opened nothing but was still accepted, so the filter must run
    // out before the next one.
    ferrule::AdvanceClock(1000);
    Click("SpUsLevel2");
    EXPECT_EQ(dialog.opened, 1);
    EXPECT_EQ(dialog.seen, 0) << "a closed dialog sees nothing";

    // Opened by hand: the recording overlay only counts the call to open it, and its open flag
    // decides whether it gets messages.
    dialog.open = true;
    help.open = true;
    SetPaused(true);
    Key('A');
    EXPECT_EQ(dialog.seen, 1) << "an open dialog sees keys held back from the paused game";
    EXPECT_EQ(help.seen, 1);
    EXPECT_EQ(log.Count(hostmsg::kKeyDown), 0);
}

TEST_F(MainSceneTest, ProgressButtonLeavesTheGameForTheSkillsChart) {
    // Keeps the port and handle passed to Create, so the test can compare them with the module's
    // values.
    struct Chart : SkillsChartLink {
        bool exists = false;
        NameAtom port = 0;
        std::uint32_t handle = 0;
        bool Exists() const override { return exists; }
        void Create(NameAtom contentPort, std::uint32_t contentHandle) override {
            exists = true;
            port = contentPort;
            handle = contentHandle;
        }
    } chart;
    RecordingToolbar toolbar;
    Links().toolbar = &toolbar;
    Links().skillsChart = &chart;
    // Values that the chart must receive unchanged from the module's state.
    TheModule.contentPort = N("ContentManagerPort");
    TheModule.contentHandle = 77;
    SceneLog& log = NewLog();
    StartScene("ScMsMancala", &log);
    HostRecorder recorder;
    Click("SpUsProgress");
    // The same steps as in a scene switch, but with the sounds stopped, without the wait cursor
    // and with only one 30043 that carries ALL=1.
    EXPECT_EQ(RequestTexts(recorder.Requests()), (Strings{
                                                     "send ScMsMancala 30052 NAME=SpUsProgress INTERACTIVE=0",
                                                     "send ScMsMancala 30043 ALL=1",
                                                     "send ScMsMancala 30044 ACTION=CUTTOCOLOR",
                                                     "send ScMsMancala 30056 ALLSOUNDS=1",
                                                     "send ScMsMancala 30043",
                                                     "post ScMsMancala 30053 delay=0 NAME=CURSORARROW",
                                                     "post AppPort 30059 delay=0 NAME=ScMsMancala",
                                                 }));
    EXPECT_TRUE(chart.exists);
    EXPECT_EQ(chart.port, N("ContentManagerPort"));
    EXPECT_EQ(chart.handle, 77u);
    // The module state is global, so later tests must not find these values.
    TheModule.contentPort = 0;
    TheModule.contentHandle = 0;
}

TEST_F(MainSceneTest, CompletionDialogSoundEndHidesTheDialog) {
    RecordingToolbar toolbar;
    Links().toolbar = &toolbar;
    SceneLog& log = NewLog();
    StartScene("ScMsMancala", &log);
    // The toolbar's dialog sound is still 0, so even the right sound name hides nothing.
    SpriteEvent(hostmsg::kFinished, "SndLevelDialog");
    EXPECT_EQ(toolbar.hideDialog, 0) << "no dialog shown yet";
    toolbar.dialogSound = N("SndLevelDialog");
    SpriteEvent(hostmsg::kFinished, "SndOther");
    EXPECT_EQ(toolbar.hideDialog, 0);
    SpriteEvent(hostmsg::kFinished, "SndLevelDialog");
    EXPECT_EQ(toolbar.hideDialog, 1);
    // All three records reach the scene, including the one that hid the dialog.
    EXPECT_EQ(log.Count(hostmsg::kFinished), 3);
}

}  // namespace
