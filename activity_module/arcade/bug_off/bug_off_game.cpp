/*
 * Drives the puzzle from scene messages: OnMessage turns presses, finished sounds, finished walks
 * and timer expiries into calls, and the longer transitions are messages posted back to the scene
 * with a delay. A puzzle is built by Generate, FillAttributes, PlacePreplaced and Scatter in that
 * order, since each step reads what the earlier ones left in puzzle_ and bugs_. Picking up and
 * putting down a bug updates its inside and rightPlace flags; the first opens the Done button, the
 * second decides CheckDone. A finished puzzle reaches OnPuzzleOver, directly or through PlaceAll,
 * which goes on to the next problem or ends the round.
 */
#include "arcade/bug_off/bug_off_game.h"

#include <algorithm>

#include "arcade/bug_off/bug_off_names.h"
#include "framework/scene/framework_links.h"
#include "framework/scene/framework_services.h"
#include "framework/scene/game_scene.h"
#include "framework/scene/module_state.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "framework/ui/toolbar.h"
#include "framework/ui/toolbar_names.h"
#include "learning/score_client.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/key_codes.h"

namespace bug_off {

namespace {

namespace bn = bugoff_names;
namespace hk = hostkey;

// Presses below this line fall on the toolbar.
constexpr std::int32_t kPlayAreaBottom = 430;
// With this many keys the round's end leads to the maze instead of the next round.
constexpr std::int32_t kKeysForTheMaze = 5;
// The idle prompt repeats while fewer seconds than this have passed.
constexpr std::int32_t kIdleRepeatLimit = 21;
// How far a bug reaches: a press within this many pixels of it picks it up.
constexpr std::int32_t kReach = 30;
// The slots above the circles where the free bugs wait.
constexpr std::int32_t kSlotLeft = 55;
constexpr std::int32_t kSlotStep = 85;
// A limit, not a slot: the last slot that fits is at 55 + 6 * 85 = 565, as the next one would be
// at 650.
constexpr std::int32_t kSlotRight = 582;
constexpr std::int32_t kSlotTop = 50;
// Both steps are larger than twice kReach, 60, so a press can reach at most one of the bugs
// waiting in their slots.
constexpr std::int32_t kSlotRowStep = 70;

const NameAtom& kSpUsHelp = toolbar_names::SpUsHelp;

SceneClient& Client() {
    return GlobalSceneClient;
}

// Gives the slot a name on first use and returns the same name from then on. Instance names
// therefore outlive an unload, and the next puzzle loads its sprites under them again.
NameAtom Unique(NameAtom& name) {
    if (name == 0) name = KoNameGetUnique();
    return name;
}

// The clamp keeps the index within entries 0 to 12, so a count beyond the meter's end stays on the
// last of them.
NameAtom AnimEntry(std::int32_t count) {
    return names::AnimFrames[static_cast<std::size_t>(std::clamp(count, 0, 12))];
}

NameAtom Facing(const std::array<NameAtom, 8>& entries, std::int32_t facing) {
    return entries[static_cast<std::size_t>(std::clamp(facing, 0, kFacings - 1))];
}

NameAtom Facing(const std::array<const NameAtom*, 8>& entries, std::int32_t facing) {
    return *entries[static_cast<std::size_t>(std::clamp(facing, 0, kFacings - 1))];
}

// Addresses, not values: the names are interned by another unit's initialisers.
const NameAtom* const kIconDictionaries[kKinds] = {&bn::dQsShape, &bn::dQsColor, &bn::dQsEyes, &bn::dQsLegs};

}  // namespace

// Position, depth and sprite names are left alone; MoveTo sets the first two when the new puzzle
// places the bug. Clearing inside and locked matters most: a bug that was preplaced in the last
// puzzle would otherwise be skipped by Scatter and refuse to be picked up.
void BugRecord::Reset() {
    facing = 0;
    stepX = 2;
    stepY = 0;
    speed = 60;
    moving = false;
    rightPlace = false;
    inside = false;
    locked = false;
}

PuzzleSettings ReadPuzzleSettings(NameAtom dictionary, std::int32_t row) {
    PuzzleSettings settings;
    // Without a dictionary the defaults go back: no layout, no bugs, no icons and no rules.
    if (dictionary == 0) return settings;
    settings.layout = Client().GetTableName(dictionary, bn::LAYOUT, row, true);
    settings.layout2 = Client().GetTableName(dictionary, bn::LAYOUT2, row, true);
    settings.numBugs = Client().GetTableInt(dictionary, bn::NUMBUGS, row, true);
    settings.cap = Client().GetTableInt(dictionary, bn::CAP, row, true) != 0;
    settings.preplaced = Client().GetTableInt(dictionary, bn::PREPLACED, row, true);
    const NameAtom crc[kMaxCircles] = {bn::CRC1, bn::CRC2, bn::CRC3, bn::CRC4, bn::CRC5, bn::CRC6};
    for (std::int32_t c = 0; c < kMaxCircles; ++c) {
        settings.ruleCounts[static_cast<std::size_t>(c)] = Client().GetTableInt(dictionary, crc[c], row, true);
    }
    return settings;
}

// ---- Messages ---------------------------------------------------------------------------------------

bool BugOffGame::OnMessage(EDict* msg) {
    const std::uint16_t message = EDictGetMsg(msg);
    switch (message) {
        case hostmsg::kStart:
            OnSceneStart();
            return true;
        case hostmsg::kEnd:
            // Leaving the scene ends the scoring run; a run with a finished problem is recorded.
            GlobalScoreClient.StopScore();
            ticker_.reset();
            return true;
        case hostmsg::kPointerEvent: {
            if (EDictHas(msg, hk::X)) pointerX_ = EDictGetLong(msg, hk::X);
            if (EDictHas(msg, hk::Y)) pointerY_ = EDictGetLong(msg, hk::Y);
            // The press that ends the intro is not used up by it: it goes on to the test below and
            // can pick up a bug at once.
            if (intro_) SkipIntro();
            const HelpPagesLink* help = Links().helpPages;
            const bool helpOpen = help != nullptr && help->IsOpen();
            // playing_ is false from a right check, or the last wrong one, until NextPuzzle, so
            // bugs cannot be taken while the game is finishing or placing them. A missing help
            // link counts as closed help.
            if (EDictGetLong(msg, hk::Y) < kPlayAreaBottom && playing_ && !helpOpen && !IsPaused()) PickOrPut();
            return true;
        }
        case hostmsg::kPointerPosition:
            pointerX_ = EDictGetLong(msg, hk::X);
            pointerY_ = EDictGetLong(msg, hk::Y);
            if (carried_ != kNone) MoveTo(carried_, pointerX_, pointerY_, true);
            return true;
        case hostmsg::kKeyDown:
            if (EDictGetLong(msg, hk::KEY) == kSpaceKey && intro_) SkipIntro();
            return true;
        case hostmsg::kFinished:
            OnSoundDone(EDictGetName(msg, hk::NAME), EDictGetName(msg, hk::FX));
            return true;
        case hostmsg::kClick:
            if (EDictGetName(msg, hk::NAME) == bn::SpQsDoneBtn && playing_) CheckDone();
            return true;
        case hostmsg::kMoveDone: {
            // Only the body's instance name is looked up, so a report for the eyes or legs changes
            // nothing and the still clip starts once for the whole bug.
            const std::int32_t bug = BugOfBody(EDictGetName(msg, hk::NAME));
            if (bug != kNone) {
                bugs_[static_cast<std::size_t>(bug)].moving = false;
                PlayParts(bug, Facing(bn::StillFacing, bugs_[static_cast<std::size_t>(bug)].facing));
            }
            return true;
        }
        default:
            break;
    }
    // These message names are interned at run time, so they cannot be case labels and are compared
    // one after the other.
    if (message == bn::msgPlaceAll) {
        PlaceAll();
        // The delay leaves the placed solution on show before the puzzle is closed.
        PostToScene(bn::msgPuzzleOver, 5000);
    } else if (message == bn::msgPuzzleOver) {
        OnPuzzleOver();
    } else if (message == bn::msgRestart) {
        OnRestart();
    } else if (message == names::msgDataSelected) {
        problemDictionary_ = problems_.NextProblem();
        problemRow_ = GlobalScoreClient.MasterIndex();
        Start(problemDictionary_, problemRow_);
    } else if (message == names::msgTimeOut) {
        OnTimeOut(msg);
    } else {
        return false;
    }
    return true;
}

void BugOffGame::OnSceneStart() {
    // The ticker has to exist before Start, whose intro leads to ArmTicker; without a ticker
    // ArmTicker does nothing, which also covers messages that arrive after kEnd has released it.
    ticker_ = std::make_unique<SecondsTicker>();
    Client().PlayScene(SceneClient::kSendNow);
    Client().LoadSpriteInScene(names::TxtDebug, 0);
    Client().LoadSpriteInScene(bn::spBugTimer, 0);
    TheToolbar.Init(true, 0);
    TheToolbar.ShowProgressMeter(true);
    problems_.Start();
    Client().ListenToMouse(true);
    problemDictionary_ = problems_.NextProblem();
    problemRow_ = GlobalScoreClient.MasterIndex();
    Start(problemDictionary_, problemRow_);
}

// Many transitions wait for speech to end, and this is where they continue. Clips that close a
// puzzle or a round post the next message, the end of the intro starts play, and any clip that
// matches none of these names is ignored.
void BugOffGame::OnSoundDone(NameAtom sprite, NameAtom fx) {
    if (sprite == bn::SndQsIntros) {
        if (intro_) SkipIntro();
        return;
    }
    if (sprite == bn::SndLevelDialog) {
        // With 4 keys this posts msgRestart after 700; with 5 it posts msgGoToLost after 300.
        PostToScene(TheToolbar.GetKeyCount() < kKeysForTheMaze ? bn::msgRestart : msgGoToLost,
                    TheToolbar.GetKeyCount() < kKeysForTheMaze ? 700 : 300);
        return;
    }
    if (sprite != bn::SndQsInGame) return;
    if (fx == bn::Correct1 || fx == bn::Correct2) {
        PostToScene(bn::msgPuzzleOver, 500);
    } else if (fx == bn::AllCards) {
        PostToScene(msgGoToLost, 300);
    } else if (fx == names::Mastery[0] || fx == names::Mastery[1] || fx == names::Mastery[2]) {
        PostToScene(bn::msgRestart, 700);
    } else if (fx == names::NoMastery[0]) {
        PostToScene(bn::msgRestart, 1000);
    } else if (fx != 0 && fx == hint_) {
        // CheckDone stopped the music for the hint, so it starts again once the hint has been
        // spoken to its end. A hint_ of 0 means none is pending, which is why an fx of 0 is
        // excluded from the match.
        hint_ = 0;
        PlayMusic();
    }
}

void BugOffGame::OnTimeOut(const EDict* msg) {
    const NameAtom name = EDictGetName(msg, hk::NAME);
    if (name == names::Idle) {
        Say(names::Idle, 0);
        // An X of 20 arms another wait of 30 seconds, while 21 ends the prompts.
        if (EDictGetLong(msg, hk::X) < kIdleRepeatLimit) ArmTicker(30, names::Idle);
    } else if (name == bn::Check) {
        // A bug may have been taken out again since the prompt was armed; then the Done button is
        // closed and must not be advertised.
        if (!doneActive_) return;
        Say(bn::Check, 0);
        Client().PlayFxInScene(1200, bn::SpQsDoneBtn, names::flash);
    } else if (name == bn::Reminder) {
        Say(bn::Reminder, 0);
        Client().PlayFxInScene(600, kSpUsHelp, names::flash);
    }
}

void BugOffGame::OnPuzzleOver() {
    if (!GlobalScoreClient.IsRoundComplete()) {
        // Puzzles after the first of a round use LAYOUT2. The flag is cleared when the round is
        // complete, so the next round opens with LAYOUT again.
        secondLayout_ = true;
        // The puzzle's problem was checked to its end: the next puzzle is the round's next problem.
        problemDictionary_ = problems_.NextProblem();
        problemRow_ = GlobalScoreClient.MasterIndex();
        NextPuzzle(problemDictionary_, problemRow_, false);
        return;
    }
    Client().StopSoundInScene(bn::SndQsAmbient, SceneClient::kSendNow);
    secondLayout_ = false;
    GlobalScoreClient.StopScore();
    if (GlobalScoreClient.IsRoundMastered()) {
        // Counted before the clip is chosen, so the first mastered round sees 1 and gets
        // Mastery[0]; later ones draw index 1 or 2. The count is stored at once because Start
        // reads it back from the record.
        ++visitCount_;
        GlobalScoreClient.SetRecordLong(names::VISIT_CNT, visitCount_, 0);
        if (TheToolbar.CheckCompletion() == Toolbar::kNothing) {
            const std::int32_t keys = TheToolbar.AddKey(0);
            if (keys >= kKeysForTheMaze) {
                Say(bn::AllCards, 0);
            } else if (visitCount_ == 1) {
                Say(names::Mastery[0], 0);
            } else {
                Say(names::Mastery[1 + static_cast<std::size_t>(ModuleRandom() % 2)], 0);
            }
        } else {
            // The key is added here too, but no clip of SndQsInGame is started, so OnSoundDone
            // gets no mastery clip to continue from; it also listens for the end of
            // SndLevelDialog.
            TheToolbar.AddKey(0);
        }
    } else if (solvedLast_) {
        // Both ways end in msgRestart. This clip's end posts it from OnSoundDone with a delay of
        // 1000; the other branch has no clip to wait for and posts it directly with 2000.
        Say(names::NoMastery[0], 0);
    } else {
        PostToScene(bn::msgRestart, 2000);
    }
}

void BugOffGame::OnRestart() {
    // Cancels the increment in NextPuzzle, so a restart leaves the count as it was: 3 becomes 2
    // here and 3 again there.
    --puzzleCount_;
    problems_.RestartScoring();
    problemDictionary_ = problems_.NextProblem();
    problemRow_ = GlobalScoreClient.MasterIndex();
    TheToolbar.SetProgress(0);
    NextPuzzle(problemDictionary_, problemRow_, true);
}

// ---- Speech, music, timers ------------------------------------------------------------------------

void BugOffGame::Say(NameAtom clip, std::uint32_t delay) {
    ::Say(bn::SndQsInGame, clip, delay, GameScene::kSayInterrupt);
}

void BugOffGame::PlayMusic() {
    Client().PlayFxInScene(SceneClient::kSendNow, bn::SndQsAmbient, visitCount_ % 2 == 0 ? bn::Music1 : bn::Music2);
}

void BugOffGame::SkipIntro() {
    // Reached by a press, the space key or the clip's own end. OnSoundDone tests intro_ before
    // calling this, so a finish report that comes after a skip does not start the idle wait and
    // the music a second time.
    Client().StopSoundInScene(bn::SndQsIntros, SceneClient::kSendNow);
    intro_ = false;
    ArmTicker(9, names::Idle);
    PlayMusic();
}

void BugOffGame::SayIntro() {
    NameAtom clip = 0;
    // The first visit explains the rules according to whether bugs are preplaced. A level change
    // is announced once, as its flag is cleared on use. Other visits rotate through three clips:
    // visit count 4 gives index 1, Intro3.
    if (visitCount_ == 0) {
        clip = preplaced_ != 0 ? bn::IntroPre : bn::IntroNoPre;
    } else if (TheModule.levelChanged) {
        TheModule.levelChanged = false;
        const std::int32_t level = std::clamp(GlobalScoreClient.GetLevel(), 1, 5);
        clip = names::NewLevel[static_cast<std::size_t>(level - 1)];
    } else {
        static const NameAtom* const kIntros[] = {&bn::Intro2, &bn::Intro3, &bn::Intro4};
        clip = *kIntros[visitCount_ % 3];
    }
    SayQueued(bn::SndQsIntros, clip, 0);
    intro_ = true;
}

void BugOffGame::PlayMeter() {
    Client().PlayFxInScene(SceneClient::kSendNow, guessMeter_, AnimEntry(wrongAttempts_));
}

// There is one ticker for all prompts, so arming it for one name drops whatever wait was running.
void BugOffGame::ArmTicker(std::int32_t seconds, NameAtom name) {
    if (ticker_ == nullptr) return;
    ticker_->Reset();
    ticker_->Arm(seconds, name, 0);
}

// A name of 0 stops any wait; another name stops the ticker only if it is the one armed, so ending
// the idle wait leaves a Check or Reminder running.
void BugOffGame::DisarmTicker(NameAtom name) {
    if (ticker_ != nullptr && ticker_->armed() && (name == 0 || ticker_->GetName() == name)) ticker_->Disarm();
}

std::int32_t BugOffGame::ScoreCheck(bool correct, bool forceDone) {
    const std::int32_t percent = GlobalScoreClient.CheckProblem(correct, forceDone);
    TheToolbar.SetProgress(percent);
    return percent;
}

// ---- The course of a puzzle ---------------------------------------------------------------------------

void BugOffGame::Start(NameAtom dictionary, std::int32_t row) {
    playing_ = true;
    puzzleCount_ = 0;
    depthCounter_ = kStartDepth;
    for (NameAtom sound : {bn::SndQsInGame, bn::SndQsIntros, bn::SndQsSndFX, bn::SndQsAmbient}) {
        Client().LoadSpriteInactiveNowInScene(sound, 0);
    }
    Client().LoadSpriteNowInScene(bn::SpQsDoneBtn);
    Client().SetInteractiveNowInScene(bn::SpQsDoneBtn, false, 0);
    Generate(dictionary, row);
    // Must come before SayIntro, which chooses its clip by the visit count; PlayMusic later picks
    // the track by it too.
    visitCount_ = GlobalScoreClient.GetRecordLong(names::VISIT_CNT, 0);
    FillAttributes();
    PlacePreplaced();
    Scatter();
    // Preplaced bugs cost one attempt. Starting from 0 the fourth wrong check ends the puzzle,
    // starting from 1 the third does.
    wrongAttempts_ = preplaced_ != 0 ? 1 : 0;
    PlayMeter();
    SayIntro();
}

// Has to run before Generate, because the bug and circle counts in puzzle_ still describe the
// sprites on screen; afterwards they belong to the new puzzle.
void BugOffGame::UnloadPuzzle() {
    for (std::int32_t i = 0; i < puzzle_.bugCount(); ++i) {
        for (NameAtom part : bugs_[static_cast<std::size_t>(i)].instances) {
            if (part != 0) Client().UnloadSpriteNowInScene(part, 0);
        }
    }
    for (std::int32_t c = 0; c < puzzle_.circleCount(); ++c) {
        CircleSprites& circle = circles_[static_cast<std::size_t>(c)];
        if (circle.instance != 0) Client().UnloadSpriteNowInScene(circle.instance, 0);
        for (std::int32_t r = 0; r < circle.iconCount; ++r) {
            Client().UnloadSpriteNowInScene(circle.iconInstances[static_cast<std::size_t>(r)], 0);
        }
        // A puzzle without cap does not set the count, so a leftover value would make the next
        // unload release icons that are no longer loaded.
        circle.iconCount = 0;
    }
}

void BugOffGame::NextPuzzle(NameAtom dictionary, std::int32_t row, bool playAgain) {
    playing_ = true;
    ++puzzleCount_;
    depthCounter_ = kStartDepth;
    // The carried index refers to the old puzzle's bugs and would move a new one with the pointer.
    carried_ = kNone;
    UnloadPuzzle();
    Generate(dictionary, row);
    FillAttributes();
    PlacePreplaced();
    Scatter();
    wrongAttempts_ = preplaced_ != 0 ? 1 : 0;
    PlayMeter();
    // After the spoken replay line SkipIntro arms the idle wait and starts the music. Without a
    // line nothing would do so, hence the wait is armed directly.
    if (playAgain) {
        SayQueued(bn::SndQsIntros, bn::PlayAgain, 0);
        intro_ = true;
    } else {
        ArmTicker(9, names::Idle);
    }
}

void BugOffGame::Generate(NameAtom dictionary, std::int32_t row) {
    doneActive_ = false;
    Client().SetInteractiveNowInScene(bn::SpQsDoneBtn, false, 0);
    for (CircleSprites& circle : circles_) circle.loaded = false;
    const PuzzleSettings settings = ReadPuzzleSettings(dictionary, row);
    layout_ = secondLayout_ ? settings.layout2 : settings.layout;
    cap_ = settings.cap;
    preplaced_ = settings.preplaced;

    // The meter is swapped at each puzzle since its sprite depends on preplaced_. The flag keeps
    // the first puzzle from unloading one that was not yet loaded.
    if (meterLoaded_) Client().UnloadSpriteNowInScene(guessMeter_, 0);
    guessMeter_ = preplaced_ != 0 ? bn::SpQsGuessMeter2 : bn::SpQsGuessMeter;
    Client().LoadSpriteNowInScene(guessMeter_);
    meterLoaded_ = true;

    std::array<BugCircle, kMaxCircles> layout{};
    // Extra rows in the layout table are dropped, which keeps the indices into layout, circles_
    // and ruleCounts within their arrays.
    const std::int32_t rows = std::min(Client().GetTableRowCount(layout_, true), kMaxCircles);
    const NameAtom presets[kMaxRules] = {bn::ATT1, bn::ATT2, bn::ATT3, bn::ATT4};
    const std::int32_t sizes = Client().GetTableRowCount(bn::dQsCircleSize, true);
    for (std::int32_t c = 0; c < rows; ++c) {
        BugCircle& circle = layout[static_cast<std::size_t>(c)];
        CircleSprites& sprites = circles_[static_cast<std::size_t>(c)];
        circle.ruleCount = settings.ruleCounts[static_cast<std::size_t>(c)];
        circle.x = Client().GetTableInt(layout_, bn::LOCX, c, true);
        circle.y = Client().GetTableInt(layout_, bn::LOCY, c, true);
        for (std::int32_t r = 0; r < kMaxRules; ++r) {
            circle.presets[static_cast<std::size_t>(r)] = Client().GetTableInt(layout_, presets[r], c, true);
        }
        // The RADIUS column holds the name of a size, not pixels. It is looked up in the size
        // table, which supplies both the picture and the radius used by the puzzle; without a
        // match the sprite stays 0.
        const NameAtom size = Client().GetTableName(layout_, bn::RADIUS, c, true);
        sprites.sprite = 0;
        for (std::int32_t s = 0; s < sizes; ++s) {
            if (Client().GetTableName(bn::dQsCircleSize, hk::NAME, s, true) != size) continue;
            sprites.sprite = Client().GetTableName(bn::dQsCircleSize, names::SPRITE, s, true);
            circle.radius = Client().GetTableInt(bn::dQsCircleSize, bn::RAD, s, true);
            break;
        }
        // Circles of one size share a picture, so each is loaded under its own instance name.
        Client().LoadSpriteAtInScene(sprites.sprite, Unique(sprites.instance), circle.x, circle.y, 0);
        sprites.loaded = true;
    }
    puzzle_.SetCircles(layout.data(), rows);
    puzzle_.SetBugCount(settings.numBugs);
    // The rules are drawn once the circles and the number of bugs are known, and before the icons,
    // which show the drawn kinds and values.
    puzzle_.DrawRules();
    for (std::int32_t c = 0; c < puzzle_.circleCount(); ++c) {
        if (cap_) ShowRuleIcons(c);
    }
    for (std::int32_t i = 0; i < puzzle_.bugCount(); ++i) bugs_[static_cast<std::size_t>(i)].Reset();
}

void BugOffGame::ShowRuleIcons(std::int32_t c) {
    const BugCircle& rules = puzzle_.circle(c);
    CircleSprites& sprites = circles_[static_cast<std::size_t>(c)];
    const std::int32_t n = rules.ruleCount;
    for (std::int32_t r = 0; r < n; ++r) {
        const auto kind = static_cast<std::size_t>(rules.kinds[static_cast<std::size_t>(r)]);
        const NameAtom icon = Client().GetTableName(*kIconDictionaries[kind], hk::NAME,
                                                    rules.values[static_cast<std::size_t>(r)], true);
        sprites.iconTemplates[static_cast<std::size_t>(r)] = icon;
        const NameAtom instance = Unique(sprites.iconInstances[static_cast<std::size_t>(r)]);
        Client().LoadSprite(Client().GetScenePort(), icon, instance);
        // Centres the row of icons on the circle's top edge, 29 pixels apart. Three icons stand at
        // x - 29, x and x + 29; for two the halved 29 rounds down to 14, giving x - 14 and x + 15.
        Client().MoveSpriteInScene(instance, rules.x - (29 * (n - 1)) / 2 + 29 * r, rules.y - rules.radius,
                                   SceneClient::kKeep);
    }
    sprites.iconCount = n;
}

void BugOffGame::FillAttributes() {
    puzzle_.FillAttributes();
    const std::int32_t bodies = Client().GetTableRowCount(bn::dQsBodyTable, true);
    for (std::int32_t i = 0; i < puzzle_.bugCount(); ++i) {
        BugRecord& bug = bugs_[static_cast<std::size_t>(i)];
        const BugAttributes& a = puzzle_.attributes(i);
        bug.depth = 20 + 5 * i;
        // The first row of the bug's shape, and from there on the first of its colour.
        std::int32_t row = 0;
        while (row < bodies && Client().GetTableInt(bn::dQsBodyTable, bn::BODY, row, true) != a.values[0]) ++row;
        while (row < bodies && Client().GetTableInt(bn::dQsBodyTable, bn::COLOR, row, true) != a.values[1]) ++row;
        // The colour search goes on from the shape's first row without checking the shape again,
        // so it relies on the table keeping the rows of a shape together with every needed colour
        // among them. With rows A red, A blue, B red, B blue, a blue B starts at row 2 and stops
        // at row 3.
        bug.templates[BugRecord::kBody] = Client().GetTableName(bn::dQsBodyTable, hk::NAME, row, true);
        const auto part = [](NameAtom table, std::int32_t value) {
            // kNone means the puzzle left this attribute open, so any row will do. The lower bound
            // of 1 avoids a division by zero on an empty table.
            const std::int32_t row = value != kNone ? value : ModuleRandom() % std::max(1, Client().GetTableRowCount(table, true));
            return Client().GetTableName(table, hk::NAME, row, true);
        };
        bug.templates[BugRecord::kEyes] = part(bn::dQsEyeTable, a.values[2]);
        bug.templates[BugRecord::kLegs] = part(bn::dQsLegTable, a.values[3]);
        for (std::size_t p = 0; p < 3; ++p) Client().LoadSpriteNowInScene(bug.templates[p], Unique(bug.instances[p]));
        PlayParts(i, Facing(bn::StillFacing, bug.facing));
    }
}

void BugOffGame::PlacePreplaced() {
    // The setting acts as a switch here, not as a number of bugs: when it is not 0, each circle
    // gets at most one bug, and only one that belongs to that circle alone.
    if (preplaced_ == 0) return;
    const std::int32_t count = puzzle_.bugCount();
    std::int32_t from = 0;
    for (std::int32_t c = 0; c < puzzle_.circleCount() && count > 0; ++c) {
        for (std::int32_t step = 0; step < count; ++step) {
            // The search starts behind the last bug taken and wraps around: with 6 bugs, after bug
            // 5 from is 6 and the next one tried is bug 0.
            const std::int32_t i = (from + step) % count;
            const BugPlace& place = puzzle_.place(i);
            if (place.firstCircle != c || place.secondCircle != kNone) continue;
            from = i + 1;
            const BugCircle& circle = puzzle_.circle(c);
            std::int32_t x = circle.x;
            bool overlaps = false;
            for (std::int32_t d = 0; d < puzzle_.circleCount(); ++d) overlaps = overlaps || puzzle_.Overlap(c, d);
            // In an overlapping layout the first circle's bug goes 20 pixels left of the centre
            // and the second's 20 right; bugs of other circles stay at the centre.
            if (overlaps && c == 0) x -= 20;
            if (overlaps && c == 1) x += 20;
            MoveTo(i, x, circle.y, false);
            BugRecord& bug = bugs_[static_cast<std::size_t>(i)];
            // inside keeps Scatter from moving the bug and counts it for the Done button,
            // rightPlace makes CheckDone pass over it, and locked keeps the player from picking it
            // up.
            bug.inside = true;
            bug.rightPlace = true;
            bug.locked = true;
            Client().SetHoverCursorInScene(bug.instances[BugRecord::kBody], hk::CURSORARROW, SceneClient::kSendNow);
            break;
        }
    }
}

void BugOffGame::Scatter() {
    std::array<std::int32_t, kMaxBugs> order{};
    std::int32_t free = 0;
    for (std::int32_t i = 0; i < puzzle_.bugCount(); ++i) {
        if (!bugs_[static_cast<std::size_t>(i)].inside) {
            // The list holds slot numbers, not bugs. Shuffling 0 to free - 1 gives every free bug
            // a slot of its own and leaves no gaps in the grid.
            order[static_cast<std::size_t>(free)] = free;
            ++free;
        }
    }
    ShuffleInts(order.data(), free);
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < puzzle_.bugCount(); ++i) {
        if (bugs_[static_cast<std::size_t>(i)].inside) continue;
        const std::int32_t slot = order[static_cast<std::size_t>(k++)];
        // Seven slots a row: x 55, 140 ... 565.
        const std::int32_t perRow = (kSlotRight - kSlotLeft) / kSlotStep + 1;
        // Slot 8 is the second of the second row: 8 % 7 = 1 gives x 140 and 8 / 7 = 1 gives y 120.
        MoveTo(i, kSlotLeft + (slot % perRow) * kSlotStep, kSlotTop + (slot / perRow) * kSlotRowStep, false);
    }
}

