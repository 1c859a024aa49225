/*
 * Runs the bar that a game shows along its edge: it loads the buttons, turns a percentage into a
 * frame of the meter, slides the bar, counts keys and announces completed levels. A game calls
 * Init first, which sets the sprite names that the other methods send to the scene client; before
 * that most of them are not set. Levels, keys and completion flags are not kept here but asked of
 * the score client on each call, and without one the counts and levels read as 0. Requests sent
 * now take effect before those posted with a delay, even a delay of 0, so the order of the calls
 * matters.
 */
#include "framework/ui/toolbar.h"

#include <algorithm>
#include <cstdio>

#include "framework/scene/framework_services.h"
#include "framework/scene/game_scene.h"
#include "framework/scene/module_state.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/scene_classes.h"
#include "framework/ui/toolbar_names.h"

namespace toolbar_names {

const NameAtom SpUsProgress = KoNameGet("SpUsProgress");
const NameAtom SpUsHelp = KoNameGet("SpUsHelp");
const NameAtom SpUsCollection = KoNameGet("SpUsCollection");
const NameAtom SpUsGoBack = KoNameGet("SpUsGoBack");
const NameAtom SpUsStop = KoNameGet("SpUsStop");
const NameAtom TxtUsKey = KoNameGet("TxtUsKey");
const NameAtom TxtUsLevel = KoNameGet("TxtUsLevel");
const NameAtom SndLevelDialog = KoNameGet("SndLevelDialog");
const NameAtom SpUsSADialog = KoNameGet("SpUsSADialog");
const NameAtom SpUsSAOKBtn = KoNameGet("SpUsSAOKBtn");
const NameAtom SpUsSACancelBtn = KoNameGet("SpUsSACancelBtn");
const NameAtom SpUsProgressMeter = KoNameGet("SpUsProgressMeter");
const NameAtom SpUsLevel0 = KoNameGet("SpUsLevel0");
const NameAtom MasterGame = KoNameGet("MasterGame");

}  // namespace toolbar_names

namespace {

using namespace toolbar_names;

const NameAtom SpUsLeftBkgd = KoNameGet("SpUsLeftBkgd");
const NameAtom SpUsRightBkgd = KoNameGet("SpUsRightBkgd");
const NameAtom SpUsTradingCard = KoNameGet("SpUsTradingCard");
const NameAtom TxtUsLevelDialog = KoNameGet("TxtUsLevelDialog");

// The level button of each level, 0 to 5.
const std::array<NameAtom, Toolbar::kLevelButtons> kLevelButtonNames = {
    SpUsLevel0,
    KoNameGet("SpUsLevel1"),
    KoNameGet("SpUsLevel2"),
    KoNameGet("SpUsLevel3"),
    KoNameGet("SpUsLevel4"),
    KoNameGet("SpUsLevel5"),
};

// The student's records and their keys.
using names::GLOBAL;
using names::KEY_COUNT;
// This flag is kept once, in the GLOBAL record, while ALL_LEVELS_COMPLETE is kept in the record of
// each activity. Nonzero means that the message has been shown.
const NameAtom ALL_GAME_COMPLETE = KoNameGet("ALL_GAME_COMPLETE");
const NameAtom ALL_LEVELS_COMPLETE = KoNameGet("ALL_LEVELS_COMPLETE");

// The completion messages.
const NameAtom LevelComplete = KoNameGet("LevelComplete");
const NameAtom Level5Complete = KoNameGet("Level5Complete");
const NameAtom CompleteFive = KoNameGet("CompleteFive");

// The meter's frames: 24 of AnimFrames (Anim1 to Anim24; Anim25 is never shown).
constexpr std::int32_t kMeterFrames = 23;
// The level whose completion gets its own clip, Level5Complete.
constexpr std::int32_t kTopLevel = 5;
// Where the sliding toolbar stands when shown and when slid away, and how fast it goes.
constexpr std::int32_t kShownY = 0;
constexpr std::int32_t kHiddenY = 70;
constexpr std::int32_t kSlideSpeed = 100;

// Asked again on each use instead of being kept, since the link can be set or changed after the
// toolbar exists. It may be null, and callers have to check.
ScoreClientLink* Score() {
    return Links().scoreClient;
}

// Used to credit a key to a game. It reads the module's active game scene, while CurrentSceneName
// below reads the current scene.
NameAtom ActiveSceneName() {
    return TheModule.activeGameScene != nullptr ? TheModule.activeGameScene->Name() : 0;
}

NameAtom CurrentSceneName() {
    return CurrentScene() != nullptr ? CurrentScene()->Name() : 0;
}

}  // namespace

// Has to stay below the name constants: globals of one source file are initialized in the order of
// their definitions, and the constructor copies SpUsTradingCard.
Toolbar TheToolbar;

Toolbar::Toolbar() : tradingCard_(SpUsTradingCard) {}

std::int32_t Toolbar::CurrentLevel() {
    ScoreClientLink* score = Score();
    return score != nullptr ? score->GetLevel() : 0;
}

