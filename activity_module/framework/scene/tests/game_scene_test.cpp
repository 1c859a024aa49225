/*
 * Tests the game-scene base mostly through the host requests it makes: speech, the common message
 * handler, the sound matrix, fidgeting and the active-scene pointer. The fixture starts
 * ScTestGame; a test then calls a function or delivers a message record and compares what a
 * HostRecorder collected. The recorder is created or cleared right before the step under test, so
 * that earlier requests stay out of the comparison. TheModule and Links() are shared state that
 * tests change directly, with SetUp putting the sound matrix and fidget fields at known values.
 */
#include "framework/scene/game_scene.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/scene/framework_services.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/scene_classes.h"
#include "test_support/scene_test_support.h"

namespace {

using Strings = std::vector<std::string>;

class GameSceneTest : public MainSceneFixture {
  protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        // A fixed seed makes the random clips, entries and pauses repeat from run to run.
        SeedModuleRandom(12345);
        StartScene("ScTestGame", &log);
        scene = TheMainScene->Current();
        ASSERT_NE(scene, nullptr);
        TheModule.soundMatrixOn = false;
        TheModule.fidgetSprite = 0;
        TheModule.fidgeting = false;
        TheModule.fidgetCount = 3;
    }

    // Plays the host's part at the end of a clip. `end` is 1 for a clip that ran to its end and 0
    // for one stopped before it, a difference the fidget test relies on.
    void SoundDone(NameAtom sprite, NameAtom fx, std::int32_t end = 1) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, hostmsg::kFinished);
        EDictSetName(&record, hostkey::NAME, sprite);
        EDictSetName(&record, hostkey::FX, fx);
        EDictSetLong(&record, hostkey::END, end);
        ferrule::DeliverEvent(N("pScene"), &record);
    }

    SceneLog log;
    GameScene* scene = nullptr;
    const NameAtom voice = N("SndVoice");
    const NameAtom anim = N("SpTalker");
    // Not passed to SetTalkSprites in these tests, so speech by this sprite shows a play request
    // without the Talk and Still animations.
    const NameAtom other = N("SndOther");
    const NameAtom hello = N("Hello");
    const NameAtom bye = N("Bye");
};

// ---- Speech ----------------------------------------------------------------------------------------------

TEST_F(GameSceneTest, TalkPlaysTheClipAndAnimatesTheTalkerOfTheVoice) {
    SetTalkSprites(anim, voice);
    HostRecorder recorder;
    // The 300 ms delay goes only to the voice clip; the talker's animation is expected to be sent
    // at once.
    Say(voice, hello, 300, GameScene::kSayOnce);
    EXPECT_EQ(RequestTexts(recorder.Requests()),
              (Strings{"post ScTestGame 30044 delay=300 NAME=SndVoice FX=Hello",
                       "send ScTestGame 30044 NAME=SpTalker FX=Talk"}));
    EXPECT_EQ(GetTalkingSprite(), voice);
    EXPECT_EQ(GetTalkingClip(), hello);

    recorder.Clear();
    SoundDone(voice, hello);
    EXPECT_EQ(RequestTexts(recorder.Requests()), Strings{"send ScTestGame 30044 NAME=SpTalker FX=Still"});
    EXPECT_EQ(GetTalkingSprite(), 0);
}

