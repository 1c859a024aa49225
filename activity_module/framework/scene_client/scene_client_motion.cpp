// SceneClient: moving sprites at once or along a path, playing their effects, setting their properties.
#include "framework/scene_client/scene_client_motion.h"
#include "framework/scene_client/sprite_requests.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/scene_port_keys.h"

namespace hk = hostkey;

namespace {

// 30020 {NAME, X, Y, Z (each unless kept), FORCEDUPDATE = 1 when forced, NOTIFY = 0}.
HostRequest Move(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z, bool forced) {
    // Coordinates equal to kKeep drop out here: Move(s, 10, -999, 3, false) yields NAME, X = 10, Z
    // = 3 and NOTIFY = 0, so the sprite keeps its Y.
    HostRequest request = SpriteMove(sprite, x, y, z);
    // Present or absent, not 1 or 0: an unforced move carries no FORCEDUPDATE entry.
    if (forced) request.Long(hk::FORCEDUPDATE, 1);
    request.Long(scenekey::NOTIFY, 0);
    return request;
}

// 30020 {NAME, LOCATION, NOTIFY = 0}.
HostRequest MoveToLocation(NameAtom sprite, NameAtom location) {
    // Takes a location's name in place of coordinates, so there is nothing to keep or leave out
    // and no forced form.
    HostRequest request = SpriteMoveToLocation(sprite, location);
    request.Long(scenekey::NOTIFY, 0);
    return request;
}

// 30067 {NAME, STARTTIME (when from a time), SPEED, X, Y, FORCEDUPDATE = 1, Z unless kept}.
HostRequest PathMove(const std::int32_t* startTime, NameAtom sprite, std::int32_t x, std::int32_t y,
                     std::int32_t z, std::int32_t speed) {
    HostRequest request(hostmsg::kMoveAlongPath);
    request.Name(hk::NAME, sprite);
    // A pointer rather than a value, so that a start time of 0 can be told from no start time. It
    // is read here, before the function returns, so the caller may pass the address of its own
    // parameter.
    if (startTime != nullptr) request.Long(scenekey::STARTTIME, *startTime);
    // X and Y go in without a test: kKeep has its meaning for z alone, and -999 passed as x
    // travels as the coordinate -999. Callers must give both ends of the path.
    request.Long(hk::SPEED, speed)
        .Long(hk::X, x)
        .Long(hk::Y, y)
        .Long(hk::FORCEDUPDATE, 1)
        .LongUnless(hk::Z, z, SceneClientMotion::kKeep);
    return request;
}

// 30044 {NAME, FX, then X, Y, Z each only when not 0}.
HostRequest FxAt(NameAtom sprite, NameAtom fx, std::int32_t x, std::int32_t y, std::int32_t z) {
    // Here 0 is the unset value, not kKeep. FxAt(s, fx, 0, 40, 0) sends Y = 40 alone, so an
    // explicit 0 cannot be asked for, and -999 would go out as a coordinate.
    HostRequest request(hostmsg::kPlay);
    request.Name(hk::NAME, sprite)
        .Name(hk::FX, fx)
        .LongUnless(hk::X, x, 0)
        .LongUnless(hk::Y, y, 0)
        .LongUnless(hk::Z, z, 0);
    return request;
}

// 30052 {NAME, key = value as a truth value}.
HostRequest SpriteFlag(NameAtom sprite, NameAtom key, bool value) {
    // Shared by the visible, interactive, collidable and draggable setters that take a port. It
    // sets one property per request.
    HostRequest request(hostmsg::kSet);
    request.Name(hk::NAME, sprite).Flag(key, value);
    return request;
}

}  // namespace

// ---- Moves ----------------------------------------------------------------------------------------

void SceneClientMotion::MoveSprite(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
    // The four plain moves differ in two choices only: forced or not, and posted with delay 0 or
    // sent. A posted move has not happened yet when the call returns.
    Move(sprite, x, y, z, false).Post(port, 0);
}

void SceneClientMotion::MoveSpriteNow(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y,
                                std::int32_t z) {
    // Sent during the call, so it can overtake moves of the same sprite that were posted earlier
    // and still wait.
    Move(sprite, x, y, z, false).Send(port);
}

void SceneClientMotion::MoveSpriteForced(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y,
                                   std::int32_t z) {
    Move(sprite, x, y, z, true).Post(port, 0);
}

void SceneClientMotion::MoveSpriteForcedNow(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y,
                                      std::int32_t z) {
    Move(sprite, x, y, z, true).Send(port);
}

void SceneClientMotion::MoveSpriteZ(NameAtom port, NameAtom sprite, std::int32_t z) {
    // Writes Z without the kKeep test, so -999 goes out as a real Z here, whereas MoveSprite would
    // leave the entry out.
    HostRequest(hostmsg::kMove).Name(hk::NAME, sprite).Long(hk::Z, z).Long(scenekey::NOTIFY, 0).Post(port, 0);
}