// Sets every name again on each call, so a new scene starts with level button 0, whatever button
// the last one ended with. A meterMirror of 0 means that there is no second meter.
void Toolbar::Init(bool showGoBack, NameAtom meterMirror) {
    meterSprite_ = SpUsProgressMeter;
    meterMirrorSprite_ = meterMirror;
    levelButton_ = kLevelButtonNames[0];
    progressButton_ = SpUsProgress;
    helpButton_ = SpUsHelp;
    collectionButton_ = SpUsCollection;
    goBackButton_ = SpUsGoBack;
    stopButton_ = SpUsStop;
    keyText_ = TxtUsKey;
    levelText_ = TxtUsLevel;
    buttonCount_ = kButtonCount;
    backgrounds_ = {SpUsLeftBkgd, SpUsRightBkgd};
    backgroundCount_ = kBackgroundCount;
    shown_ = true;
    Show(showGoBack);
    // Comes after Show because the meter has to be loaded before a frame can play on it.
    SetProgress(0);
}

void Toolbar::Show(bool showGoBack) {
    SceneClient& client = GlobalSceneClient;
    client.LoadSpriteNowInScene(meterSprite_);
    if (meterMirrorSprite_ != 0) client.LoadSpriteNowInScene(meterMirrorSprite_);
    for (NameAtom button : {levelButton_, progressButton_, helpButton_, collectionButton_, goBackButton_,
                            stopButton_, keyText_, levelText_}) {
        // Leaves out the button that is not wanted: with showGoBack true the stop button is
        // skipped, otherwise the back button.
        if (button == (showGoBack ? stopButton_ : goBackButton_)) continue;
        client.LoadSpriteNowInScene(button);
    }
    for (NameAtom background : backgrounds_) client.LoadSpriteNowInScene(background);
    client.SetInteractiveNowInScene(progressButton_, false, 0);
    // Posted, unlike the loads above, so the card appears only after the host's next turn.
    client.LoadSpriteInScene(tradingCard_, 0);
    ShowLevel();
    shown_ = true;
}

void Toolbar::Slide(bool show) {
    // Asking for the state the bar is already in sends nothing, so callers need not check first.
    if (shown_ == show) return;
    const std::int32_t y = show ? kShownY : kHiddenY;
    // Both the back and the stop button are listed, whichever was loaded. The meter and its mirror
    // are not, so Slide does not move them.
    for (NameAtom sprite : {levelButton_, progressButton_, helpButton_, collectionButton_, goBackButton_, stopButton_,
                            keyText_, levelText_, backgrounds_[0], backgrounds_[1]}) {
        GlobalSceneClient.MoveSpriteAtSpeed(sprite, 0, y, SceneClient::kKeep, kSlideSpeed, 0);
    }
    shown_ = show;
}

// Sends the frame to the meter and its mirror together, which keeps the two alike.
void Toolbar::PlayMeterFrame(NameAtom frame) {
    GlobalSceneClient.PlayFxInScene(SceneClient::kSendNow, meterSprite_, frame);
    if (meterMirrorSprite_ != 0) GlobalSceneClient.PlayFxInScene(SceneClient::kSendNow, meterMirrorSprite_, frame);
}

void Toolbar::SetProgress(std::int32_t percent) {
    // Keeps the caller's number unchanged, even below 0 or above 100; only the frame is limited.
    progress_ = percent;
    // A percentage below 0 would index before the frames: it shows as 0.
    const std::int32_t shown = std::max(percent, 0);
    auto frame = static_cast<std::int32_t>(static_cast<double>(shown) / 100.0 * kMeterFrames);
    if (frame >= kMeterFrames) frame = kMeterFrames;
    if (frame > 1) frame -= 1;
    if (shown == 83 || shown == 84) frame -= 1;
    PlayMeterFrame(names::AnimFrames[static_cast<std::size_t>(frame)]);
}

void Toolbar::ShowProgressMeter(bool show) {
    // The meter goes back to its first frame both when shown and when hidden. progress_ is not
    // touched, so the frame of the old percentage returns only with another SetProgress.
    PlayMeterFrame(names::Anim1);
    GlobalSceneClient.SetVisibleInScene(meterSprite_, show, 0);
    if (meterMirrorSprite_ != 0) GlobalSceneClient.SetVisibleInScene(meterMirrorSprite_, show, 0);
}

std::int32_t Toolbar::GetKeyCount() {
    ScoreClientLink* score = Score();
    return score != nullptr ? score->GetRecordLong(KEY_COUNT, GLOBAL) : 0;
}

void Toolbar::SetKeyCount(std::int32_t count) {
    if (ScoreClientLink* score = Score()) score->SetRecordLong(KEY_COUNT, count, GLOBAL);
}

