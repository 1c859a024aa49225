/*
 * Takes the records that reach the main scene, filters them, acts on some and hands them on to the
 * overlays and the current scene. A scene switch is spread over two host events: SwitchScene asks
 * the host to unload the old scene and keeps the new one in pending_, the end record deletes the
 * old scene and loads the pending one, and the start record makes it current. Until that end
 * record the old scene stays current and still gets messages. SetCurrent keeps current_ and
 * TheModule.currentScene in step.
 */
#include "framework/shell/main_scene.h"

#include <utility>

#include "framework/scene/framework_links.h"
#include "framework/scene/framework_services.h"
#include "framework/scene/module_state.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/scene_classes.h"
#include "framework/ui/toolbar_names.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/key_codes.h"
#include "wire/ports/scene_port_keys.h"

std::unique_ptr<MainScene> TheMainScene;

namespace {

// Toolbar buttons that the main scene acts on.
using toolbar_names::SpUsGoBack;
using toolbar_names::SpUsHelp;
using toolbar_names::SpUsProgress;
using toolbar_names::SpUsStop;

// A click or press this close to the last accepted one of its kind is dropped.
constexpr std::int32_t kDoubleEventMs = 200;

// The record's host time stamp, as the signed millisecond values the filters keep.
std::int32_t Stamp(const EDict* msg) {
    return static_cast<std::int32_t>(EDictGetTime(msg));
}

}  // namespace

MainScene::MainScene(NameAtom port) : port_(port) {
    GlobalSceneClient.SetOwnPort(port);
}

MainScene::~MainScene() {
    // Cleared before anything is released, so code run by ReleaseCurrentProblem already finds no
    // current scene.
    TheModule.currentScene = nullptr;
    if (ScoreClientLink* score = Links().scoreClient) score->ReleaseCurrentProblem();
    SetCurrent(nullptr);
    pending_.reset();
}

NameAtom MainScene::GetCurrentSceneName() const {
    return current_ ? current_->Name() : 0;
}

bool MainScene::OnMessage(EDict* msg) {
    switch (EDictGetMsg(msg)) {
        case hostmsg::kStart:
            OnSceneStarted();
            break;
        case hostmsg::kEnd:
            OnSceneEnded(msg);
            // Returns without PassOn because OnSceneEnded has already given the scene its end
            // record and deleted it.
            return true;
        case hostmsg::kClick:
            if (!OnClick(msg)) return false;
            break;
        case hostmsg::kButtonDown:
            if (!OnPress(msg)) return false;
            break;
        case hostmsg::kRollOver:
            OnRollOver(msg);
            break;
        case hostmsg::kFinished:
            if (ToolbarLink* toolbar = Links().toolbar) {
                // A dialog sound of 0 matches nothing, so a finished record without a name hides
                // no dialog.
                const NameAtom sound = toolbar->DialogSound();
                if (sound != 0 && EDictGetName(msg, hostkey::NAME) == sound) toolbar->HideLevelDialog();
            }
            break;
        default:
            break;
    }
    PassOn(msg);
    return true;
}

void MainScene::SetCurrent(std::unique_ptr<GameScene> scene) {
    // Set first, so that a scene being deleted here already finds the new one through CurrentScene().
    TheModule.currentScene = scene.get();
    current_ = std::move(scene);
}

void MainScene::OnSceneStarted() {
    // After a first switch the scene is already current and nothing is pending, so it simply
    // stays.
    if (pending_) SetCurrent(std::move(pending_));
    if (!current_) return;
    GlobalSceneClient.SetCursor(current_->Name(), hostkey::CURSORARROW, 0);
    // The scheduler gets the scene's own port and port_, so scheduled scene messages come back
    // through this dispatcher.
    current_->Scheduler().Bind(current_->Name(), port_);
}

void MainScene::OnSceneEnded(EDict* msg) {
    if (current_) {
        // The scene must see its end record while it is still alive and current; the next line
        // deletes it.
        current_->OnMessage(msg);
        SetCurrent(nullptr);
    }
    if (pending_) GlobalSceneClient.LoadScene(pending_->Name(), 0);
}

bool MainScene::OnClick(EDict* msg) {
    const NameAtom name = EDictGetName(msg, hostkey::NAME);
    const std::int32_t stamp = Stamp(msg);
    // Only an accepted click moves the time. With one accepted at 1000, a click at 1150 is dropped
    // and one at 1201 passes, being 201 ms after 1000.
    if (stamp - TheModule.lastClickTime <= kDoubleEventMs) return false;
    TheModule.lastClickTime = stamp;
    // The toolbar acts first, yet the click still goes on to the scene through PassOn, whether or
    // not a button took it.
    if (ToolbarLink* toolbar = Links().toolbar; toolbar != nullptr && toolbar->IsShown())
        OnToolbarClick(name);
    return true;
}

bool MainScene::OnPress(const EDict* msg) {
    const std::int32_t stamp = Stamp(msg);
    if (stamp - TheModule.lastPressTime <= kDoubleEventMs) return false;
    TheModule.lastPressTime = stamp;
    return true;
}

