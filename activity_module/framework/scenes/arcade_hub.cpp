/*
 * Runs the hub from which the player enters the games. OnStart shows the back story, or goes
 * straight to the hub once the story has been started; ShowPage moves on from there, and OnMessage
 * hands host messages and the hub's own delayed ones to the handlers. Pointing at a door leads to
 * a speech after a rest, and clicking one leads by way of msgGoToScene to a scene switch. What
 * must outlast one scene object, such as the intro stage and the speeches said, lives in
 * TheModule.arcadeHub; the rest belongs to the object.
 */
#include "framework/scenes/arcade_hub.h"

#include <memory>
#include <utility>

#include "framework/scene/framework_links.h"
#include "framework/scene/framework_services.h"
#include "framework/scene/saturating_count.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/scene_classes.h"
#include "framework/ui/toolbar.h"
#include "framework/ui/toolbar_names.h"
#include "wire/host_bitmap.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/key_codes.h"
#include "wire/ports/scene_port_keys.h"

const NameAtom msgGoToScene = KoNameGet("msgGoToScene");
const NameAtom msgDelayHi = KoNameGet("msgDelayHi");
const NameAtom msgDizDone = KoNameGet("msgDizDone");

namespace arcade_hub {
}  // namespace arcade_hub

namespace {

namespace hk = hostkey;
using arcade_hub::IntroStage;

SceneClient& Client() {
    return GlobalSceneClient;
}

NameAtom N(const char* text) {
    return KoNameGet(text);
}

// A door is two sprites: the matte is what the cursor meets and what clicks name, the other sprite
// is the one that plays Hilite, Still and Go.
struct Door {
    NameAtom matte;
    NameAtom sprite;
    NameAtom firstSpeech;
    NameAtom laterSpeech;
    // A pointer, so the name is read only when the door is opened and this table does not depend
    // on that name being set up first.
    const NameAtom* target;  // null: the personal space
};

// The row is the door's number in doorSpeechSaid, in the INDEX of msgDelayHi and in
// kPersonalSpaceDoor. The row without a target has to stay at kPersonalSpaceDoor, because
// OnGoToScene follows the pointer for the other doors.
const std::array<Door, ScUsMain::kDoors> kDoorTable{{
    {N("SpUsWoozerpsMatte"), N("SpUsWoozerps"), N("WoozerpsLong"), N("WoozerpsShort"), &scene_names::ScPsWoozerps},
    {N("SpUsClockersMatte"), N("SpUsClocker"), N("ClockersLong"), N("ClockersShort"), &scene_names::ScRsClock},
    {N("SpUsGnatZapperMatte"), N("SpUsGnatZapper"), N("GnatZapperLong"), N("GnatZapperShort"),
     &scene_names::ScSsGnat},
    {N("SpUsEggDropMatte"), N("SpUsMancala"), N("EggDropLong"), N("EggDropShort"), &scene_names::ScMsMancala},
    {N("SpUsZooHutMatte"), N("SpUsPersonalSpace"), N("ZooHutLong"), N("ZooHutShort"), nullptr},
    {N("SpUsBugOffMatte"), N("SpUsBugOff"), N("BugOffLong"), N("BugOffShort"), &scene_names::ScQsBugOff},
}};

// The eight idle sprites; the first four are the fidgeting characters.
const std::array<NameAtom, ScUsMain::kIdleSprites> kIdleSpriteNames{
    N("SpUsWoozerpsFidget"), N("SpUsClockerFidget"), N("SpUsGnatZapperFidget"), N("SpUsMancalaFidget"),
    N("SpUsFidget1"),        N("SpUsFidget2"),       N("SpUsFidget3"),          N("SpUsShootingStar"),
};
constexpr int kFidgetingCharacters = 4;

const NameAtom& kFidget2 = names::FidgetClips[1];
const NameAtom kGo = N("Go");
const NameAtom kMusic = N("Music");
const NameAtom kSndMainSfx = N("SndMainSfx");
const NameAtom kSndUsAmbient = N("SndUsAmbient");
// References, not copies: the value is read at the time of use, whatever order the globals of
// different files are set up in.
const NameAtom& kSpUsHelp = toolbar_names::SpUsHelp;
const NameAtom& kSpUsProgress = toolbar_names::SpUsProgress;
const NameAtom& kSpUsStop = toolbar_names::SpUsStop;
const NameAtom kQuitDialog = N("SpUsSAQuitDialog");
const NameAtom& kOkButton = toolbar_names::SpUsSAOKBtn;
const NameAtom& kCancelButton = toolbar_names::SpUsSACancelBtn;
const NameAtom kCreditsButton = N("SpUsSACreditsBtn");
const NameAtom kCreditsInfo = N("CreditsInfo");

// Milliseconds the cursor has to stay on a door before the guide speaks about it.
constexpr std::uint32_t kRestBeforeSpeech = 750;
// Milliseconds between the click on a door and the switch, which leaves the door's Go clip time to
// be seen.
constexpr std::uint32_t kGoDelay = 1200;

// The module-wide state of the hub, which the module state holds.
using HubState = ArcadeHubState;
// Door numbers checked against ScUsMain::kDoors index the arrays in the hub state, so the two
// counts must agree.
static_assert(HubState::kDoors == ScUsMain::kDoors);
HubState& Hub = TheModule.arcadeHub;

// Gives -1 for a sprite that is no door's matte; callers test for that before they index the
// table.
int DoorOfMatte(NameAtom matte) {
    for (int d = 0; d < ScUsMain::kDoors; ++d) {
        if (kDoorTable[static_cast<std::size_t>(d)].matte == matte) return d;
    }
    return -1;
}

}  // namespace