void SceneClientMotion::MoveSpriteToLocation(NameAtom port, NameAtom sprite, NameAtom location) {
    MoveToLocation(sprite, location).Post(port, 0);
}

void SceneClientMotion::MoveSpriteToLocationAfter(NameAtom port, std::int32_t delay, NameAtom sprite,
                                            NameAtom location) {
    // Posts for whatever delay it gets; -1 does not turn it into a send. MoveSpriteToLocationNow
    // is the sending form.
    MoveToLocation(sprite, location).Post(port, delay);
}

void SceneClientMotion::MoveSpriteToLocationNow(NameAtom port, NameAtom sprite, NameAtom location) {
    MoveToLocation(sprite, location).Send(port);
}

void SceneClientMotion::VectorMoveSpriteNow(NameAtom sprite, std::int32_t x, std::int32_t y) {
    // VECTORMOVE = 1 marks x and y as a vector move. Both are written even when they equal kKeep,
    // and unlike the plain moves the request has neither Z nor NOTIFY.
    HostRequest(hostmsg::kMove)
        .Name(hk::NAME, sprite)
        .Long(hk::VECTORMOVE, 1)
        .Long(hk::X, x)
        .Long(hk::Y, y)
        .Send(scenePort_);
}

void SceneClientMotion::MoveSpriteAtSpeed(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z,
                                    std::int32_t speed, std::int32_t delay) {
    // The null pointer leaves STARTTIME out. With delay -1 the request is sent, with any other
    // value, 0 included, it is posted.
    PathMove(nullptr, sprite, x, y, z, speed).SendAtMinusOne(scenePort_, delay);
}

void SceneClientMotion::MoveSpriteAtSpeedFromTime(std::int32_t startTime, NameAtom sprite, std::int32_t x,
                                            std::int32_t y, std::int32_t z, std::int32_t speed,
                                            std::int32_t delay) {
    // The address of the parameter is enough, because PathMove copies the number into the request
    // before this statement ends.
    PathMove(&startTime, sprite, x, y, z, speed).SendAtMinusOne(scenePort_, delay);
}

void SceneClientMotion::MoveSpriteAtSpeedToLocation(NameAtom sprite, NameAtom location, std::int32_t speed) {
    // Built apart from PathMove because the target is a location name: no X, Y, Z or start time
    // goes out, but FORCEDUPDATE = 1 stays as in the other path moves.
    HostRequest(hostmsg::kMoveAlongPath)
        .Name(hk::NAME, sprite)
        .Long(hk::SPEED, speed)
        .Name(hk::LOCATION, location)
        .Long(hk::FORCEDUPDATE, 1)
        .Post(scenePort_, 0);
}

// ---- Effects --------------------------------------------------------------------------------------

void SceneClientMotion::PlayFx(NameAtom port, std::int32_t delay, NameAtom sprite, NameAtom fx) {
    // Carries no position, so it says nothing about where the sprite is. Mind the order of the
    // arguments: the delay comes before the sprite.
    HostRequest(hostmsg::kPlay).Name(hk::NAME, sprite).Name(hk::FX, fx).SendAtMinusOne(port, delay);
}

void SceneClientMotion::PlayFxAt(NameAtom port, NameAtom sprite, NameAtom fx, std::int32_t x, std::int32_t y,
                           std::int32_t z) {
    // Posted with delay 0; PlayFxAtNow builds the same request and sends it. Neither takes a
    // delay, so a positioned effect cannot be put off from here.
    FxAt(sprite, fx, x, y, z).Post(port, 0);
}

void SceneClientMotion::PlayFxAtNow(NameAtom port, NameAtom sprite, NameAtom fx, std::int32_t x, std::int32_t y,
                              std::int32_t z) {
    FxAt(sprite, fx, x, y, z).Send(port);
}

void SceneClientMotion::PlayFxAtLocation(NameAtom port, NameAtom sprite, NameAtom fx, NameAtom location) {
    HostRequest(hostmsg::kPlay)
        .Name(hk::NAME, sprite)
        .Name(hk::FX, fx)
        .Name(hk::LOCATION, location)
        .Post(port, 0);
}

void SceneClientMotion::PlaySpriteNow(NameAtom port, NameAtom sprite) {
    // Leaves out the effect entry altogether, where PlayFramesNow passes 0 for it together with
    // BEGIN and END.
    HostRequest(hostmsg::kPlay).Name(hk::NAME, sprite).Send(port);
}

void SceneClientMotion::PlayFramesNow(NameAtom port, NameAtom sprite) {
    HostRequest(hostmsg::kPlay)
        .Name(hk::NAME, sprite)
        .Name(hk::FX, 0)
        .Long(hk::BEGIN, -1)
        .Long(hk::END, -1)
        .Send(port);
}

