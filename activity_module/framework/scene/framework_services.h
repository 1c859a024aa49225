#pragma once
// The framework services: module-wide operations that the games call without holding a scene object.
// Pause and resume, delayed messages to the current scene, the mouse position, the no-cursor spot, the
// sound matrix (random ambient animations), speech and the custom cursor through the most recently
// made scene, and the fidget animation. The scheduler services act on the main scene's current scene,
// the talk and cursor services on the active game scene; their host requests go through the global
// SceneClient, whose scene port is the current scene.
#include <cstdint>

#include "framework/scene/module_state.h"
#include "wire/edict.h"

// ---- Pause ----------------------------------------------------------------------------------------
// Pause: 30043 {ALL = 1} to the scene and the current scene's scheduler paused; resume: 30051
// {ALL = 1} and the scheduler resumed. SetPaused posts both requests (delay 0), SetPausedNow sends them.
void SetPaused(bool pause);
void SetPausedNow(bool pause);
// True while the current scene's scheduler is not running (also before the scene has started, and
// while no scene is current).
bool IsPaused();

// ---- Delayed messages to the current scene --------------------------------------------------------
// Scheduled on the current scene's scheduler; null when no scene is current or its table is full.
EDict* PostToScene(NameAtom message, std::uint32_t delay);
EDict* PostToSceneWithIndex(NameAtom message, std::int32_t index, std::uint32_t delay);
EDict* PostToSceneWithName(NameAtom message, NameAtom value, std::uint32_t delay);
// Cancels every scheduled `message` of the current scene; false when there was none.
bool CancelSceneMessage(NameAtom message);

// ---- Pointer --------------------------------------------------------------------------------------
void GetMousePos(std::int32_t* x, std::int32_t* y);
// Loads SpNoCursorSpot unless it is there, then moves it at once to depth z.
void ShowNoCursorSpot(std::int32_t z);
void RemoveNoCursorSpot();

// ---- Sound matrix ---------------------------------------------------------------------------------
// Starts the ambient animations: the first msgSndMatrix comes through the scene's scheduler after
// min + a random part of (max - min) ms.
void StartSoundMatrix(NameAtom sprite, std::int32_t count, std::int32_t minMs, std::int32_t maxMs);
// A msgSndMatrix still under way then does nothing.
void StopSoundMatrix();
// A random pause of the matrix: min + rand() mod range, or min when the range is empty.
std::int32_t SoundMatrixPause();

// ---- Speech and cursor through the active game scene ---------------------------------------------
void Say(NameAtom sprite, NameAtom clip, std::uint32_t delay, std::int32_t mode);
void SayQueued(NameAtom sprite, NameAtom clip, std::uint32_t delay);
void SayNow(NameAtom sprite, NameAtom clip, std::uint32_t delay);
NameAtom GetTalkingSprite();
NameAtom GetTalkingClip();
void SetTalkSprites(NameAtom anim, NameAtom voice);
void SetCursorSprite(NameAtom sprite);
void ShowCursorSprite(bool show);
bool IsCursorSpriteShown();

// ---- Fidget ---------------------------------------------------------------------------------------
void SetFidgetCount(std::int32_t count);
// Keeps the sprite, loads it inactive when `load`, plays a random Music clip on it after `delay` ms and
// turns fidgeting on.
void StartFidget(NameAtom sprite, std::uint32_t delay, bool load);
void RestartFidget(std::uint32_t delay);
void StopFidget();
NameAtom GetFidgetSprite();
// False while no fidget sprite was ever set, whatever the flag.
bool IsFidgeting();
// A random one of the first fidgetCount Music clips.
NameAtom PickFidgetClip();
