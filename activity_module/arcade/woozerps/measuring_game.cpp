/*
 * Runs the measuring game: the player carries items between buckets, a measuring tool and a
 * basket, and the Done button judges the item in the basket. Start loads the scene and settings
 * and opens the first environment; StartEnvironment resets the state and has NewQuestion lay out
 * three items. After that OnMessage drives everything, and a correct answer posts the message that
 * leads to the next environment or, after the last, to the money stage. The indices carried_,
 * onTool_ and inBasket_ say where an item is, with -1 for none, and the handlers have to keep them
 * in step with the sprites.
 */
#include "arcade/woozerps/measuring_game.h"

#include <algorithm>
#include <cstdio>

#include "arcade/woozerps/woozerps_names.h"
#include "arcade/woozerps/woozerps_shared.h"
#include "framework/scene/framework_services.h"
#include "framework/scene/game_scene.h"
#include "framework/scene/module_state.h"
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

constexpr std::array<std::int32_t, kItems> kBucketX{94, 240, 386};
constexpr std::int32_t kBucketY = 252;
constexpr std::int32_t kBucketDepth = 20;
// Where an item stands above its bucket, by environment.
constexpr std::array<std::int32_t, kEnvironments> kHomeDX{-8, -12, -5};
// Added to the bucket's position: the length item of the first bucket stands at 94 - 8 = 86, 252 -
// 106 = 146.
constexpr std::array<std::int32_t, kEnvironments> kHomeDY{-106, -125, -98};
// Where an item lies in the basket, by environment.
constexpr std::array<std::int32_t, kEnvironments> kBasketX{487, 521, 539};
constexpr std::array<std::int32_t, kEnvironments> kBasketY{204, 221, 225};
constexpr std::int32_t kReminderSeconds = 16;
const NameAtom& kCURSORARROW = hostkey::CURSORARROW;

struct EnvironmentNames {
    NameAtom item, tool, hilite, reminder;
    std::array<NameAtom, 6> instructions;
    std::array<NameAtom, 3> pickup, place, bucket;
};

// The table is built at the first call, not during static initialisation. The rows follow
// Environment, and the six instructions in a row follow QuestionType, so a new kind must be added
// in the same place in both.
const EnvironmentNames& Names(std::int32_t kind) {
    static const std::array<EnvironmentNames, kEnvironments> kNames{{
        {wn::SpPsCarrot, wn::SpPsRuler, wn::SpPsRulerHilite, wn::IdleLength,
         {wn::InstructLength, wn::Longest, wn::Shortest, wn::LengthLonger, wn::LengthShorter, wn::LengthBetween},
         {}, {}, {}},
        {wn::SpPsBag, wn::SpPsScale, wn::SpPsScaleHilite, wn::IdleWeight,
         {wn::InstructWeight, wn::Heaviest, wn::Lightest, wn::HeavierThan, wn::LighterThan, wn::WeightBetween},
         {}, {}, {}},
        {wn::SpPsSlop, wn::SpPsThermo, wn::SpPsThermoHilite, wn::IdleTemp,
         {wn::InstructTemp, wn::Warmest, wn::Coldest, wn::WarmerThan, wn::ColderThan, wn::TempBetween},
         {}, {}, {}},
    }};
    return kNames[static_cast<std::size_t>(kind)];
}

const std::array<NameAtom, 3>& PickupSounds() {
    static const std::array<NameAtom, 3> kSounds{wn::CarrotPickup, wn::SackPickup, wn::SlopPickup};
    return kSounds;
}
const std::array<NameAtom, 3>& PlaceSounds() {
    static const std::array<NameAtom, 3> kSounds{wn::CarrotPlace, wn::SackPlace, wn::SlopPlace};
    return kSounds;
}
const std::array<NameAtom, 3>& BucketSounds() {
    static const std::array<NameAtom, 3> kSounds{wn::CarrotBucket, wn::SackBucket, wn::SlopBucket};
    return kSounds;
}