// ---- The player's part --------------------------------------------------------------------------------

void BugOffGame::PlayParts(std::int32_t index, NameAtom fx) {
    for (NameAtom part : bugs_[static_cast<std::size_t>(index)].instances) {
        Client().PlayFxInScene(SceneClient::kSendNow, part, fx);
    }
}

// Every move takes the current depth and lowers the counter by 3, so a bug moved later gets a
// smaller depth, 1800 and then 1797. A carried bug is shown at the fixed depths 1, 2 and 4, apart
// from those of the resting bugs.
void BugOffGame::MoveTo(std::int32_t index, std::int32_t x, std::int32_t y, bool carried) {
    BugRecord& bug = bugs_[static_cast<std::size_t>(index)];
    bug.x = x;
    bug.y = y;
    bug.depth = depthCounter_;
    // The counter has a floor: a bug carried for long must not sink below the circles.
    depthCounter_ = std::max(kLowestDepth, depthCounter_ - 3);
    const std::int32_t depths[3] = {carried ? 2 : bug.depth, carried ? 1 : bug.depth - 1, carried ? 4 : bug.depth + 2};
    for (std::size_t p = 0; p < 3; ++p) Client().MoveSpriteNowInScene(bug.instances[p], x, y, depths[p]);
}

void BugOffGame::PutDown(std::int32_t index) {
    BugRecord& bug = bugs_[static_cast<std::size_t>(index)];
    // Takes the bug from the fixed carrying depths back to one from the counter. Its position is
    // still the one the last MoveTo gave it.
    bug.depth = depthCounter_;
    Client().PlayFxInScene(SceneClient::kSendNow, bn::SndQsSndFX, bn::PutDown);
    if (depthCounter_ > kLowestDepth) depthCounter_ -= 3;
    PlayParts(index, Facing(bn::StillFacing, bug.facing));
    const std::int32_t depths[3] = {bug.depth, bug.depth - 1, bug.depth + 2};
    for (std::size_t p = 0; p < 3; ++p) Client().MoveSpriteNowInScene(bug.instances[p], bug.x, bug.y, depths[p]);
}