namespace arcade_hub {

IntroStage CurrentIntroStage() {
    return Hub.introStage;
}
std::int32_t VisitCount() {
    return Hub.visitCount;
}
bool DoorSpeechSaid(int door) {
    // The range check comes first, so -1 for no door answers false instead of reading outside the
    // array.
    return door >= 0 && door < ScUsMain::kDoors && Hub.doorSpeechSaid[static_cast<std::size_t>(door)];
}
void ResetHubState() {
    Hub = HubState{};
}

}  // namespace arcade_hub

ScUsMain::ScUsMain()
    : GameScene(scene_names::ScUsMain),
      guideAnim_(N("SpUsGc")),
      guideVoice_(N("SpUsQuasar")),
      backStory_(N("SpBackStory")),
      backStoryBackground_(N("SpBackStoryBG")),
      storyPage1_(N("SpUsTCStory1")),
      storyPage2_(N("SpUsTCStory2")),
      finalPage_(N("SpFinalPage")),
      credits_(std::make_unique<Credits>()) {
    // The flag outlives the scene object. Left on by an earlier hub, it would make the new one
    // unload pages it never loaded and ignore the cursor on the doors.
    Hub.storyPagesShown = false;
}

// With storyPages it loads the two story pages; without, it removes them if they are up and builds
// the hub. The flag direct matters only for the story pages: it starts their animation by way of
// msgDizDone instead of at once.
void ScUsMain::ShowPage(bool storyPages, bool direct) {
    if (!storyPages) {
        if (Hub.storyPagesShown) {
            Client().UnloadSpriteNowInScene(storyPage1_, 0);
            Client().UnloadSpriteNowInScene(storyPage2_, 0);
            Hub.storyPagesShown = false;
        }
        for (NameAtom sprite : kIdleSpriteNames) Client().LoadSpriteNowInScene(sprite);
        // No door is pointed at on a fresh page; a number left over would let the guide speak
        // about a door the cursor is not on.
        speechDoor_ = pointedDoor_ = hiliteDoor_ = -1;
        Client().LoadSpriteInactiveNowInScene(kSndMainSfx, 0);
        Client().LoadSpriteNowInScene(guideAnim_);
        Client().LoadSpriteNowInScene(guideVoice_);
        Client().PlayFxInScene(SceneClient::kSendNow, guideAnim_, kFidget2);
        Client().PlayFxInScene(SceneClient::kSendNow, guideVoice_, kFidget2);
        Client().PlayFxInScene(0, kSndUsAmbient, kMusic);
        Hub.introStage = IntroStage::kHub;
        return;
    }
    Client().LoadSpriteNowInScene(storyPage1_);
    Client().LoadSpriteNowInScene(storyPage2_);
    Client().LoadSpriteInactiveNowInScene(kSndMainSfx, 0);
    if (!direct) {
        Client().PlayFxInScene(100, storyPage1_, names::Anim);
        Client().PlayFxInScene(100, storyPage2_, names::Anim);
    } else {
        // OnMessage answers this by playing Anim on both pages, so either way the pages end up
        // playing the same clip.
        PostToScene(msgDizDone, 100);
    }
    Hub.introStage = IntroStage::kStory;
    Hub.storyPagesShown = true;
}

