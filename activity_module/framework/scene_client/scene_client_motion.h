/*
 * Turns calls about one sprite into host requests that move it, play its effects or set its
 * properties. Methods with a port argument address that port; the others use the shared
 * scenePort_, so SetScenePort must have run before them. The inline InScene forms fill in that
 * port and pass the rest to the general form, so a change to the general form reaches both. Forms
 * with Now in their name send during the call, and the others post unless their delay is -1 and
 * they honour it. Nothing is returned, so a caller learns no outcome.
 */
#pragma once
// The scene client's moves and path moves, effects and sprite properties (scene_client_motion.cpp).
#include <cstddef>
#include <cstdint>

#include "framework/scene_client/scene_client_core.h"
#include "wire/edict.h"

// The base is virtual so that a client built from several operation families holds a single core:
// a port set through one family is the port that the others use.
class SceneClientMotion : public virtual SceneClientCore {
  public:
    // ---- Moves (30020) and path moves (30067) ------------------------------------------------------
    // X, Y, Z each left out when kKeep; NOTIFY = 0 last.
    void MoveSprite(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z);  // posts
    // Sends; in the other respects the request equals MoveSprite's, with kKeep leaving a
    // coordinate out.
    void MoveSpriteNow(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z);
    // Adds FORCEDUPDATE = 1 and posts with delay 0.
    void MoveSpriteForced(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z);
    // Adds FORCEDUPDATE = 1 and sends.
    void MoveSpriteForcedNow(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z);
    void MoveSpriteZ(NameAtom port, NameAtom sprite, std::int32_t z);              // posts (0)
    void MoveSpriteToLocation(NameAtom port, NameAtom sprite, NameAtom location);  // posts (0)
    // Posts with the delay, which comes before the sprite here; -1 does not send.
    void MoveSpriteToLocationAfter(NameAtom port, std::int32_t delay, NameAtom sprite, NameAtom location);
    void MoveSpriteToLocationNow(NameAtom port, NameAtom sprite, NameAtom location);  // sends
    void VectorMoveSpriteNow(NameAtom sprite, std::int32_t x, std::int32_t y);        // sends
    // 30067 {NAME, SPEED, X, Y, FORCEDUPDATE = 1, Z unless kKeep} to the scene port; -1 sends.
    void MoveSpriteAtSpeed(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z,
                           std::int32_t speed, std::int32_t delay);
    // Posted with the delay kKeep (-999), which the host delivers on its next turn.
    void MoveSpriteAtSpeed(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z,
                           std::int32_t speed) {
        // kKeep serves as a delay here, not as a coordinate. Since -999 is not -1, the longer form
        // takes the posting route; passing kSendNow instead would make this a send.
        MoveSpriteAtSpeed(sprite, x, y, z, speed, kKeep);
    }
    // Adds STARTTIME to the request of MoveSpriteAtSpeed, also when the time is 0. The delay
    // follows the same rule: -1 sends.
    void MoveSpriteAtSpeedFromTime(std::int32_t startTime, NameAtom sprite, std::int32_t x, std::int32_t y,
                                   std::int32_t z, std::int32_t speed, std::int32_t delay);
    void MoveSpriteAtSpeedToLocation(NameAtom sprite, NameAtom location, std::int32_t speed);  // posts (0)

    // The port is read at the moment of the call, so a later SetScenePort does not redirect a
    // request that is already posted.
    void MoveSpriteInScene(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
        MoveSprite(scenePort_, sprite, x, y, z);
    }
    void MoveSpriteNowInScene(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
        MoveSpriteNow(scenePort_, sprite, x, y, z);
    }
    void MoveSpriteForcedInScene(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
        MoveSpriteForced(scenePort_, sprite, x, y, z);
    }
    void MoveSpriteForcedNowInScene(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
        MoveSpriteForcedNow(scenePort_, sprite, x, y, z);
    }