void SceneClientMotion::PlayFxRepeated(NameAtom sprite, NameAtom fx, std::int32_t count, std::int32_t delay) {
    // Sent, not posted, so the repeat count is set on the sprite before the play request goes out,
    // whichever way that one travels. With count 3 and delay 500 the count is set during this call
    // and the play is posted with 500.
    HostRequest(hostmsg::kSet)
        .Name(hk::NAME, sprite)
        .Name(hk::FX, fx)
        .Long(hk::ANIMREPEAT, count)
        .Send(scenePort_);
    // Must use scenePort_ like the request above, or the count and the effect would reach
    // different ports.
    PlayFx(scenePort_, delay, sprite, fx);
}

void SceneClientMotion::PlayFxAndVectorMove(NameAtom port, NameAtom sprite, NameAtom fx, std::int32_t x,
                                      std::int32_t y, std::int32_t repeat) {
    // The repeat count travels inside the play request, while PlayFxRepeated sets ANIMREPEAT in a
    // request of its own beforehand.
    HostRequest(hostmsg::kPlay)
        .Name(hk::NAME, sprite)
        .Name(hk::FX, fx)
        .Long(hk::REPEAT, repeat)
        .Post(port, 0);
    // Posted second with the same delay 0, so the effect is queued ahead of the move. The vector
    // goes out as given; a kKeep would not be left out.
    HostRequest(hostmsg::kMove)
        .Name(hk::NAME, sprite)
        .Long(hk::VECTORMOVE, 1)
        .Long(hk::X, x)
        .Long(hk::Y, y)
        .Post(port, 0);
}

// ---- Properties -----------------------------------------------------------------------------------

void SceneClientMotion::SetVisible(NameAtom port, NameAtom sprite, bool visible, std::int32_t delay) {
    // Always a post, so -1 is handed on as a delay and does not send. The setters for interactive,
    // collidable and draggable with a port follow the same rule.
    SpriteFlag(sprite, hk::VISIBLE, visible).Post(port, delay);
}

// The unnamed delay keeps the parameter list equal to SetVisible's; its value has no effect.
// SetInteractiveNow does the same.
void SceneClientMotion::SetVisibleNow(NameAtom port, NameAtom sprite, bool visible, std::int32_t /*delay*/) {
    SpriteFlag(sprite, hk::VISIBLE, visible).Send(port);
}

void SceneClientMotion::SetInteractive(NameAtom port, NameAtom sprite, bool interactive, std::int32_t delay) {
    SpriteFlag(sprite, hk::INTERACTIVE, interactive).Post(port, delay);
}

void SceneClientMotion::SetInteractiveNow(NameAtom port, NameAtom sprite, bool interactive,
                                    std::int32_t /*delay*/) {
    SpriteFlag(sprite, hk::INTERACTIVE, interactive).Send(port);
}

void SceneClientMotion::SetCollidable(NameAtom port, NameAtom sprite, bool collidable, std::int32_t delay) {
    SpriteFlag(sprite, hk::COLLIDABLE, collidable).Post(port, delay);
}

void SceneClientMotion::SetCollidableNowInScene(NameAtom sprite, bool collidable) {
    // Writes the flag ahead of the name, the reverse of SpriteFlag's order.
    HostRequest(hostmsg::kSet).Flag(hk::COLLIDABLE, collidable).Name(hk::NAME, sprite).Send(scenePort_);
}

void SceneClientMotion::SetDraggable(NameAtom port, NameAtom sprite, bool draggable, std::int32_t delay) {
    SpriteFlag(sprite, hk::DRAGGABLE, draggable).Post(port, delay);
}

void SceneClientMotion::SetZNowInScene(NameAtom sprite, std::int32_t z) {
    // Sets Z as a property, not as a move: no NOTIFY goes out, and -999 is written like any other
    // value.
    HostRequest(hostmsg::kSet).Name(hk::NAME, sprite).Long(hk::Z, z).Send(scenePort_);
}

void SceneClientMotion::SetSpeed(NameAtom sprite, std::int32_t speed) {
    // Sets the speed as a property of the sprite. The path moves carry a SPEED entry of their own.
    HostRequest(hostmsg::kSet).Long(hk::SPEED, speed).Name(hk::NAME, sprite).Send(scenePort_);
}

void SceneClientMotion::SetHoverCursor(NameAtom port, NameAtom sprite, NameAtom cursor, std::int32_t delay) {
    // This and SetBitmap are the setters here where the delay can choose a send: -1 sends, other
    // values post.
    HostRequest(hostmsg::kSet).Name(hk::NAME, sprite).Name(hk::CURSOR, cursor).SendAtMinusOne(port, delay);
}

void SceneClientMotion::SetBitmap(NameAtom port, NameAtom sprite, NameAtom bitmap, std::int32_t delay) {
    HostRequest(hostmsg::kSet)
        .Name(hk::NAME, sprite)
        .Name(scenekey::BITMAP, bitmap)
        .SendAtMinusOne(port, delay);
}
