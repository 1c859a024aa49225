#pragma once
// The scene client's scenes (AppPort and the scene port), the cursor, the pointer and listening
// (scene_client_scenes.cpp). A sprite cursor is a sprite that the cursor loads, shows, moves and drags,
// so this family builds on the sprites' and the moves'.
#include <cstddef>
#include <cstdint>

#include "framework/scene_client/scene_client_core.h"
#include "framework/scene_client/scene_client_motion.h"
#include "framework/scene_client/scene_client_sprites.h"
#include "wire/edict.h"

class SceneClientScenes : public SceneClientSprites, public SceneClientMotion {
  public:
    // ---- Scenes (AppPort and the scene port) ------------------------------------------------------
    // Sets the scene port to `scene`, then 30013 {NAME} to AppPort; -1 sends.
    void LoadScene(NameAtom scene, std::int32_t delay);
    // 30013 {NAME} to AppPort, posted; the scene port is not changed.
    void PostLoadScene(NameAtom scene, std::int32_t delay);
    // Restores the arrow cursor, then 30059 {NAME} to AppPort; -1 sends.
    void UnloadScene(NameAtom scene, std::int32_t delay);
    // 30059 {NAME} to AppPort, posted; no cursor change.
    void PostUnloadScene(NameAtom scene, std::int32_t delay);
    void PlayScene(std::int32_t delay);                         // 30044 {}; -1 sends
    void CutToColor(std::int32_t delay);                        // 30044 {ACTION = CUTTOCOLOR}; -1 sends
    void Pause(std::int32_t delay);                             // 30043 {}; -1 sends
    void PauseAll(std::int32_t delay);                          // 30043 {ALL = 1}; -1 sends
    void ResumeAll(std::int32_t delay);                         // 30051 {ALL = 1}; -1 sends
    void PauseSprite(NameAtom sprite, std::int32_t delay);      // 30043 {NAME}; -1 sends
    void ResumeSprite(NameAtom sprite, std::int32_t delay);     // 30051 {NAME}; -1 sends
    void SetBackgroundNow(NameAtom port, NameAtom background);  // 30052 {BACKGROUND}; sends
    void SetBackground(NameAtom port, NameAtom background, std::int32_t delay);  // posts
    void SetBackgroundTextNow(NameAtom port, const char* text);  // 30052 {BACKGROUND = text}; sends
    // 30052 {BG_RED, BG_GREEN, BG_BLUE}: delay -1 sends, any other delay posts with delay 0.
    void SetBackgroundColor(NameAtom port, std::int32_t r, std::int32_t g, std::int32_t b,
                            std::int32_t delay);
    void SetPalette(NameAtom palette);     // 30052 {PALETTE}, posted with delay 0
    void SetPaletteNow(NameAtom palette);  // 30052 {PALETTE}, sent
    void SetBackgroundNowInScene(NameAtom background) { SetBackgroundNow(scenePort_, background); }

    // ---- Cursor -----------------------------------------------------------------------------------
    // 30053 {NAME = CURSORWAIT or CURSORARROW} to the scene port; sent when wait, else posted (0).
    // The cursor state is not changed.
    void SetBusyCursor(bool busy, bool wait);
    // Removes a cursor sprite, marks the system cursor set, then 30053 {NAME = cursor}; -1 sends.
    void SetCursor(NameAtom port, NameAtom cursor, std::int32_t delay);
    // Hides the system cursor (once) or removes the previous cursor sprite, loads `sprite` draggable and
    // visible, and makes it follow the pointer.
    void SetSpriteCursor(NameAtom port, NameAtom sprite);
    // Moves the cursor sprite: 30020 {NAME, X, Y, NOTIFY = 0} posted to the scene port.
    void MoveSpriteCursor(std::int32_t x, std::int32_t y);
    // For a print or a dialog: hides the cursor sprite, shows the arrow, pauses the scene.
    void SuspendSpriteCursor();
    // Resumes the scene and brings back the cursor that SuspendSpriteCursor put away.
    void ResumeSpriteCursor();
    void SetCursorInScene(NameAtom cursor, std::int32_t delay) { SetCursor(scenePort_, cursor, delay); }
    void SetCursorInScene(NameAtom cursor) { SetCursor(scenePort_, cursor, kSendNow); }
    NameAtom GetCursorName() const { return cursorName_; }
    bool IsSpriteCursorActive() const { return spriteCursorActive_; }
    bool IsSystemCursorSet() const { return systemCursorSet_; }

    // ---- Pointer and listening --------------------------------------------------------------------
    void SetMousePosition(std::int32_t x, std::int32_t y);  // 30054 {X, Y} posted (0) to the scene port
    void SetMousePositionToLocation(NameAtom location);     // 30054 {LOCATION} posted (0) to AppPort
    void BeginDrag(NameAtom port, NameAtom sprite);         // 30006 {NAME} posted (0)
    void EndDrag(NameAtom port);                            // 30007 {} posted (0)
    void EndDragNow();                                      // 30007 {} sent to the scene port
    // The module's scene handler (PM_Scene), given by the start-up; the listening operations attach it.
    void SetSceneHandler(VlPortHandler handler) { sceneHandler_ = handler; }
    VlPortHandler GetSceneHandler() const { return sceneHandler_; }
    // Attaches the scene handler to pMouse (on) or detaches it (off); nothing while none was given.
    void ListenToMouse(bool on);
    // Attaches the scene handler to TimerPortSeconds (on) or detaches it (off); nothing while none was
    // given.
    void ListenToSecondsTimer(bool on);
};