// Messages with fixed numbers go through the switch. The hub's own are names looked up at run
// time, which cannot be case labels, so they are compared afterwards. GameScene sees each message
// last and gives the result.
bool ScUsMain::OnMessage(EDict* msg) {
    const std::uint16_t message = EDictGetMsg(msg);
    switch (message) {
        case hostmsg::kStart:
            OnStart();
            break;
        case hostmsg::kKeyDown:
            if (EDictGetLong(msg, hk::KEY) == kSpaceKey) OnSpace();
            break;
        case hostmsg::kRollOver:
            OnRollOver(msg);
            break;
        case hostmsg::kCue:
            for (NameAtom sprite : kIdleSpriteNames) {
                if (sprite == EDictGetName(msg, hk::ID)) Client().PlayFxInScene(SceneClient::kSendNow, sprite, names::Hilite);
            }
            break;
        case hostmsg::kEffectEvent:
            // Puts a character back to Still once its Hilite is over. OnFidget picks only
            // characters that are Still, so without this each would fidget once and then never
            // again. Door sprites play Hilite too, but are not in this list and stay lit until the
            // cursor leaves.
            if (!goingToScene_ && !quitDialogOpen_ && EDictGetName(msg, hk::FX) == names::Hilite) {
                const NameAtom sprite = EDictGetName(msg, hk::NAME);
                for (int i = 0; i < kFidgetingCharacters; ++i) {
                    if (kIdleSpriteNames[static_cast<std::size_t>(i)] == sprite) {
                        Client().PlayFxInScene(SceneClient::kSendNow, sprite, names::Still);
                    }
                }
            }
            break;
        case hostmsg::kFinished:
            OnSoundDone(EDictGetName(msg, hk::NAME), EDictGetName(msg, hk::FX));
            break;
        case hostmsg::kClick:
            OnClick(EDictGetName(msg, hk::NAME));
            break;
        case hostmsg::kEnd:
            OnSceneEnd();
            break;
        case hostmsg::kDraw:
            DrawDissolve(msg);
            break;
        default:
            break;
    }
    if (credits_->running()) credits_->OnMessage(msg);
    if (message == names::msgFidget) {
        OnFidget();
    } else if (message == msgGoToScene) {
        OnGoToScene(EDictGetName(msg, hk::NAME));
    } else if (message == msgDizDone) {
        Client().PlayFxInScene(10, storyPage1_, names::Anim);
        Client().PlayFxInScene(10, storyPage2_, names::Anim);
    } else if (message == msgDelayHi) {
        OnDelayHi(msg);
    }
    return GameScene::OnMessage(msg);
}

// Lists each cell number once and shuffles the list, so that walking through it covers the whole
// picture in random order without painting a cell twice.
void ScUsMain::SetUpDissolve() {
    for (std::int32_t cell = 0; cell < kDissolveCells; ++cell) dissolveCells_[static_cast<std::size_t>(cell)] = cell;
    ShuffleInts(dissolveCells_.data(), kDissolveCells);
    dissolveNext_ = 0;
    dissolveCount_ = kDissolveCells;
    Client().LoadSpriteNowInScene(finalPage_);
}

// Paints the next kCellsPerDraw cells for each draw request. A cell number counts along the rows:
// cell kDissolveColumns + 2 is column 2 of row 1, so its corner is at x = 10, y = 5.
void ScUsMain::DrawDissolve(EDict* msg) {
    if (dissolveNext_ >= dissolveCount_) return;
    HostBitmap* bitmap = BitmapOfRequest(msg, scenekey::Bitmap);
    if (bitmap == nullptr) return;
    constexpr std::int32_t kCell = 5;
    bitmap->SetColor(158, 103, 143);
    for (std::int32_t drawn = 0; drawn < kCellsPerDraw; ++drawn) {
        if (dissolveNext_ >= dissolveCount_) {
            PostToScene(msgDizDone, 100);
            break;
        }
        const std::int32_t cell = dissolveCells_[static_cast<std::size_t>(dissolveNext_)];
        // Six rows high, so that no seam shows between the rows of cells.
        bitmap->FillRect(kCell * (cell % kDissolveColumns), kCell * (cell / kDissolveColumns), kCell, kCell + 1);
        bitmap->FinishStep();
        ++dissolveNext_;
    }
    // Reached only after the painting loop; the early returns above leave the record as it came.
    EDictSetLong(msg, hk::UPDATED, 1);
}

