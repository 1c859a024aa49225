// SceneClient: loading sprites into a scene, removing them, and asking the host about one sprite.
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/sprite_requests.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/scene_port_keys.h"

namespace hk = hostkey;

namespace {

// A 30013 that creates `sprite`: the record starts with SPRITENAME.
HostRequest SpriteLoad(NameAtom sprite) {
    HostRequest request(hostmsg::kLoad);
    request.Name(hk::SPRITENAME, sprite);
    return request;
}

// 30013 {SPRITENAME, X, Y, NOTIFY = 0, Z unless 0}: the load-at requests.
HostRequest SpriteLoadAt(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
    HostRequest request = SpriteLoad(sprite);
    request.Long(hk::X, x).Long(hk::Y, y).Long(scenekey::NOTIFY, 0).LongUnless(hk::Z, z, 0);
    return request;
}

}  // namespace

// ---- Loading --------------------------------------------------------------------------------------

void SceneClient::LoadSprite(NameAtom port, NameAtom sprite, NameAtom iname) {
    SpriteLoad(sprite).Long(scenekey::NOTIFY, 0).NameIfGiven(hk::INAME, iname).Post(port, 0);
}

bool SceneClient::LoadSpriteNow(NameAtom port, NameAtom sprite, NameAtom iname) {
    HostRequest request = SpriteLoad(sprite);
    request.Long(scenekey::NOTIFY, 0).NameIfGiven(hk::INAME, iname).Send(port);
    return EDictGetLong(&request.record(), hk::AOK) != 0;
}

void SceneClient::LoadSpriteInactive(NameAtom port, NameAtom sprite, NameAtom iname) {
    SpriteLoad(sprite)
        .Long(hk::ACTIVE, 0)
        .Long(scenekey::NOTIFY, 0)
        .NameIfGiven(hk::INAME, iname)
        .Post(port, 0);
}

void SceneClient::LoadSpriteInactiveNow(NameAtom port, NameAtom sprite, NameAtom iname) {
    SpriteLoad(sprite).Long(hk::ACTIVE, 0).NameIfGiven(hk::INAME, iname).Send(port);
}

void SceneClient::LoadSpriteAt(NameAtom port, NameAtom sprite, NameAtom iname, std::int32_t x, std::int32_t y,
                               std::int32_t z) {
    SpriteLoadAt(sprite, x, y, z).NameIfGiven(hk::INAME, iname).Post(port, 0);
}

void SceneClient::LoadSpriteAtInScene(NameAtom sprite, NameAtom iname, std::int32_t x, std::int32_t y,
                                      std::int32_t z) {
    SpriteLoad(sprite)
        .Long(hk::X, x)
        .Long(hk::Y, y)
        .LongUnless(hk::Z, z, 0)
        .NameIfGiven(hk::INAME, iname)
        .Send(scenePort_);
}

void SceneClient::LoadSpriteAtXYZ(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
    SpriteLoadAt(sprite, x, y, z).Post(scenePort_, 0);
}

void SceneClient::LoadSpriteAtXYZNow(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
    SpriteLoadAt(sprite, x, y, z).Send(scenePort_);
}

void SceneClient::LoadSpriteAtXY(NameAtom sprite, NameAtom iname, std::int32_t x, std::int32_t y) {
    SpriteLoad(sprite)
        .Name(hk::INAME, iname)
        .Long(scenekey::NOTIFY, 0)
        .Long(hk::X, x)
        .Long(hk::Y, y)
        .Post(scenePort_, 0);
}

void SceneClient::LoadSpriteAtXYNotify(NameAtom sprite, NameAtom iname, std::int32_t x, std::int32_t y) {
    SpriteLoad(sprite)
        .Name(hk::INAME, iname)
        .Long(hk::X, x)
        .Long(hk::Y, y)
        .Long(scenekey::NOTIFY, 0)
        .Post(scenePort_, 0);
}

void SceneClient::LoadSpriteAtLocation(NameAtom port, NameAtom sprite, NameAtom iname, NameAtom location,
                                       std::int32_t delay) {
    SpriteLoad(sprite).Name(hk::LOCATION, location).NameIfGiven(hk::INAME, iname).Post(port, delay);
}

void SceneClient::LoadSpriteCentered(NameAtom sprite, std::int32_t delay) {
    SpriteLoad(sprite).Long(scenekey::CENTER, 1).Post(scenePort_, delay);
}

void SceneClient::LoadDecalAt(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z,
                              std::int32_t delay) {
    SpriteLoad(sprite).Long(hk::DECAL, 1).Long(hk::X, x).Long(hk::Y, y).Long(hk::Z, z).Post(port, delay);
}

void SceneClient::LoadDecal(NameAtom sprite) {
    SpriteLoad(sprite).Long(hk::DECAL, 1).Send(scenePort_);
}

