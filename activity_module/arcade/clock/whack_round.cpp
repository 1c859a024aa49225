// ClockGame: the whack round, the reward of a mastered round. Clockers and bonus characters pop up at
// the six places; the player squirts them with water from the bucket until it is empty or the timer
// has run its 28 ticks.
#include <algorithm>
#include <string>

#include "arcade/clock/clock_game.h"
#include "arcade/clock/clock_names.h"
#include "arcade/clock/clock_shared.h"
#include "framework/scene/framework_services.h"
#include "framework/scene/game_scene.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/shared_names.h"
#include "framework/ui/score_counter.h"
#include "framework/ui/toolbar.h"
#include "learning/score_client.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/key_codes.h"

namespace clock_game {

namespace {

namespace cn = clock_names;
namespace hk = hostkey;

// The names are kept by address and read in StartWhack, so a value that they receive after this
// table is built is still the one used.
struct Place {
    const NameAtom* bonus;
    const NameAtom* clocker;
    std::int32_t x, y;
};

// The row number is the place number: it picks the entry in popups_ and travels as INDEX in the
// msgWhackDown and msgDropWet messages.
const std::array<Place, kPlaces> kPopupPlaces{{
    {&cn::SpRsGmQuasar1, &cn::SpRsGmClocker1, 0, 0},
    {&cn::SpRsGmGc1, &cn::SpRsGmClocker1, 165, -28},
    {&cn::SpRsGmQuasar1, &cn::SpRsGmClocker1, 333, -3},
    {&cn::SpRsGmSpot, &cn::SpRsGmClocker5, -169, -6},
    {&cn::SpRsGmSpot, &cn::SpRsGmClocker5, 0, 0},
    {&cn::SpRsGmSpot, &cn::SpRsGmClocker5, 178, -5},
}};

// Below this line the pointer is over the toolbar: the arrow shows in place of the water cursor.
constexpr std::int32_t kToolbarY = 430;
// A clocker is worth the same at each level; a bonus character's points come from the options
// table.
constexpr std::int32_t kClockerPoints = 75;

SceneClient& Client() {
    return GlobalSceneClient;
}

// The sprite that is up at a place. isBonus changes in PopOne only while the place is down, so the
// Wet and Down clips reach the same sprite that came up.
NameAtom UpInstance(const WhackPopup& popup) {
    return popup.isBonus ? popup.bonusInstance : popup.clockerInstance;
}

}  // namespace

// Finds the place whose clocker or bonus sprite has this name, or -1. A name of 0 is refused
// because EndWhack leaves 0 in the freed entries, and a message without a name would otherwise
// match one of them.
std::int32_t ClockGame::PopupOf(NameAtom name) const {
    for (int i = 0; i < kPlaces; ++i) {
        const WhackPopup& p = popups_[static_cast<std::size_t>(i)];
        if (name != 0 && (name == p.bonusInstance || name == p.clockerInstance)) return i;
    }
    return -1;
}

// Loads and places everything but does not start play: whackRunning_ stays false until the
// introduction ends or the space key cuts it short, and BeginWhack then sets it.
void ClockGame::StartWhack() {
    whackMode_ = true;
    whackRunning_ = false;
    TheToolbar.ShowProgressMeter(false);
    ShowSprite(cn::SpRsDoneBtn, false);
    ShowSprite(cn::SpRsBucketMeter, true);
    TheToolbar.SetProgress(kFullBucket);
    Client().LoadSpriteInactiveNowInScene(cn::SpRsWater, 0);
    Client().LoadSpriteNowInScene(cn::SpRsWaterCursor);
    waterCursorShown_ = true;
    Client().SetCursorInScene(cn::CURSORNULL);
    whackTarget_ = -1;
    Client().LoadSpriteInactiveNowInScene(cn::SndRsArcadeGame, 0);
    Client().LoadSpriteNowInScene(cn::SpRsTimer);
    PlayClip(cn::SpRsTimer, names::Anim1);
    // Parked off the picture until the first pointer message gives it a position.
    Client().MoveSpriteNowInScene(cn::SpRsWaterCursor, -100, -100, SceneClient::kKeep);
    // The first visits hear the long introduction. OnWhackMessage takes the end of either clip as
    // the signal to begin, so a new variant has to be added there too.
    SayQueued(cn::SndRsArcadeGame, Shared().visits < 2 ? names::Intro : cn::Intro2, 0);
    whackIntroPending_ = true;
    ShowMainClock(false);
    ArmReminder(10, names::Idle4);
    // Level 1 reads row 0; the lower limit keeps a level of 0 from asking for row -1.
    const std::int32_t row = std::max(GlobalScoreClient.GetLevel() - 1, 0);
    for (int i = 0; i < kPlaces; ++i) {
        WhackPopup& p = popups_[static_cast<std::size_t>(i)];
        const Place& place = kPopupPlaces[static_cast<std::size_t>(i)];
        p.bonusSprite = *place.bonus;
        p.clockerSprite = *place.clocker;
        // Several places show the same sprite, so each gets names of its own from the pool;
        // without them a clip or a move could not be aimed at one place. EndWhack gives the names
        // back.
        p.clockerInstance = Client().GetNamePool().Alloc(cn::ScRsClock);
        p.bonusInstance = Client().GetNamePool().Alloc(cn::ScRsClock);
        Client().LoadSpriteNowInScene(p.clockerSprite, p.clockerInstance);
        Client().LoadSpriteNowInScene(p.bonusSprite, p.bonusInstance);
        Client().MoveSpriteNowInScene(p.clockerInstance, place.x, place.y, SceneClient::kKeep);
        Client().MoveSpriteNowInScene(p.bonusInstance, place.x, place.y, SceneClient::kKeep);
        p.isBonus = false;
        p.state = 0;
        p.wet = false;
        // A bonus character's up time and points sit under its sprite's name and "Pt" and that name.
        const std::string points = std::string("Pt") + KoNameGetString(p.bonusSprite);
        const NameAtom pointsKey = KoNameGet(points.c_str());
        // When the table lacks the field, the popup keeps the value that it already had.
        if (Client().HasTableField(cn::dRsGameOptions, p.bonusSprite, row)) {
            // The time is later cast to an unsigned delay, where a negative value would become a
            // wait of weeks.
            p.bonusUpTime = std::max(Client().GetTableInt(cn::dRsGameOptions, p.bonusSprite, row, true), 0);
        }
        if (Client().HasTableField(cn::dRsGameOptions, pointsKey, row)) {
            p.bonusPoints = Client().GetTableInt(cn::dRsGameOptions, pointsKey, row, true);
        }
    }
    points_.Load(0);
    TheScoreCounter.Init(cn::TxtCsScore, cn::SpUsHighScore, cn::TxtUsHighScore, cn::TxtUsMyScore, cn::SpUsScore,
                         cn::CLOCK_HIGH);
}

void ClockGame::BeginWhack() {
    whackIntroPending_ = false;
    // These two messages start two independent chains, so two characters can be up at once. Each
    // chain goes on when msgWhackDown posts the next msgNextWhack. With a maxDelay of 1000 the
    // first pops come after 500 and 1000 ms.
    PostToScene(cn::msgNextWhack, 500);
    PostToScene(cn::msgNextWhack, static_cast<std::uint32_t>(whack_.maxDelay / 2 + 500));
    StartFidget(cn::SndRsAmbient, 0, true);
    PostToScene(cn::msgTimerTick, static_cast<std::uint32_t>(whack_.timerPeriod));
    ticks_ = 0;
    whackRunning_ = true;
}

void ClockGame::PopOne() {
    // With an empty bucket nothing more comes up, as it could no longer be squirted.
    if (TheToolbar.GetProgress() < 1) return;
    const std::int32_t place =
        PickPlace(ModuleRandom() % kPlaces, [this](std::int32_t p) { return popups_[static_cast<std::size_t>(p)].state == 0; });
    if (place < 0) return;
    WhackPopup& p = popups_[static_cast<std::size_t>(place)];
    // The place is taken before its clip has played, so the other chain cannot pick it in the
    // meantime. State 0 is down, 2 is up and 6 is squirted.
    p.state = 2;
    p.wet = false;
    p.isBonus = BonusComesUp(whack_);
    PlayClip(UpInstance(p), cn::Up);
}

// Spends water and settles a hit or a miss for the place in whackTarget_. The caller sets that
// first for a press on a character; -1 means that the press hit nothing.
void ClockGame::Squirt() {
    std::int32_t meter = TheToolbar.GetProgress();
    GetMousePos(&aimX_, &aimY_);
    Client().MoveSpriteNowInScene(cn::SpRsWater, aimX_, aimY_, SceneClient::kKeep);
    if (meter < 1) {
        PlayClip(cn::SpRsWater, cn::Squirt1);
    } else {
        PlayClip(cn::SpRsWater, cn::Squirt);
        meter = WaterAfterSquirt(meter, whack_);
        // The squirt that empties the bucket still counts, but play stops at once: with
        // whackRunning_ false, further presses, pops and ticks are ignored. The two seconds leave
        // time for the last clips before FinishWhack.
        if (meter < 1 && whackRunning_) {
            whackRunning_ = false;
            PostToScene(cn::msgWhackGameOver, 2000);
            meter = 0;
        }
    }
    if (whackTarget_ < 0) {
        PlayClip(cn::SndRsSndFX, cn::Miss, 500);
    } else {
        WhackPopup& p = popups_[static_cast<std::size_t>(whackTarget_)];
        // A place that is down or already squirted counts as a miss, so one character cannot score
        // twice.
        if (p.state != 2) {
            PlayClip(cn::SndRsSndFX, cn::Miss);
        } else {
            ArmReminder(10, names::Idle4);
            // State 6 keeps PopOne away from this place until msgDropWet sets it back to 0, and
            // wet tells the msgWhackDown still to come to wait a little longer.
            p.state = 6;
            p.wet = true;
            PlayClip(UpInstance(p), cn::Wet);
            const std::int32_t points = p.isBonus ? p.bonusPoints : kClockerPoints;
            points_.Show(points, aimX_, aimY_, p.isBonus);
            TheScoreCounter.AddPoints(points);
            PlayClip(cn::SndRsSndFX, cn::Hit, 500);
        }
    }
    // Cleared so that a later press on nothing is not counted against this place.
    whackTarget_ = -1;
    TheToolbar.SetProgress(meter);
}

// Reached in two ways: from the last timer tick, or two seconds after the bucket ran dry. It only
// says the result; the restart is posted when the clip kept in endClip_ has finished.
void ClockGame::FinishWhack(bool timeUp) {
    DisarmReminder();
    StopFidget();
    PlayClip(cn::SndRsSndFX, cn::Finish);
    whackRunning_ = false;
    // Five keys or more win over the way the round ended; below that, a round that ran out of time
    // and one that ran out of water have different clips.
    endClip_ = TheToolbar.GetKeyCount() >= 5 ? cn::EndBonusYes : timeUp ? cn::EndBonusNo2 : cn::EndBonusNo;
    SayQueued(cn::SndRsArcadeGame, endClip_, 500);
    TheScoreCounter.SaveHighScore(cn::CLOCK_HIGH);
}

void ClockGame::EndWhack() {
    Client().UnloadSpriteNowInScene(cn::SpRsWater, 0);
    Client().UnloadSpriteNowInScene(cn::SpRsWaterCursor, 0);
    for (WhackPopup& p : popups_) {
        for (NameAtom* name : {&p.bonusInstance, &p.clockerInstance}) {
            // Names already given back are 0, so running this again does not free them twice.
            if (*name == 0) continue;
            // The sprite goes before its name is freed, since the pool may hand a free name to
            // another sprite.
            Client().UnloadSpriteNowInScene(*name, 0);
            Client().GetNamePool().Free(*name);
            *name = 0;
        }
    }
    Client().SetCursorInScene(cn::CURSORARROW);
    whackMode_ = false;
    StopFidget();
    Client().UnloadSpriteNowInScene(cn::SndRsArcadeGame, 0);
    Client().UnloadSpriteNowInScene(cn::SpRsTimer, 0);
}

// Host messages are dealt with in the switch and return from there. The scene's own posted
// messages reach the default and are compared one by one below it.
void ClockGame::OnWhackMessage(EDict* msg) {
    const NameAtom message = EDictGetMsg(msg);
    switch (message) {
        case hostmsg::kKeyDown:
            if (EDictGetLong(msg, hk::KEY) == kSpaceKey && whackIntroPending_) {
                // BeginWhack clears whackIntroPending_, so a finish message from the stopped
                // introduction does not begin the round a second time.
                Client().StopSoundInScene(cn::SndRsArcadeGame, SceneClient::kSendNow);
                BeginWhack();
            }
            return;
        case hostmsg::kFinished: {
            const NameAtom name = EDictGetName(msg, hk::NAME);
            const NameAtom fx = EDictGetName(msg, hk::FX);
            if (name != cn::SndRsArcadeGame) return;
            if (whackIntroPending_ && (fx == names::Intro || fx == cn::Intro2)) {
                BeginWhack();
            } else if (endClip_ != 0 && fx == endClip_) {
                // Cleared first, so that the restart is posted once for each ending.
                endClip_ = 0;
                PostToScene(cn::msgRestartGame, 2000);
            }
            return;
        }
        case hostmsg::kEffectEvent: {
            const std::int32_t i = PopupOf(EDictGetName(msg, hk::NAME));
            if (i < 0 || EDictGetName(msg, hk::FX) != cn::Up) return;
            WhackPopup& p = popups_[static_cast<std::size_t>(i)];
            if (p.state != 2) return;
            // The up time runs from this event of the Up clip, not from the moment when PopOne
            // chose the place.
            const std::int32_t up = p.isBonus ? p.bonusUpTime : UpTime(whack_);
            PostToSceneWithIndex(cn::msgWhackDown, i, static_cast<std::uint32_t>(up));
            return;
        }
        case hostmsg::kButtonDown:
            if (whackRunning_) {
                const std::int32_t i = PopupOf(EDictGetName(msg, hk::NAME));
                // A press on a sprite that is no popup does nothing and costs no water.
                if (i >= 0) {
                    whackTarget_ = i;
                    Squirt();
                    DisarmReminder();
                }
            }
            return;
        case hostmsg::kPressOnNothing:
            if (whackRunning_) Squirt();
            return;
        case hostmsg::kPointerPosition: {
            const std::int32_t x = EDictGetLong(msg, hk::X);
            const std::int32_t y = EDictGetLong(msg, hk::Y);
            Client().MoveSpriteNowInScene(cn::SpRsWaterCursor, x, y, SceneClient::kKeep);
            // The flag limits the switch to the moment when the pointer crosses the line, in place
            // of sending it with each pointer message. The line itself, y = 430, still belongs to
            // the water cursor.
            if (y > kToolbarY && waterCursorShown_) {
                ShowSprite(cn::SpRsWaterCursor, false);
                waterCursorShown_ = false;
                Client().SetCursorInScene(cn::CURSORARROW);
            } else if (y <= kToolbarY && !waterCursorShown_) {
                ShowSprite(cn::SpRsWaterCursor, true);
                waterCursorShown_ = true;
                Client().SetCursorInScene(cn::CURSORNULL);
            }
            return;
        }
        default:
            break;
    }
    if (message == cn::msgNextWhack) {
        if (whackRunning_) PopOne();
    } else if (message == cn::msgWhackDown) {
        // The index comes from a message, so it is held to 0 to 5 before it is used on the array.
        const std::int32_t i = std::clamp(EDictGetLong(msg, hk::INDEX), 0, kPlaces - 1);
        WhackPopup& p = popups_[static_cast<std::size_t>(i)];
        // A squirted character stays for another 500 ms to show its wet clip; msgDropWet then
        // lowers it and frees the place.
        if (p.wet) {
            PostToSceneWithIndex(cn::msgDropWet, i, 500);
        } else {
            p.state = 0;
            PlayClip(UpInstance(p), cn::Down);
        }
        // Posted for wet and dry alike, so that this chain of pops goes on. After the round has
        // stopped, msgNextWhack is ignored and the chain ends.
        PostToScene(cn::msgNextWhack, static_cast<std::uint32_t>(NextPopDelay(whack_)));
    } else if (message == cn::msgDropWet) {
        WhackPopup& p = popups_[static_cast<std::size_t>(std::clamp(EDictGetLong(msg, hk::INDEX), 0, kPlaces - 1))];
        p.state = 0;
        PlayClip(UpInstance(p), cn::Down);
    } else if (message == cn::msgTimerTick) {
        // Without a new post the timer stops by itself once the round is over.
        if (!whackRunning_) return;
        ++ticks_;
        PlayClip(cn::SpRsTimer, names::AnimFrames[static_cast<std::size_t>(std::min(ticks_, 30))]);
        // With a period of 1000 ms the 28 ticks make a round of 28 seconds.
        if (ticks_ < kTimerTicks) {
            PostToScene(cn::msgTimerTick, static_cast<std::uint32_t>(whack_.timerPeriod));
        } else {
            PlayClip(cn::SndRsSndFX, cn::Expire);
            whackRunning_ = false;
            FinishWhack(true);
        }
    } else if (message == cn::msgWhackGameOver) {
        FinishWhack(false);
    } else if (message == names::msgHighScore) {
        SayQueued(cn::SndRsArcadeGame, cn::BestScore, 0);
    } else if (message == names::msgTimeOut) {
        SayQueued(cn::SndRsArcadeGame, EDictGetName(msg, hk::NAME), 0);
    }
}

}  // namespace clock_game