void ScUsMain::OnStart() {
    Client().PlayScene(SceneClient::kSendNow);
    // The toolbar with the stop button, which opens the quit dialog.
    TheToolbar.Init(false, 0);
    Client().SetInteractiveNowInScene(kSpUsHelp, false, 0);
    Client().SetInteractiveNowInScene(TheToolbar.LevelButton(), false, 0);
    Client().SetInteractiveNowInScene(kSpUsProgress, true, 0);
    goingToScene_ = false;
    Client().LoadSpriteInScene(kSndUsAmbient, 0);
    // The quit dialog can open during the first back story, and its OK plays Exit on this sound: it is
    // there from the start, so that the quit never waits for a sound that is not loaded.
    Client().LoadSpriteInactiveNowInScene(kSndMainSfx, 0);
    if (Hub.introStage == IntroStage::kNothingShown) {
        Client().LoadSpriteNowInScene(backStory_);
        Client().LoadSpriteNowInScene(backStoryBackground_);
        Client().PlayFxInScene(SceneClient::kSendNow, backStory_, names::Intro);
        backStoryShowing_ = true;
        // Set as soon as the back story begins, not when it ends, so a hub opened again later
        // skips it and goes straight to ShowPage.
        Hub.introStage = IntroStage::kStory;
        ScoreClientLink* score = Links().scoreClient;
        // Counts only starts that show the back story, not returns from a game. A stored 4 becomes
        // 5, a count at its limit stays there instead of wrapping, and without a score link the
        // count is 1.
        Hub.visitCount = SaturatingAdd(score != nullptr ? score->GetRecordLong(names::VISIT_CNT, 0) : 0, 1);
        if (score != nullptr) score->SetRecordLong(names::VISIT_CNT, Hub.visitCount, 0);
    } else {
        ShowPage(false, true);
    }
    // The idle animations: nothing else sends the first msgFidget.
    PostToScene(names::msgFidget, 4000);
}

// Leaves the screen without a page, so each caller follows it with ShowPage.
void ScUsMain::CloseBackStory() {
    backStoryShowing_ = false;
    Client().UnloadSpriteNowInScene(backStory_, 0);
    Client().UnloadSpriteNowInScene(backStoryBackground_, 0);
}

// Skips one stage at a time: from the back story to the story pages, from those to the hub. In the
// hub itself the key does nothing.
void ScUsMain::OnSpace() {
    if (backStoryShowing_) {
        CloseBackStory();
        ShowPage(true, false);
    } else if (Hub.storyPagesShown) {
        ShowPage(false, true);
    }
}

void ScUsMain::OnRollOver(const EDict* msg) {
    if (goingToScene_ || quitDialogOpen_ || Hub.storyPagesShown || backStoryShowing_) return;
    if (EDictGetName(msg, hk::CNAME) != hk::CURSOR) return;
    const int door = DoorOfMatte(EDictGetName(msg, hk::NAME));
    if (door < 0) return;
    const NameAtom sprite = kDoorTable[static_cast<std::size_t>(door)].sprite;
    if (EDictGetName(msg, hk::ACTION) == hk::BEGIN) {
        Client().PlayFxInScene(SceneClient::kSendNow, sprite, names::Hilite);
        // Numbers each entry onto a door. If the cursor enters as number 5, leaves and comes back
        // as 6 within 750 ms, the first timer still arrives with 5; OnDelayHi drops it, and the
        // rest is measured from the second entry.
        ++Hub.delayHiSequence;
        // The number is added to the record after posting, which works because delivery is 750 ms
        // away. If there is no record, the speech simply does not come.
        if (EDict* record = PostToSceneWithIndex(msgDelayHi, door, kRestBeforeSpeech)) {
            EDictSetLong(record, hk::X, Hub.delayHiSequence);
        }
        speechDoor_ = pointedDoor_ = hiliteDoor_ = door;
        return;
    }
    Client().PlayFxInScene(SceneClient::kSendNow, sprite, names::Still);
    // Each mark is cleared only if it still names the door being left, so a late leave message
    // cannot wipe out the door entered since.
    if (speechDoor_ == door) speechDoor_ = -1;
    if (pointedDoor_ == door) pointedDoor_ = -1;
    if (hiliteDoor_ == door) hiliteDoor_ = -1;
}