TEST_F(GameSceneTest, OnceModeWhileTalkingQueuesAndQueuedSpeechStartsFiveHundredMsAfterTheEnd) {
    // Spoken before the recorder exists, so only the second clip's requests would be seen.
    Say(other, hello, 0, GameScene::kSayOnce);
    HostRecorder recorder;
    Say(other, bye, 0, GameScene::kSayOnce);
    EXPECT_TRUE(recorder.Requests().empty()) << "somebody talks: the clip waits";
    EXPECT_EQ(scene->QueuedTalkClip(), bye);

    // The end of the first clip releases the queued one. It was queued with delay 0, so the
    // expected 500 ms is the pause the scene adds itself.
    SoundDone(other, hello);
    EXPECT_EQ(RequestTexts(recorder.Requests()),
              Strings{"post ScTestGame 30044 delay=500 NAME=SndOther FX=Bye"});
    EXPECT_EQ(GetTalkingClip(), bye);
    EXPECT_EQ(scene->QueuedTalkSprite(), 0);

    recorder.Clear();
    SoundDone(other, bye);
    // Nobody talks any more at this point, so only the memory of said clips can hold this one
    // back.
    Say(other, bye, 0, GameScene::kSayOnce);
    EXPECT_TRUE(recorder.Requests().empty()) << "once mode: a clip is said once (queued counts as said)";
}

TEST_F(GameSceneTest, WhenQuietModeDropsTheClipWhileSomebodyTalks) {
    Say(other, hello, 0, GameScene::kSayWhenQuiet);
    HostRecorder recorder;
    Say(other, bye, 0, GameScene::kSayWhenQuiet);
    EXPECT_TRUE(recorder.Requests().empty());
    EXPECT_EQ(scene->QueuedTalkSprite(), 0) << "nothing is queued";
    // Ending the first clip must start nothing, which tells a dropped clip from a queued one. The
    // same clip is then accepted below, so being dropped does not count as having been said.
    SoundDone(other, hello);
    EXPECT_TRUE(recorder.Requests().empty());
    Say(other, bye, 0, GameScene::kSayWhenQuiet);
    EXPECT_EQ(recorder.Requests().size(), 1u);
}

TEST_F(GameSceneTest, InterruptModeStopsTheTalkerAndPlaysAtOnce) {
    SetTalkSprites(anim, voice);
    Say(voice, hello, 0, GameScene::kSayOnce);
    HostRecorder recorder;
    // The order matters in the expected list: the old talker's animation goes still, its sound is
    // stopped, and only then is the new clip posted.
    Say(other, bye, 0, GameScene::kSayInterrupt);
    EXPECT_EQ(RequestTexts(recorder.Requests()), (Strings{
                                                     "send ScTestGame 30044 NAME=SpTalker FX=Still",
                                                     "send ScTestGame 30056 SOUND=SndVoice",
                                                     "post ScTestGame 30044 delay=0 NAME=SndOther FX=Bye",
                                                 }));
    EXPECT_EQ(GetTalkingSprite(), other);
    EXPECT_EQ(GetTalkingClip(), bye);
}

TEST_F(GameSceneTest, InterruptModeWhileQuietStopsNobodyAndPlaysAtOnce) {
    SetTalkSprites(anim, voice);
    HostRecorder recorder;
    // With nobody talking there is no Still or stop request, and the caller's delay of 200 is
    // kept.
    Say(other, bye, 200, GameScene::kSayInterrupt);
    EXPECT_EQ(RequestTexts(recorder.Requests()),
              Strings{"post ScTestGame 30044 delay=200 NAME=SndOther FX=Bye"});
    EXPECT_EQ(GetTalkingSprite(), other);
}

TEST_F(GameSceneTest, EndOfAnotherClipLeavesTheTalkerAsItIs) {
    Say(other, hello, 0, GameScene::kSayOnce);
    // Same sprite, different clip: both must match the current speech, or a late end of a replaced
    // clip would end the talk of its successor.
    SoundDone(other, bye);
    EXPECT_EQ(GetTalkingSprite(), other);
    EXPECT_EQ(GetTalkingClip(), hello);
}

TEST_F(GameSceneTest, UnknownSayModeDoesNothing) {
    HostRecorder recorder;
    Say(other, hello, 0, 7);
    EXPECT_TRUE(recorder.Requests().empty());
    EXPECT_EQ(GetTalkingSprite(), 0);
}