// One press picks up and the next puts down. The reach is a square, 29 pixels away on either axis
// being near enough and 30 not, and where several bugs lie within it the lowest index wins.
void BugOffGame::PickOrPut() {
    if (carried_ == kNone) {
        for (std::int32_t i = 0; i < puzzle_.bugCount(); ++i) {
            BugRecord& bug = bugs_[static_cast<std::size_t>(i)];
            if (bug.locked || std::abs(pointerX_ - bug.x) >= kReach || std::abs(pointerY_ - bug.y) >= kReach) continue;
            carried_ = i;
            MoveTo(i, pointerX_, pointerY_, true);
            Client().PlayFxInScene(SceneClient::kSendNow, bn::SndQsSndFX, bn::Pickup);
            PlayParts(i, Facing(bn::PickupFacing, bug.facing));
            // Both flags must be cleared before UpdateDoneButton, so that the button closes while
            // a bug is in the hand.
            bug.rightPlace = false;
            bug.inside = false;
            UpdateDoneButton();
            return;
        }
        return;
    }
    const std::int32_t bug = carried_;
    PutDown(bug);
    Evaluate(bug);
    carried_ = kNone;
}

void BugOffGame::Evaluate(std::int32_t index) {
    BugRecord& bug = bugs_[static_cast<std::size_t>(index)];
    // Right and inside are separate questions: a bug in the wrong circle is inside and helps to
    // open the Done button, but fails the check later.
    const bool right = puzzle_.IsRightAt(index, bug.x, bug.y);
    bug.inside = puzzle_.IsInsideAny(bug.x, bug.y);
    DisarmTicker(names::Idle);
    UpdateDoneButton();
    bug.rightPlace = right;
}

