// SceneClient: scenes, the cursor and the pointer.
#include "framework/scene_client/scene_client_scenes.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/scene_port_keys.h"

namespace hk = hostkey;

// ---- Scenes ---------------------------------------------------------------------------------------

void SceneClientScenes::LoadScene(NameAtom scene, std::int32_t delay) {
    // The port changes at once, even when the load itself is delayed. From here on PlayScene,
    // Pause, the cursor operations and the others that use scenePort_ address the new scene, so
    // finish work on the old one first.
    scenePort_ = scene;
    HostRequest(hostmsg::kLoad).Name(hk::NAME, scene).SendAtMinusOne(hk::AppPort, delay);
}

// PlayScene, Pause and the like go on addressing the current scene after this call.
void SceneClientScenes::PostLoadScene(NameAtom scene, std::int32_t delay) {
    HostRequest(hostmsg::kLoad).Name(hk::NAME, scene).Post(hk::AppPort, delay);
}

// The cursor request goes to scenePort_, which need not be the scene being unloaded. It is made
// before the unload request, and scenePort_ keeps its value afterwards. If no cursor was set, only
// the unload is requested.
void SceneClientScenes::UnloadScene(NameAtom scene, std::int32_t delay) {
    // SetCursor also takes a cursor sprite away and clears the sprite-cursor flag.
    if (spriteCursorActive_ || systemCursorSet_) SetCursor(scenePort_, hk::CURSORARROW, 0);
    HostRequest(hostmsg::kUnload).Name(hk::NAME, scene).SendAtMinusOne(hk::AppPort, delay);
}

// The cursor flags and cursorName_ stay as they are; call SetCursor first if a cursor sprite has
// to go.
void SceneClientScenes::PostUnloadScene(NameAtom scene, std::int32_t delay) {
    HostRequest(hostmsg::kUnload).Name(hk::NAME, scene).Post(hk::AppPort, delay);
}

void SceneClientScenes::PlayScene(std::int32_t delay) {
    HostRequest(hostmsg::kPlay).SendAtMinusOne(scenePort_, delay);
}

// Uses the same message as PlayScene; only the ACTION field tells the two apart.
void SceneClientScenes::CutToColor(std::int32_t delay) {
    HostRequest(hostmsg::kPlay).Name(hk::ACTION, hk::CUTTOCOLOR).SendAtMinusOne(scenePort_, delay);
}

void SceneClientScenes::Pause(std::int32_t delay) {
    HostRequest(hostmsg::kPause).SendAtMinusOne(scenePort_, delay);
}

void SceneClientScenes::PauseAll(std::int32_t delay) {
    HostRequest(hostmsg::kPause).Long(scenekey::ALL, 1).SendAtMinusOne(scenePort_, delay);
}

void SceneClientScenes::ResumeAll(std::int32_t delay) {
    HostRequest(hostmsg::kResume).Long(scenekey::ALL, 1).SendAtMinusOne(scenePort_, delay);
}

void SceneClientScenes::PauseSprite(NameAtom sprite, std::int32_t delay) {
    HostRequest(hostmsg::kPause).Name(hk::NAME, sprite).SendAtMinusOne(scenePort_, delay);
}

void SceneClientScenes::ResumeSprite(NameAtom sprite, std::int32_t delay) {
    HostRequest(hostmsg::kResume).Name(hk::NAME, sprite).SendAtMinusOne(scenePort_, delay);
}

void SceneClientScenes::SetBackgroundNow(NameAtom port, NameAtom background) {
    HostRequest(hostmsg::kSet).Name(hk::BACKGROUND, background).Send(port);
}

void SceneClientScenes::SetBackground(NameAtom port, NameAtom background, std::int32_t delay) {
    HostRequest(hostmsg::kSet).Name(hk::BACKGROUND, background).Post(port, delay);
}

void SceneClientScenes::SetBackgroundTextNow(NameAtom port, const char* text) {
    HostRequest(hostmsg::kSet).Text(hk::BACKGROUND, text).Send(port);
}

void SceneClientScenes::SetBackgroundColor(NameAtom port, std::int32_t r, std::int32_t g, std::int32_t b,
                                     std::int32_t delay) {
    HostRequest request(hostmsg::kSet);
    request.Long(hk::BG_RED, r).Long(hk::BG_GREEN, g).Long(hk::BG_BLUE, b);
    // The delay only chooses the route here: 500 is posted with delay 0, just as 0 is.
    if (delay == kSendNow) {
        request.Send(port);
    } else {
        request.Post(port, 0);
    }
}

void SceneClientScenes::SetPalette(NameAtom palette) {
    HostRequest(hostmsg::kSet).Name(hk::PALETTE, palette).Post(scenePort_, 0);
}

void SceneClientScenes::SetPaletteNow(NameAtom palette) {
    HostRequest(hostmsg::kSet).Name(hk::PALETTE, palette).Send(scenePort_);
}

// ---- Cursor ---------------------------------------------------------------------------------------

void SceneClientScenes::SetBusyCursor(bool busy, bool wait) {
    HostRequest request(hostmsg::kCursor);
    // cursorName_ is left alone, so GetCursorName still reports the cursor that was set before the
    // busy one.
    request.Name(hk::NAME, busy ? hk::CURSORWAIT : hk::CURSORARROW);
    if (wait) {
        request.Send(scenePort_);
    } else {
        request.Post(scenePort_, 0);
    }
}