TEST_F(GameSceneTest, TwentiethOnceClipEmptiesTheMemory) {
    std::vector<NameAtom> clips;
    for (int i = 0; i < 20; ++i) clips.push_back(N(("Clip" + std::to_string(i)).c_str()));
    for (int i = 0; i < 19; ++i) {
        Say(other, clips[i], 0, GameScene::kSayOnce);
        // Each clip is ended before the next is said; otherwise the next would be queued instead
        // of played.
        SoundDone(other, clips[i]);
    }
    HostRecorder recorder;
    Say(other, clips[0], 0, GameScene::kSayOnce);
    EXPECT_TRUE(recorder.Requests().empty()) << "19 clips are remembered";
    // This one still plays, being new, and fills the memory to 20. It is ended at once so that the
    // later retry of clip 0 meets a quiet scene and tests the memory alone.
    Say(other, clips[19], 0, GameScene::kSayOnce);
    SoundDone(other, clips[19]);
    EXPECT_EQ(recorder.Requests().size(), 1u);
    recorder.Clear();
    Say(other, clips[0], 0, GameScene::kSayOnce);
    EXPECT_EQ(recorder.Requests().size(), 1u) << "the 20th emptied the memory";
}

TEST_F(GameSceneTest, SayQueuedAndSayNow) {
    SayQueued(other, hello, 0);
    HostRecorder recorder;
    SayQueued(other, bye, 0);
    EXPECT_TRUE(recorder.Requests().empty());
    // SayNow plays the clip although SayQueued for the same clip has just produced no request. The
    // expected list has no stop request either, with the same sprite already talking.
    SayNow(other, bye, 100);
    EXPECT_EQ(RequestTexts(recorder.Requests()),
              Strings{"post ScTestGame 30044 delay=100 NAME=SndOther FX=Bye"});
}

// ---- Base handler ----------------------------------------------------------------------------------------

TEST_F(GameSceneTest, KeyCountAboveFourIsClampedAtTheStartOfEverySceneThatUsesTheKeyRule) {
    RecordingToolbar toolbar;
    Links().toolbar = &toolbar;
    // Set before StartScene, because the limit is applied when a scene starts: 7 becomes 4 here,
    // while the 3 further down stays 3.
    toolbar.keys = 7;
    SceneLog& a = NewLog();
    StartScene("ScMsMancala", &a);
    EXPECT_EQ(toolbar.keys, 4);

    toolbar.keys = 7;
    SceneLog& b = NewLog();
    // The scene takes this flag from its log, so it has to be cleared before the scene starts.
    b.usesKeyRule = false;
    StartScene("ScVsTickleTag", &b);
    EXPECT_EQ(toolbar.keys, 7);

    toolbar.keys = 3;
    SceneLog& c = NewLog();
    StartScene("ScRsClock", &c);
    EXPECT_EQ(toolbar.keys, 3);
}

TEST_F(GameSceneTest, ActivationPausesAndResumesAtOnce) {
    HostRecorder recorder;
    EDict record;
    EDictInit(&record);
    EDictSetMsg(&record, hostmsg::kActivate);
    EDictSetLong(&record, hostkey::ACTIVE, 0);
    PM_Main(&record);
    EXPECT_TRUE(IsPaused());
    EDictSetLong(&record, hostkey::ACTIVE, 1);
    PM_Main(&record);
    // The recorder spans both halves, so the comparison also fixes the order: the two pause
    // requests first, then the two resume requests.
    EXPECT_FALSE(IsPaused());
    EXPECT_EQ(RequestTexts(recorder.Requests()),
              (Strings{"send ScTestGame 30043 ALL=1", "send RegionalPort 30011 TIME=0",
                       "send ScTestGame 30051 ALL=1", "send RegionalPort 30011 TIME=0"}));
}