// Acts only when the state changes. Moving a bug while others are still outside therefore does not
// restart the running wait.
void BugOffGame::UpdateDoneButton() {
    bool all = true;
    for (std::int32_t i = 0; i < puzzle_.bugCount() && all; ++i) all = bugs_[static_cast<std::size_t>(i)].inside;
    if (all && !doneActive_) {
        doneActive_ = true;
        Client().SetInteractiveNowInScene(bn::SpQsDoneBtn, true, 0);
        ArmTicker(10, bn::Check);
    } else if (!all && doneActive_) {
        doneActive_ = false;
        Client().SetInteractiveNowInScene(bn::SpQsDoneBtn, false, 0);
        ArmTicker(12, bn::Reminder);
    }
}

void BugOffGame::MoveAway(std::int32_t index, std::int32_t tx, std::int32_t ty) {
    BugRecord& bug = bugs_[static_cast<std::size_t>(index)];
    // The direction is taken from the old position, so it must be computed before x and y are
    // overwritten below.
    bug.facing = FacingToward(bug.x, bug.y, tx, ty);
    PlayParts(index, names::FidgetClips[static_cast<std::size_t>(bug.facing)]);
    for (NameAtom part : bug.instances) Client().MoveSpriteAtSpeed(part, tx, ty, SceneClient::kKeep, bug.speed);
    // The record jumps to the target while the sprites are still walking, so presses are tested
    // against the place where the bug will arrive.
    bug.x = tx;
    bug.y = ty;
    bug.moving = true;
    UpdateDoneButton();
}