// The wrong-answer clips after the first, by TYPE, below or above the target, by environment.
NameAtom WrongClip(std::int32_t type, bool below, std::int32_t kind) {
    using Clips = std::array<NameAtom, kEnvironments>;
    static const Clips kTooLittle{wn::TooShort, wn::TooLight, wn::TooCold};
    static const Clips kTooMuch{wn::TooLong, wn::TooHeavy, wn::TooWarm};
    static const Clips kMostClips{wn::IncorrectLongest, wn::IncorrectHeaviest, wn::IncorrectWarmest};
    static const Clips kLeastClips{wn::IncorrectShortest, wn::IncorrectLightest, wn::IncorrectColdest};
    static const Clips kMore{wn::IncorrectLonger, wn::IncorrectHeavier, wn::IncorrectWarmer};
    static const Clips kLess{wn::IncorrectShorter, wn::IncorrectLighter, wn::IncorrectColder};
    static const Clips kBetweenBelow{wn::IncorrectBetweenL1, wn::IncorrectBetweenW1, wn::IncorrectBetweenT1};
    static const Clips kBetweenAbove{wn::IncorrectBetweenL2, wn::IncorrectBetweenW2, wn::IncorrectBetweenT2};
    const auto k = static_cast<std::size_t>(kind);
    // For the most, least, more and less kinds a wrong item can lie on just one side of the
    // target, so `below` matters only for between and exact questions.
    switch (type) {
        case kMost: return kMostClips[k];
        case kLeast: return kLeastClips[k];
        case kMoreThan: return kMore[k];
        case kLessThan: return kLess[k];
        case kBetween: return below ? kBetweenBelow[k] : kBetweenAbove[k];
        default: return below ? kTooLittle[k] : kTooMuch[k];
    }
}

NameAtom PoolName() {
    return Client().GetNamePool().Alloc(wn::ScPsWoozerps);
}

void MoveNow(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z = SceneClient::kKeep) {
    Client().MoveSpriteNowInScene(sprite, x, y, z);
}

}  // namespace

// One flag for the class, shared by its games, so the side carries over from one question to the
// next.
BetweenSide MeasuringGame::betweenSide_;

// Settings must be read and made safe before StartEnvironment at the end, which indexes the
// instructions by TYPE and draws the first question from the counts.
void MeasuringGame::Start(NameAtom dictionary, std::int32_t row) {
    Client().LoadSpriteInactiveNowInScene(wn::SndPsIntros, 0);
    Client().LoadSpriteInactiveNowInScene(wn::SndPsMeasureGame, 0);
    Client().LoadSpriteInactiveNowInScene(wn::SndPsSndFX, 0);
    Client().LoadSpriteNowInScene(wn::SpPsDoneBtn);
    SetInteractive(wn::SpPsDoneBtn, false);
    Client().LoadSpriteNowInScene(wn::TxtPsBag);

    MeasureSettings read;
    {
        // The inner block ends the row reader's life as soon as its values are copied.
        SettingsRow settings(dictionary, row);
        read.type = settings.Long(wn::TYPE, read.type);
        read.multiplier = settings.Long(wn::MULTIPLIER, read.multiplier);
        read.counts = {settings.Long(wn::MAXLEN, read.counts[0]), settings.Long(wn::MAXLBS, read.counts[1]),
                       settings.Long(wn::MAXTEMP, read.counts[2])};
        measureFx_ = settings.Name(wn::MEASUREFX);
    }
    bool changed = false;
    settings_ = read.Safe(&changed);
    if (changed) NoteSafeSettings("measuring: TYPE held to 0-5 and each measure count to 3 up to the frames there are");

    for (int i = 0; i < kItems; ++i) {
        Bucket& bucket = buckets_[static_cast<std::size_t>(i)];
        // Names are allocated once and kept, so a later Start uses the same instances again.
        if (bucket.instance == 0) bucket.instance = PoolName();
        if (items_[static_cast<std::size_t>(i)].instance == 0) items_[static_cast<std::size_t>(i)].instance = PoolName();
        bucket.x = kBucketX[static_cast<std::size_t>(i)];
        bucket.y = kBucketY;
        Client().LoadSpriteNowInScene(wn::SpPsBucket, bucket.instance);
        // Buckets take depths 20, 21 and 22; an item put back home or into the basket gets 19.
        MoveNow(bucket.instance, bucket.x, bucket.y, kBucketDepth + i);
        Client().SetVisibleNowInScene(bucket.instance, true, 0);
    }

    WoozerpsShared& shared = Shared();
    shared.visits = GlobalScoreClient.GetRecordLong(names::VISIT_CNT, 0);
    // One greeting is chosen, in order of priority: a replayed visit, a new level, a later visit,
    // the first visit. The flag that picked the greeting is cleared so that it is not heard again
    // next time.
    if (shared.playAgain) {
        shared.playAgain = false;
        SayQueued(wn::SndPsIntros, wn::PlayAgain, 0);
    } else if (TheModule.levelChanged && shared.visits != 0) {
        TheModule.levelChanged = false;
        // The clamp keeps the index within the five clips: a level of 7 counts as 5 and takes
        // entry 4.
        const std::int32_t level = std::clamp(GlobalScoreClient.GetLevel(), 1, 5);
        SayQueued(wn::SndPsIntros, names::NewLevel[static_cast<std::size_t>(level - 1)], 0);
    } else if (shared.visits != 0) {
        SayQueued(wn::SndPsIntros, shared.visits % 2 == 0 ? wn::Intro2 : wn::Intro3, 0);
    } else {
        SayQueued(wn::SndPsIntros, names::Intro, 0);
    }
    // Stays set until the intro ends, the space key skips it or an item is pressed; the
    // instruction waits for that.
    introPending_ = true;
    // Zero tells StartEnvironment that there is no earlier environment to unload.
    tool_ = 0;
    StartEnvironment(kLength);
}

