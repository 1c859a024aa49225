/*
 * Runs the feeding game, in which woozerps follow paths row by row and food thrown at the pointer
 * scores when it lands by an open mouth. Start loads the sprites and speaks an intro, BeginPlay
 * sends the woozerps on their way, and OnMessage then drives play from finished clips, moves and
 * collisions. A throw goes through StartThrow, the thrower's clip, Launch and OnMoveDone, and ends
 * in OnCollision or with the splash clip. Food and splash share one ring index, so both sprites,
 * the target and the flags of a slot belong together. The toolbar's progress is the food supply.
 */
#include "arcade/woozerps/feeding_arcade.h"

#include <algorithm>
#include <utility>

#include "arcade/woozerps/woozerps_names.h"
#include "arcade/woozerps/woozerps_shared.h"
#include "framework/scene/framework_services.h"
#include "framework/scene/game_scene.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/shared_names.h"
#include "framework/ui/score_counter.h"
#include "framework/ui/toolbar.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/key_codes.h"
#include "learning/score_client.h"

namespace woozerps {

namespace {

namespace wn = woozerps_names;
namespace hk = hostkey;

constexpr std::int32_t kThrowerX = 320;
constexpr std::int32_t kThrowerY = 422;
// Below this line the pointer is over the thrower's railing: the arrow shows instead of the cross-hair.
constexpr std::int32_t kRailingY = 430;
const NameAtom& kCURSORARROW = hostkey::CURSORARROW;

// The tables hold addresses, so the names' values need not be known at compile time; they are read
// when a table entry is used.
constexpr std::array<const NameAtom*, kWoozerps> kSprites{&wn::SpPsWoozerp6, &wn::SpPsWoozerp7, &wn::SpPsWoozerp8,
                                                          &wn::SpPsWoozerp9};
constexpr std::array<const NameAtom*, kWoozerps> kPaths{&wn::dPsZerpMove6, &wn::dPsZerpMove7, &wn::dPsZerpMove8,
                                                        &wn::dPsZerpMove9};
// The two throw tables run in parallel: the clip at index t here is followed by the one at index t
// in kThrowEnds.
constexpr std::array<const NameAtom*, 3> kThrowStarts{&wn::StillThrow1, &wn::StillThrowLeft1, &wn::StillThrowRight1};
constexpr std::array<const NameAtom*, 3> kThrowEnds{&wn::StillThrow2, &wn::StillThrowLeft2, &wn::StillThrowRight2};

NameAtom PoolName() {
    return Client().GetNamePool().Alloc(wn::ScPsWoozerps);
}

// Unloads the sprite before its name returns to the pool, where it may be handed out again. The
// zero left behind makes a second call do nothing.
void GiveBack(NameAtom* name) {
    if (*name == 0) return;
    Client().UnloadSpriteNowInScene(*name, 0);
    Client().GetNamePool().Free(*name);
    *name = 0;
}

}  // namespace

// Needs zerpCount_ to be set already, because the check of the settings takes it as a limit.
void FeedingArcade::ReadSettings() {
    FeedSettings read;
    {
        SettingsRow row(wn::dPsSettings, GlobalScoreClient.GetLevelIndex());
        read.zerpFreq = row.Long(wn::ZERPFREQ, read.zerpFreq);
        read.maxZerps = row.Long(wn::MAXZERPS, read.maxZerps);
        read.loopBase = row.Long(wn::LOOPBASE, read.loopBase);
        read.percOpen = row.Long(wn::PERC_OPEN, read.percOpen);
        read.shotSpeed = row.Long(wn::SHOOTSPEED, read.shotSpeed);
        read.foodCost = row.Single(wn::FOODCOST, read.foodCost);
    }
    bool changed = false;
    settings_ = read.Safe(zerpCount_, &changed);
    if (changed) {
        NoteSafeSettings("feeding: MAXZERPS held to the woozerps there are, SHOOTSPEED to 10 or more, FOODCOST to 1 "
                         "or more, LOOPBASE to 0-4 and PERC_OPEN to 0-100");
    }
    // Launch takes its speed from tuning_, not from settings_, so the checked value has to be
    // copied over.
    tuning_.shotSpeed = settings_.shotSpeed;
}

void FeedingArcade::Start(std::int32_t count) {
    zerpCount_ = std::clamp(count, 0, kWoozerps);
    gameEnded_ = false;
    ReadSettings();
    throwing_ = false;
    Client().LoadSpriteNowInScene(wn::SpPsQuasar);
    Client().MoveSpriteNowInScene(wn::SpPsQuasar, kThrowerX, kThrowerY, SceneClient::kKeep);
    Client().SetCursorInScene(wn::CURSORCROSS1);
    TheScoreCounter.Init(wn::TxtCsScore, wn::SpUsHighScore, wn::TxtUsHighScore, wn::TxtUsMyScore, wn::SpUsScore,
                         wn::WOOZERP_HIGH);
    Client().LoadSpriteInactiveNowInScene(wn::SndPsSndFX3, 0);
    points_.Load(0);
    Client().LoadSpriteInactiveNowInScene(wn::SndPsAmbient, 0);
    for (std::int32_t i = 0; i < zerpCount_; ++i) {
        Woozerp& zerp = zerps_[static_cast<std::size_t>(i)];
        zerp.sprite = *kSprites[static_cast<std::size_t>(i)];
        zerp.path = *kPaths[static_cast<std::size_t>(i)];
        zerp.walk = WoozerpWalk{};
        {
            SettingsRow path(zerp.path, 0);
            zerp.walk.rows = path.RowCount();
        }
        zerp.instance = PoolName();
        Client().LoadSpriteInactiveNowInScene(zerp.sprite, zerp.instance);
    }
    // All food and splash sprites are loaded hidden up front and reused in turn, so a throw never
    // has to load one.
    for (std::int32_t k = 0; k < kFoodRing; ++k) {
        food_[static_cast<std::size_t>(k)] = PoolName();
        splashes_[static_cast<std::size_t>(k)] = PoolName();
        Client().LoadSpriteInactiveNowInScene(wn::SpPsFood, food_[static_cast<std::size_t>(k)]);
        Client().LoadSpriteInactiveNowInScene(wn::SpPsCollision, splashes_[static_cast<std::size_t>(k)]);
        splashLive_[static_cast<std::size_t>(k)] = false;
        hasTarget_[static_cast<std::size_t>(k)] = false;
    }
    nextFood_ = 0;
    Client().LoadSpriteInactiveNowInScene(wn::SndPsArcadeGame, 0);
    const std::int32_t visits = Shared().visits;
    static const std::array<NameAtom, 3> kGreetings{wn::Intro2, wn::Intro3, wn::Intro4};
    // From the second visit on the greeting rotates: 2 visits give index 2 (Intro4), 3 give index
    // 0 (Intro2) and 4 give index 1 (Intro3).
    SayQueued(wn::SndPsArcadeGame, visits >= 2 ? kGreetings[static_cast<std::size_t>(visits % 3)] : names::Intro, 0);
    // While this is set, clicks throw nothing; the space key or the end of the spoken intro clears
    // it through BeginPlay.
    introPending_ = true;
    DisarmTicker();
}

void FeedingArcade::BeginPlay() {
    introPending_ = false;
    // The starts are staggered: with zerpFreq at 2000 and three woozerps, the delays are 1000,
    // 3000 and 5000.
    for (std::int32_t i = 0; i < settings_.maxZerps; ++i) {
        PostToScene(wn::msgStartWoozerp, static_cast<std::uint32_t>(1000 + i * settings_.zerpFreq));
    }
    ArmTicker(5, names::Idle);
    static const std::array<NameAtom, 3> kMusic{wn::Music1, wn::Music2, wn::Music3};
    Play(wn::SndPsAmbient, kMusic[static_cast<std::size_t>(ModuleRandom() % 3)]);
}

bool FeedingArcade::OnMessage(EDict* msg) {
    const std::uint16_t message = EDictGetMsg(msg);
    switch (message) {
        case hostmsg::kKeyDown: {
            const std::int32_t key = EDictGetLong(msg, hk::KEY);
            // Space skips the intro. BeginPlay clears introPending_, so a finish message for the
            // stopped speech cannot begin play a second time.
            if (key == kSpaceKey && introPending_) {
                Client().StopSoundInScene(wn::SndPsArcadeGame, SceneClient::kSendNow);
                BeginPlay();
            } else {
                tuning_.OnKey(key);
            }
            return true;
        }
        case hostmsg::kFinished: {
            const NameAtom name = EDictGetName(msg, hk::NAME);
            // The same sound sprite speaks the intro and the closing words, so the two flags
            // decide whether its end begins play or restarts the game.
            if (name != wn::SndPsArcadeGame) return true;
            if (introPending_) {
                BeginPlay();
            } else if (gameEnded_ && EDictGetLong(msg, hk::END) != 0) {
                PostToScene(wn::msgRestartGame, 500);
            }
            return true;
        }
        case hostmsg::kButtonUp:
            // A click during a throw is ignored, which also keeps the aim unchanged until Launch
            // reads it at the end of the thrower's first clip.
            if (throwing_ || introPending_) return true;
            if (TheToolbar.GetProgress() > 0) {
                GetMousePos(&aimX_, &aimY_);
                StartThrow();
            } else if (!gameEnded_) {
                EndGame();
            }
            return true;
        case hostmsg::kEffectEvent:
            OnEffectDone(EDictGetName(msg, hk::NAME), EDictGetName(msg, hk::FX));
            return true;
        case hostmsg::kMoveDone:
            OnMoveDone(EDictGetName(msg, hk::NAME));
            return true;
        case hostmsg::kRollOver:
            OnCollision(EDictGetName(msg, hk::NAME), EDictGetName(msg, hk::CNAME));
            return true;
        case hostmsg::kPointerPosition: {
            const std::int32_t y = EDictGetLong(msg, hk::Y);
            if (!gameEnded_) {
                // The cursor is set only when the pointer crosses the line: moving from 425 to 435
                // brings the arrow, and going on to 440 sends nothing.
                if (lastMouseY_ <= kRailingY && y > kRailingY) Client().SetCursorInScene(kCURSORARROW);
                if (lastMouseY_ > kRailingY && y <= kRailingY) Client().SetCursorInScene(wn::CURSORCROSS1);
            }
            lastMouseY_ = y;
            return true;
        }
        default:
            break;
    }
    if (message == wn::msgStartWoozerp) {
        // The random start varies who goes out next. A negative result means no woozerp was
        // picked, and a start message that arrives after the end of the game is dropped.
        const std::int32_t start = ModuleRandom() % settings_.maxZerps;
        const std::int32_t i = PickWaitingWoozerp(start, zerpCount_, [this](std::int32_t k) {
            return zerps_[static_cast<std::size_t>(k)].walk.out;
        });
        if (i >= 0 && !gameEnded_) SendOut(i);
    } else if (message == names::msgTimeOut) {
        SayQueued(wn::SndPsArcadeGame, EDictGetName(msg, hk::NAME), 0);
    } else if (message == names::msgHighScore) {
        Say(wn::SndPsArcadeGame, wn::BestScore, 0, GameScene::kSayInterrupt);
    } else {
        return false;
    }
    return true;
}

PathRow FeedingArcade::ReadRow(NameAtom path, std::int32_t row) const {
    SettingsRow settings(path, row);
    return PathRow{settings.Name(wn::OPEN), settings.Name(wn::CLOSE), settings.Name(wn::EAT)};
}

// Puts a woozerp on the first row of its path. Its clip is requested before it becomes visible,
// and a clip of 0 means there is nothing to play.
void FeedingArcade::SendOut(std::int32_t i) {
    Woozerp& zerp = zerps_[static_cast<std::size_t>(i)];
    zerp.walk.SendOut(ReadRow(zerp.path, 0));
    if (zerp.walk.clip != 0) Play(zerp.instance, zerp.walk.clip, 0);
    Client().SetVisibleNowInScene(zerp.instance, true, 0);
}

// Returns the index of the woozerp with this instance name, or -1. Names given back are 0, so 0
// has to be refused or it would match an emptied slot; FoodOf and SplashOf keep the same rule.
std::int32_t FeedingArcade::WoozerpOf(NameAtom name) const {
    for (std::int32_t i = 0; i < zerpCount_; ++i) {
        if (name != 0 && zerps_[static_cast<std::size_t>(i)].instance == name) return i;
    }
    return -1;
}

std::int32_t FeedingArcade::FoodOf(NameAtom name) const {
    const auto found = std::find(food_.begin(), food_.end(), name);
    return name != 0 && found != food_.end() ? static_cast<std::int32_t>(found - food_.begin()) : -1;
}

std::int32_t FeedingArcade::SplashOf(NameAtom name) const {
    const auto found = std::find(splashes_.begin(), splashes_.end(), name);
    return name != 0 && found != splashes_.end() ? static_cast<std::int32_t>(found - splashes_.begin()) : -1;
}

void FeedingArcade::OnEffectDone(NameAtom name, NameAtom fx) {
    if (const std::int32_t i = WoozerpOf(name); i >= 0) {
        Woozerp& zerp = zerps_[static_cast<std::size_t>(i)];
        const NameAtom path = zerp.path;
        // Each finished clip moves the walk on by one step. Retiring and reaching the path's end
        // each post one start message, so a woozerp that finishes is followed by another; only
        // retiring hides the sprite here.
        switch (zerp.walk.Step([this, path](std::int32_t row) { return ReadRow(path, row); }, settings_)) {
            case WoozerpWalk::Next::kRetire:
                Client().SetVisibleNowInScene(zerp.instance, false, 0);
                PostToScene(wn::msgStartWoozerp, 0);
                break;
            case WoozerpWalk::Next::kPathEnd:
                PostToScene(wn::msgStartWoozerp, 0);
                break;
            case WoozerpWalk::Next::kPlay:
                if (zerp.walk.clip != 0) Play(zerp.instance, zerp.walk.clip);
                break;
            case WoozerpWalk::Next::kWait:
                break;
        }
        return;
    }
    if (name == wn::SpPsQuasar) {
        // The food leaves when the first clip ends, from (353, 296), which is the thrower's place
        // shifted by 33 and -126. Only the end of the second clip allows another throw.
        for (std::size_t t = 0; t < kThrowStarts.size(); ++t) {
            if (fx == *kThrowStarts[t]) {
                Launch(kThrowerX + 33, kThrowerY - 126, aimX_, aimY_);
                Play(wn::SpPsQuasar, *kThrowEnds[t]);
            } else if (fx == *kThrowEnds[t]) {
                throwing_ = false;
            }
        }
        return;
    }
    if (const std::int32_t k = SplashOf(name); k >= 0 && fx == names::Anim) {
        const auto s = static_cast<std::size_t>(k);
        Client().SetVisibleNowInScene(splashes_[s], false, 0);
        // Food that nobody ate splashes on the ground.
        if (splashLive_[s]) Play(wn::SndPsSndFX3, wn::MissWoozerp);
        splashLive_[s] = false;
        // The meter is checked here rather than in Launch, so the food that emptied it can still
        // land and feed a woozerp; a click on the empty meter ends the game sooner.
        if (TheToolbar.GetProgress() <= 0 && !gameEnded_) EndGame();
    }
}

// Turns food that has arrived into a splash at its target. Extra shots have no target and stop at
// the first check, and clearing the flag keeps one landing from splashing twice.
void FeedingArcade::OnMoveDone(NameAtom name) {
    const std::int32_t k = FoodOf(name);
    if (k < 0 || !hasTarget_[static_cast<std::size_t>(k)]) return;
    const auto s = static_cast<std::size_t>(k);
    hasTarget_[s] = false;
    Client().MoveSpriteNowInScene(splashes_[s], targetX_[s], targetY_[s], SceneClient::kKeep);
    Client().SetVisibleNowInScene(splashes_[s], true, 0);
    // From here until it is cleared, the splash can feed a woozerp; the flag is set before the
    // clip whose end settles a miss.
    splashLive_[s] = true;
    Play(splashes_[s], names::Anim);
    Client().SetVisibleInScene(food_[s], false, 300);
}

void FeedingArcade::OnCollision(NameAtom name, NameAtom other) {
    // The two names may come in either order, so they are swapped when the first is not a woozerp;
    // the checks below then reject pairs that are not woozerp and splash.
    if (WoozerpOf(name) < 0) std::swap(name, other);
    const std::int32_t i = WoozerpOf(name);
    const std::int32_t k = SplashOf(other);
    if (i < 0 || k < 0) return;
    const auto s = static_cast<std::size_t>(k);
    if (!splashLive_[s]) return;
    Woozerp& zerp = zerps_[static_cast<std::size_t>(i)];
    if (zerp.walk.mouthOpen && !zerp.walk.full) {
        // Marking the woozerp full keeps a second splash from scoring on it while the mark stands.
        zerp.walk.full = true;
        if (zerp.walk.row.eat != 0) Play(zerp.instance, zerp.walk.row.eat);
        Play(wn::SndPsSndFX3, wn::Eat);
        TheToolbar.SetProgress(std::min(TheToolbar.GetProgress(), 100));
        const std::int32_t points = CatchPoints(zerp.walk.pause);
        points_.Show(points, targetX_[s], targetY_[s], false);
        TheScoreCounter.AddPoints(points);
    } else if (!zerp.walk.mouthOpen && zerp.walk.full) {
        Play(wn::SndPsSndFX3, wn::MissWoozerp);
    }
    // Touching a woozerp uses the splash up whether or not it was eaten, so it feeds one at most
    // and OnEffectDone plays no miss for it later.
    splashLive_[s] = false;
    Client().SetVisibleNowInScene(splashes_[s], false, 0);
}

void FeedingArcade::StartThrow() {
    // An aim of 219 throws left, 220 to 420 straight ahead, and 421 or more right.
    const NameAtom clip = aimX_ < 220 ? wn::StillThrowLeft1 : aimX_ < 421 ? wn::StillThrow1 : wn::StillThrowRight1;
    Play(wn::SpPsQuasar, clip);
    throwing_ = true;
}

void FeedingArcade::Launch(std::int32_t fromX, std::int32_t fromY, std::int32_t toX, std::int32_t toY) {
    // Throwing shows the player is active, so the idle reminder is dropped; any other armed
    // reminder is left running.
    if (ArmedReminder() == names::Idle) DisarmTicker();
    const std::int32_t meter = TheToolbar.GetProgress();
    if (meter > 0) {
        // The cost is taken once for the whole throw, however many extra shots follow.
        TheToolbar.SetProgress(MeterAfterThrow(meter, settings_.foodCost));
        for (std::int32_t shot = 0; shot <= tuning_.extraShots; ++shot) {
            const auto s = static_cast<std::size_t>(nextFood_);
            // Only the first shot of a throw splashes where it lands.
            hasTarget_[s] = shot == 0;
            targetX_[s] = toX;
            targetY_[s] = toY;
            // With two extra shots and a spreadDelay of 100, three slots leave at 0, 100 and 200
            // for the same target.
            const std::int32_t delay = shot * tuning_.spreadDelay;
            Client().MoveSpriteNowInScene(food_[s], fromX, fromY, SceneClient::kKeep);
            Client().MoveSpriteAtSpeed(food_[s], toX, toY, SceneClient::kKeep, tuning_.shotSpeed, delay);
            Client().SetVisibleNowInScene(food_[s], true, 0);
            Play(food_[s], names::Anim, delay);
            // After the last slot the index returns to 0, so the slot used longest ago comes next.
            nextFood_ = (nextFood_ + 1) % kFoodRing;
        }
    }
}

void FeedingArcade::EndGame() {
    // Set first, so that later messages neither send out woozerps nor end the game again.
    gameEnded_ = true;
    Client().SetCursorInScene(kCURSORARROW);
    for (std::int32_t k = 0; k < kFoodRing; ++k) {
        // The emptied names no longer match in the lookups, so late move, clip or collision
        // messages for these sprites are ignored.
        GiveBack(&food_[static_cast<std::size_t>(k)]);
        GiveBack(&splashes_[static_cast<std::size_t>(k)]);
    }
    for (std::int32_t i = 0; i < zerpCount_; ++i) {
        Woozerp& zerp = zerps_[static_cast<std::size_t>(i)];
        GiveBack(&zerp.instance);
        zerp.walk.out = false;
    }
    Client().StopSoundInScene(wn::SndPsAmbient, SceneClient::kSendNow);
    Client().UnloadSpriteNowInScene(wn::SndPsAmbient, 0);
    TheScoreCounter.SaveHighScore(wn::WOOZERP_HIGH);
    NameAtom clip = names::GameOver[0];
    // Five keys outrank the score. With fewer, 299 points give the first clip and 300 give the
    // second or third by chance.
    if (TheToolbar.GetKeyCount() >= 5) {
        clip = names::GameOver[3];
    } else if (TheScoreCounter.score() >= 300) {
        clip = names::GameOver[(ModuleRandom() & 1) != 0 ? 2 : 1];
    }
    // The speech sprite is kept loaded for this line, since the message that it has finished is
    // what posts the restart.
    Say(wn::SndPsArcadeGame, clip, 0, GameScene::kSayInterrupt);
}

}  // namespace woozerps