void MainScene::OnRollOver(const EDict* msg) {
    if (EDictGetName(msg, hostkey::CNAME) != hostkey::CURSOR) return;
    const NameAtom sprite = EDictGetName(msg, hostkey::NAME);
    const bool entering = EDictGetName(msg, hostkey::ACTION) == hostkey::BEGIN;
    // The sprite's present effect decides: only up turns to hilite and only hilite turns back, so
    // a sprite showing another effect is left alone.
    const NameAtom fx = GlobalSceneClient.GetFxInScene(sprite);
    if (entering && fx == names::up) {
        GlobalSceneClient.PlayFxInScene(0, sprite, names::hilite);
    } else if (!entering && fx == names::hilite) {
        GlobalSceneClient.PlayFxInScene(0, sprite, names::up);
    }
    if (current_ && current_->IsCursorShown()) ShowCursorSprite(entering);
}

void MainScene::OnToolbarClick(NameAtom button) {
    FrameworkLinks& links = Links();
    if (button == SpUsGoBack) {
        // Checked before any request goes out, so a refusal leaves the button and the scene
        // untouched.
        if (current_ && !current_->AllowsGoBack()) return;
        GlobalSceneClient.SetInteractiveNowInScene(button, false, 0);
        SwitchToScene(scene_names::ScUsMain);
    } else if (button == SpUsStop) {
        // The stop button is the scene's own business.
    } else if (button == SpUsProgress) {
        OpenSkillsChart(button);
    } else if (button == SpUsHelp) {
        if (current_ && !current_->AllowsHelp()) return;
        if (links.helpPages != nullptr && links.scoreClient != nullptr) {
            links.helpPages->Show(links.scoreClient->CurrentHelpDictionary());
        }
    } else if (links.toolbar != nullptr && button != 0 && button == links.toolbar->LevelButton()) {
        // The test for 0 keeps a click without a name from matching a toolbar whose LevelButton()
        // is 0.
        if (links.levelDialog != nullptr) links.levelDialog->Open();
    }
}

// The progress button leaves the game for the skills chart: the scene stops and unloads, and the chart
// (one at a time) takes over with the content manager's port and handle.
void MainScene::OpenSkillsChart(NameAtom button) {
    GlobalSceneClient.SetInteractiveNowInScene(button, false, 0);
    GlobalSceneClient.PauseAll(SceneClient::kSendNow);
    GlobalSceneClient.CutToColor(SceneClient::kSendNow);
    GlobalSceneClient.StopAllSoundsInScene();
    GlobalSceneClient.Pause(SceneClient::kSendNow);
    // The scene object lives on until its end record arrives; with nothing pending, OnSceneEnded
    // then loads no other scene.
    GlobalSceneClient.UnloadScene(GetCurrentSceneName(), 0);
    SkillsChartLink* chart = Links().skillsChart;
    if (chart != nullptr && !chart->Exists()) chart->Create(TheModule.contentPort, TheModule.contentHandle);
}

void MainScene::PassOn(EDict* msg) {
    FrameworkLinks& links = Links();
    // The overlays come before the pause check, so they get keys even while the game is paused. A
    // page or dialog left open by the toolbar click also gets that same click.
    if (links.helpPages != nullptr && links.helpPages->IsOpen()) links.helpPages->OnMessage(msg);
    if (links.levelDialog != nullptr && links.levelDialog->IsOpen()) links.levelDialog->OnMessage(msg);
    if (!current_) return;
    // The pause key must pass, since the scene's own handler is what resumes the game.
    if (EDictGetMsg(msg) == hostmsg::kKeyDown && IsPaused() && EDictGetLong(msg, hostkey::KEY) != kPauseKey) {
        return;
    }
    current_->OnMessage(msg);
}

void MainScene::SwitchScene(std::unique_ptr<GameScene> scene) {
    if (!scene) return;
    TheModule.levelChanged = false;
    // With no scene to unload, no end record would come to trigger the load, so the new scene
    // becomes current and is loaded here.
    if (!current_) {
        SetCurrent(std::move(scene));
        GlobalSceneClient.StopAllSounds(hostkey::SoundPort);
        GlobalSceneClient.LoadScene(current_->Name(), 0);
        return;
    }
    const NameAtom old = current_->Name();
    GlobalSceneClient.SetCursor(old, hostkey::CURSORWAIT, 0);
    GlobalSceneClient.PauseAll(SceneClient::kSendNow);
    HostRequest(hostmsg::kPause).Flag(scenekey::ALL, true).Send(old);
    GlobalSceneClient.CutToColor(SceneClient::kSendNow);
    GlobalSceneClient.Pause(SceneClient::kSendNow);
    GlobalSceneClient.UnloadScene(old, 0);
    // A scene still pending from an earlier switch never started: it goes now.
    pending_ = std::move(scene);
}

bool SwitchToScene(NameAtom scene) {
    if (!TheMainScene) return false;
    auto next = MakeScene(scene);
    // Covers both a scene without a maker and a maker that returns null.
    if (!next) return false;
    TheMainScene->SwitchScene(std::move(next));
    return true;
}
