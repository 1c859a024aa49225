/*
 * Loads, shows and removes two separate things, the play-again dialog and the key-box hint, which
 * share one state value: it holds what the last call set, so showing the dialog overwrites the
 * key-box state. SetKeyBox has to come before the other key-box calls, as they work on the two
 * names it keeps.
 */
#include "framework/ui/restart_dialog.h"

#include "framework/scene/framework_services.h"
#include "framework/scene/game_scene.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "framework/ui/toolbar_names.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"

namespace {

// References, not copies: the names are read when a RestartDialog is constructed, not while this
// file's own constants are set up.
const NameAtom& kSpUsSAOKBtn = toolbar_names::SpUsSAOKBtn;
const NameAtom& kSpUsSACancelBtn = toolbar_names::SpUsSACancelBtn;
const NameAtom& kSpUsSADialog = toolbar_names::SpUsSADialog;
const NameAtom kTxtUsRestart = KoNameGet("txtUsRestart");

}  // namespace

RestartDialog::RestartDialog()
    : okButton_(kSpUsSAOKBtn), cancelButton_(kSpUsSACancelBtn), panel_(kSpUsSADialog), text_(kTxtUsRestart) {}

void RestartDialog::SetKeyBox(NameAtom sprite, NameAtom sound) {
    keyBoxSprite_ = sprite;
    keyBoxSound_ = sound;
    LoadKeyBox();
}

void RestartDialog::LoadKeyBox() {
    GlobalSceneClient.LoadSpriteNowInScene(keyBoxSprite_);
    GlobalSceneClient.LoadSpriteInScene(keyBoxSound_, 0);
    state_ = kKeyBoxLoaded;
}

void RestartDialog::RemoveKeyBox() {
    GlobalSceneClient.UnloadSpriteInScene(keyBoxSprite_, 0);
    state_ = kNothingShown;
}

void RestartDialog::ShowKeyBox(bool show) {
    state_ = show ? kKeyBoxLoaded : kNothingShown;
    GlobalSceneClient.SetVisibleInScene(keyBoxSprite_, show, 0);
    if (!show) GlobalSceneClient.StopSoundInScene(keyBoxSound_, 0);
}

void RestartDialog::Show(bool show, std::uint32_t delay) {
    const NameAtom sprites[] = {panel_, okButton_, cancelButton_, text_};
    const auto wait = static_cast<std::int32_t>(delay);
    if (show) {
        for (NameAtom sprite : sprites) GlobalSceneClient.LoadSpriteInScene(sprite, 0);
        // All four sprites are requested before any is started, and they share one delay, so the
        // parts of the dialog start together.
        for (NameAtom sprite : sprites) GlobalSceneClient.PlayFxInScene(wait, sprite, 0);
        state_ = kDialogShown;
    } else {
        for (NameAtom sprite : sprites) GlobalSceneClient.UnloadSpriteInScene(sprite, wait);
        state_ = kNothingShown;
    }
}

void RestartDialog::OnMessage(const EDict* msg) {
    // 0 stands for no key box; without this test a message whose name reads as 0 would match it.
    if (keyBoxSprite_ != 0 && EDictGetName(msg, hostkey::NAME) == keyBoxSprite_) SayNoMouse();
}

void RestartDialog::SayNoMouse() {
    Say(keyBoxSound_, names::NoMouse, 0, GameScene::kSayWhenQuiet);
}