void BugOffGame::CheckDone() {
    Client().SetInteractiveNowInScene(bn::SpQsDoneBtn, false, 0);
    hint_ = 0;
    const std::int32_t count = puzzle_.bugCount();
    bool allRight = true;
    for (std::int32_t i = 0; i < count; ++i) allRight = allRight && bugs_[static_cast<std::size_t>(i)].rightPlace;
    if (allRight) {
        playing_ = false;
        Client().PlayFxInScene(SceneClient::kSendNow, bn::SndQsSndFX, names::Correct);
        Client().PlayFxInScene(SceneClient::kSendNow, guessMeter_, AnimEntry(wrongAttempts_ + 1));
        ScoreCheck(true, false);
        DisarmTicker(0);
        // In later puzzles the next step is posted at once. In the first a spoken clip comes
        // between, and its end posts the same message from OnSoundDone.
        if (puzzleCount_ != 0) {
            solvedLast_ = true;
            PostToScene(bn::msgPuzzleOver, 500);
        } else {
            Say(ModuleRandom() % 2 == 0 ? bn::Correct1 : bn::Correct2, 500);
        }
        return;
    }
    // The wrong bugs walk out of the circles; the counts describe them for the hint.
    std::int32_t wrong = 0;
    std::int32_t single = 0;
    std::int32_t runs = 0;
    // A value that differs from kNone as well, so the first wrong bug starts a run. Wrong bugs
    // with first circles 0, 0, 1 make 2 runs; a single run means they all share one first circle.
    std::int32_t lastCircle = kNone - 1;
    bool anyTwo = false;
    for (std::int32_t i = 0; i < count; ++i) {
        // Counted before the skip below, so it covers the right bugs too: it tells whether the
        // puzzle has a bug for two circles at all.
        anyTwo = anyTwo || puzzle_.place(i).secondCircle != kNone;
        BugRecord& bug = bugs_[static_cast<std::size_t>(i)];
        if (bug.rightPlace) continue;
        ++wrong;
        if (puzzle_.place(i).secondCircle == kNone) ++single;
        if (puzzle_.place(i).firstCircle != lastCircle) ++runs;
        lastCircle = puzzle_.place(i).firstCircle;
        if (bug.inside) {
            // Cleared before MoveAway, whose UpdateDoneButton then closes the button and arms the
            // reminder. The bug walks straight up or down to a y from 40 to 119, keeping its x.
            bug.inside = false;
            MoveAway(i, bug.x, ModuleRandom() % 80 + 40);
        }
    }
    Client().StopSoundInScene(bn::SndQsAmbient, SceneClient::kSendNow);
    Client().PlayFxInScene(SceneClient::kSendNow, bn::SndQsSndFX, names::Incorrect);
    // The attempts used before this check decide the response: 0 only moves the meter, 1 and 2 are
    // scored as wrong and get a hint, and 3 ends the problem by force.
    const std::int32_t n = wrongAttempts_;
    if (n == 1 || n == 2) {
        ScoreCheck(false, false);
        if (anyTwo) {
            hint_ = single > 0 ? bn::Rules : bn::Incorrect10;
        } else if (n == 1) {
            hint_ = wrong == 1 ? bn::Incorrect7 : runs == 1 ? bn::Incorrect6 : bn::Incorrect5;
        } else if (wrong != 1 && runs == 1) {
            hint_ = ModuleRandom() % 2 == 1 ? bn::Incorrect8 : bn::Incorrect9;
        } else {
            hint_ = bn::Incorrect8;
        }
    } else if (n >= 3) {
        ScoreCheck(false, true);
        solvedLast_ = false;
        if (puzzleCount_ != 0) {
            static const NameAtom* const kLater[] = {&bn::LoseRound4, &bn::LoseRound5, &bn::LoseRound6};
            // Spoken here without setting hint_, so the common Say below does not repeat it. The
            // first puzzle's clip goes through hint_ instead.
            Say(*kLater[ModuleRandom() % 3], 500);
        } else {
            static const NameAtom* const kFirst[] = {&bn::LoseRound1, &bn::LoseRound2, &bn::LoseRound3};
            hint_ = *kFirst[ModuleRandom() % 3];
        }
        PostToScene(bn::msgPlaceAll, 1000);
        playing_ = false;
    }
    if (hint_ != 0) Say(hint_, 500);
    wrongAttempts_ = n + 1;
    PlayMeter();
}