void ScUsMain::OnSoundDone(NameAtom sprite, NameAtom fx) {
    if (backStoryShowing_ && sprite == backStory_ && fx == names::Intro) {
        CloseBackStory();
        // The back story ran to its end by itself, so the pages come up the direct way; space and
        // clicks use the other.
        ShowPage(true, true);
    } else if (sprite == guideVoice_ && speechDoor_ >= 0) {
        // Catches up on a door the cursor came to rest on while the guide was still talking, when
        // OnDelayHi had to let its turn pass.
        SayDoorSpeech(speechDoor_);
    } else if (Hub.storyPagesShown && sprite == storyPage1_ && fx == names::Anim) {
        ShowPage(false, true);
    } else if (fx == names::Exit) {
        Client().QuitApplication(0);
    }
}

void ScUsMain::OnClick(NameAtom sprite) {
    // On the first visit the count is 1 and a click does not skip the back story; from the second
    // on it does. The same click then goes on through the checks below.
    if (backStoryShowing_ && Hub.visitCount >= 2) {
        CloseBackStory();
        ShowPage(true, false);
    }
    if (goingToScene_) return;
    if (quitDialogOpen_) {
        if (sprite == kOkButton) {
            Quit();
        } else if (sprite == kCancelButton) {
            CloseQuitDialog();
        } else if (sprite == kCreditsButton) {
            credits_->Start(kCreditsInfo);
        }
        return;
    }
    if (sprite == kSpUsStop) {
        OpenQuitDialog();
        return;
    }
    const int door = DoorOfMatte(sprite);
    if (door < 0) return;
    Client().StopSoundInScene(kSndUsAmbient, SceneClient::kSendNow);
    Client().PlayFxInScene(SceneClient::kSendNow, kDoorTable[static_cast<std::size_t>(door)].sprite, kGo);
    // Carries the matte, not the door number; OnGoToScene looks the door up again.
    PostToSceneWithName(msgGoToScene, sprite, kGoDelay);
    // From here on further clicks, cursor moves and speeches are ignored, so a second door cannot
    // be chosen while Go plays.
    goingToScene_ = true;
}

void ScUsMain::OpenQuitDialog() {
    SetPaused(true);
    quitDialogOpen_ = true;
    // The stop button is switched off while its dialog is open and switched on again by
    // CloseQuitDialog.
    Client().SetInteractiveNowInScene(kSpUsStop, false, 0);
    for (NameAtom s : {kQuitDialog, kOkButton, kCancelButton, kCreditsButton}) Client().LoadSpriteInScene(s, 0);
}

void ScUsMain::CloseQuitDialog() {
    quitDialogOpen_ = false;
    Client().SetInteractiveInScene(kSpUsStop, true, 0);
    for (NameAtom s : {kQuitDialog, kOkButton, kCancelButton, kCreditsButton}) Client().UnloadSpriteNowInScene(s, 0);
    SetPaused(false);
}

void ScUsMain::Quit() {
    // Once OK is pressed the choice stands: no button can cancel or repeat it while the exit sound
    // plays.
    for (NameAtom s : {kOkButton, kCancelButton, kCreditsButton}) Client().SetInteractiveNowInScene(s, false, 0);
    Client().StopSoundInScene(kSndUsAmbient, SceneClient::kSendNow);
    // The end of Exit quits (30033); without the sound there would be no end to wait for.
    if (!Client().IsSpriteLoaded(Client().GetScenePort(), kSndMainSfx)) {
        Client().QuitApplication(0);
        return;
    }
    // The dialog paused the scene, and a paused sound never ends: the exit sound alone plays on.
    Client().ResumeSprite(kSndMainSfx, SceneClient::kSendNow);
    Client().PlayFxInScene(SceneClient::kSendNow, kSndMainSfx, names::Exit);
}