TEST_F(GameSceneTest, ButtonStateFollowsPressReleaseAndClick) {
    Press("SpBall");
    EXPECT_TRUE(scene->IsButtonDown());
    Event(hostmsg::kButtonUp);
    EXPECT_FALSE(scene->IsButtonDown());
    ferrule::AdvanceClock(300);
    Press("SpBall");
    EXPECT_TRUE(scene->IsButtonDown());
    // A click clears the button state by itself, with no kButtonUp delivered after the second
    // press.
    Click("SpBall");
    EXPECT_FALSE(scene->IsButtonDown());
}

TEST_F(GameSceneTest, MousePositionIsKeptAndMovesAShownCursorSprite) {
    EDict record;
    EDictInit(&record);
    EDictSetMsg(&record, hostmsg::kPointerPosition);
    EDictSetLong(&record, hostkey::X, 40);
    EDictSetLong(&record, hostkey::Y, 50);
    HostRecorder recorder;
    ferrule::DeliverEvent(N("pScene"), &record);
    std::int32_t x = 0, y = 0;
    GetMousePos(&x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 50);
    EXPECT_TRUE(recorder.Requests().empty()) << "no cursor sprite shown";

    SetCursorSprite(N("SpHand"));
    ShowCursorSprite(true);
    // Drops whatever setting and showing the cursor sprite requested, leaving only the move to
    // compare.
    recorder.Clear();
    // The same record again: the position has not changed since the first delivery, yet the shown
    // sprite is still moved to it.
    ferrule::DeliverEvent(N("pScene"), &record);
    EXPECT_EQ(RequestTexts(recorder.Requests()),
              Strings{"send ScTestGame 30020 NAME=SpHand X=40 Y=50 FORCEDUPDATE=1 NOTIFY=0"});
}

TEST_F(GameSceneTest, ToolbarMessagesGoToTheToolbar) {
    RecordingToolbar toolbar;
    Links().toolbar = &toolbar;
    // Three different messages, each expected at its own toolbar method; the separate counters
    // show which one was reached.
    SpriteEvent(hostmsg::kEffectEvent, "SpUsTradingCard");
    EXPECT_EQ(toolbar.spriteEvents, 1);
    Event(msgGoToLost);
    EXPECT_EQ(toolbar.goToLost, 1);
    Event(names::msgLevelMastered);
    EXPECT_EQ(toolbar.updateLevel, 1);
}

TEST_F(GameSceneTest, SceneEndStopsScoring) {
    RecordingScoreClient score;
    Links().scoreClient = &score;
    HostEnds();
    EXPECT_EQ(score.stopped, 1);
    // The log belongs to the fixture and not to the scene, so it can still be read after the scene
    // is gone.
    EXPECT_EQ(log.destroyed, 1);
}

TEST_F(GameSceneTest, SecondsTickGoesToTheSecondsTicker) {
    // A stand-alone link in place of a real SecondsTicker shows that the handler reaches the
    // ticker through Links().secondsTicker.
    struct Ticker : SecondsTickerLink {
        int ticks = 0;
        void OnTick(EDict*) override { ++ticks; }
    } ticker;
    Links().secondsTicker = &ticker;
    Event(hostmsg::kTick);
    EXPECT_EQ(ticker.ticks, 1);
}

TEST_F(GameSceneTest, ConstructionTakesBackPoolNamesLentWithoutOwnerAndBecomesActive) {
    NamePool& pool = GlobalSceneClient.GetNamePool();
    // One name is lent with owner 0 and one with an owner; only the first may be taken back by a
    // new scene.
    const NameAtom free = pool.Alloc(0);
    const NameAtom kept = pool.Alloc(N("ScOwner"));
    TheModule.soundMatrixOn = true;
    // Hides the fixture's `other` sprite name. It is declared before the scene so that it outlives
    // it, as the scene is given its address.
    SceneLog other;
    // Built directly and not switched to, so the effects checked below come from the constructor
    // alone.
    LoggingScene made(N("ScMade"), &other);
    EXPECT_FALSE(pool.IsLent(free));
    EXPECT_TRUE(pool.IsLent(kept));
    EXPECT_EQ(TheModule.activeGameScene, &made);
    EXPECT_FALSE(TheModule.soundMatrixOn);
    // Lent under an owner, the name was not reclaimed by the new scene, so the test returns it to
    // the shared pool itself.
    pool.Free(kept);
}

