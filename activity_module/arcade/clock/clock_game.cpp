/*
 * Runs the round in which six clockers ask for a time to be set, and passes messages to the whack
 * round while whackMode_ is on. StartGame or RestartGame fills the clockers from a problem row and
 * NextQuestion picks one. Host messages then drive the question: the voice ends, the time is
 * spoken, the clocker springs out, the player sets it and presses the done button. A right answer
 * or a third wrong one posts msgRemoveLg, which leads through msgNextQues to the next question or
 * to RoundEnd. current_, the done flags and the speaking names carry the state between messages.
 */
#include "arcade/clock/clock_game.h"

#include <algorithm>
#include <cstdio>

#include "arcade/clock/clock_face.h"
#include "arcade/clock/clock_names.h"
#include "arcade/clock/clock_shared.h"
#include "framework/scene/framework_links.h"
#include "framework/scene/framework_services.h"
#include "framework/scene/game_scene.h"
#include "framework/scene/module_state.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/shared_names.h"
#include "framework/ui/toolbar.h"
#include "learning/score_client.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/key_codes.h"
#include "wire/ports/scene_port_keys.h"

namespace clock_game {

namespace {

namespace cn = clock_names;
namespace hk = hostkey;

// Indexed by clocker, as is kSpringSounds: clocker 0 reads T1 and clocker 5 reads T6. The order
// must follow the clockers.
constexpr std::array<const NameAtom*, 6> kTimes{&cn::T1, &cn::T2, &cn::T3, &cn::T4, &cn::T5, &cn::T6};
constexpr std::array<const NameAtom*, 6> kSpringSounds{&cn::SndRsClocker1Spring, &cn::SndRsClocker2Spring,
                                                       &cn::SndRsClocker3Spring, &cn::SndRsClocker4Spring,
                                                       &cn::SndRsClocker5Spring, &cn::SndRsClocker6Spring};
// Indexed by instruct_, which ReadProblem holds to 0-2 so that it stays inside these three
// entries.
constexpr std::array<const NameAtom*, 3> kVoiceKeys{&cn::LEVEL1, &cn::LEVEL2, &cn::LEVEL3};

SceneClient& Client() {
    return GlobalSceneClient;
}

// A zero dictionary or a missing field gives the fallback, so callers can pass the present setting
// to keep it when the data says nothing.
std::int32_t TableInt(NameAtom dictionary, NameAtom field, std::int32_t row, std::int32_t fallback) {
    if (dictionary == 0 || !Client().HasTableField(dictionary, field, row)) return fallback;
    return Client().GetTableInt(dictionary, field, row, true);
}

// Levels count from 1 and table rows from 0: level 3 reads row 2, and a level of 0 still reads row
// 0.
std::int32_t LevelRow() {
    return std::max(GlobalScoreClient.GetLevel() - 1, 0);
}

// The two offsets of a text-position list of dRsGameOptions, when it has them.
void ReadPlaces(NameAtom key, std::array<std::int32_t, 2>* places) {
    // A list with fewer than two entries leaves both places as they were, so a pair is never half
    // replaced.
    if (Client().GetDictListCount(cn::dRsGameOptions, key, true) < 2) return;
    for (int i = 0; i < 2; ++i) {
        (*places)[static_cast<std::size_t>(i)] = Client().GetDictListInt(cn::dRsGameOptions, key, i, true);
    }
}

}  // namespace

// Overlays the options found in the data on the present settings. The ranges are not checked here:
// ReadProblem does that with Safe, so it has to run after this.
void ClockGame::ReadOptions() {
    const std::int32_t row = LevelRow();
    WhackSettings read = whack_;
    read.decoyPercent = TableInt(cn::dRsGameOptions, cn::DECOY_PERC, row, read.decoyPercent);
    read.upMin = TableInt(cn::dRsGameOptions, cn::WHACK_UP_MIN, row, read.upMin);
    read.upMax = TableInt(cn::dRsGameOptions, cn::WHACK_UP_MAX, row, read.upMax);
    read.timerPeriod = TableInt(cn::dRsGameOptions, cn::WHACK_TIMER_PERIOD, row, read.timerPeriod);
    if (Client().HasDictKey(cn::dRsGameOptions, cn::MAXDELAY)) {
        read.maxDelay = Client().GetDictInt(cn::dRsGameOptions, cn::MAXDELAY, true);
    }
    if (Client().HasDictKey(cn::dRsGameOptions, cn::SHOTCOST)) {
        read.shotCost = Client().GetDictInt(cn::dRsGameOptions, cn::SHOTCOST, true);
    }
    whack_ = read;
    TextPlaces& places = Shared().places;
    ReadPlaces(cn::SmHourTextX, &places.smallHourX);
    ReadPlaces(cn::SmHourTextY, &places.smallHourY);
    ReadPlaces(cn::SmMinTextX, &places.smallMinuteX);
    ReadPlaces(cn::SmMinTextY, &places.smallMinuteY);
    ReadPlaces(cn::LgHourTextX, &places.bigHourX);
    ReadPlaces(cn::LgHourTextY, &places.bigHourY);
    ReadPlaces(cn::LgMinTextX, &places.bigMinuteX);
    ReadPlaces(cn::LgMinTextY, &places.bigMinuteY);
}

// Takes one row of the problem table and then makes the whack settings usable. A SHOTCOST in the
// row overrides the one from ReadOptions. instruct_ must be set before VoiceOf is called, because
// it picks the column of the voice.
void ClockGame::ReadProblem(NameAtom dictionary, std::int32_t row) {
    type_ = TableInt(dictionary, cn::TYPE, row, 0);
    clockType_ = TableInt(dictionary, cn::CLOCKTYPE, row, 0);
    const std::int32_t instruct = TableInt(dictionary, cn::INSTRUCT, row, 0);
    instruct_ = std::clamp(instruct, 0, 2);
    whack_.shotCost = TableInt(dictionary, cn::SHOTCOST, row, whack_.shotCost);
    // The note is given once for the whole row, whether INSTRUCT, the whack settings or both had
    // to be changed.
    bool changed = instruct_ != instruct;
    bool whackChanged = false;
    whack_ = whack_.Safe(&whackChanged);
    if (changed || whackChanged) {
        NoteSafeSettings("clock: INSTRUCT held to 0-2, the whack round's delays to ranges that are not empty, "
                         "SHOTCOST to 1-100");
    }
}

// Looks up the clocker's row in the column chosen by instruct_. The table's null name is turned
// into 0, the value that callers test before loading or unloading a sound.
NameAtom ClockGame::VoiceOf(std::int32_t clocker) const {
    const NameAtom voice = Client().GetTableName(cn::dRsCharInfo, *kVoiceKeys[static_cast<std::size_t>(instruct_)],
                                                 clocker, true);
    return voice == names::null ? 0 : voice;
}

// The main clock is of the opposite kind to the clockers: with clockType_ 0 the clockers are
// analog and the main clock digital, otherwise the reverse. The clips follow the clockers, not the
// main clock.
void ClockGame::SetClipSet() {
    digitalMain_ = clockType_ == 0;
    Shared().clips = clockType_ != 0 ? &DigitalClips() : &AnalogClips();
}

void ClockGame::SetUpClockers() {
    for (int i = 0; i < 6; ++i) {
        clockers_[static_cast<std::size_t>(i)].Setup(i);
        clockers_[static_cast<std::size_t>(i)].Reset();
    }
    Client().LoadSpriteNowInScene(cn::SpRsDoneBtn);
    // Neither button answers to the player at first. The done button is enabled by OnPress once
    // something has been set.
    MakeInteractive(cn::SpRsDoneBtn, false);
    MakeInteractive(cn::SpUsHelp, false);
    for (const NameAtom* sound : kSpringSounds) Client().LoadSpriteInactiveNowInScene(*sound, 0);
}

// Prepares a round up to its spoken introduction. No question is asked here: introPending_ stays
// set until the introduction ends or the space key skips it, and EndIntro then asks the first one.
void ClockGame::StartGame(NameAtom dictionary, std::int32_t row) {
    correctCount_ = 0;
    whackRunning_ = false;
    repeatFlag_ = false;
    ReadOptions();
    // The problem row comes after the options because it may override them, and before the loop
    // because VoiceOf and ClockerOffset use the values it sets.
    ReadProblem(dictionary, row);
    bool badTime = false;
    for (int i = 0; i < 6; ++i) {
        Clocker& c = clockers_[static_cast<std::size_t>(i)];
        c.voice = VoiceOf(i);
        const std::int32_t offset = ClockerOffset(type_, &Shared().offsetCounter);
        bool changed = false;
        c.SetTime(SafeClockTime(TableInt(dictionary, *kTimes[static_cast<std::size_t>(i)], row, 1200), &changed), offset);
        // Gathered over all six times, so that several bad ones lead to a single note.
        badTime = badTime || changed;
        c.digital = clockType_ != 0;
        c.Show();
    }
    if (badTime) NoteSafeSettings("clock: a time of the problem row is no clock time; it is read as the nearest");
    SetClipSet();
    Client().LoadSpriteInactiveNowInScene(cn::SndRsIntros, 0);
    Client().LoadSpriteInactiveNowInScene(cn::SndRsInGame, 0);
    Client().LoadSpriteInactiveNowInScene(cn::SndRsSndFX, 0);
    ClockShared& shared = Shared();
    shared.visits = GlobalScoreClient.GetRecordLong(names::VISIT_CNT, 0);
    // The new-level clip needs an earlier visit. With a count of 0 the flag stays set and the
    // plain Intro plays instead.
    if (TheModule.levelChanged && shared.visits != 0) {
        TheModule.levelChanged = false;
        // Held to 1-5 because level - 1 is the index of the clip: level 5 takes entry 4.
        const std::int32_t level = std::clamp(GlobalScoreClient.GetLevel(), 1, 5);
        SayQueued(cn::SndRsIntros, names::NewLevel[static_cast<std::size_t>(level - 1)], 0);
    } else if (shared.visits >= 1) {
        static const std::array<const NameAtom*, 3> kIntros{&cn::Intro2, &cn::Intro3, &cn::Intro4};
        SayQueued(cn::SndRsIntros, *kIntros[static_cast<std::size_t>(ModuleRandom() % 3)], 0);
    } else {
        SayQueued(cn::SndRsIntros, names::Intro, 0);
    }
    introPending_ = true;
}

// Starts another round after one that was not mastered, without an introduction. The options are
// not read again, so the whack settings carry over except for a SHOTCOST in the new row.
void ClockGame::RestartGame(NameAtom dictionary, std::int32_t row) {
    for (Clocker& c : clockers_) {
        // The old sounds are unloaded first, while their names are still known: the loop further
        // down gives each clocker a new voice.
        for (NameAtom sound : {c.speech, c.voice}) {
            if (sound != 0) Client().UnloadSpriteNowInScene(sound, 0);
        }
        c.Reset();
    }
    correctCount_ = 0;
    repeatFlag_ = false;
    TheToolbar.ShowProgressMeter(true);
    ShowSprite(cn::SpRsDoneBtn, true);
    ShowSprite(cn::SpRsBucketMeter, false);
    ReadProblem(dictionary, row);
    for (int i = 0; i < 6; ++i) {
        Clocker& c = clockers_[static_cast<std::size_t>(i)];
        c.voice = VoiceOf(i);
        // After a restart every clocker asks for TYPE hours on.
        c.SetTime(SafeClockTime(TableInt(dictionary, *kTimes[static_cast<std::size_t>(i)], row, 1200), nullptr), type_);
        c.digital = clockType_ != 0;
        for (NameAtom sound : {c.speech, c.voice}) {
            if (sound != 0) Client().LoadSpriteInactiveNowInScene(sound, 0);
        }
    }
    SetClipSet();
    // With the flag clear, a later end of an SndRsIntros clip is not taken for the end of an
    // introduction.
    introPending_ = false;
    SetUpMainClock();
    NextQuestion();
    TheToolbar.SetProgress(0);
}

// Loads the main clock in the form chosen by digitalMain_, so SetClipSet must have run. The
// digital form adds two text sprites, the analog form a face sprite drawn on request.
void ClockGame::SetUpMainClock() {
    if (digitalMain_) {
        mainClock_ = cn::SpRsMainClockD;
        Client().LoadSpriteNowInScene(cn::TxtRsMainHour);
        Client().LoadSpriteNowInScene(cn::TxtRsMainMin);
    } else {
        mainClock_ = cn::SpRsMainClockA;
        // The unique name is made once and kept, so later rounds address the same face instance.
        if (mainFace_ == 0) mainFace_ = KoNameGetUnique();
        Client().LoadSpriteNowInScene(cn::SpRsSmNewton, mainFace_);
        // The hands turn about (45, 45) inside the face picture, so its corner goes to (17, 42) to
        // put that centre at (62, 87).
        Client().MoveSpriteNowInScene(mainFace_, 62 - 45, 87 - 45, SceneClient::kKeep);
    }
    Client().LoadSpriteNowInScene(mainClock_);
    ShowMainClock(true);
}

// Shows or hides the clock together with its texts or its face. Before SetUpMainClock has chosen a
// clock there is nothing to do.
void ClockGame::ShowMainClock(bool visible) {
    if (mainClock_ == 0) return;
    ShowSprite(mainClock_, visible);
    if (digitalMain_) {
        ShowSprite(cn::TxtRsMainHour, visible);
        ShowSprite(cn::TxtRsMainMin, visible);
    } else if (mainFace_ != 0) {
        ShowSprite(mainFace_, visible);
    }
}

// Shows the given time on the left or the right of the scene. The parts keep their spacing because
// each moves by 485: the hour text from 39 to 524, the minute text from 67 to 552, the face from
// 17 to 502.
void ClockGame::SetMainClock(std::int32_t hour, std::int32_t minute, bool right) {
    ShowMainClock(true);
    if (digitalMain_) {
        std::snprintf(mainTexts_[0].data(), mainTexts_[0].size(), "%i", static_cast<int>(hour));
        // Minutes are padded to two digits, so 5 reads "05", while the hour is written without
        // padding.
        std::snprintf(mainTexts_[1].data(), mainTexts_[1].size(), "%.02i", static_cast<int>(minute));
        Client().SetTextInScene(cn::TxtRsMainHour, mainTexts_[0].data(), 0);
        Client().SetTextInScene(cn::TxtRsMainMin, mainTexts_[1].data(), 0);
        Client().MoveSpriteNowInScene(cn::TxtRsMainHour, right ? 524 : 39, 81, SceneClient::kKeep);
        Client().MoveSpriteNowInScene(cn::TxtRsMainMin, right ? 552 : 67, 81, SceneClient::kKeep);
    } else {
        mainMinuteAngle_ = MinuteAngle(minute);
        mainHourAngle_ = HourAngle(hour, minute);
        // The hands are not drawn here. The angles are kept until the host asks for the picture,
        // and DrawMainFace then uses them.
        mainRedraw_ = true;
        Client().MoveSpriteNowInScene(mainFace_, right ? 62 + 440 : 17, right ? 87 - 45 : 42, SceneClient::kKeep);
    }
    Client().MoveSpriteNowInScene(mainClock_, right ? 485 : 0, 0, SceneClient::kKeep);
}

// Answers a draw request for the main face. False means the request was not served here, and the
// caller then offers it to the clockers.
bool ClockGame::DrawMainFace(EDict* msg) {
    if (!mainRedraw_ || mainFace_ == 0 || EDictGetName(msg, hk::NAME) != mainFace_) return false;
    HostBitmap* bitmap = BitmapOfRequest(msg, scenekey::Bitmap);
    if (bitmap == nullptr) return false;
    // Cleared only once a bitmap is in hand, so a request without one leaves the redraw pending.
    mainRedraw_ = false;
    DrawFace(*bitmap, kMainFace, mainMinuteAngle_, mainHourAngle_);
    EDictSetLong(msg, hk::UPDATED, 1);
    return true;
}

// Asks the question of a clocker that is not done yet. False means that the round is complete or
// no clocker is left, on which the msgNextQues handler ends the round.
bool ClockGame::NextQuestion() {
    const std::int32_t start = ModuleRandom() % 6;
    if (GlobalScoreClient.IsRoundComplete()) return false;
    // Six clockers ask once each: a round that the content data would make longer ends with the sixth.
    std::int32_t found = -1;
    for (std::int32_t k = 0; k < 6 && found < 0; ++k) {
        // The search wraps round from a random start: from 4 it tries 4, 5, 0, 1, 2, 3 and takes
        // the first that is not done.
        const std::int32_t i = (start + k) % 6;
        if (!clockers_[static_cast<std::size_t>(i)].done) found = i;
    }
    if (found < 0) return false;
    current_ = found;
    Clocker& c = clockers_[static_cast<std::size_t>(found)];
    // Remembered so that OnSoundDone can tell the end of this voice from other sounds and follow
    // it with the time.
    speakingVoice_ = c.voice;
    SayQueued(c.voice, names::Instruct, 0);
    c.Ask();
    // Clocker 0 gets the main clock on the right, the other five get it on the left.
    SetMainClock(c.time.shownHour, c.time.shownMinute, found == 0);
    return true;
}

// A name of 0 matches nothing, even if a clocker's instance is 0. The result is -1 when no clocker
// has the name.
std::int32_t ClockGame::ClockerOf(NameAtom name) const {
    for (int i = 0; i < 6; ++i) {
        if (name != 0 && clockers_[static_cast<std::size_t>(i)].instance == name) return i;
    }
    return -1;
}

void ClockGame::OnMessage(EDict* msg) {
    if (whackMode_) {
        OnWhackMessage(msg);
    } else {
        OnQuestionMessage(msg);
    }
}

// Reached from the end of the introduction or from the space key. Both check introPending_, so
// clearing it keeps the other from starting the questions a second time.
void ClockGame::EndIntro() {
    introPending_ = false;
    SetUpMainClock();
    NextQuestion();
}

void ClockGame::OnQuestionMessage(EDict* msg) {
    const NameAtom message = EDictGetMsg(msg);
    switch (message) {
        case hostmsg::kEffectEvent: {
            const std::int32_t c = ClockerOf(EDictGetName(msg, hk::NAME));
            if (c < 0) return;
            Clocker& clocker = clockers_[static_cast<std::size_t>(c)];
            const NameAtom fx = EDictGetName(msg, hk::FX);
            // Clips are compared by name in the set chosen by SetClipSet: the spring clip leads to
            // the big form, while the spring-back and up clips lead to standing still.
            if (fx == (*Shared().clips)[kClipSpring]) {
                clocker.GoBig();
            } else if (fx == (*Shared().clips)[kClipSpringBack] || fx == (*Shared().clips)[kClipUp]) {
                clocker.StandStill();
            }
            return;
        }
        case hostmsg::kFinished:
            OnSoundDone(EDictGetName(msg, hk::NAME), EDictGetName(msg, hk::FX), EDictGetLong(msg, hk::END) != 0);
            return;
        case hostmsg::kKeyDown:
            if (EDictGetLong(msg, hk::KEY) == kSpaceKey && introPending_) {
                Client().StopSoundInScene(cn::SndRsIntros, SceneClient::kSendNow);
                EndIntro();
            }
            return;
        case hostmsg::kButtonDown:
            OnPress(EDictGetName(msg, hk::NAME));
            return;
        case hostmsg::kPointerPosition:
            if (dragging_ >= 0) {
                clockers_[static_cast<std::size_t>(dragging_)].DragHands(Shared().mouseX, Shared().mouseY);
            }
            return;
        case hostmsg::kKeylessEvent:
            // Ends a drag begun in OnPress: the ticking stops, no clocker follows the pointer any
            // more and the arrow cursor returns.
            if (dragging_ >= 0) {
                Client().StopSoundInScene(cn::SndRsSndFX, SceneClient::kSendNow);
                dragging_ = -1;
                Client().SetCursorInScene(cn::CURSORARROW);
            }
            return;
        case hostmsg::kClick: {
            const NameAtom name = EDictGetName(msg, hk::NAME);
            Clocker& c = clockers_[static_cast<std::size_t>(current_)];
            if (name == mainClock_ && c.state == Clocker::kBig && c.active) {
                // With TYPE 0 a click repeats only the time. Other types repeat the whole
                // instruction, provided nobody is talking, and repeatFlag_ keeps its end from
                // springing the clocker again.
                if (type_ == 0) {
                    Say(c.speech, cn::Time, 0, GameScene::kSayWhenQuiet);
                } else if (GetTalkingSprite() == 0) {
                    repeatFlag_ = true;
                    speakingVoice_ = c.voice;
                    SayQueued(c.voice, names::Instruct, 0);
                }
            } else if (name == cn::SpRsDoneBtn) {
                OnDone();
            }
            return;
        }
        case hostmsg::kDraw:
            if (!DrawMainFace(msg)) {
                for (Clocker& c : clockers_) {
                    if (c.DrawFace(msg)) break;
                }
            }
            return;
        default:
            break;
    }
    if (message == cn::msgRemoveLg) {
        // The index comes from the message and is held to 0-5 because it selects an array entry.
        const std::int32_t i = std::clamp(EDictGetLong(msg, hk::INDEX), 0, 5);
        Clocker& c = clockers_[static_cast<std::size_t>(i)];
        c.SpringBack();
        PlayClip(*kSpringSounds[static_cast<std::size_t>(i)], cn::SpringBack);
        // Marked before msgNextQues arrives, so NextQuestion passes over this clocker.
        c.done = true;
        PostToSceneWithIndex(cn::msgNextQues, i, 1000);
    } else if (message == cn::msgNextQues) {
        clockers_[static_cast<std::size_t>(std::clamp(EDictGetLong(msg, hk::INDEX), 0, 5))].Lower();
        if (!NextQuestion()) RoundEnd();
    } else if (message == names::msgTimeOut) {
        OnTimeOut(EDictGetName(msg, hk::NAME), EDictGetLong(msg, hk::X));
    }
}

// Moves the round on when a sound finishes. A question chains two sounds, first the instruction
// and then the time, and the end of the second springs the clocker out.
void ClockGame::OnSoundDone(NameAtom name, NameAtom fx, bool ended) {
    Clocker& c = clockers_[static_cast<std::size_t>(current_)];
    if (name != 0 && name == speakingVoice_) {
        if (ended) {
            speakingTime_ = c.speech;
            SayQueued(c.speech, cn::Time, 0);
        } else {
            // The instruction was cut off, so no time follows it and the repeat is over.
            repeatFlag_ = false;
        }
        return;
    }
    if (name != 0 && name == speakingTime_) {
        // Cleared so that a later playing of the same speech, as after a click on the main clock
        // with TYPE 0, does not spring the clocker again.
        speakingTime_ = 0;
        if (repeatFlag_) {
            repeatFlag_ = false;
        } else {
            c.Spring();
            PlayClip(*kSpringSounds[static_cast<std::size_t>(current_)], cn::Spring);
        }
        return;
    }
    const ToolbarLink* toolbar = Links().toolbar;
    // The toolbar's dialog takes the place of the mastery clip in RoundEnd, so its end leads to
    // the whack round in the same way.
    if (toolbar != nullptr && toolbar->DialogSound() != 0 && name == toolbar->DialogSound()) {
        PostToScene(cn::msgStartWhack, 100);
        return;
    }
    if (name != cn::SndRsIntros) return;
    if (introPending_) {
        EndIntro();
        return;
    }
    // Past the introduction, the clip tells how the round ended: a Mastery clip leads to the whack
    // round, a NoMastery clip to a restart.
    for (NameAtom clip : names::Mastery) {
        if (fx == clip) PostToScene(cn::msgStartWhack, 100);
    }
    for (NameAtom clip : names::NoMastery) {
        if (fx == clip) PostToScene(cn::msgRestartGame, 100);
    }
}

// Handles a press according to the kind of clocker. Analog clockers have hands to drag, digital
// ones have buttons, and either way the done button becomes usable once a setting was made.
void ClockGame::OnPress(NameAtom name) {
    Clocker& current = clockers_[static_cast<std::size_t>(current_)];
    if (digitalMain_) {
        const std::int32_t c = ClockerOf(name);
        if (c >= 0) {
            Clocker& clocker = clockers_[static_cast<std::size_t>(c)];
            if (clocker.faceShown && clocker.face == 1) {
                // The hands go to the pointer at once, so a press without any movement already
                // sets a time.
                clocker.DragHands(Shared().mouseX, Shared().mouseY);
                dragging_ = c;
                PlayClip(cn::SndRsSndFX, cn::AnalogTick);
                MakeInteractive(cn::SpRsDoneBtn, true);
                // The count is shared and checked before arming, so only the first drag starts
                // this reminder.
                if (Shared().hintCount < 1) {
                    ArmReminder(5, names::Idle3);
                    ++Shared().hintCount;
                }
            }
        }
    } else if (current.state == Clocker::kBig && current.PressButton(name)) {
        MakeInteractive(cn::SpRsDoneBtn, true);
    }
    if (name == mainClock_ && current.state == Clocker::kBig && current.active) PlayClip(cn::SndRsSndFX, cn::MainClock);
}

// Judges the time set on the current clocker. It is made inactive to the player first, and only a
// first or second wrong answer gives it back.
void ClockGame::OnDone() {
    DisarmReminder();
    Clocker& c = clockers_[static_cast<std::size_t>(current_)];
    MakeInteractive(c.instance, false);
    if (c.IsCorrect()) {
        c.active = false;
        MakeInteractive(cn::SpRsDoneBtn, false);
        MakeInteractive(cn::SpUsHelp, false);
        PlayClip(cn::SndRsSndFX, names::Correct);
        TheToolbar.SetProgress(GlobalScoreClient.CheckProblem(true, false));
        ClockShared& shared = Shared();
        // The count is raised further down, so the first and fourth right answers get
        // encouragement. The removal then waits 2500 instead of 1000, as the clip itself starts
        // after 500.
        if (correctCount_ % 3 == 0) {
            static const std::array<const NameAtom*, 3> kEncourage{&cn::Encourage1, &cn::Encourage2, &cn::Encourage3};
            // Visits shift the starting clip: with 2 visits and a count of 0 the third clip plays,
            // then the first.
            const auto k = static_cast<std::size_t>((shared.visits + shared.encourageCount) % 3);
            Say(cn::SndRsInGame, *kEncourage[k], 500, GameScene::kSayInterrupt);
            PostToSceneWithIndex(cn::msgRemoveLg, current_, 2500);
            ++shared.encourageCount;
        } else {
            PostToSceneWithIndex(cn::msgRemoveLg, current_, 1000);
        }
        ++correctCount_;
        return;
    }
    PlayClip(cn::SndRsSndFX, names::Incorrect);
    WrongAnswer(current_);
    // Raised after WrongAnswer, which therefore sees 0 for the first mistake, 1 for the second and
    // 2 for the third.
    ++c.wrongCount;
}

// Gives stronger help with each mistake on the same clocker: a general clip, then a hint about the
// kind of error, then the answer itself. The done button stays off until OnPress sees a new
// setting.
void ClockGame::WrongAnswer(std::int32_t index) {
    Clocker& c = clockers_[static_cast<std::size_t>(index)];
    ClockShared& shared = Shared();
    MakeInteractive(cn::SpRsDoneBtn, false);
    if (c.wrongCount == 0) {
        MakeInteractive(c.instance, true, 2000);
        ArmReminder(8, cn::AnotherIdle);
        Say(cn::SndRsInGame, shared.wrongClipCount == 0 ? cn::Incorrect1 : cn::Incorrect2, 750, GameScene::kSayInterrupt);
        TheToolbar.SetProgress(GlobalScoreClient.CheckProblem(false, false));
    } else if (c.wrongCount == 1) {
        MakeInteractive(c.instance, true, 2000);
        ArmReminder(8, cn::Reminder);
        TheToolbar.SetProgress(GlobalScoreClient.CheckProblem(false, false));
        static const std::array<const NameAtom*, 3> kLater{&cn::IncorrectL4R36Adda, &cn::IncorrectL4R36Addb,
                                                           &cn::IncorrectL4R36Addc};
        static const std::array<const NameAtom*, 3> kEarlier{&cn::IncorrectL4R36Suba, &cn::IncorrectL4R36Subb,
                                                             &cn::IncorrectL4R36Subc};
        NameAtom clip = 0;
        if (type_ != 0) {
            // The size of TYPE picks the clip and its sign the list: -2 gives the second of
            // kEarlier, and 5 is held to 3 and gives the third of kLater. TYPE 0 would give index
            // -1 and so is handled apart.
            const auto k = static_cast<std::size_t>(std::min(std::abs(type_), 3) - 1);
            clip = type_ > 0 ? *kLater[k] : *kEarlier[k];
            PlayClip(mainClock_, names::Flash, 1500);
        } else {
            const bool hourWrong = c.time.setHour != c.time.answerHour;
            const bool minuteWrong = c.time.setMinute != c.time.answerMinute;
            clip = hourWrong && minuteWrong ? cn::IncorrectHMB : hourWrong ? cn::IncorrectHB : cn::IncorrectMB;
        }
        Say(cn::SndRsInGame, clip, 0, GameScene::kSayInterrupt);
    } else {
        MakeInteractive(cn::SpUsHelp, false);
        Say(cn::SndRsInGame, cn::ThirdWrong, 750, GameScene::kSayInterrupt);
        c.ShowAnswer();
        // The clocker leaves by the same message as after a right answer, so it counts as done and
        // the round goes on.
        PostToSceneWithIndex(cn::msgRemoveLg, index, 3000);
        TheToolbar.SetProgress(GlobalScoreClient.CheckProblem(false, true));
    }
    // Counts the mistakes on all clockers, so Incorrect1 is played only while there has been none.
    ++shared.wrongClipCount;
}

// Closes the round and picks the clip whose end decides what follows in OnSoundDone: the whack
// round after mastery, another round otherwise.
void ClockGame::RoundEnd() {
    DisarmReminder();
    ShowMainClock(false);
    GlobalScoreClient.StopScore();
    ClockShared& shared = Shared();
    if (GlobalScoreClient.IsRoundMastered()) {
        // Raised before it is stored and before it picks the clip, so a first mastered round
        // stores 1 and plays Mastery entry 1.
        ++shared.visits;
        GlobalScoreClient.SetRecordLong(names::VISIT_CNT, shared.visits, 0);
        TheToolbar.AddKey(0);
        // The mastery clip is queued only if the toolbar reports nothing to show after the new
        // key.
        if (TheToolbar.CheckCompletion() == Toolbar::kNothing) {
            SayQueued(cn::SndRsIntros, names::Mastery[static_cast<std::size_t>(shared.visits % 3)], 1200);
        }
    } else {
        SayQueued(cn::SndRsIntros, names::NoMastery[static_cast<std::size_t>(ModuleRandom() % 3)], 500);
    }
}

// Speaks the reminder that ran out, then flashes what it is about and may arm the next. Idle and
// Idle2 lead to Reminder, Reminder leads to AnotherIdle, and that one arms nothing further.
void ClockGame::OnTimeOut(NameAtom name, std::int32_t seconds) {
    SayQueued(cn::SndRsInGame, name, 0);
    Clocker& c = clockers_[static_cast<std::size_t>(current_)];
    if (name == names::Idle3) {
        // The wait doubles until it reaches 90 or more: a report of 80 arms 160, and a report of
        // 160 ends the series.
        if (seconds < 90) ArmReminder(2 * seconds, names::Idle3);
        PlayClip(cn::SpRsDoneBtn, names::flash, 750);
    } else if (name == names::Idle2) {
        ArmReminder(10, cn::Reminder);
        for (NameAtom button : c.buttons) PlayClip(button, names::flash, 500);
    } else if (name == cn::Reminder) {
        PlayClip(cn::SpUsHelp, names::flash, 2300);
        ArmReminder(8, cn::AnotherIdle);
    } else if (name == names::Idle) {
        ArmReminder(10, cn::Reminder);
    } else if (name == cn::AnotherIdle) {
        PlayClip(mainClock_, names::Flash, 1000);
    }
}

}  // namespace clock_game