void SceneClient::LoadSpriteIfAbsent(NameAtom port, NameAtom sprite, std::int32_t delay) {
    HostRequest request = SpriteQuery(port, sprite);
    if (EDictHas(&request.record(), hk::X)) return;
    // The same record, with NAME and whatever the reply left in it, becomes the load.
    EDictSetMsg(&request.record(), hostmsg::kLoad);
    request.Name(hk::SPRITENAME, sprite);
    if (delay == kSendNow) {
        request.Send(port);
    } else {
        request.Post(port, 0);
    }
}

// ---- Removal --------------------------------------------------------------------------------------

void SceneClient::UnloadSprite(NameAtom port, NameAtom sprite, std::int32_t delay) {
    HostRequest(hostmsg::kRemove).Name(hk::NAME, sprite).Post(port, delay);
}

void SceneClient::UnloadSpriteNow(NameAtom port, NameAtom sprite, std::int32_t /*delay*/) {
    HostRequest(hostmsg::kRemove).Name(hk::NAME, sprite).Send(port);
}

void SceneClient::UnloadAllSprites(NameAtom port, std::int32_t delay) {
    HostRequest(hostmsg::kRemove).Long(hk::ALLSPRITES, 1).SendAtMinusOne(port, delay);
}

// ---- Queries --------------------------------------------------------------------------------------

bool SceneClient::IsSpriteLoaded(NameAtom port, NameAtom sprite) {
    return EDictHas(&SpriteQuery(port, sprite).record(), hk::X);
}

void SceneClient::GetSpritePosition(NameAtom port, NameAtom sprite, std::int16_t* x, std::int16_t* y,
                                    std::int16_t* z) {
    HostRequest request = SpriteQuery(port, sprite);
    const EDict* reply = &request.record();
    *x = static_cast<std::int16_t>(EDictGetLong(reply, hk::X));
    *y = static_cast<std::int16_t>(EDictGetLong(reply, hk::Y));
    *z = static_cast<std::int16_t>(EDictGetLong(reply, hk::Z));
}

void SceneClient::GetSpritePositionInScene(NameAtom sprite, std::int32_t* x, std::int32_t* y,
                                           std::int32_t* z) {
    HostRequest request = SpriteQuery(scenePort_, sprite);
    const EDict* reply = &request.record();
    *x = EDictGetLong(reply, hk::X);
    *y = EDictGetLong(reply, hk::Y);
    if (z != nullptr) *z = EDictGetLong(reply, hk::Z);
}

std::int32_t SceneClient::GetZ(NameAtom sprite) {
    return EDictGetLong(&SpriteQuery(scenePort_, sprite).record(), hk::Z);
}

NameAtom SceneClient::GetFx(NameAtom port, NameAtom sprite) {
    HostRequest request(hostmsg::kQuerySprite);
    request.Name(hk::NAME, sprite).Name(hk::FX, 1).Send(port);
    return EDictGetName(&request.record(), hk::FX);
}

EDict* SceneClient::GetSpriteData(NameAtom sprite) {
    return EDictGetDict(&SpriteQuery(scenePort_, sprite).record(), hk::PMDATA);
}

bool SceneClient::IsVisible(NameAtom port, NameAtom sprite) {
    return EDictGetLong(&SpriteQuery(port, sprite).record(), hk::VISIBLE) != 0;
}

bool SceneClient::IsVisibleInScene(NameAtom sprite) {
    HostRequest request(hostmsg::kQuerySprite);
    request.Long(hk::VISIBLE, 1).Name(hk::NAME, sprite).Send(scenePort_);
    return EDictGetLong(&request.record(), hk::VISIBLE) != 0;
}

bool SceneClient::IsInteractive(NameAtom sprite) {
    return EDictGetLong(&SpriteQuery(scenePort_, sprite).record(), hk::INTERACTIVE) != 0;
}

std::int32_t SceneClient::GetWidth(NameAtom sprite) {
    HostRequest request(hostmsg::kQuerySprite);
    request.Long(hk::WIDTH, 1).Name(hk::NAME, sprite).Send(scenePort_);
    return EDictGetLong(&request.record(), hk::WIDTH);
}

std::int32_t SceneClient::GetHeight(NameAtom sprite) {
    HostRequest request(hostmsg::kQuerySprite);
    request.Long(hk::HEIGHT, 1).Name(hk::NAME, sprite).Send(scenePort_);
    return EDictGetLong(&request.record(), hk::HEIGHT);
}

void SceneClient::GetSize(NameAtom sprite, std::int32_t* width, std::int32_t* height) {
    HostRequest request = SpriteQuery(scenePort_, sprite);
    *width = EDictGetLong(&request.record(), hk::WIDTH);
    *height = EDictGetLong(&request.record(), hk::HEIGHT);
}
