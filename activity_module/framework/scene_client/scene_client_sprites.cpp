// SceneClient: loading sprites into a scene, removing them, and asking the host about one sprite.
#include "framework/scene_client/scene_client_sprites.h"
#include "framework/scene_client/sprite_requests.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/scene_port_keys.h"

namespace hk = hostkey;

namespace {

// A 30013 that creates `sprite`: the record starts with SPRITENAME.
HostRequest SpriteLoad(NameAtom sprite) {
    // The loaders below start from this record, except LoadSpriteIfAbsent, which turns a query
    // into the load. Each adds its own entries and then picks Post or Send. Keep SPRITENAME the
    // first entry: removals and queries name the sprite under NAME instead.
    HostRequest request(hostmsg::kLoad);
    request.Name(hk::SPRITENAME, sprite);
    return request;
}

// 30013 {SPRITENAME, X, Y, NOTIFY = 0, Z unless 0}: the load-at requests.
HostRequest SpriteLoadAt(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
    // A z of 0 leaves Z out, so (10, 20, 0) gives X = 10, Y = 20, NOTIFY = 0 and no Z, while (10,
    // 20, 5) ends with Z = 5. INAME is left to the caller, and LoadSpriteAt is the one that adds
    // it.
    HostRequest request = SpriteLoad(sprite);
    request.Long(hk::X, x).Long(hk::Y, y).Long(scenekey::NOTIFY, 0).LongUnless(hk::Z, z, 0);
    return request;
}

}  // namespace

// ---- Loading --------------------------------------------------------------------------------------

void SceneClientSprites::LoadSprite(NameAtom port, NameAtom sprite, NameAtom iname) {
    // An iname of 0 leaves INAME out. The load is posted, so the caller gets no result here;
    // LoadSpriteNow is the variant that reports one.
    SpriteLoad(sprite).Long(scenekey::NOTIFY, 0).NameIfGiven(hk::INAME, iname).Post(port, 0);
}

// The request is a named local because the host's answer comes back in the same record: AOK can be
// read only after Send. A reply without AOK counts as a failed load.
bool SceneClientSprites::LoadSpriteNow(NameAtom port, NameAtom sprite, NameAtom iname) {
    HostRequest request = SpriteLoad(sprite);
    request.Long(scenekey::NOTIFY, 0).NameIfGiven(hk::INAME, iname).Send(port);
    return EDictGetLong(&request.record(), hk::AOK) != 0;
}

void SceneClientSprites::LoadSpriteInactive(NameAtom port, NameAtom sprite, NameAtom iname) {
    SpriteLoad(sprite)
        .Long(hk::ACTIVE, 0)
        .Long(scenekey::NOTIFY, 0)
        .NameIfGiven(hk::INAME, iname)
        .Post(port, 0);
}

// Differs from LoadSpriteInactive in more than sending: the record has no NOTIFY entry. The reply
// is not looked at, so a caller that must know whether the load worked has to ask, for example
// with IsSpriteLoaded.
void SceneClientSprites::LoadSpriteInactiveNow(NameAtom port, NameAtom sprite, NameAtom iname) {
    SpriteLoad(sprite).Long(hk::ACTIVE, 0).NameIfGiven(hk::INAME, iname).Send(port);
}

void SceneClientSprites::LoadSpriteAt(NameAtom port, NameAtom sprite, NameAtom iname, std::int32_t x, std::int32_t y,
                               std::int32_t z) {
    SpriteLoadAt(sprite, x, y, z).NameIfGiven(hk::INAME, iname).Post(port, 0);
}

// Builds its record by hand instead of through SpriteLoadAt because this request carries no
// NOTIFY. As there, a z of 0 leaves Z out.
void SceneClientSprites::LoadSpriteAtInScene(NameAtom sprite, NameAtom iname, std::int32_t x, std::int32_t y,
                                      std::int32_t z) {
    SpriteLoad(sprite)
        .Long(hk::X, x)
        .Long(hk::Y, y)
        .LongUnless(hk::Z, z, 0)
        .NameIfGiven(hk::INAME, iname)
        .Send(scenePort_);
}

void SceneClientSprites::LoadSpriteAtXYZ(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
    SpriteLoadAt(sprite, x, y, z).Post(scenePort_, 0);
}

// Same record as LoadSpriteAtXYZ, but sent, so a query that follows comes after the load has been
// handled. The reply is dropped.
void SceneClientSprites::LoadSpriteAtXYZNow(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
    SpriteLoadAt(sprite, x, y, z).Send(scenePort_);
}