    // ---- Effects (30044) --------------------------------------------------------------------------
    void PlayFx(NameAtom port, std::int32_t delay, NameAtom sprite, NameAtom fx);  // -1 sends
    // X, Y, Z each only when not 0.
    void PlayFxAt(NameAtom port, NameAtom sprite, NameAtom fx, std::int32_t x, std::int32_t y,
                  std::int32_t z);  // posts (0)
    // An effect at coordinate 0 cannot be told from one without that coordinate: (0, 40, 0) sends
    // Y alone.
    void PlayFxAtNow(NameAtom port, NameAtom sprite, NameAtom fx, std::int32_t x, std::int32_t y,
                     std::int32_t z);                                                       // sends
    void PlayFxAtLocation(NameAtom port, NameAtom sprite, NameAtom fx, NameAtom location);  // posts (0)
    void PlaySpriteNow(NameAtom port, NameAtom sprite);                                     // sends
    void PlayFramesNow(NameAtom port, NameAtom sprite);                                     // sends
    // Sends 30052 {NAME, FX, ANIMREPEAT = count}, then 30044 {NAME, FX}: -1 sends, else posted.
    void PlayFxRepeated(NameAtom sprite, NameAtom fx, std::int32_t count, std::int32_t delay);
    // Posts 30044 {NAME, FX, REPEAT} and 30020 {NAME, VECTORMOVE = 1, X, Y}, both with delay 0.
    void PlayFxAndVectorMove(NameAtom port, NameAtom sprite, NameAtom fx, std::int32_t x, std::int32_t y,
                             std::int32_t repeat);

    // Keeps PlayFx's rule for the delay: -1 sends, 0 and the rest post.
    void PlayFxInScene(std::int32_t delay, NameAtom sprite, NameAtom fx) {
        PlayFx(scenePort_, delay, sprite, fx);
    }
    // Same effect as PlayFxInScene with the delay moved to the end; take care when changing a call
    // from one to the other.
    void PlayFxInSceneAfter(NameAtom sprite, NameAtom fx, std::int32_t delay) {
        PlayFxInScene(delay, sprite, fx);
    }
    // The three zeros are the unset value, so the request carries no coordinates at all. It is
    // posted with delay 0.
    void PlayFxAtInScene(NameAtom sprite, NameAtom fx) { PlayFxAt(scenePort_, sprite, fx, 0, 0, 0); }
    void PlayFxAtNowInScene(NameAtom sprite, NameAtom fx, std::int32_t x, std::int32_t y, std::int32_t z) {
        PlayFxAtNow(scenePort_, sprite, fx, x, y, z);
    }

    // ---- Properties (30052) -----------------------------------------------------------------------
    void SetVisible(NameAtom port, NameAtom sprite, bool visible, std::int32_t delay);     // posts (delay)
    // The delay is accepted and ignored, also by SetInteractiveNow, so a call cannot put the
    // change off.
    void SetVisibleNow(NameAtom port, NameAtom sprite, bool visible, std::int32_t delay);  // sends
    void SetInteractive(NameAtom port, NameAtom sprite, bool interactive, std::int32_t delay);     // posts
    void SetInteractiveNow(NameAtom port, NameAtom sprite, bool interactive, std::int32_t delay);  // sends
    void SetCollidable(NameAtom port, NameAtom sprite, bool collidable, std::int32_t delay);       // posts
    void SetCollidableNowInScene(NameAtom sprite, bool collidable);                                // sends
    void SetDraggable(NameAtom port, NameAtom sprite, bool draggable, std::int32_t delay);         // posts
    // Has no unset value: kKeep would be written as the Z.
    void SetZNowInScene(NameAtom sprite, std::int32_t z);                                          // sends
    void SetSpeed(NameAtom sprite, std::int32_t speed);                                            // sends
    void SetHoverCursor(NameAtom port, NameAtom sprite, NameAtom cursor, std::int32_t delay);      // -1 sends
    void SetBitmap(NameAtom port, NameAtom sprite, NameAtom bitmap, std::int32_t delay);           // -1 sends

    // Posts for whatever delay; to send, use SetVisibleNowInScene, not -1.
    void SetVisibleInScene(NameAtom sprite, bool visible, std::int32_t delay) {
        SetVisible(scenePort_, sprite, visible, delay);
    }
    // The delay is passed along but has no effect, since SetVisibleNow ignores it.
    void SetVisibleNowInScene(NameAtom sprite, bool visible, std::int32_t delay) {
        SetVisibleNow(scenePort_, sprite, visible, delay);
    }
    void SetInteractiveInScene(NameAtom sprite, bool interactive, std::int32_t delay) {
        SetInteractive(scenePort_, sprite, interactive, delay);
    }
    void SetInteractiveNowInScene(NameAtom sprite, bool interactive, std::int32_t delay) {
        SetInteractiveNow(scenePort_, sprite, interactive, delay);
    }
    void SetDraggableInScene(NameAtom sprite, bool draggable, std::int32_t delay) {
        SetDraggable(scenePort_, sprite, draggable, delay);
    }
    // Unlike the flag setters above, this one sends when the delay is -1, because SetHoverCursor
    // honours it.
    void SetHoverCursorInScene(NameAtom sprite, NameAtom cursor, std::int32_t delay) {
        SetHoverCursor(scenePort_, sprite, cursor, delay);
    }
};