void MeasuringGame::StartEnvironment(std::int32_t kind) {
    // The old item sprites go first, because NewQuestion loads the next environment's sprite under
    // the same instance names.
    if (tool_ != 0) {
        Client().UnloadSpriteNowInScene(tool_, 0);
        Client().UnloadSpriteNowInScene(toolHilite_, 0);
        for (const Item& item : items_) Client().UnloadSpriteNowInScene(item.instance, 0);
    }
    Client().SetTextInScene(wn::TxtPsBag, "", 0);
    kind_ = kind;
    wrongCount_ = 0;
    onTool_ = -1;
    answerCorrect_ = false;
    inBasket_ = -1;
    carried_ = -1;
    correctCount_ = 0;
    SetInteractive(wn::SpPsDoneBtn, false);
    // Undoes the lock that OnDone sets after a correct answer.
    Shared().inputOn = true;

    const EnvironmentNames& env = Names(kind);
    tool_ = env.tool;
    toolHilite_ = env.hilite;
    instruction_ = env.instructions[static_cast<std::size_t>(settings_.type)];
    if (kind == kWeight) {
        readout_ = wn::TxtScale;
        Client().LoadSpriteNowInScene(wn::TxtScale);
    } else if (kind == kTemperature) {
        // Coming from the weight environment, readout_ still names the scale's text, which has to
        // go before the name is replaced.
        if (readout_ != 0) Client().UnloadSpriteNowInScene(readout_, 0);
        readout_ = settings_.multiplier == 2 ? wn::SpPsMercury24 : wn::SpPsMercury12;
        Client().LoadSpriteInactiveNowInScene(readout_, 0);
    } else {
        readout_ = 0;
    }
    // The ticker is armed with a clip's name; OnTimeOut gets that name back and speaks it.
    ArmTicker(kReminderSeconds, env.reminder);
    Client().LoadSpriteNowInScene(tool_);
    Client().LoadSpriteNowInScene(toolHilite_);
    if (measureFx_ != 0) Play(tool_, measureFx_);
    NewQuestion();
}