// ---- Sound matrix ----------------------------------------------------------------------------------------

// Delivers msgSndMatrix {NAME = last} and returns the entry the matrix played, 0 for none.
NameAtom MatrixStep(NameAtom last, HostRecorder& recorder) {
    // Keeps only this step's requests. After the call the recorder holds the last step alone,
    // which callers use for further checks.
    recorder.Clear();
    EDict record;
    EDictInit(&record);
    EDictSetMsg(&record, msgSndMatrix);
    EDictSetName(&record, hostkey::NAME, last);
    ferrule::DeliverEvent(N("pScene"), &record);
    const auto plays = recorder.Requests(hostmsg::kPlay);
    // A step that plays nothing returns before the follow-up is checked; tests that expect silence
    // check for an empty recorder themselves.
    if (plays.empty()) return 0;
    EXPECT_EQ(plays.size(), 1u);
    const auto next = recorder.Requests(msgSndMatrix);
    EXPECT_EQ(next.size(), 1u);
    if (!next.empty()) {
        EXPECT_EQ(next[0].port, N("pScene")) << "the next step is a host post to the module's own port";
        // The follow-up message carries the entry just played as NAME, which is how the next step
        // knows what not to repeat.
        EXPECT_EQ(EDictGetName(&next[0].record, hostkey::NAME), EDictGetName(&plays[0].record, hostkey::FX));
    }
    return EDictGetName(&plays[0].record, hostkey::FX);
}

TEST_F(GameSceneTest, SoundMatrixStartsThroughTheSchedulerWithARandomPause) {
    HostRecorder recorder;
    StartSoundMatrix(N("SpMatrix"), 5, 3000, 7000);
    EXPECT_TRUE(TheModule.soundMatrixOn);
    // The range is the longest pause minus the shortest: 7000 - 3000 = 4000.
    EXPECT_EQ(TheModule.soundMatrixRange, 4000);
    ferrule::RunFor(2950);
    EXPECT_EQ(log.Count(msgSndMatrix), 0) << "not before the shortest pause";
    // Brings the total to 7050 ms, past the longest pause of 7000. Two shortest pauses would take
    // only 6000 ms, so a count of exactly 1 depends on the pauses drawn in this run.
    ferrule::RunFor(4100);
    EXPECT_EQ(log.Count(msgSndMatrix), 1);
}

TEST_F(GameSceneTest, FirstMatrixStepWaitsOutAPauseLaterStepsDoNot) {
    StartSoundMatrix(N("SpMatrix"), 3, 3000, 7000);
    SetPaused(true);
    // Longer than the longest pause of 7000 ms, so without the pause the first step would have
    // come.
    ferrule::RunFor(10000);
    EXPECT_EQ(log.Count(msgSndMatrix), 0) << "the first step comes through the paused scheduler";
    SetPaused(false);
    ferrule::RunFor(7100);
    ASSERT_EQ(log.Count(msgSndMatrix), 1);

    // The step just handled posted the next one with a host delay: it comes while the game is paused.
    SetPaused(true);
    ferrule::RunFor(7100);
    EXPECT_EQ(log.Count(msgSndMatrix), 2);
}

