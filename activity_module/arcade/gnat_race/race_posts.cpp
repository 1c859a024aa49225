/*
 * Posts race messages to the scene and wraps the scene client calls for effects and texts.
 */
#include "arcade/gnat_race/race_posts.h"

#include "framework/scene_client/scene_client.h"
#include "wire/host_keywords.h"
#include "host/host_request.h"
#include "wire/ports/scene_port_keys.h"

namespace gnat_race {

void PostToRace(NameAtom message, std::int32_t index) {
    HostRequest request(message);
    // Index 0 is left out, so the receiver cannot tell it from a message posted without an index.
    if (index != 0) request.Long(hostkey::INDEX, index);
    request.Post(scenekey::pScene, 0);
}

void PlayNow(NameAtom sprite, NameAtom fx) {
    GlobalSceneClient.PlayFxInScene(SceneClient::kSendNow, sprite, fx);
}

void SetSpriteText(NameAtom sprite, const char* text) {
    GlobalSceneClient.SetTextInScene(sprite, text, 0);
}

}  // namespace gnat_race