// Stores the new count, then notes under a key with that number which game gave it: a count of 2
// becomes 3 and the game goes under KEYACT3. Without a score client nothing is kept, and the
// answer is 1 each time.
std::int32_t Toolbar::AddKey(std::uint32_t delay) {
    const std::int32_t count = GetKeyCount() + 1;
    SetKeyCount(count);
    // Large enough for the six letters, the longest 32-bit number with its sign and the closing
    // zero, 18 characters in all.
    char key[32];
    std::snprintf(key, sizeof key, "KEYACT%i", static_cast<int>(count));
    if (ScoreClientLink* score = Score()) score->SetRecordName(KoNameGet(key), ActiveSceneName(), GLOBAL);
    GlobalSceneClient.PlayFxInScene(static_cast<std::int32_t>(delay), tradingCard_, names::Anim);
    return count;
}

void Toolbar::ShowLevel() {
    const std::int32_t level = CurrentLevel();
    // Level 0 has no frame. The return also protects the unsigned subtraction below, where 0 - 1
    // would wrap round to a huge index.
    if (level < 1) return;
    // The level comes from content data and navigation: held to the last frame there is.
    const std::size_t frame =
        std::min<std::size_t>(static_cast<std::size_t>(level) - 1, names::AnimFrames.size() - 2);
    GlobalSceneClient.PlayFxInScene(0, levelButton_, names::AnimFrames[frame]);
}

void Toolbar::UpdateLevelSprite() {
    // Held to the range of the name array: 9 gives button 5 and -3 gives button 0.
    const std::int32_t level = std::clamp<std::int32_t>(CurrentLevel(), 0, kLevelButtons - 1);
    // The old button has to go before levelButton_ is overwritten, as its name is kept nowhere
    // else. The new button plays no frame until ShowLevel is called.
    GlobalSceneClient.UnloadSpriteNowInScene(levelButton_, 0);
    levelButton_ = kLevelButtonNames[static_cast<std::size_t>(level)];
    GlobalSceneClient.LoadSpriteNowInScene(levelButton_);
}

// Asks from the largest success to the smallest and shows one message at most. The wider two are
// recorded before they are shown, so each comes once; a single level is not recorded and is
// announced on every call while it counts as mastered.
std::int32_t Toolbar::CheckCompletion() {
    ScoreClientLink* score = Score();
    if (score == nullptr) return kNothing;
    std::int32_t kind = kNothing;
    if (score->AreAllGamesMastered()) {
        // Returns instead of going on to the smaller successes, which are usually true as well and
        // would bring a lesser message.
        if (score->GetRecordLong(ALL_GAME_COMPLETE, GLOBAL) != 0) return kNothing;
        score->SetRecordLong(ALL_GAME_COMPLETE, 1, GLOBAL);
        kind = kAllGamesComplete;
    } else if (const NameAtom activity = CurrentSceneName(); score->AreAllLevelsMastered(activity)) {
        if (score->GetRecordLong(ALL_LEVELS_COMPLETE, activity) != 0) return kNothing;
        score->SetRecordLong(ALL_LEVELS_COMPLETE, 1, activity);
        kind = kAllLevelsComplete;
    } else if (score->IsLevelMastered()) {
        kind = kLevelComplete;
    }
    if (kind != kNothing) ShowLevelDialog(kind);
    return kind;
}

void Toolbar::ShowLevelDialog(std::int32_t kind) {
    NameAtom clip = 0;
    switch (kind) {
        case kLevelComplete:
            clip = CurrentLevel() == kTopLevel ? Level5Complete : LevelComplete;
            break;
        case kAllLevelsComplete:
            clip = CompleteFive;
            break;
        case kAllGamesComplete:
            clip = MasterGame;
            break;
        default:
            // An unknown kind leaves before anything is loaded, so no empty dialog appears.
            return;
    }
    GlobalSceneClient.LoadSpriteNowInScene(SpUsSADialog);
    GlobalSceneClient.LoadSpriteNowInScene(TxtUsLevelDialog);
    dialogSound_ = SndLevelDialog;
    GlobalSceneClient.LoadSpriteInScene(dialogSound_, 0);
    // Interrupts whoever is talking, so that the message is heard while its dialog is up. The same
    // clip name also picks the text's effect below.
    Say(dialogSound_, clip, 0, GameScene::kSayInterrupt);
    GlobalSceneClient.PlayFxInScene(SceneClient::kSendNow, TxtUsLevelDialog, clip);
}

// Takes down what ShowLevelDialog loaded. dialogSound_ keeps its name, so DialogSound does not
// tell whether the dialog is still up.
void Toolbar::HideLevelDialog() {
    for (NameAtom sprite : {SpUsSADialog, TxtUsLevelDialog, dialogSound_}) {
        GlobalSceneClient.UnloadSpriteInScene(sprite, 0);
    }
}

void Toolbar::GoToLost() {
    if (!TheMainScene) return;
    // MakeScene gives null when no maze class is registered, and then the current game simply goes
    // on. Otherwise the main scene takes over ownership of the new scene.
    if (auto maze = MakeScene(scene_names::ScVsTickleTag)) TheMainScene->SwitchScene(std::move(maze));
}