TEST_F(GameSceneTest, SoundMatrixNeverPlaysTheSameEntryTwiceInARow) {
    HostRecorder recorder;
    StartSoundMatrix(N("SpMatrix"), 3, 2000, 5000);
    // 0 matches no entry, so the first step is free to play any of the three.
    NameAtom last = 0;
    std::set<NameAtom> played;
    // Sixty steps give each of the three entries ample chance to appear, as the comparison of the
    // whole set needs.
    for (int i = 0; i < 60; ++i) {
        const NameAtom entry = MatrixStep(last, recorder);
        ASSERT_NE(entry, 0);
        EXPECT_NE(entry, last);
        played.insert(entry);
        last = entry;
    }
    EXPECT_EQ(played, (std::set<NameAtom>{names::AnimFrames[0], names::AnimFrames[1], names::AnimFrames[2]}));
    const auto plays = recorder.Requests(hostmsg::kPlay);
    // The clip goes to the scene's port, unlike the follow-up step, which MatrixStep expects at
    // the module's own port.
    EXPECT_EQ(plays[0].port, N("ScTestGame"));
    EXPECT_EQ(EDictGetName(&plays[0].record, hostkey::NAME), N("SpMatrix"));
}

TEST_F(GameSceneTest, SoundMatrixWrapsToTheFirstEntryWhenTheLastIsPickedAgain) {
    HostRecorder recorder;
    StartSoundMatrix(N("SpMatrix"), 2, 2000, 5000);
    // Whatever is picked, the entry after the last one played follows it, wrapping at the count.
    EXPECT_EQ(MatrixStep(names::AnimFrames[1], recorder), names::AnimFrames[0]);
    // A pick of entry 0 repeats the last one and moves on to 1, and a pick of 1 plays directly, so
    // the result does not depend on the random number.
    EXPECT_EQ(MatrixStep(names::AnimFrames[0], recorder), names::AnimFrames[1]);
}

TEST_F(GameSceneTest, SoundMatrixWithOneEntryPlaysItAgainAndWithNoneDoesNothing) {
    HostRecorder recorder;
    StartSoundMatrix(N("SpMatrix"), 1, 2000, 5000);
    // The pick repeats the last entry, and the one after it wraps back to index 0: with a single
    // entry the rule against repeats gives way.
    EXPECT_EQ(MatrixStep(names::AnimFrames[0], recorder), names::AnimFrames[0]);

    StartSoundMatrix(N("SpMatrix"), 0, 2000, 5000);
    EXPECT_EQ(MatrixStep(names::AnimFrames[0], recorder), 0);
    // No follow-up is posted either, so a matrix without entries ends here instead of stepping on
    // silently.
    EXPECT_TRUE(recorder.Requests().empty());
}

TEST_F(GameSceneTest, SoundMatrixWithAnEmptyPauseRangeWaitsTheShortestPause) {
    // Equal bounds give a range of 0, which leaves no random part. The shortest pause must come
    // out both from SoundMatrixPause and as the delay of the posted step.
    StartSoundMatrix(N("SpMatrix"), 3, 2000, 2000);
    EXPECT_EQ(SoundMatrixPause(), 2000);
    HostRecorder recorder;
    MatrixStep(0, recorder);
    const auto next = recorder.Requests(msgSndMatrix);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].delay, 2000);
}

TEST_F(GameSceneTest, LateMatrixStepAfterStopDoesNothing) {
    HostRecorder recorder;
    StartSoundMatrix(N("SpMatrix"), 3, 2000, 5000);
    StopSoundMatrix();
    // Delivered by hand after the stop, as a step already posted with a host delay would arrive.
    EXPECT_EQ(MatrixStep(0, recorder), 0);
    EXPECT_TRUE(recorder.Requests().empty());
}

// ---- Fidget, no-cursor spot ------------------------------------------------------------------------------

