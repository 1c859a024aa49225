/*
 * Lets game code pause, post delayed messages, speak and play background sounds without holding
 * the scene itself. Calls go to the current scene's scheduler, to the active game scene or to the
 * global scene client. Without a scene, a post gives null and speech and cursor calls do nothing.
 * The settings of the sound matrix and the fidget sound are kept in TheModule, so StartFidget has
 * to name a sprite before RestartFidget or StopFidget can use it.
 */
#include "framework/scene/framework_services.h"

#include <algorithm>

#include "framework/scene/game_scene.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "wire/host_keywords.h"

namespace {

const NameAtom kNoCursorSpot = KoNameGet("SpNoCursorSpot");

// Pauses both sides: the host through the scene client, and the scene's scheduler, which holds the
// delayed messages. Without a scene only the host is told.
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

// Reads the scheduler's state and does not ask the host. Having no scene counts as paused.
bool IsPaused() {
    const GameScene* scene = CurrentScene();
    return scene == nullptr || !scene->Scheduler().IsRunning();
}

// Returns the scheduled record so that a caller can still add entries to it, as the two functions
// below do. It is null when there is no scene, so check it first.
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

// Either pointer may be null when only one coordinate is wanted.
void GetMousePos(std::int32_t* x, std::int32_t* y) {
    if (x != nullptr) *x = TheModule.mouseX;
    if (y != nullptr) *y = TheModule.mouseY;
}

void ShowNoCursorSpot(std::int32_t z) {
    GlobalSceneClient.LoadSpriteIfAbsentInScene(kNoCursorSpot, SceneClient::kSendNow);
    // Only z changes; x and y keep their values. As the sprite is loaded only if absent, a
    // repeated call just moves it to the new depth.
    GlobalSceneClient.MoveSpriteNowInScene(kNoCursorSpot, SceneClient::kKeep, SceneClient::kKeep, z);
}

void RemoveNoCursorSpot() {
    GlobalSceneClient.UnloadSpriteNowInScene(kNoCursorSpot, 0);
}

void StartSoundMatrix(NameAtom sprite, std::int32_t count, std::int32_t minMs, std::int32_t maxMs) {
    TheModule.soundMatrixOn = true;
    TheModule.soundMatrixSprite = sprite;
    TheModule.soundMatrixCount = count;
    TheModule.soundMatrixMin = minMs;
    // Stored as a width, not as the maximum: 2000 and 5000 give 3000.
    TheModule.soundMatrixRange = maxMs - minMs;
    // The settings above must be stored first, because SoundMatrixPause reads them. A negative
    // pause is raised to 0, as the unsigned cast would turn it into a huge delay.
    PostToSceneWithName(msgSndMatrix, 0, static_cast<std::uint32_t>(std::max(0, SoundMatrixPause())));
}

// Only clears the flag; a matrix message that is already scheduled is not cancelled.
void StopSoundMatrix() {
    TheModule.soundMatrixOn = false;
}

std::int32_t SoundMatrixPause() {
    // An empty or reversed range gives the minimum, which also keeps the remainder below from
    // dividing by zero. With 2000 and a range of 3000, a draw of 7500 gives 2000 + 1500 = 3500.
    if (TheModule.soundMatrixRange <= 0) return TheModule.soundMatrixMin;
    return TheModule.soundMatrixMin + ModuleRandom() % TheModule.soundMatrixRange;
}

void Say(NameAtom sprite, NameAtom clip, std::uint32_t delay, std::int32_t mode) {
    if (TheModule.activeGameScene != nullptr) TheModule.activeGameScene->Say(sprite, clip, delay, mode);
}

// Differs from SayNow only in the last argument to Talk, which is false here and true there.
void SayQueued(NameAtom sprite, NameAtom clip, std::uint32_t delay) {
    if (TheModule.activeGameScene != nullptr) TheModule.activeGameScene->Talk(sprite, clip, delay, false);
}

void SayNow(NameAtom sprite, NameAtom clip, std::uint32_t delay) {
    if (TheModule.activeGameScene != nullptr) TheModule.activeGameScene->Talk(sprite, clip, delay, true);
}

NameAtom GetTalkingSprite() {
    return TheModule.activeGameScene != nullptr ? TheModule.activeGameScene->TalkingSprite() : 0;
}

NameAtom GetTalkingClip() {
    return TheModule.activeGameScene != nullptr ? TheModule.activeGameScene->TalkingClip() : 0;
}

void SetTalkSprites(NameAtom anim, NameAtom voice) {
    if (TheModule.activeGameScene != nullptr) TheModule.activeGameScene->SetTalkSprites(anim, voice);
}

void SetCursorSprite(NameAtom sprite) {
    if (TheModule.activeGameScene != nullptr) TheModule.activeGameScene->SetCursorSprite(sprite);
}

void ShowCursorSprite(bool show) {
    if (TheModule.activeGameScene != nullptr) TheModule.activeGameScene->ShowCursorSprite(show);
}

bool IsCursorSpriteShown() {
    return TheModule.activeGameScene != nullptr && TheModule.activeGameScene->IsCursorShown();
}

// Stores the count as given; PickFidgetClip limits it when a clip is drawn.
void SetFidgetCount(std::int32_t count) {
    TheModule.fidgetCount = count;
}

NameAtom PickFidgetClip() {
    // Only Music1 to Music4 exist: a count outside 1 to 4 is held to that range.
    const std::int32_t count =
        std::clamp<std::int32_t>(TheModule.fidgetCount, 1, static_cast<std::int32_t>(names::Music.size()));
    // The count is at least 1 here, so the remainder is defined; a count of 2 picks one of the
    // first two clips.
    return names::Music[ModuleRandom() % count];
}

// Draws a new clip on each start. Pass load as false when the sprite is already loaded, as
// RestartFidget does.
void StartFidget(NameAtom sprite, std::uint32_t delay, bool load) {
    TheModule.fidgetSprite = sprite;
    if (load) GlobalSceneClient.LoadSpriteInactiveInScene(sprite, 0);
    GlobalSceneClient.PlayFxInScene(static_cast<std::int32_t>(delay), sprite, PickFidgetClip());
    TheModule.fidgeting = true;
}

void RestartFidget(std::uint32_t delay) {
    StartFidget(TheModule.fidgetSprite, delay, false);
}

// Keeps the sprite's name, so RestartFidget can start the same sprite again.
void StopFidget() {
    GlobalSceneClient.StopSoundInScene(TheModule.fidgetSprite, SceneClient::kSendNow);
    TheModule.fidgeting = false;
}

NameAtom GetFidgetSprite() {
    return TheModule.fidgetSprite;
}

bool IsFidgeting() {
    // Both parts are needed: the name stays set after a stop, and the flag alone does not show
    // that a sprite was named.
    return TheModule.fidgetSprite != 0 && TheModule.fidgeting;
}