// Relies on kind_, settings_ and the bucket positions being set already, and so comes last in
// StartEnvironment.
void MeasuringGame::NewQuestion() {
    question_ = MakeQuestion(settings_, static_cast<Environment>(kind_), &betweenSide_);
    const EnvironmentNames& env = Names(kind_);
    for (int s = 0; s < kItems; ++s) {
        Item& item = items_[static_cast<std::size_t>(s)];
        item.sprite = env.item;
        item.value = question_.values[static_cast<std::size_t>(s)];
        // The value is what gets compared with the target; the frame is just its picture. With
        // multiplier 1, value 4 shows frame 9.
        item.frame = ItemFrame(item.value, settings_.multiplier);
        item.measured = false;
        Client().LoadSpriteNowInScene(item.sprite, item.instance);
        Client().SetHoverCursorInScene(item.instance, names::CURSORGLOVE, SceneClient::kSendNow);
        Play(item.instance, wn::InBucket);
        SetInteractive(item.instance, true);
        const Bucket& bucket = buckets_[static_cast<std::size_t>(s)];
        // Kept with the item so that ReturnHome and a wrong answer can put it back without knowing
        // the environment.
        item.homeX = bucket.x + kHomeDX[static_cast<std::size_t>(kind_)];
        item.homeY = bucket.y + kHomeDY[static_cast<std::size_t>(kind_)];
        MoveNow(item.instance, item.homeX, item.homeY);
    }
    Client().SetTextInScene(wn::TxtPsBag, question_.text.data(), 0);
}

// True means the message was of a kind handled here, even when the state made it do nothing, such
// as a key other than space. False leaves it to the caller.
bool MeasuringGame::OnMessage(EDict* msg) {
    const std::uint16_t message = EDictGetMsg(msg);
    switch (message) {
        case hostmsg::kPointerPosition:
            if (carried_ >= 0) {
                MoveNow(items_[static_cast<std::size_t>(carried_)].instance, EDictGetLong(msg, hk::X),
                        EDictGetLong(msg, hk::Y));
            }
            return true;
        case hostmsg::kKeyDown:
            if (EDictGetLong(msg, hk::KEY) == kSpaceKey && introPending_) EndIntro(true);
            return true;
        case hostmsg::kFinished: {
            const NameAtom name = EDictGetName(msg, hk::NAME);
            if (name == wn::SndPsMeasureGame && EDictGetName(msg, hk::FX) == instruction_) {
                Play(wn::SpPsBasket2, names::Hilite);
            } else if (name == wn::SndPsIntros && introPending_) {
                EndIntro(false);
            }
            return true;
        }
        case hostmsg::kButtonDown:
            // Presses are ignored from a correct answer until the next environment starts.
            if (Shared().inputOn) OnPress(EDictGetName(msg, hk::NAME));
            return true;
        case hostmsg::kClick:
            // Not held back by inputOn, but OnDone empties inBasket_, so a second click judges
            // nothing.
            if (EDictGetName(msg, hk::NAME) == wn::SpPsDoneBtn) OnDone();
            return true;
        default:
            break;
    }
    if (message == wn::msgNextEnvironment) {
        ++kind_;
        // kind_ is now one past the last environment, so nothing that indexes a table by it may
        // run before StartEnvironment sets it again.
        if (kind_ >= kEnvironments) {
            PostToScene(wn::msgStartMoney, 500);
        } else {
            StartEnvironment(kind_);
            GiveInstruction();
        }
        return true;
    }
    if (message == names::msgTimeOut) {
        OnTimeOut(EDictGetName(msg, hk::NAME), EDictGetLong(msg, hk::X));
        return true;
    }
    return false;
}

// On a replay the instruction is not queued at once: it becomes a five-second reminder, which
// OnTimeOut speaks.
void MeasuringGame::GiveInstruction() {
    if (!Shared().replay) {
        SayQueued(wn::SndPsMeasureGame, instruction_, 300);
    } else {
        ArmTicker(5, instruction_);
    }
}

void MeasuringGame::EndIntro(bool stopSound) {
    // Cleared before the sound is stopped, so that a finished message for the intro arriving later
    // does not give the instruction a second time.
    introPending_ = false;
    if (stopSound) Client().StopSoundInScene(wn::SndPsIntros, SceneClient::kSendNow);
    GiveInstruction();
    Play(wn::SpPsBasket2, names::Hilite, 1000);
}