TEST_F(GameSceneTest, FidgetLoadsPlaysAndKeepsMovingUntilStopped) {
    HostRecorder recorder;
    EXPECT_FALSE(IsFidgeting());
    // The flag alone is not enough: SetUp left the fidget sprite at 0, and IsFidgeting needs both.
    TheModule.fidgeting = true;
    EXPECT_FALSE(IsFidgeting()) << "no fidget sprite was ever set";
    TheModule.fidgeting = false;

    // One clip to choose from makes every pick Music1, so the requests can be compared as exact
    // text.
    SetFidgetCount(1);
    StartFidget(N("SpFidget"), 800, true);
    EXPECT_TRUE(IsFidgeting());
    EXPECT_EQ(GetFidgetSprite(), N("SpFidget"));
    EXPECT_EQ(RequestTexts(recorder.Requests()),
              (Strings{
                  "post ScTestGame 30013 delay=0 SPRITENAME=SpFidget ACTIVE=0 NOTIFY=0",
                  "post ScTestGame 30044 delay=800 NAME=SpFidget FX=Music1",
              }));
    recorder.Clear();
    SoundDone(N("SpFidget"), N("Music1"), 0);
    EXPECT_TRUE(recorder.Requests().empty()) << "a clip stopped before its end plays nothing";
    SoundDone(N("SpFidget"), N("Music1"), 1);
    EXPECT_EQ(RequestTexts(recorder.Requests()), Strings{"send ScTestGame 30044 NAME=SpFidget FX=Music1"});

    recorder.Clear();
    StopFidget();
    EXPECT_FALSE(IsFidgeting());
    EXPECT_EQ(RequestTexts(recorder.Requests()), Strings{"send ScTestGame 30056 SOUND=SpFidget"});
    recorder.Clear();
    // A natural end that arrives after StopFidget must not start the next clip.
    SoundDone(N("SpFidget"), N("Music1"), 1);
    EXPECT_TRUE(recorder.Requests().empty());
}

TEST_F(GameSceneTest, FidgetPicksAmongTheFirstCountMusicClips) {
    SetFidgetCount(4);
    std::set<NameAtom> picked;
    // Repeated draws let every clip come up; a count of 4 is expected to reach the whole of
    // names::Music.
    for (int i = 0; i < 200; ++i) picked.insert(PickFidgetClip());
    EXPECT_EQ(picked, (std::set<NameAtom>(names::Music.begin(), names::Music.end())));
    SetFidgetCount(0);
    EXPECT_EQ(PickFidgetClip(), names::Music[0]) << "a count below 1 is held to one clip";
}

TEST_F(GameSceneTest, NoCursorSpotIsLoadedOnceAndMovedToItsDepth) {
    HostRecorder recorder;
    ShowNoCursorSpot(900);
    EXPECT_EQ(RequestTexts(recorder.Requests()),
              (Strings{
                  "send ScTestGame 30055 NAME=SpNoCursorSpot",
                  "send ScTestGame 30013 NAME=SpNoCursorSpot SPRITENAME=SpNoCursorSpot",
                  "send ScTestGame 30020 NAME=SpNoCursorSpot Z=900 NOTIFY=0",
              }));
    recorder.Clear();
    // Removal is one request by the sprite's name and needs no depth.
    RemoveNoCursorSpot();
    EXPECT_EQ(RequestTexts(recorder.Requests()), Strings{"send ScTestGame 30004 NAME=SpNoCursorSpot"});
}

TEST_F(GameSceneTest, ActiveSceneIsForgottenWhenItIsDeleted) {
    SceneLog other;
    TheMainScene->SwitchScene(Make("ScNext", &other));
    GameScene* next = TheMainScene->Pending();
    EXPECT_EQ(TheModule.activeGameScene, next);
    // The new scene is built, and so becomes active, before it replaces the pending one. Letting
    // go of ScNext must therefore not clear a pointer that already names ScAfter.
    TheMainScene->SwitchScene(Make("ScAfter", &other));
    EXPECT_EQ(TheModule.activeGameScene, TheMainScene->Pending());
    // Deletes the scenes, so the fixture's `scene` and the local `next` must not be used from here
    // on.
    TheMainScene.reset();
    EXPECT_EQ(TheModule.activeGameScene, nullptr);
    Say(other.messages.empty() ? N("SndA") : 0, N("Clip"), 0, GameScene::kSayOnce);  // acts on nothing
    EXPECT_EQ(GetTalkingSprite(), 0);
}

}  // namespace
