// The sprite requests shared by both editions of the scene client.
#include "framework/scene_client/sprite_requests.h"

#include "framework/scene_client/scene_client.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"

namespace hk = hostkey;

HostRequest SpriteQuery(NameAtom port, NameAtom sprite) {
    HostRequest request(hostmsg::kQuerySprite);
    // Sent here, before the return, so the caller reads the reply from the request and must not
    // send it again.
    request.Name(hk::NAME, sprite).Send(port);
    return request;
}

HostRequest SpriteMove(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
    HostRequest request(hostmsg::kMove);
    // Coordinates 1, -999, 3 give NAME, X=1, Z=3; three times -999 leaves NAME alone. Nothing is
    // sent yet, so the caller can append entries.
    request.Name(hk::NAME, sprite)
        .LongUnless(hk::X, x, SceneClient::kKeep)
        .LongUnless(hk::Y, y, SceneClient::kKeep)
        .LongUnless(hk::Z, z, SceneClient::kKeep);
    return request;
}

HostRequest SpriteMoveToLocation(NameAtom sprite, NameAtom location) {
    HostRequest request(hostmsg::kMove);
    request.Name(hk::NAME, sprite).Name(hk::LOCATION, location);
    return request;
}