// Second half of the way into the personal space: OnGoToScene unloaded the hub and set the mark,
// and the end of the scene arrives here. An end without the mark needs nothing more from the hub.
void ScUsMain::OnSceneEnd() {
    if (!TheMainScene || TheMainScene->Current() == nullptr || TheMainScene->OpenPersonalSpace() != 1) return;
    // Taken back before the new scene is loaded, so the mark serves for one end only.
    TheMainScene->SetOpenPersonalSpace(0);
    Client().LoadScene(scene_names::PersonalSpace, 0);
    // The personal-space hub is not a game scene: its maker opens it and hands back no scene.
    SwitchToScene(arcade_hub::PersonalSpaceHub);
}

void ScUsMain::OnFidget() {
    const std::int32_t r = ModuleRandom() % kFidgetingCharacters;
    if (goingToScene_) return;
    if (!quitDialogOpen_) {
        for (int i = 0; i < kFidgetingCharacters; ++i) {
            // Goes once round the four from a random start: with r = 2 it tries 2, 3, 0, 1 and
            // wakes the first that is Still. If none is, nobody fidgets this time.
            const NameAtom sprite = kIdleSpriteNames[static_cast<std::size_t>((r + i) % kFidgetingCharacters)];
            if (Client().GetFxInScene(sprite) == names::Still) {
                Client().PlayFxInScene(SceneClient::kSendNow, sprite, names::Hilite);
                break;
            }
        }
    }
    // Each fidget message posts the next, from 4000 up to 5999 ms later. That goes on while the
    // quit dialog is open, so the characters move again once it closes.
    PostToScene(names::msgFidget, static_cast<std::uint32_t>(4000 + ModuleRandom() % 2000));
}

void ScUsMain::OnGoToScene(NameAtom matte) {
    const int door = DoorOfMatte(matte);
    if (door < 0 || !TheMainScene) return;
    if (door != kPersonalSpaceDoor || Links().personalSpace == nullptr) {
        // The door is compared first, so the empty target of the personal space is never followed.
        if (door == kPersonalSpaceDoor || !SwitchToScene(*kDoorTable[static_cast<std::size_t>(door)].target)) {
            // A game or a personal space that the module does not hold: the hub stays open for another door.
            goingToScene_ = false;
            Client().PlayFxInScene(0, kSndUsAmbient, kMusic);
        }
        return;
    }
    Client().PauseAll(SceneClient::kSendNow);
    Client().CutToColor(SceneClient::kSendNow);
    // The personal space is not opened here but in OnSceneEnd, once the hub's scene has ended.
    Client().UnloadScene(Name(), 0);
    TheMainScene->DropPending();
    // OnSceneEnd returns early unless it finds 1 here, so this must be set by the time the end
    // message is handled.
    TheMainScene->SetOpenPersonalSpace(1);
}

void ScUsMain::OnDelayHi(const EDict* msg) {
    if (goingToScene_) return;
    if (EDictGetLong(msg, hk::X) != Hub.delayHiSequence) return;
    // The speech is dropped if the cursor has left the door, as speechDoor_ is then no longer this
    // index. If someone is talking, speechDoor_ stays set and OnSoundDone speaks when the guide's
    // voice ends.
    if (EDictGetLong(msg, hk::INDEX) != speechDoor_ || GetTalkingSprite() != 0) return;
    SayDoorSpeech(speechDoor_);
}

void ScUsMain::SayDoorSpeech(int door) {
    if (door < 0 || door >= kDoors) return;
    const Door& entry = kDoorTable[static_cast<std::size_t>(door)];
    // A reference, so setting it below marks the door in the module's state: the long speech comes
    // once, and the short one from then on, even in a hub opened later.
    bool& said = Hub.doorSpeechSaid[static_cast<std::size_t>(door)];
    const NameAtom clip = said ? entry.laterSpeech : entry.firstSpeech;
    said = true;
    Talk(guideVoice_, clip, 0, false);
    // Voice and figure get the same clip name, so the movement belongs to the words spoken.
    Client().PlayFxInScene(SceneClient::kSendNow, guideAnim_, clip);
    // Without this, the end of the speech would reach OnSoundDone with the door still set and the
    // guide would speak again and again.
    speechDoor_ = -1;
}
