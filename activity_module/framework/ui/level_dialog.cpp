/*
 * Lets the player pick a new level while the game is paused. Open copies the level being scored
 * into both the current and the chosen level; clicks on the spots change only the chosen one, so
 * OK can tell from the two whether there is anything to do. Cancel closes without touching the
 * score client. When the two differ, Choose hands over to RestartCurrentGame, which either
 * switches to a fresh scene or keeps the present one.
 */
#include "framework/ui/level_dialog.h"

#include <utility>

#include "framework/scene/framework_services.h"
#include "framework/scene/game_scene.h"
#include "framework/scene/module_state.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/scene_classes.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"

namespace {

// The round is left as the content manager decides.
constexpr std::int32_t kAnyRound = -1;

std::int32_t ScoredLevel() {
    ScoreClientLink* score = Links().scoreClient;
    return score != nullptr ? score->GetLevel() : 0;
}

}  // namespace

LevelDialog TheLevelDialog;

LevelDialog::LevelDialog()
    : dialogSprite_(KoNameGet("SpUsLevelDialog")),
      okButton_(KoNameGet("SpUsLevelOKBtn")),
      cancelButton_(KoNameGet("SpUsLevelCancelBtn")),
      spots_{KoNameGet("SpUsLevelSpot1"), KoNameGet("SpUsLevelSpot2"), KoNameGet("SpUsLevelSpot3"),
             KoNameGet("SpUsLevelSpot4"), KoNameGet("SpUsLevelSpot5")},
      slider_(KoNameGet("SpUsLevelSlider")),
      backgroundSpot_(KoNameGet("SpUsLevelBGSpot")) {}

void LevelDialog::ShowOnSlider(std::int32_t level) {
    // Level 1 shows Anim1; levels outside the five show nothing.
    if (level < 1 || level > kLevels) return;
    // The guard keeps the index within 0 to 4: level 3 plays AnimFrames[2], while 0, the level
    // without a score client, would otherwise index before the array.
    GlobalSceneClient.PlayFxInScene(0, slider_, names::AnimFrames[static_cast<std::size_t>(level - 1)]);
}

void LevelDialog::Open() {
    SetPaused(true);
    for (NameAtom sprite : {dialogSprite_, okButton_, cancelButton_, slider_, backgroundSpot_}) {
        GlobalSceneClient.LoadSpriteInScene(sprite, 0);
    }
    for (NameAtom spot : spots_) GlobalSceneClient.LoadSpriteInScene(spot, 0);
    open_ = true;
    currentLevel_ = chosenLevel_ = ScoredLevel();
    ShowOnSlider(currentLevel_);
    // The game's scheduler stands still while paused, so the game hears this only after Close has
    // resumed it.
    PostToScene(names::msgLoadLevelDlg, 0);
}

void LevelDialog::Close() {
    for (NameAtom sprite : {dialogSprite_, okButton_, cancelButton_, slider_, backgroundSpot_}) {
        GlobalSceneClient.UnloadSpriteInScene(sprite, 0);
    }
    for (NameAtom spot : spots_) GlobalSceneClient.UnloadSpriteInScene(spot, 0);
    open_ = false;
    PostToScene(names::msgUnloadLevelDlg, 0);
    SetPaused(false);
}

void LevelDialog::OnMessage(EDict* msg) {
    if (EDictGetMsg(msg) != hostmsg::kClick) return;
    const NameAtom name = EDictGetName(msg, hostkey::NAME);
    if (name == 0) return;
    for (std::int32_t i = 0; i < kLevels; ++i) {
        if (spots_[static_cast<std::size_t>(i)] != name) continue;
        ShowOnSlider(i + 1);
        // Nothing reaches the score client yet; clicking spot 3 and then spot 1 simply leaves 1
        // chosen.
        chosenLevel_ = i + 1;
    }
    if (name == okButton_) {
        Choose();
    } else if (name == cancelButton_) {
        Close();
    }
}

void LevelDialog::Choose() {
    if (chosenLevel_ == currentLevel_) {
        Close();
        return;
    }
    if (ScoreClientLink* score = Links().scoreClient) {
        // Scoring stops before the level changes; the fresh scene or RestartCurrentGame starts it
        // again.
        score->StopScoring();
        score->SetLevelRound(chosenLevel_, kAnyRound);
    }
    // Closing first lifts the dialog's pause before a scene is switched.
    Close();
    RestartCurrentGame();
}

void RestartCurrentGame() {
    GameScene* current = CurrentScene();
    if (current != nullptr && current->RestartsForNewLevel() && TheMainScene) {
        // When MakeScene yields nothing, control falls through and the scene is treated like one
        // that does not restart.
        if (auto fresh = MakeScene(current->Name())) {
            TheMainScene->SwitchScene(std::move(fresh));
            // The switch cleared the flag; the new game starts knowing the level changed.
            TheModule.levelChanged = true;
            return;
        }
    }
    // The scene goes on as it is: it must not go on with scoring stopped, nor take the next game for
    // one after a level change.
    if (ScoreClientLink* score = Links().scoreClient) score->StartScoring();
    TheModule.levelChanged = false;
}