// INAME goes in even when iname is 0, unlike the loaders that use NameIfGiven, and there is no Z
// entry at all.
void SceneClientSprites::LoadSpriteAtXY(NameAtom sprite, NameAtom iname, std::int32_t x, std::int32_t y) {
    SpriteLoad(sprite)
        .Name(hk::INAME, iname)
        .Long(scenekey::NOTIFY, 0)
        .Long(hk::X, x)
        .Long(hk::Y, y)
        .Post(scenePort_, 0);
}

// Carries the same entries and values as LoadSpriteAtXY, NOTIFY = 0 included; the two differ in
// where NOTIFY stands in the record.
void SceneClientSprites::LoadSpriteAtXYNotify(NameAtom sprite, NameAtom iname, std::int32_t x, std::int32_t y) {
    SpriteLoad(sprite)
        .Name(hk::INAME, iname)
        .Long(hk::X, x)
        .Long(hk::Y, y)
        .Long(scenekey::NOTIFY, 0)
        .Post(scenePort_, 0);
}

// LOCATION takes the place of X and Y: the caller names a place and gives no coordinates. No
// NOTIFY is carried.
void SceneClientSprites::LoadSpriteAtLocation(NameAtom port, NameAtom sprite, NameAtom iname, NameAtom location,
                                       std::int32_t delay) {
    SpriteLoad(sprite).Name(hk::LOCATION, location).NameIfGiven(hk::INAME, iname).Post(port, delay);
}

void SceneClientSprites::LoadSpriteCentered(NameAtom sprite, std::int32_t delay) {
    SpriteLoad(sprite).Long(scenekey::CENTER, 1).Post(scenePort_, delay);
}

// Z is written even when it is 0, where the sprite loaders above would leave it out.
void SceneClientSprites::LoadDecalAt(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z,
                              std::int32_t delay) {
    SpriteLoad(sprite).Long(hk::DECAL, 1).Long(hk::X, x).Long(hk::Y, y).Long(hk::Z, z).Post(port, delay);
}

void SceneClientSprites::LoadDecal(NameAtom sprite) {
    SpriteLoad(sprite).Long(hk::DECAL, 1).Send(scenePort_);
}

// Runs in two steps on one record: a query that is sent at once, then, if the sprite is missing,
// the load. The query goes out whatever the delay is.
void SceneClientSprites::LoadSpriteIfAbsent(NameAtom port, NameAtom sprite, std::int32_t delay) {
    HostRequest request = SpriteQuery(port, sprite);
    // X in the reply is the sign that the sprite exists, the same test as IsSpriteLoaded. Its
    // presence counts, not its value, so a sprite at X = 0 is left alone.
    if (EDictHas(&request.record(), hk::X)) return;
    // The same record, with NAME and whatever the reply left in it, becomes the load.
    EDictSetMsg(&request.record(), hostmsg::kLoad);
    // The query named the sprite under NAME; a load needs it under SPRITENAME, so it is added
    // here.
    request.Name(hk::SPRITENAME, sprite);
    // The delay serves only to choose the way out: kSendNow sends, and any other value posts with
    // 0. A delay of 500 therefore does not hold the load back by 500.
    if (delay == kSendNow) {
        request.Send(port);
    } else {
        request.Post(port, 0);
    }
}

// ---- Removal --------------------------------------------------------------------------------------

void SceneClientSprites::UnloadSprite(NameAtom port, NameAtom sprite, std::int32_t delay) {
    HostRequest(hostmsg::kRemove).Name(hk::NAME, sprite).Post(port, delay);
}

// The delay has no effect; the parameter list matches UnloadSprite, so a call can switch between
// the two by name alone.
void SceneClientSprites::UnloadSpriteNow(NameAtom port, NameAtom sprite, std::int32_t /*delay*/) {
    HostRequest(hostmsg::kRemove).Name(hk::NAME, sprite).Send(port);
}

// Here -1 is the value that sends; a delay of 0 is still posted. The record has no NAME,
// ALLSPRITES = 1 stands in its place.
void SceneClientSprites::UnloadAllSprites(NameAtom port, std::int32_t delay) {
    HostRequest(hostmsg::kRemove).Long(hk::ALLSPRITES, 1).SendAtMinusOne(port, delay);
}

// ---- Queries --------------------------------------------------------------------------------------

bool SceneClientSprites::IsSpriteLoaded(NameAtom port, NameAtom sprite) {
    // The temporary request lives until the end of the full expression, so its record is still
    // there while EDictHas reads it. The one-line queries below rely on the same rule.
    return EDictHas(&SpriteQuery(port, sprite).record(), hk::X);
}