void BugOffGame::PlaceAll() {
    std::array<std::int32_t, kMaxCircles> placed{};
    for (std::int32_t i = 0; i < puzzle_.bugCount(); ++i) {
        BugRecord& bug = bugs_[static_cast<std::size_t>(i)];
        if (bug.rightPlace) continue;
        const BugPlace& place = puzzle_.place(i);
        if (place.firstCircle == kNone) continue;
        std::int32_t x = bug.x;
        std::int32_t y = bug.y;
        std::int32_t k = 0;
        // Counts the bugs placed so far in each circle, so that successive bugs of one circle pass
        // 0, 1, 2 to PlaceFor. Bugs for two circles are not counted and pass 0.
        if (place.secondCircle == kNone) k = placed[static_cast<std::size_t>(place.firstCircle)]++;
        puzzle_.PlaceFor(i, k, &x, &y);
        MoveTo(i, x, y, false);
        bug.inside = true;
        bug.rightPlace = true;
    }
}

std::int32_t BugOffGame::BugOfBody(NameAtom instance) const {
    // An instance that has not been named yet holds 0 as well, so 0 must not be allowed to match.
    if (instance == 0) return kNone;
    for (std::int32_t i = 0; i < puzzle_.bugCount(); ++i) {
        if (bugs_[static_cast<std::size_t>(i)].instances[BugRecord::kBody] == instance) return i;
    }
    return kNone;
}

}  // namespace bug_off