std::int32_t MeasuringGame::ItemOf(NameAtom name) const {
    for (int i = 0; i < kItems; ++i) {
        // The zero test keeps a message without a name from matching an item whose instance is
        // still unset.
        if (name != 0 && items_[static_cast<std::size_t>(i)].instance == name) return i;
    }
    return -1;
}

bool MeasuringGame::IsIdleReminder(NameAtom name) const {
    return name == wn::IdleLength || name == wn::IdleWeight || name == wn::IdleTemp;
}

// Carrying works by separate presses, one to take an item and another to put it down. The tests
// here allow at most one item away from its bucket at a time, whether in hand, on the tool or in
// the basket. A press that fits no case changes nothing, so a carried item stays in hand.
void MeasuringGame::OnPress(NameAtom name) {
    if (carried_ < 0) {
        const std::int32_t i = ItemOf(name);
        if (i < 0) return;
        // Taking an item cuts the intro short. Unlike EndIntro, this queues the instruction on a
        // replay as well.
        if (introPending_) {
            introPending_ = false;
            Client().StopSoundInScene(wn::SndPsIntros, SceneClient::kSendNow);
            SayQueued(wn::SndPsMeasureGame, instruction_, 300);
            Play(wn::SpPsBasket2, names::Hilite, 1000);
        }
        if (onTool_ == i) {
            TakeOffTool(i);
            onTool_ = -1;
        } else if (onTool_ < 0 && (inBasket_ < 0 || inBasket_ == i)) {
            // Taking the item back out of the basket withdraws the answer, so Done must not be
            // clickable while the basket is empty.
            inBasket_ = -1;
            SetInteractive(wn::SpPsDoneBtn, false);
            DisarmTicker();
        } else {
            return;
        }
        TakeItem(i);
        return;
    }
    const std::int32_t c = carried_;
    // Just the item's own bucket takes it back; a press on another bucket is ignored.
    if (name == buckets_[static_cast<std::size_t>(c)].instance) {
        ReturnHome(c);
    } else if (name == wn::SpPsBasket && inBasket_ < 0) {
        DropInBasket(c);
    } else if (name == tool_ && onTool_ < 0) {
        DropOnTool(c);
    }
}

void MeasuringGame::TakeItem(std::int32_t i) {
    Item& item = items_[static_cast<std::size_t>(i)];
    carried_ = i;
    // A length item keeps its true picture in the hand. The others show the first frame whatever
    // they measure, so the picture does not give the answer away before the tool is used.
    const std::size_t frame = kind_ == kLength ? static_cast<std::size_t>(item.frame) : 0;
    Play(item.instance, wn::ItemFrames[frame]);
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Placed at the pointer right away, since the next pointer message may not come until the
    // mouse moves.
    GetMousePos(&x, &y);
    MoveNow(item.instance, x, y, 5);
    // The other items cannot be taken while this one is away, and the arrow cursor shows it.
    // ReturnHome and WrongAnswer bring the glove back.
    for (int j = 0; j < kItems; ++j) {
        if (j != i) {
            Client().SetHoverCursorInScene(items_[static_cast<std::size_t>(j)].instance, kCURSORARROW,
                                           SceneClient::kSendNow);
        }
    }
    PlaySound(PickupSounds());
    // Lengths may go to the basket unmeasured, so picking one up is enough to move on to the next
    // reminder; for the other kinds DropOnTool does this.
    if (kind_ == kLength && ArmedReminder() == wn::IdleLength) ArmTicker(kReminderSeconds, names::Idle2);
}

// The item must be the carried one. The glove cursors come back here and not on a drop on the tool
// or in the basket, where the other items remain locked.
void MeasuringGame::ReturnHome(std::int32_t c) {
    const Item& item = items_[static_cast<std::size_t>(c)];
    MoveNow(item.instance, item.homeX, item.homeY, 19);
    Play(item.instance, wn::InBucket);
    PlaySound(PlaceSounds());
    for (int j = 0; j < kItems; ++j) {
        if (j != inBasket_) {
            Client().SetHoverCursorInScene(items_[static_cast<std::size_t>(j)].instance, names::CURSORGLOVE,
                                           SceneClient::kSendNow);
        }
    }
    carried_ = -1;
}