// All three pointers are written without a test and must not be null. Only the low 16 bits are
// kept: an X of 70000 arrives as 4464. Use GetSpritePositionInScene for the full 32 bits.
void SceneClientSprites::GetSpritePosition(NameAtom port, NameAtom sprite, std::int16_t* x, std::int16_t* y,
                                    std::int16_t* z) {
    HostRequest request = SpriteQuery(port, sprite);
    const EDict* reply = &request.record();
    *x = static_cast<std::int16_t>(EDictGetLong(reply, hk::X));
    *y = static_cast<std::int16_t>(EDictGetLong(reply, hk::Y));
    *z = static_cast<std::int16_t>(EDictGetLong(reply, hk::Z));
}

// x and y must not be null; only z may be. A sprite at 0, 0 looks the same as a reply without X
// and Y, so ask IsSpriteLoaded when the difference matters.
void SceneClientSprites::GetSpritePositionInScene(NameAtom sprite, std::int32_t* x, std::int32_t* y,
                                           std::int32_t* z) {
    HostRequest request = SpriteQuery(scenePort_, sprite);
    const EDict* reply = &request.record();
    *x = EDictGetLong(reply, hk::X);
    *y = EDictGetLong(reply, hk::Y);
    if (z != nullptr) *z = EDictGetLong(reply, hk::Z);
}

// A result of 0 means either Z = 0 or a reply without Z.
std::int32_t SceneClientSprites::GetZ(NameAtom sprite) {
    return EDictGetLong(&SpriteQuery(scenePort_, sprite).record(), hk::Z);
}

// Puts FX = 1 into the request and reads the effect from the same entry after the send, so it
// needs its own record and cannot use SpriteQuery.
NameAtom SceneClientSprites::GetFx(NameAtom port, NameAtom sprite) {
    HostRequest request(hostmsg::kQuerySprite);
    request.Name(hk::NAME, sprite).Name(hk::FX, 1).Send(port);
    return EDictGetName(&request.record(), hk::FX);
}

EDict* SceneClientSprites::GetSpriteData(NameAtom sprite) {
    return EDictGetDict(&SpriteQuery(scenePort_, sprite).record(), hk::PMDATA);
}

// A reply without VISIBLE gives false, so false does not prove that the sprite exists and is
// hidden.
bool SceneClientSprites::IsVisible(NameAtom port, NameAtom sprite) {
    return EDictGetLong(&SpriteQuery(port, sprite).record(), hk::VISIBLE) != 0;
}

// Asks with VISIBLE = 1 in the request, where IsVisible sends a plain query. The entry is both
// question and answer, so it must be read after Send.
bool SceneClientSprites::IsVisibleInScene(NameAtom sprite) {
    HostRequest request(hostmsg::kQuerySprite);
    request.Long(hk::VISIBLE, 1).Name(hk::NAME, sprite).Send(scenePort_);
    return EDictGetLong(&request.record(), hk::VISIBLE) != 0;
}

bool SceneClientSprites::IsInteractive(NameAtom sprite) {
    return EDictGetLong(&SpriteQuery(scenePort_, sprite).record(), hk::INTERACTIVE) != 0;
}

// WIDTH = 1 in the request asks for the width; the value read afterwards is the one in that entry
// once the host has answered. GetHeight works the same way with HEIGHT.
std::int32_t SceneClientSprites::GetWidth(NameAtom sprite) {
    HostRequest request(hostmsg::kQuerySprite);
    request.Long(hk::WIDTH, 1).Name(hk::NAME, sprite).Send(scenePort_);
    return EDictGetLong(&request.record(), hk::WIDTH);
}

std::int32_t SceneClientSprites::GetHeight(NameAtom sprite) {
    HostRequest request(hostmsg::kQuerySprite);
    request.Long(hk::HEIGHT, 1).Name(hk::NAME, sprite).Send(scenePort_);
    return EDictGetLong(&request.record(), hk::HEIGHT);
}

// One plain query serves both values, where GetWidth and GetHeight would send one request each.
// Both pointers are written without a test and must not be null.
void SceneClientSprites::GetSize(NameAtom sprite, std::int32_t* width, std::int32_t* height) {
    HostRequest request = SpriteQuery(scenePort_, sprite);
    *width = EDictGetLong(&request.record(), hk::WIDTH);
    *height = EDictGetLong(&request.record(), hk::HEIGHT);
}
