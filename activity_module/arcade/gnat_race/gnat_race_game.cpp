/*
 * Runs the gnat race from host and scene messages, which OnMessage hands to the zapper, the track,
 * the partners and the dialog. OnSceneStart sets up the first race, which waits until the
 * introduction ends or a key is pressed; the end of the ReadyGo sound then calls BeginRace. Draw
 * messages move the race on, and right and wrong catches change speed and score until a complete
 * round puts out the finish line. msgRaceOver settles the place, and the end of the closing sound
 * leads to the next race or the maze. scoring_ may be null, so it is tested before use.
 */
#include "arcade/gnat_race/gnat_race_game.h"

#include <array>
#include <memory>
#include <utility>

#include "arcade/gnat_race/gnat_race_names.h"
#include "arcade/gnat_race/race_posts.h"
#include "framework/scene/framework_services.h"
#include "framework/scene/game_scene.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/scene_classes.h"
#include "framework/ui/toolbar.h"
#include "framework/ui/toolbar_names.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/key_codes.h"

namespace gnat_race {

namespace {

namespace gn = gnat_names;
namespace hk = hostkey;

// The key-box reminder repeats at twice the time while it is below this many seconds.
constexpr std::int32_t kReminderLimit = 60;

// References, not copies, so they give the toolbar names' values at the time of use.
const NameAtom& kSpUsStop = toolbar_names::SpUsStop;
const NameAtom& kSpUsHelp = toolbar_names::SpUsHelp;
const NameAtom& kSndLevelDialog = toolbar_names::SndLevelDialog;
// From this many keys on, the race leads to the maze instead of the next race.
constexpr std::int32_t kKeysForTheMaze = 5;

SceneClient& Client() {
    return GlobalSceneClient;
}

}  // namespace

// The game and its track share the one scoring object. It is held by plain pointer and not deleted
// here, so it has to outlive the game.
GnatRaceGame::GnatRaceGame(RaceScoring* scoring) : scoring_(scoring), track_(scoring) {}

// Runs before each race because the level may have changed since the last one; without scoring the
// first level index, 0, is used.
void GnatRaceGame::ReadSettings() {
    settings_ = ReadRaceSettings(scoring_ != nullptr ? scoring_->LevelIndex() : 0);
    track_.ResetSpawns();
    track_.SetSpawnDistance(settings_.spawnDistance);
}

// Sets up the first race of the scene, including the sprites and sounds that Restart then takes as
// loaded. The settings come first because the zapper and the track are reset from them.
void GnatRaceGame::Start(const RaceProblem& problem) {
    ReadSettings();
    partners_.Load();
    partners_.Reset();
    Client().LoadSpriteInScene(gn::spGnatTimer, 0);
    zapper_.Reset(settings_);
    track_.Setup(ReadSumSettings(problem.dictionary, problem.row));
    Client().LoadSpriteInactiveNowInScene(gn::SndSsInRace, 0);
    Client().LoadSpriteInactiveNowInScene(gn::SndSsIntros, 0);
    Client().LoadSpriteInactiveNowInScene(gn::SndSsGameSnds, 0);
    SayQueued(gn::SndSsIntros, names::Intro, 0);
    // While this is set, a race key starts the race and does not steer.
    waiting_ = true;
    dialog_.SetKeyBox(gn::SpSsKeyBox, gn::SndSsKeyBox);
    Client().SetVisibleNowInScene(gn::SpSsKeyBox, false, 0);
    wrongCatches_ = 0;
    rightCatches_ = 0;
    zapper_.SetTongueAllowed(true);
}

// Prepares another race without loading the sounds and sprites again. It clears what the last race
// left on the track and puts the counters and the progress meter back to zero.
void GnatRaceGame::Restart(const RaceProblem& problem) {
    ReadSettings();
    track_.Clear();
    // A new race is a new round: its first question is made afresh, not left over from the race before.
    track_.SetRoundOver(false);
    partners_.Reset();
    zapper_.Reset(settings_);
    track_.Setup(ReadSumSettings(problem.dictionary, problem.row));
    SayQueued(gn::SndSsIntros, gn::PlayAgain, 0);
    waiting_ = true;
    dialog_.ShowKeyBox(true);
    Client().SetVisibleNowInScene(gn::SpSsKeyBox, false, 0);
    rightCatches_ = 0;
    wrongCatches_ = 0;
    zapper_.SetTongueAllowed(true);
    TheToolbar.SetProgress(0);
}

// Returns true for a message that belongs to the race, even when its handler had nothing to do,
// and false only for one not known here.
bool GnatRaceGame::OnMessage(EDict* msg) {
    const std::uint16_t message = EDictGetMsg(msg);
    switch (message) {
        case hostmsg::kStart:
            OnSceneStart();
            return true;
        case hostmsg::kKeyDown:
            OnKey(EDictGetLong(msg, hk::KEY));
            return true;
        case hostmsg::kKeyUp:
            zapper_.ReleaseKey(EDictGetLong(msg, hk::KEY));
            return true;
        // The race is played with the keys, so a mouse press brings up the key box and the spoken
        // hint.
        case hostmsg::kButtonUp:
            dialog_.ShowKeyBox(true);
            dialog_.SayNoMouse();
            return true;
        case hostmsg::kEffectEvent:
            OnEffectDone(EDictGetName(msg, hk::NAME), EDictGetName(msg, hk::FX));
            return true;
        case hostmsg::kFinished:
            OnSoundDone(EDictGetName(msg, hk::NAME), EDictGetName(msg, hk::FX));
            return true;
        case hostmsg::kClick:
            dialog_.OnMessage(msg);
            OnClick(EDictGetName(msg, hk::NAME));
            return true;
        case hostmsg::kStopRequest:
            OnStopRequest(msg);
            return true;
        case hostmsg::kDraw:
            OnDraw();
            return true;
        case hostmsg::kMoveDone:
            // Other sprites report finished moves too; only the zapper's own may halt it.
            if (EDictGetName(msg, hk::NAME) == gn::SpSsGnatZapper) zapper_.Halt();
            return true;
        case hostmsg::kEnd:
            if (scoring_ != nullptr) scoring_->StopScore();
            return true;
        default:
            break;
    }
    if (message == gn::msgCorrect) {
        OnRight();
    } else if (message == gn::msgWrong) {
        OnWrong();
    } else if (message == gn::msgHit) {
        OnHit(EDictGetLong(msg, hk::INDEX));
    } else if (message == gn::msgRaceOver) {
        OnRaceOver();
    } else if (message == names::msgTimeOut) {
        OnTimeOut(msg);
    } else if (message == gn::msgRestartGame) {
        OnRestart();
    } else {
        return false;
    }
    return true;
}

void GnatRaceGame::OnSceneStart() {
    firstIntro_ = true;
    track_.SetRoundOver(false);
    Client().PlayScene(SceneClient::kSendNow);
    Client().LoadSpriteInScene(names::TxtDebug, 0);
    // The toolbar with its stop button and one meter; its level and help buttons take no clicks here.
    TheToolbar.Init(false, 0);
    Client().SetInteractiveNowInScene(TheToolbar.LevelButton(), false, 0);
    Client().SetInteractiveNowInScene(kSpUsHelp, false, 0);
    TheToolbar.SetKeyCount(0);
    TheToolbar.ShowProgressMeter(true);
    RaceProblem problem;
    if (scoring_ != nullptr) {
        // Scoring has to be started before the first problem is drawn from it. Without scoring the
        // default problem is used.
        scoring_->StartScoring();
        scoring_->NextProblem(&problem);
    }
    Start(problem);
}

// Clearing waiting_ first keeps a late finish message of the introduction from coming here again.
// The race itself begins only when ReadyGo has been heard to its end.
void GnatRaceGame::EndWaiting() {
    waiting_ = false;
    zapper_.Halt();
    SayQueued(gn::SndSsIntros, gn::ReadyGo, 200);
}

// Gives a key one meaning at a time: start the race, close the key box, or steer and shoot. A
// press used for one of the first two does not also move the zapper.
void GnatRaceGame::OnKey(std::int32_t key) {
    // The up key is left out: it shoots during the race but neither starts it nor closes the key
    // box.
    const bool raceKey = key == kSpaceKey || key == kLeftKey || key == kRightKey;
    if (waiting_) {
        if (!raceKey) return;
        Client().StopSoundInScene(gn::SndSsIntros, SceneClient::kSendNow);
        if (dialog_.state() != RestartDialog::kNothingShown) dialog_.ShowKeyBox(false);
        DisarmReminder();
        EndWaiting();
        return;
    }
    if (raceKey && dialog_.state() == RestartDialog::kKeyBoxLoaded) {
        dialog_.ShowKeyBox(false);
        return;
    }
    if (!zapper_.running()) return;
    if (key == kLeftKey || key == kRightKey) {
        zapper_.PressKey(key);
    } else if (key == kSpaceKey || key == kUpKey) {
        zapper_.Shoot();
    }
}

void GnatRaceGame::OnEffectDone(NameAtom sprite, NameAtom fx) {
    // Applies to whichever sprite has finished stinging, so it comes before the tests for the
    // zapper and the tongue.
    if (fx == gn::Sting) track_.RemoveByName(sprite);
    if (sprite == gn::SpSsGnatZapper) {
        if (zapper_.running()) zapper_.OnAnimationDone();
        return;
    }
    if (sprite != gn::SpSsTongue) return;
    GnatTongue& tongue = zapper_.tongue();
    if (fx == names::Out) {
        tongue.SetState(GnatTongue::State::kCatching);
        // The catch is decided when the tongue is fully out, at its position at that moment. The
        // result is kept in lastCatch_ because the zapper needs it only after the eating clip has
        // ended.
        lastCatch_ = track_.TryCatch(tongue.catchX());
        switch (lastCatch_) {
            case CatchResult::kNothing:
                PlayNow(gn::SpSsTongue, gn::Miss);
                break;
            case CatchResult::kRight:
            case CatchResult::kWrong:
                PlayNow(gn::SpSsTongue, gn::Eat);
                break;
            case CatchResult::kHazard:
                PlayNow(gn::SpSsTongue, gn::EatHazard);
                break;
        }
    } else if (fx == gn::Miss) {
        tongue.SetState(GnatTongue::State::kIdle);
    } else if (fx == gn::Eat || fx == gn::EatHazard) {
        // The tongue is made idle again before the zapper deals with the catch.
        tongue.SetState(GnatTongue::State::kIdle);
        zapper_.OnCatchEaten(lastCatch_);
    }
}

void GnatRaceGame::OnSoundDone(NameAtom sprite, NameAtom fx) {
    if (sprite == gn::SndSsIntros) {
        if (fx == gn::ReadyGo) {
            BeginRace();
        } else if (waiting_) {
            // With the dialog showing, the race goes on waiting for a key; otherwise the end of
            // the introduction starts it without one.
            if (dialog_.state() != RestartDialog::kNothingShown) {
                if (firstIntro_) dialog_.ShowKeyBox(true);
                // The hint does not arm a reminder at its own end, because OnTimeOut has already
                // armed the next one with a longer time; 8 seconds here would undo that.
                if (fx != names::NoMouse) ArmReminder(names::NoMouse, 8);
            } else {
                EndWaiting();
            }
        }
    } else if (sprite == kSndLevelDialog) {
        // With fewer than five keys another race follows, and from five on the maze, after a pause
        // of one second.
        PostToScene(TheToolbar.GetKeyCount() < kKeysForTheMaze ? gn::msgRestartGame : msgGoToLost, 1000);
    } else if (sprite == gn::SndSsPostRace) {
        // The race is over and its result said: the next race starts by itself.
        PostToScene(gn::msgRestartGame, 1000);
    }
}

// Comes after ReadyGo. Zapper, partners and track are all set going here, so that none gets a
// start on the others.
void GnatRaceGame::BeginRace() {
    zapper_.StartRunning();
    track_.SetRoundOver(false);
    partners_.Run();
    track_.Start();
    Client().LoadSpriteInactiveNowInScene(gn::SndSsAmbient, 0);
    static const std::array<NameAtom, 3> kMusic{gn::Music1, gn::Music2, gn::Music3};
    PlayNow(gn::SndSsAmbient, kMusic[static_cast<std::size_t>(ModuleRandom() % 3)]);
}

void GnatRaceGame::OnClick(NameAtom sprite) {
    // The state is tested because the button counts only while the dialog shows; the dialog is
    // closed below, so a second click does not post a second restart.
    if (sprite == dialog_.okButton() && dialog_.state() != RestartDialog::kNothingShown) {
        PostToScene(gn::msgRestartGame, 2000);
        dialog_.Show(false, 0);
    } else if (sprite == dialog_.cancelButton()) {
        SwitchToScene(scene_names::ScUsMain);
    } else if (sprite == kSpUsStop) {
        // Switched off before leaving, so that further clicks do not ask for the scene change
        // again.
        Client().SetInteractiveNowInScene(kSpUsStop, false, 0);
        SwitchToScene(scene_names::ScXsDemo);
    }
}

// Leaves by the same way as the stop button, and also writes 0 under AOK into the request itself.
void GnatRaceGame::OnStopRequest(EDict* msg) {
    Client().SetInteractiveNowInScene(kSpUsStop, false, 0);
    SwitchToScene(scene_names::ScXsDemo);
    EDictSetLong(msg, hk::AOK, 0);
}

void GnatRaceGame::OnDraw() {
    if (track_.racing()) {
        // The zapper moves first, so that the track works with this frame's speed and position.
        zapper_.Tick();
        track_.Tick(zapper_.speed(), zapper_.x());
    } else if (zapper_.drift() != 0) {
        zapper_.Tick();
    }
}

void GnatRaceGame::OnRight() {
    ++rightCatches_;
    zapper_.ChangeSpeed(settings_.rightChange);
    partners_.Step(0, 80.0f);
    partners_.Step(1, 55.0f);
    DisarmReminder();
    static const std::array<const NameAtom*, 5> kFeedback{&gn::Feedback2, &gn::Encourage1, &gn::Feedback4,
                                                          &gn::Encourage2, &gn::Feedback5};
    // The count has already gone up, so the second, fourth and sixth right catches earn spoken
    // praise, unless a voice is talking. feedbackIndex_ moves on only when praise is spoken, so no
    // phrase is skipped.
    if (rightCatches_ % 2 == 0 && GetTalkingSprite() == 0) {
        PlayNow(gn::SndSsInRace, *kFeedback[static_cast<std::size_t>(feedbackIndex_ % 5)]);
        ++feedbackIndex_;
    } else {
        PlayNow(gn::SndSsGameSnds, names::Correct);
    }
    // Once the round is over, a catch still changes the speed but no longer the score.
    if (!track_.roundOver() && scoring_ != nullptr) {
        TheToolbar.SetProgress(scoring_->CheckProblem(true));
        CheckRoundEnd();
    }
}

void GnatRaceGame::OnWrong() {
    zapper_.ChangeSpeed(settings_.wrongChange);
    // One wrong catch weighs as much as many right ones: 960 / 80 is twelve for partner 0, and 550
    // / 55 is ten for partner 1, with the sign reversed.
    partners_.Step(0, -960.0f);
    partners_.Step(1, -550.0f);
    // Taken before the count goes up, in cycles of five: the second wrong catch speaks Idle, the
    // fourth speaks Incorrect2, and the first, third and fifth only play a sound. The seventh
    // speaks Idle again.
    const std::int32_t c = wrongCatches_ % 5;
    if (c == 1) {
        Say(gn::SndSsInRace, names::Idle, 0, GameScene::kSayInterrupt);
        PlayNow(gn::SpSsRuleFrame, names::Flash);
        ArmReminder(names::Help, 5);
    } else if (c == 3) {
        Say(gn::SndSsInRace, gn::Incorrect2, 0, GameScene::kSayInterrupt);
        PlayNow(gn::SpSsRuleFrame, names::Flash);
    } else {
        PlayNow(gn::SndSsGameSnds, names::Incorrect);
    }
    // A wrong catch is checked once, as wrong.
    if (!track_.roundOver() && scoring_ != nullptr) {
        TheToolbar.SetProgress(scoring_->CheckProblem(false));
        CheckRoundEnd();
    }
    ++wrongCatches_;
}

void GnatRaceGame::OnHit(std::int32_t index) {
    zapper_.ChangeSpeed(-0.85f);
    PlayNow(gn::SndSsGameSnds, gn::Hit);
    // Each hit slows the zapper, but only index 1 stings it as well.
    if (index == 1) zapper_.OnStung();
}

// Runs after each scored catch and acts once, since setting roundOver makes the later calls return
// early. The race is not stopped here; it goes on to the finish line and ends with msgRaceOver.
void GnatRaceGame::CheckRoundEnd() {
    if (track_.roundOver() || scoring_ == nullptr || !scoring_->IsRoundComplete()) return;
    track_.SetRoundOver(true);
    DisarmReminder();
    track_.PlaceFinishLine();
}

void GnatRaceGame::OnRaceOver() {
    // The place is read before the zapper drifts on and the partners run off, as their positions
    // no longer show the result after that.
    lastPlace_ = partners_.Place(zapper_.x());
    zapper_.StartDrift();
    partners_.RunOff(zapper_.speed());
    Client().StopSoundInScene(gn::SndSsAmbient, SceneClient::kSendNow);
    Client().LoadSpriteInactiveNowInScene(gn::SndSsPostRace, 0);
    if (scoring_ != nullptr && scoring_->IsRoundMastered()) {
        // A completion message speaks for itself; otherwise the place is said.
        const bool completion = TheToolbar.CheckCompletion() != Toolbar::kNothing;
        // The key is added after CheckCompletion, so the check above sees the count without it.
        TheToolbar.AddKey(0);
        if (!completion) SayQueued(gn::SndSsPostRace, lastPlace_ == 1 ? gn::First : gn::Second, 500);
    } else {
        // A round that was not mastered gets this clip whatever place was reached, and no key.
        SayQueued(gn::SndSsPostRace, gn::Third2, 500);
    }
}

// Says the key hint again at growing intervals. From 8 seconds the waits become 16, 32 and 64, and
// after the one of 64 no more is armed, as it is past the limit of 60.
void GnatRaceGame::OnTimeOut(const EDict* msg) {
    if (EDictGetName(msg, hk::NAME) != names::NoMouse) return;
    if (dialog_.state() != RestartDialog::kNothingShown) SayQueued(gn::SndSsIntros, names::NoMouse, 0);
    const std::int32_t seconds = EDictGetLong(msg, hk::X);
    if (seconds < kReminderLimit) ArmReminder(names::NoMouse, 2 * seconds);
}

void GnatRaceGame::OnRestart() {
    // Keeps the key box from being shown again when the PlayAgain sound ends; that belongs to the
    // first introduction.
    firstIntro_ = false;
    RaceProblem problem;
    if (scoring_ != nullptr) {
        // The old score is closed before scoring starts again, and only then is the new race's
        // problem drawn.
        scoring_->StopScore();
        scoring_->RestartScoring();
        scoring_->NextProblem(&problem);
    }
    Restart(problem);
}

// Keeps at most one reminder pending, as a new one replaces the old. The wait is stored under X in
// the posted record, where OnTimeOut reads it to work out the next one.
void GnatRaceGame::ArmReminder(NameAtom name, std::int32_t seconds) {
    DisarmReminder();
    // The post may return null, and then there is no record to write the seconds into. The seconds
    // must not be negative, because they are cast to unsigned before being turned into
    // milliseconds.
    if (EDict* record = PostToSceneWithName(names::msgTimeOut, name, static_cast<std::uint32_t>(seconds) * 1000u)) {
        EDictSetLong(record, hk::X, seconds);
    }
}

void GnatRaceGame::DisarmReminder() {
    // Cancels by message and not by the name it carries, so it removes the pending reminder
    // whichever clip it was for.
    CancelSceneMessage(names::msgTimeOut);
}

}  // namespace gnat_race