void MeasuringGame::DropInBasket(std::int32_t c) {
    // A refused item stays in hand, because carried_ is left as it was. Lengths are exempt from
    // the measuring rule.
    if (kind_ != kLength && !items_[static_cast<std::size_t>(c)].measured) {
        // Bags are weighed and slop is warmed on the thermometer before one goes into the basket.
        Play(kind_ == kWeight ? wn::SpPsScale : wn::SpPsThermoHilite, names::Hilite);
        // The hint is skipped while something is being said, so repeated presses do not pile up
        // speech.
        if (GetTalkingSprite() == 0) SayQueued(wn::SndPsMeasureGame, wn::BeforeMeasure, 0);
        return;
    }
    // Reminds the player of the Done button after five seconds, unless that reminder is already
    // running.
    if (ArmedReminder() != names::Idle1) ArmTicker(5, names::Idle1);
    PutInBasket(c);
    PlaySound(BucketSounds());
}

void MeasuringGame::DropOnTool(std::int32_t c) {
    if (IsIdleReminder(ArmedReminder())) ArmTicker(kReminderSeconds, names::Idle2);
    Item& item = items_[static_cast<std::size_t>(c)];
    // Holds until the next question, so an item measured once may go into the basket later, even
    // after a trip home or a wrong answer.
    item.measured = true;
    SetInteractive(item.instance, true);
    onTool_ = c;
    PutOnTool(c);
    PlaySound(PlaceSounds());
    carried_ = -1;
}

// Shows the measure on the tool. A length item is not moved: it stays where the pointer left it,
// against the ruler.
void MeasuringGame::PutOnTool(std::int32_t i) {
    const Item& item = items_[static_cast<std::size_t>(i)];
    if (kind_ == kWeight) {
        MoveNow(item.instance, 230, 274);
        char text[16];
        // Has to agree with the numbers in the bag text: value 4 reads 50 with multiplier 10, and
        // 5 with any other.
        const std::int32_t measure = (item.value + 1) * (settings_.multiplier == 10 ? 10 : 1);
        std::snprintf(text, sizeof text, "%i", static_cast<int>(measure));
        Client().SetTextInScene(wn::TxtScale, text, 0);
        Play(wn::SpPsScale, names::down);
    } else if (kind_ == kTemperature) {
        MoveNow(item.instance, 218, 312);
        Play(item.instance, wn::InBag);
        Play(readout_, wn::ItemFrames[static_cast<std::size_t>(item.frame)]);
    }
}

// Reverses PutOnTool by clearing the readout, so that the last measure does not stay on show.
// Lengths have no readout to clear.
void MeasuringGame::TakeOffTool(std::int32_t i) {
    if (kind_ == kWeight) {
        Play(wn::SpPsScale, names::up);
        Client().SetTextInScene(wn::TxtScale, "", 0);
    } else if (kind_ == kTemperature) {
        Play(items_[static_cast<std::size_t>(i)].instance, wn::ItemFrames[0]);
        Play(readout_, names::Still);
    }
}

void MeasuringGame::PutInBasket(std::int32_t i) {
    const Item& item = items_[static_cast<std::size_t>(i)];
    // Settled here but not reported until Done is pressed; another item put in later overwrites
    // it.
    answerCorrect_ = item.value == question_.target;
    SetInteractive(item.instance, true);
    carried_ = -1;
    // The item goes first to a point over the basket at depth 19, changes its clip, and then moves
    // to the resting place of its environment.
    MoveNow(item.instance, 521, 136, 19);
    Play(item.instance, wn::InBag);
    MoveNow(item.instance, kBasketX[static_cast<std::size_t>(kind_)], kBasketY[static_cast<std::size_t>(kind_)]);
    SetInteractive(wn::SpPsDoneBtn, true);
    inBasket_ = i;
}