void SceneClientScenes::SetCursor(NameAtom port, NameAtom cursor, std::int32_t delay) {
    // The sprite has to be unloaded while cursorName_ still holds its name, which is overwritten
    // below.
    if (spriteCursorActive_) {
        UnloadSpriteInScene(cursorName_, 0);
        spriteCursorActive_ = false;
    }
    systemCursorSet_ = true;
    cursorName_ = cursor;
    HostRequest(hostmsg::kCursor).Name(hk::NAME, cursor).SendAtMinusOne(port, delay);
}

void SceneClientScenes::SetSpriteCursor(NameAtom port, NameAtom sprite) {
    if (!spriteCursorActive_) {
        // Must run before the flag is raised: with the flag set, SetCursor would try to unload a
        // sprite and would clear the flag again. It also sets systemCursorSet_, so both flags are
        // true while a sprite is the cursor.
        SetCursor(scenePort_, hk::CURSORNULL, 0);
        spriteCursorActive_ = true;
    } else {
        // The system cursor is already hidden, so only the previous sprite is taken away. Passing
        // the same sprite again unloads it and then loads it anew.
        UnloadSpriteInScene(cursorName_, 0);
    }
    // Loading comes first because the three requests after it name this sprite. They go to the
    // current scene, except the drag, which goes to the given port.
    LoadSpriteInScene(sprite, 0);
    SetDraggableInScene(sprite, true, 0);
    SetVisibleInScene(sprite, true, 0);
    BeginDrag(port, sprite);
    // Remembered for the next SetSpriteCursor or SetCursor, which unloads the sprite by this name,
    // and for the move, suspend and resume operations.
    cursorName_ = sprite;
}

// Call it only while a sprite is the cursor; otherwise cursorName_ holds the name of a system
// cursor, not of a sprite.
void SceneClientScenes::MoveSpriteCursor(std::int32_t x, std::int32_t y) {
    MoveSpriteInScene(cursorName_, x, y, kKeep);
}

void SceneClientScenes::SuspendSpriteCursor() {
    if (spriteCursorActive_) SetVisibleInScene(cursorName_, false, 0);
    // The request is built directly because SetCursor would unload the sprite and overwrite
    // cursorName_. The flags and the name have to survive for ResumeSpriteCursor.
    HostRequest(hostmsg::kCursor).Name(hk::NAME, hk::CURSORARROW).Post(scenePort_, 0);
    PauseAll(kSendNow);
}

void SceneClientScenes::ResumeSpriteCursor() {
    ResumeAll(kSendNow);
    // The sprite is tested first because systemCursorSet_ is true in that case too; the other
    // order would replace the sprite by a system cursor. With neither flag set, the arrow from the
    // suspension stays.
    if (spriteCursorActive_) {
        HostRequest(hostmsg::kCursor).Name(hk::NAME, hk::CURSORNULL).Post(scenePort_, 0);
        SetVisibleInScene(cursorName_, true, 0);
        // The sprite is made to follow the pointer again on scenePort_, even if SetSpriteCursor
        // was given another port.
        BeginDrag(scenePort_, cursorName_);
    } else if (systemCursorSet_) {
        SetCursor(scenePort_, cursorName_, 0);
    }
}

// ---- Pointer and listening ------------------------------------------------------------------------

void SceneClientScenes::SetMousePosition(std::int32_t x, std::int32_t y) {
    HostRequest(hostmsg::kMovePointer).Long(hk::X, x).Long(hk::Y, y).Post(scenePort_, 0);
}

void SceneClientScenes::SetMousePositionToLocation(NameAtom location) {
    HostRequest(hostmsg::kMovePointer).Name(hk::LOCATION, location).Post(hk::AppPort, 0);
}

void SceneClientScenes::BeginDrag(NameAtom port, NameAtom sprite) {
    HostRequest(hostmsg::kFollowPointer).Name(hk::NAME, sprite).Post(port, 0);
}

// No sprite is named, unlike in BeginDrag; the port alone says where the following ends.
void SceneClientScenes::EndDrag(NameAtom port) {
    HostRequest(hostmsg::kEndFollow).Post(port, 0);
}

void SceneClientScenes::EndDragNow() {
    HostRequest(hostmsg::kEndFollow).Send(scenePort_);
}

namespace {

// Attaches the handler to the port (on) or detaches it (off); nothing without a handler.
void Listen(NameAtom port, VlPortHandler handler, bool on) {
    if (handler == nullptr) return;
    if (on) {
        VlPortAttach(port, handler);
    } else {
        // Detaching names the handler, so it has to be the one that was attached. Stop listening
        // before SetSceneHandler installs a different one.
        VlPortDetach(port, handler);
    }
}

}  // namespace

void SceneClientScenes::ListenToMouse(bool on) {
    Listen(scenekey::pMouse, sceneHandler_, on);
}

void SceneClientScenes::ListenToSecondsTimer(bool on) {
    Listen(hk::TimerPortSeconds, sceneHandler_, on);
}
