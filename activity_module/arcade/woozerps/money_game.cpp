/*
 * Plays the paying round: an amount is owed, the player carries coins from five stacks to a
 * counter, and the done button compares the counter's value with the amount. Everything is driven
 * by scene messages, so a step often ends by posting a message or starting a clip, and the clip's
 * finish in OnSoundDone starts the next step. MoneyGame::Start must run first, since it builds the
 * supply and the instance names the other methods look up. A correct payment is recorded in ways_,
 * which decides whether the same amount is asked again or a new one is drawn. Presses count only
 * while questionActive_ is set.
 */
#include "arcade/woozerps/money_game.h"

#include <algorithm>

#include "arcade/woozerps/woozerps_names.h"
#include "arcade/woozerps/woozerps_shared.h"
#include "framework/scene/framework_links.h"
#include "framework/scene/framework_services.h"
#include "framework/scene/game_scene.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/shared_names.h"
#include "framework/ui/toolbar.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/key_codes.h"
#include "learning/score_client.h"

namespace woozerps {

namespace {

namespace wn = woozerps_names;
namespace hk = hostkey;

// Indexed by coin type in the same order as CoinSprites and Spots: penny, nickle, dime, quarter,
// dollar. The three tables must stay in step, because the type index is used across all of them.
constexpr std::array<std::int32_t, kCoinTypes> kStackX{44, 112, 179, 256, 400};
constexpr std::int32_t kStackBaseY = 361;

const std::array<NameAtom, kCoinTypes>& CoinSprites() {
    static const std::array<NameAtom, kCoinTypes> kSprites{wn::SpPsPenny, wn::SpPsNickle, wn::SpPsDime,
                                                           wn::SpPsQuarter, wn::SpPsDollar};
    return kSprites;
}
const std::array<NameAtom, kCoinTypes>& Spots() {
    static const std::array<NameAtom, kCoinTypes> kSpots{wn::SpPennySpot, wn::SpNickleSpot, wn::SpDimeSpot,
                                                         wn::SpQuarterSpot, wn::SpDollarSpot};
    return kSpots;
}
const std::array<NameAtom, kMaxWays>& SmallBuckets() {
    static const std::array<NameAtom, kMaxWays> kBuckets{wn::SpPsSmallBucket1, wn::SpPsSmallBucket2,
                                                         wn::SpPsSmallBucket3};
    return kBuckets;
}

// These counters live outside the game object and Start does not reset them, so the alternation of
// clips carries on from one game to the next.
std::int32_t TooLittleCount = 0;
std::int32_t TooMuchCount = 0;
std::int32_t NoMasteryCount = 0;
std::int32_t ShowHowCount = 0;

// Many coins share one sprite, so each copy needs an instance name of its own to be moved, played
// and recognised in a press.
NameAtom PoolName() {
    return Client().GetNamePool().Alloc(wn::ScPsWoozerps);
}

}  // namespace

// Sets the table in a fixed order: settings first, then the supply built from them, then one
// sprite per coin, then Restack to place them. No question is asked here; the greeting has to
// finish or be skipped before msgNextQuestion is posted.
void MoneyGame::Start(NameAtom dictionary, std::int32_t row) {
    questionActive_ = false;
    dragged_ = -1;
    Client().LoadSpriteInactiveNowInScene(wn::SndPsSndFX2, 0);
    ways_.Clear();
    wayShown_.fill(false);
    for (NameAtom sprite : {wn::SpCounterSpot, wn::TxtPsOwe, wn::TxtPsPaid, wn::SpPsDoneBtn, wn::SpPsClearBtn,
                            wn::SpPsCharacter}) {
        Client().LoadSpriteNowInScene(sprite);
    }
    Client().LoadSpriteInactiveNowInScene(wn::SndPsMoneyGame, 0);

    MoneySettings read;
    {
        SettingsRow settings(dictionary, row);
        read.moneyMax = settings.Long(wn::MONEYMAX, read.moneyMax);
        read.moneyMin = settings.Long(wn::MONEYMIN, read.moneyMin);
        read.ways = settings.Long(wn::MONEYWAYS, read.ways);
        read.coinTypes = settings.Long(wn::NUMCOINTYPE, read.coinTypes);
        read.coinCount = settings.Long(wn::COINCNT, read.coinCount);
    }
    // The row's values are used only after Safe has adjusted them, so the supply and the drawing
    // of amounts work from settings_ and not from the raw row.
    bool changed = false;
    settings_ = read.Safe(&changed);
    if (changed) {
        NoteSafeSettings("money: NUMCOINTYPE held to 1-5, COINCNT to 1-8, MONEYWAYS to 1-3, and the amounts to "
                         "a range of at least one that the supply can pay");
    }

    for (NameAtom spot : Spots()) Client().LoadSpriteNowInScene(spot);
    supply_.Build(settings_);
    for (std::int32_t i = 0; i < supply_.count(); ++i) {
        NameAtom& instance = coinInstances_[static_cast<std::size_t>(i)];
        // Names are kept when the game starts again and allocated only for slots not used before,
        // so a larger supply takes new names just for its extra coins.
        if (instance == 0) instance = PoolName();
        Client().LoadSpriteNowInScene(CoinSprites()[static_cast<std::size_t>(supply_.coin(i).type)], instance);
        Play(instance, wn::Large);
    }
    Restack();

    SetTalkSprites(wn::SpPsCharacter, wn::SndPsMoneyGame);
    const std::int32_t visits = Shared().visits;
    if (visits == 0) {
        SayQueued(wn::SndPsMoneyGame, wn::AfterMeasure1, 10);
    } else {
        // Picks by remainder: visits 1 gives AfterMeasure3, 2 gives AfterMeasure4 and 3 comes
        // round to AfterMeasure2.
        static const std::array<NameAtom, 3> kGreetings{wn::AfterMeasure2, wn::AfterMeasure3, wn::AfterMeasure4};
        SayQueued(wn::SndPsMoneyGame, kGreetings[static_cast<std::size_t>(visits % 3)], 10);
    }
    // While this is set, the finish of any money game clip counts as the end of the greeting.
    introPending_ = true;
    drops_ = 0;
    SetInteractive(wn::SpPsDoneBtn, false);

    static constexpr std::array<std::int32_t, kMaxWays> kBucketY{34, 64, 94};
    static constexpr std::array<std::int32_t, kMaxWays> kTextY{19, 49, 89};
    for (int w = 0; w < kMaxWays; ++w) {
        NameAtom& text = bucketTexts_[static_cast<std::size_t>(w)];
        if (text == 0) text = PoolName();
        const NameAtom bucket = SmallBuckets()[static_cast<std::size_t>(w)];
        Client().LoadSpriteNowInScene(bucket);
        Client().LoadSpriteNowInScene(wn::TxtPsSmallBucket, text);
        // The third argument falls with the bucket, giving 12, 11 and 10, and each text shares the
        // depth of its bucket.
        Client().MoveSpriteNowInScene(bucket, 36, kBucketY[static_cast<std::size_t>(w)], 12 - w);
        Client().MoveSpriteNowInScene(text, 18, kTextY[static_cast<std::size_t>(w)], 12 - w);
    }
}

// The pointer, key, sound and button messages are reported as handled even when nothing came of
// them; only a message unknown to both the switch and the names below it returns false.
bool MoneyGame::OnMessage(EDict* msg) {
    const std::uint16_t message = EDictGetMsg(msg);
    switch (message) {
        case hostmsg::kPointerPosition:
            if (dragged_ >= 0) {
                Client().MoveSpriteNowInScene(coinInstances_[static_cast<std::size_t>(dragged_)],
                                              EDictGetLong(msg, hk::X), EDictGetLong(msg, hk::Y), SceneClient::kKeep);
            }
            return true;
        case hostmsg::kKeyDown:
            // Space skips the greeting. The flag is cleared before the sound is stopped, so a
            // finish notice for the stopped clip cannot post a second msgNextQuestion.
            if (EDictGetLong(msg, hk::KEY) == kSpaceKey && introPending_) {
                introPending_ = false;
                Client().StopSoundInScene(wn::SndPsMoneyGame, SceneClient::kSendNow);
                PostToScene(wn::msgNextQuestion, 500);
                ArmTicker(8, names::Idle1);
            }
            return true;
        case hostmsg::kFinished:
            OnSoundDone(EDictGetName(msg, hk::NAME), EDictGetName(msg, hk::FX));
            return true;
        case hostmsg::kButtonDown:
            // Presses are dropped between a correct payment and the next question, and while the
            // coins are being paid for the player.
            if (questionActive_) OnPress(EDictGetName(msg, hk::NAME));
            return true;
        default:
            break;
    }
    if (message == wn::msgNextQuestion) {
        NextQuestion();
    } else if (message == wn::msgResetQuestion) {
        ResetQuestion();
    } else if (message == names::msgTimeOut) {
        const NameAtom name = EDictGetName(msg, hk::NAME);
        const std::int32_t seconds = EDictGetLong(msg, hk::X);
        // The ticker's name is both the clip to speak and the choice of button to flash. The flash
        // comes even when the reminder itself has to wait.
        if (name == names::Idle2) Play(wn::SpPsDoneBtn, names::flash, 400);
        if (name == wn::Clear) Play(wn::SpPsClearBtn, names::flash, 400);
        // A reminder never talks over a clip: it is armed again with the same delay. Once spoken,
        // its delay doubles, so one armed for 8 seconds comes next after 16 and then 32.
        if (GetTalkingSprite() != 0) {
            ArmTicker(seconds, name);
        } else {
            SayQueued(wn::SndPsMoneyGame, name, 0);
            ArmTicker(2 * seconds, name);
        }
    } else {
        return false;
    }
    return true;
}

// Continues the game according to which clip ended. The order of tests matters: the toolbar's
// dialog sound is handled before other sounds are turned away, and the greeting before the clip
// names are compared.
void MoneyGame::OnSoundDone(NameAtom name, NameAtom fx) {
    const ToolbarLink* toolbar = Links().toolbar;
    if (toolbar != nullptr && toolbar->DialogSound() != 0 && name == toolbar->DialogSound()) {
        SetInteractive(wn::SpUsHelp, false);
        PostToScene(wn::msgStartFeed, 500);
        return;
    }
    if (name != wn::SndPsMoneyGame) return;
    if (introPending_) {
        PostToScene(wn::msgNextQuestion, 500);
        introPending_ = false;
        ArmTicker(8, names::Idle1);
        return;
    }
    for (NameAtom clip : names::Mastery) {
        if (fx == clip) {
            SetInteractive(wn::SpUsHelp, false);
            PostToScene(wn::msgStartFeed, 500);
            return;
        }
    }
    for (NameAtom clip : names::NoMastery) {
        if (fx == clip) {
            PostToScene(wn::msgRestartGame, 2000);
            return;
        }
    }
    // The amount was drawn when the prompt was queued but stays hidden until the prompt has been
    // heard. The MoneySame prompts need no case here, because the amount is still on show.
    if (fx == wn::MoneyDiff1 || fx == wn::MoneyDiff2 || fx == wn::MoneyDiff3) {
        ShowAmount(wn::TxtPsOwe, owed_);
        Play(wn::SndPsSndFX2, wn::AmountOwed);
    } else if (fx == wn::Incorrect6 || fx == wn::Incorrect7) {
        RoundEnd(false);
    }
}

// Returns the supply index of a coin instance, or -1. The zero test keeps a message without a name
// from matching an unset instance.
std::int32_t MoneyGame::CoinOf(NameAtom name) const {
    for (std::int32_t i = 0; i < supply_.count(); ++i) {
        if (name != 0 && coinInstances_[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::int32_t MoneyGame::SpotOf(NameAtom name) const {
    for (int t = 0; t < kCoinTypes; ++t) {
        if (Spots()[static_cast<std::size_t>(t)] == name) return t;
    }
    return -1;
}

// Works in two modes. With nothing in hand a press picks up a coin or uses a button; with a coin
// in hand it puts the coin down, and the done and clear buttons do nothing. The done button is off
// while a coin is carried, so a payment is not checked halfway through a move.
void MoneyGame::OnPress(NameAtom name) {
    const std::int32_t spot = SpotOf(name);
    const std::int32_t coin = CoinOf(name);
    if (dragged_ < 0) {
        if (spot >= 0 && supply_.top(spot) >= 0) {
            dragged_ = supply_.top(spot);
            PickUp(dragged_);
            SetInteractive(wn::SpPsDoneBtn, false);
        } else if (coin >= 0 && supply_.coin(coin).onCounter) {
            // The shown payment no longer matches the counter once a coin leaves it, so the text
            // is blanked until the next check.
            Client().SetTextInScene(wn::TxtPsPaid, "", 0);
            dragged_ = coin;
            PickUp(coin);
            SetInteractive(wn::SpPsDoneBtn, false);
        } else if (name == wn::SpPsDoneBtn) {
            Check();
        } else if (name == wn::SpPsClearBtn) {
            ClearCounter();
        }
        return;
    }
    // Any of the five spots will do: the coin goes back to the stack of its own type, not to the
    // spot pressed.
    if (spot >= 0) {
        ReturnToSupply(dragged_);
        dragged_ = -1;
        Restack();
        SetInteractive(wn::SpPsDoneBtn, true);
    } else if (name == wn::SpCounterSpot) {
        ++drops_;
        SetInteractive(wn::SpPsDoneBtn, true);
        // Only the sixth drop since the counter was cleared brings the reminder to clear it; the
        // fifth and seventh arm the usual one. Picking a coin up does not lower the count, so
        // moving one coin about six times also reaches it.
        if (drops_ == 6) {
            ArmTicker(5, wn::Clear);
        } else {
            ArmTicker(10, names::Idle2);
        }
        Client().SetTextInScene(wn::TxtPsPaid, "", 0);
        DropOnCounter(dragged_);
        Restack();
        dragged_ = -1;
    } else if (coin >= 0 && supply_.coin(coin).onCounter) {
        DropOnCounter(dragged_);
        Restack();
        SetInteractive(wn::SpPsDoneBtn, true);
        dragged_ = -1;
    }
}

NameAtom MoneyGame::CoinSound(std::int32_t coin, NameAtom coinClip, NameAtom dollarClip) const {
    return supply_.coin(coin).value == 100 ? dollarClip : coinClip;
}

// Takes the coin out of the payment at once by clearing onCounter. The instance stops being
// interactive so that the press that puts it down can name the spot or coin beneath it.
void MoneyGame::PickUp(std::int32_t coin) {
    const NameAtom instance = coinInstances_[static_cast<std::size_t>(coin)];
    supply_.coin(coin).onCounter = false;
    Client().SetZNowInScene(instance, 2);
    Play(instance, names::Drag);
    SetInteractive(instance, false);
    Play(wn::SndPsSndFX2, CoinSound(coin, wn::CoinPickup, wn::DollarPickup));
}

// Changes the coin's state and look but not its place; the caller must call Restack afterwards to
// put it on its stack.
void MoneyGame::ReturnToSupply(std::int32_t coin) {
    const NameAtom instance = coinInstances_[static_cast<std::size_t>(coin)];
    supply_.coin(coin).onCounter = false;
    Client().SetZNowInScene(instance, 30);
    Play(instance, wn::Large);
    SetInteractive(instance, true);
    Play(wn::SndPsSndFX2, CoinSound(coin, wn::CoinPlace, wn::DollarPlace));
}

// The coin stays where the pointer last moved it. Setting onCounter makes it part of the payment,
// and has to come before the caller's Restack.
void MoneyGame::DropOnCounter(std::int32_t coin) {
    const NameAtom instance = coinInstances_[static_cast<std::size_t>(coin)];
    Client().SetZNowInScene(instance, 30);
    Play(instance, wn::Small);
    SetInteractive(instance, true);
    Play(wn::SndPsSndFX2, CoinSound(coin, wn::CoinPlace, wn::DollarPlace));
    supply_.coin(coin).onCounter = true;
}

void MoneyGame::Restack() {
    supply_.Restack();
    for (int t = 0; t < kCoinTypes; ++t) {
        for (std::int32_t h = 0; h < supply_.height(t); ++h) {
            // Each coin sits 4 higher than the one below and one less in depth: the third in a
            // stack, h = 2, is at y 353 with depth 38.
            Client().MoveSpriteForcedNowInScene(coinInstances_[static_cast<std::size_t>(supply_.at(t, h))],
                                                kStackX[static_cast<std::size_t>(t)], kStackBaseY - 4 * h, 40 - h);
        }
    }
}

void MoneyGame::ReturnCounterCoins() {
    for (std::int32_t i = 0; i < supply_.count(); ++i) {
        if (supply_.coin(i).onCounter) ReturnToSupply(i);
    }
}

// Also switches the done button off, so an empty counter left by clearing cannot be checked, and
// starts the count of drops afresh.
void MoneyGame::ClearCounter() {
    ReturnCounterCoins();
    paid_ = 0;
    Client().SetTextInScene(wn::TxtPsPaid, "", 0);
    Restack();
    drops_ = 0;
    SetInteractive(wn::SpPsDoneBtn, false);
}

void MoneyGame::ShowAmount(NameAtom text, std::int32_t cents) {
    // Each text has its own buffer, so writing the paid amount does not overwrite the owed one.
    // Any text other than TxtPsOwe uses the paid buffer.
    std::array<char, 24>& buffer = text == wn::TxtPsOwe ? oweText_ : paidText_;
    AmountText(cents, buffer.data(), buffer.size());
    Client().SetTextInScene(text, buffer.data(), 0);
}

void MoneyGame::ShowPaid() {
    paid_ = supply_.CounterValue();
    ShowAmount(wn::TxtPsPaid, paid_);
}

// Judges the coins on the counter. The done button goes off here and comes back when a carried
// coin is put down, so the same payment cannot be checked twice in a row.
void MoneyGame::Check() {
    ShowPaid();
    DisarmTicker();
    const CoinCounts counts = supply_.CounterCounts();
    // With one way per amount any coins will do. With more, a set of coin counts already recorded
    // in ways_ is refused even though its value is right.
    const bool isNew = settings_.ways <= 1 || ways_.IsNew(counts);
    SetInteractive(wn::SpPsDoneBtn, false);
    if (paid_ == owed_ && isNew) {
        Play(wn::SndPsSndFX2, names::Correct);
        questionActive_ = false;
        TheToolbar.SetProgress(GlobalScoreClient.CheckProblem(true, false));
        // Three small buckets: a fourth payment starts them afresh.
        if (ways_.done() >= kMaxWays) ClearWays();
        ways_.Record(counts);
        // The way must be recorded first, because RoundEnd compares ways_.done() with the setting.
        // The clip below also relies on it: done() is then 1 to 3, giving index 0 to 2.
        if (!RoundEnd(true)) {
            SayQueued(wn::SndPsMoneyGame, names::CorrectClips[static_cast<std::size_t>(ways_.done() - 1)], 0);
        }
        return;
    }
    TheToolbar.SetProgress(GlobalScoreClient.CheckProblem(false, false));
    Play(wn::SndPsSndFX2, names::Incorrect);
    if (paid_ == owed_) {
        // The same coins as a way paid before: never the worked payment.
        const NameAtom clip = wrongCount_ == 0 ? wn::Incorrect3 : (ModuleRandom() & 1) ? wn::Incorrect5 : wn::Incorrect4;
        Say(wn::SndPsMoneyGame, clip, 0, GameScene::kSayInterrupt);
    } else if (wrongCount_ == 0) {
        Say(wn::SndPsMoneyGame, names::Incorrect, 0, GameScene::kSayInterrupt);
    } else if (wrongCount_ == 2) {
        PayForPlayer();
    } else if (paid_ < owed_) {
        Say(wn::SndPsMoneyGame, TooLittleCount % 2 != 0 ? wn::TooLittle1 : wn::TooLittle2, 300, GameScene::kSayWhenQuiet);
        ++TooLittleCount;
    } else {
        Say(wn::SndPsMoneyGame, TooMuchCount % 2 != 0 ? wn::TooMuch1 : wn::TooMuch2, 300, GameScene::kSayWhenQuiet);
        ++TooMuchCount;
    }
    ++wrongCount_;
}

// Returns true when the score client says the round is complete, after which no further question
// is posted. Otherwise it posts the next question with a delay of 4 seconds and returns false.
bool MoneyGame::RoundEnd(bool afterCorrect) {
    if (GlobalScoreClient.IsRoundComplete()) {
        GlobalScoreClient.StopScore();
        if (GlobalScoreClient.IsRoundMastered()) {
            if (TheToolbar.CheckCompletion() == Toolbar::kNothing) {
                TheToolbar.AddKey(0);
                WoozerpsShared& shared = Shared();
                // The raised count is also written to the record, and Start uses it to choose the
                // next greeting.
                ++shared.visits;
                GlobalScoreClient.SetRecordLong(names::VISIT_CNT, shared.visits, 0);
                SayQueued(wn::SndPsMoneyGame, names::Mastery[static_cast<std::size_t>(ModuleRandom() % 3)], 0);
            } else {
                TheToolbar.AddKey(0);
            }
        } else if (afterCorrect) {
            SayQueued(wn::SndPsMoneyGame, names::NoMastery[2], 1000);
        } else {
            SayQueued(wn::SndPsMoneyGame, names::NoMastery[NoMasteryCount % 2 == 0 ? 0 : 1], 1000);
            ++NoMasteryCount;
        }
        return true;
    }
    // Another way of the same amount while ways are left to pay, else a new amount.
    const bool again = settings_.ways >= 2 && ways_.done() < settings_.ways;
    PostToScene(again ? wn::msgResetQuestion : wn::msgNextQuestion, 4000);
    return false;
}

// Draws a recorded payment beside its small bucket. The wayShown_ flag makes a second call for the
// same way harmless, and an index outside the recorded ways is ignored.
void MoneyGame::RecordWay(std::int32_t w) {
    if (w < 0 || w >= ways_.done() || wayShown_[static_cast<std::size_t>(w)]) return;
    wayShown_[static_cast<std::size_t>(w)] = true;
    const CoinCounts& counts = ways_.way(w);
    std::array<NameAtom, kMaxCoins>& pictures = wayInstances_[static_cast<std::size_t>(w)];
    std::int32_t& n = wayCoinCount_[static_cast<std::size_t>(w)];
    n = 0;
    // Runs from dollars down to pennies, so the most valuable coins stand on the left. A quarter
    // and two dimes in the second bucket, w = 1, are drawn at x 85, 100 and 115 on y 76.
    for (int t = kCoinTypes - 1; t >= 0; --t) {
        for (std::int32_t k = 0; k < counts[static_cast<std::size_t>(t)] && n < kMaxCoins; ++k) {
            NameAtom& instance = pictures[static_cast<std::size_t>(n)];
            if (instance == 0) instance = PoolName();
            Client().LoadSpriteNowInScene(CoinSprites()[static_cast<std::size_t>(t)], instance);
            Client().MoveSpriteNowInScene(instance, 85 + 15 * n, 46 + 30 * w, SceneClient::kKeep);
            SetInteractive(instance, false);
            Play(instance, wn::Small);
            ++n;
        }
    }
    std::array<char, 24>& text = wayTexts_[static_cast<std::size_t>(w)];
    std::int32_t value = 0;
    // The label is worked out from the recorded counts and not from owed_, so it belongs to the
    // way being drawn: the quarter and two dimes give 45.
    for (int t = 0; t < kCoinTypes; ++t) value += counts[static_cast<std::size_t>(t)] * kCoinValues[static_cast<std::size_t>(t)];
    AmountText(value, text.data(), text.size());
    Client().SetTextInScene(bucketTexts_[static_cast<std::size_t>(w)], text.data(), 0);
    Play(SmallBuckets()[static_cast<std::size_t>(w)], names::Flash);
}

// Empties the pictures, the texts and ways_ together. If a wayShown_ flag were left set, RecordWay
// would skip the next payment to use that bucket. The instance names are kept for reuse.
void MoneyGame::ClearWays() {
    for (int w = 0; w < kMaxWays; ++w) {
        const auto k = static_cast<std::size_t>(w);
        for (std::int32_t i = 0; i < wayCoinCount_[k]; ++i) Client().UnloadSpriteNowInScene(wayInstances_[k][static_cast<std::size_t>(i)], 0);
        wayCoinCount_[k] = 0;
        wayShown_[k] = false;
        Client().SetTextInScene(bucketTexts_[k], "", 0);
    }
    ways_.Clear();
}

// Puts the last payment in its bucket, clears the counter and draws a new amount. With one way per
// amount the earlier payments stay on show, so the prompts run through MoneyDiff1, 2 and 3 as
// ways_ fills.
void MoneyGame::NextQuestion() {
    questionActive_ = true;
    if (ways_.done() > 0) {
        RecordWay(ways_.done() - 1);
        ReturnCounterCoins();
        // Each amount of a game of several ways is paid its own ways.
        if (settings_.ways >= 2) ClearWays();
    }
    SetInteractive(wn::SpPsDoneBtn, false);
    wrongCount_ = 0;
    ClearCounter();
    paid_ = 0;
    static const std::array<NameAtom, kMaxWays> kPrompts{wn::MoneyDiff1, wn::MoneyDiff2, wn::MoneyDiff3};
    const std::int32_t done = std::min(ways_.done(), kMaxWays - 1);
    SayQueued(wn::SndPsMoneyGame, kPrompts[static_cast<std::size_t>(done)], 300);
    Play(SmallBuckets()[static_cast<std::size_t>(done)], names::Flash, 500);
    owed_ = DrawOwed(settings_, owed_);
    // Blanked here so that the old amount is not on show during the prompt; OnSoundDone fills it
    // in.
    Client().SetTextInScene(wn::TxtPsOwe, "", 0);
}

// Asks for the same amount again: owed_ and the recorded ways are kept, while the counter and the
// count of wrong answers start over.
void MoneyGame::ResetQuestion() {
    if (ways_.done() > 0) {
        RecordWay(ways_.done() - 1);
        ReturnCounterCoins();
    }
    questionActive_ = true;
    wrongCount_ = 0;
    ClearCounter();
    paid_ = 0;
    static const std::array<NameAtom, kMaxWays> kSame{wn::MoneySame1, wn::MoneySame2, wn::MoneySame2};
    // The lower bound covers a repeat after PayForPlayer found no payment, when no way may be
    // recorded and done - 1 would be -1. The bucket that flashes is the next to be filled: after
    // one way, the second.
    const std::int32_t done = std::clamp(ways_.done(), 1, kMaxWays);
    SayQueued(wn::SndPsMoneyGame, kSame[static_cast<std::size_t>(done - 1)], 300);
    Play(SmallBuckets()[static_cast<std::size_t>(std::min(done, kMaxWays - 1))], names::Flash, 2000);
}

// Shows a payment with coins from the supply. The counter is emptied first, so the counts recorded
// at the end hold the chosen coins and nothing the player had left there.
void MoneyGame::PayForPlayer() {
    questionActive_ = false;
    ClearCounter();
    Say(wn::SndPsMoneyGame, ShowHowCount % 2 == 0 ? wn::Incorrect6 : wn::Incorrect7, 400, GameScene::kSayInterrupt);
    ++ShowHowCount;
    TheToolbar.SetProgress(GlobalScoreClient.CheckProblem(false, true));

    std::array<std::int32_t, kMaxCoins> chosen{};
    const std::int32_t n = ChoosePayment(supply_, owed_, settings_.coinTypes, settings_.ways, ways_, &chosen);
    // Nothing is recorded in this case, but the game does not stall: the clip started above still
    // finishes and leads to RoundEnd.
    if (n == 0) {
        NoteSafeSettings("money: the supply cannot pay the amount a way not used before; nothing is paid");
        return;
    }
    std::int32_t x = 103;
    std::int32_t y = 174;
    std::int32_t total = 0;
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t coin = chosen[static_cast<std::size_t>(k)];
        const NameAtom instance = coinInstances_[static_cast<std::size_t>(coin)];
        Play(instance, wn::Small);
        // The coins set off one after another, the first after 100 and each later one 200 behind
        // the one before.
        Client().MoveSpriteAtSpeed(instance, x, y, 30 - k, 270, 100 + 200 * k);
        supply_.coin(coin).onCounter = true;
        total += supply_.coin(coin).value;
        x += 30;
        // A row holds seven coins, at x 103 to 283; the eighth would stand at 313 and so starts a
        // new row 28 lower.
        if (x > 290) {
            x = 103;
            y += 28;
        }
    }
    paid_ = total;
    if (ways_.done() >= kMaxWays) ClearWays();
    // The shown payment counts as one of the ways, so with several ways asked the player must then
    // find a different one.
    ways_.Record(supply_.CounterCounts());
}

}  // namespace woozerps