// Judges the basket. Both outcomes end with the button off and inBasket_ empty, so each answer is
// counted once.
void MeasuringGame::OnDone() {
    DisarmTicker();
    if (inBasket_ >= 0) {
        if (answerCorrect_) {
            Play(wn::SndPsSndFX, names::Correct);
            ++correctCount_;
            TheToolbar.SetProgress(GlobalScoreClient.CheckProblem(true, false));
            // Locks the items for the 2500 ms until the next environment, while the praise is
            // heard.
            Shared().inputOn = false;
            PostToScene(wn::msgNextEnvironment, 2500);
            static const std::array<NameAtom, kEnvironments> kCorrect{wn::Correct1, wn::Correct2, wn::Correct3};
            Say(wn::SndPsMeasureGame, kCorrect[static_cast<std::size_t>(kind_)], 0, GameScene::kSayInterrupt);
        } else {
            const Item& item = items_[static_cast<std::size_t>(inBasket_)];
            // The wrong item returns home and the same question goes on, so the player can try
            // again.
            MoveNow(item.instance, item.homeX, item.homeY);
            Play(item.instance, wn::InBucket);
            WrongAnswer(inBasket_);
        }
    }
    SetInteractive(wn::SpPsDoneBtn, false);
    inBasket_ = -1;
}

void MeasuringGame::WrongAnswer(std::int32_t i) {
    TheToolbar.SetProgress(GlobalScoreClient.CheckProblem(false, false));
    Play(wn::SndPsSndFX, names::Incorrect);
    for (const Item& item : items_) {
        Client().SetHoverCursorInScene(item.instance, names::CURSORGLOVE, SceneClient::kSendNow);
    }
    const std::int32_t value = items_[static_cast<std::size_t>(i)].value;
    // Help grows with each mistake: first a plain clip, then one that says how the item is wrong,
    // and from the third mistake the right bucket lights up as well. For an exact length with
    // target 4, a second wrong answer of value 2 gets TooShort.
    const NameAtom clip = wrongCount_ == 0 ? names::Incorrect : WrongClip(settings_.type, value < question_.target, kind_);
    if (wrongCount_ >= 2) {
        Play(buckets_[static_cast<std::size_t>(question_.correctSlot)].instance, names::Hilite, 2000);
    }
    Say(wn::SndPsMeasureGame, clip, 0, GameScene::kSayInterrupt);
    // Raised last, because both tests above need the number of earlier mistakes.
    ++wrongCount_;
}

void MeasuringGame::OnTimeOut(NameAtom name, std::int32_t seconds) {
    // The instruction delayed by a replay is spoken once and not armed again.
    if (name == instruction_) {
        SayQueued(wn::SndPsMeasureGame, instruction_, 0);
        return;
    }
    if (GetTalkingSprite() != 0) {
        // While someone speaks, the reminder is put off for twice the time; one that had already
        // waited 21 seconds or more is dropped.
        if (seconds < 21) ArmTicker(2 * seconds, name);
        return;
    }
    SayQueued(wn::SndPsMeasureGame, name, 0);
    const bool idle = IsIdleReminder(name);
    if (idle) {
        // The buckets light up one after another, at 0, 500 and 1000 ms.
        for (int b = 0; b < kItems; ++b) Play(buckets_[static_cast<std::size_t>(b)].instance, names::Hilite, 500 * b);
    } else if (name == names::Idle1) {
        Play(wn::SpPsDoneBtn, names::flash);
    } else if (name == names::Idle2) {
        Play(wn::SpPsBasket2, names::Hilite);
    }
    const bool longReminder = idle || name == names::Idle1 || name == names::Idle2;
    // Each repeat waits twice as long as the last. A reminder of 16 seconds comes again after 32
    // and 64 and then stops, as 64 is past the limit of 60.
    if (seconds < (longReminder ? 60 : 21)) ArmTicker(2 * seconds, name);
}

// Each table holds one clip per environment, so kind_ must be 0 to 2 here.
void MeasuringGame::PlaySound(const std::array<NameAtom, 3>& byKind) {
    Play(wn::SndPsSndFX, byKind[static_cast<std::size_t>(kind_)]);
}

}  // namespace woozerps
