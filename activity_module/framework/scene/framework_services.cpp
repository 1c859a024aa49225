#include "framework/scene/framework_services.h"

#include <algorithm>

#include "framework/scene/game_scene.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/main_scene.h"
#include "host/host_keywords.h"

std::int32_t MouseX = 0;
std::int32_t MouseY = 0;
bool SoundMatrixOn = false;
NameAtom SoundMatrixSprite = 0;
std::int32_t SoundMatrixCount = 0;
std::int32_t SoundMatrixMin = 0;
std::int32_t SoundMatrixRange = 0;
NameAtom FidgetSprite = 0;
bool Fidgeting = false;
std::int32_t FidgetCount = 3;

namespace {

const NameAtom kNoCursorSpot = KoNameGet("SpNoCursorSpot");

GameScene* CurrentScene() {
    return TheMainScene ? TheMainScene->Current() : nullptr;
}

void Pause(bool pause, std::int32_t delay) {
    if (pause) {
        GlobalSceneClient.PauseAll(delay);
    } else {
        GlobalSceneClient.ResumeAll(delay);
    }
    if (GameScene* scene = CurrentScene()) scene->Scheduler().SetPaused(pause);
}

}  // namespace

void SetPaused(bool pause) {
    Pause(pause, 0);
}

void SetPausedNow(bool pause) {
    Pause(pause, SceneClient::kSendNow);
}

bool IsPaused() {
    const GameScene* scene = CurrentScene();
    return scene == nullptr || !scene->Scheduler().IsRunning();
}

EDict* PostToScene(NameAtom message, std::uint32_t delay) {
    GameScene* scene = CurrentScene();
    return scene != nullptr ? scene->Scheduler().Schedule(message, delay) : nullptr;
}

EDict* PostToSceneWithIndex(NameAtom message, std::int32_t index, std::uint32_t delay) {
    EDict* record = PostToScene(message, delay);
    if (record != nullptr) EDictSetLong(record, hostkey::INDEX, index);
    return record;
}

EDict* PostToSceneWithName(NameAtom message, NameAtom value, std::uint32_t delay) {
    EDict* record = PostToScene(message, delay);
    if (record != nullptr) EDictSetName(record, hostkey::NAME, value);
    return record;
}

bool CancelSceneMessage(NameAtom message) {
    GameScene* scene = CurrentScene();
    return scene != nullptr && scene->Scheduler().Cancel(message);
}

void GetMousePos(std::int32_t* x, std::int32_t* y) {
    if (x != nullptr) *x = MouseX;
    if (y != nullptr) *y = MouseY;
}

void ShowNoCursorSpot(std::int32_t z) {
    GlobalSceneClient.LoadSpriteIfAbsentInScene(kNoCursorSpot, SceneClient::kSendNow);
    GlobalSceneClient.MoveSpriteNowInScene(kNoCursorSpot, SceneClient::kKeep, SceneClient::kKeep, z);
}

void RemoveNoCursorSpot() {
    GlobalSceneClient.UnloadSpriteNowInScene(kNoCursorSpot, 0);
}

void StartSoundMatrix(NameAtom sprite, std::int32_t count, std::int32_t minMs, std::int32_t maxMs) {
    SoundMatrixOn = true;
    SoundMatrixSprite = sprite;
    SoundMatrixCount = count;
    SoundMatrixMin = minMs;
    SoundMatrixRange = maxMs - minMs;
    PostToSceneWithName(msgSndMatrix, 0, static_cast<std::uint32_t>(std::max(0, SoundMatrixPause())));
}

void StopSoundMatrix() {
    SoundMatrixOn = false;
}

std::int32_t SoundMatrixPause() {
    if (SoundMatrixRange <= 0) return SoundMatrixMin;
    return SoundMatrixMin + ModuleRandom() % SoundMatrixRange;
}

void Say(NameAtom sprite, NameAtom clip, std::uint32_t delay, std::int32_t mode) {
    if (ActiveGameScene != nullptr) ActiveGameScene->Say(sprite, clip, delay, mode);
}

void SayQueued(NameAtom sprite, NameAtom clip, std::uint32_t delay) {
    if (ActiveGameScene != nullptr) ActiveGameScene->Talk(sprite, clip, delay, false);
}

void SayNow(NameAtom sprite, NameAtom clip, std::uint32_t delay) {
    if (ActiveGameScene != nullptr) ActiveGameScene->Talk(sprite, clip, delay, true);
}

NameAtom GetTalkingSprite() {
    return ActiveGameScene != nullptr ? ActiveGameScene->TalkingSprite() : 0;
}

NameAtom GetTalkingClip() {
    return ActiveGameScene != nullptr ? ActiveGameScene->TalkingClip() : 0;
}

void SetTalkSprites(NameAtom anim, NameAtom voice) {
    if (ActiveGameScene != nullptr) ActiveGameScene->SetTalkSprites(anim, voice);
}

void SetCursorSprite(NameAtom sprite) {
    if (ActiveGameScene != nullptr) ActiveGameScene->SetCursorSprite(sprite);
}

void ShowCursorSprite(bool show) {
    if (ActiveGameScene != nullptr) ActiveGameScene->ShowCursorSprite(show);
}

bool IsCursorSpriteShown() {
    return ActiveGameScene != nullptr && ActiveGameScene->IsCursorShown();
}

void SetFidgetCount(std::int32_t count) {
    FidgetCount = count;
}

NameAtom PickFidgetClip() {
    // Only Music1 to Music4 exist: a count outside 1 to 4 is held to that range.
    const std::int32_t count =
        std::clamp<std::int32_t>(FidgetCount, 1, static_cast<std::int32_t>(names::Music.size()));
    return names::Music[ModuleRandom() % count];
}

void StartFidget(NameAtom sprite, std::uint32_t delay, bool load) {
    FidgetSprite = sprite;
    if (load) GlobalSceneClient.LoadSpriteInactiveInScene(sprite, 0);
    GlobalSceneClient.PlayFxInScene(static_cast<std::int32_t>(delay), sprite, PickFidgetClip());
    Fidgeting = true;
}

void RestartFidget(std::uint32_t delay) {
    StartFidget(FidgetSprite, delay, false);
}

void StopFidget() {
    GlobalSceneClient.StopSoundInScene(FidgetSprite, SceneClient::kSendNow);
    Fidgeting = false;
}

NameAtom GetFidgetSprite() {
    return FidgetSprite;
}

bool IsFidgeting() {
    return FidgetSprite != 0 && Fidgeting;
}
