#include "arcade/tickle_tag/tickle_tag_registration.h"

#include <memory>

#include "arcade/tickle_tag/tickle_tag_names.h"
#include "arcade/tickle_tag/tickle_tag_scene.h"
#include "framework/scene_client/scene_client.h"
#include "framework/search/search_messages.h"
#include "framework/shell/scene_classes.h"

namespace {

std::unique_ptr<GameScene> MakeTickleTag() {
    return std::make_unique<tickle_tag::ScVsTickleTag>();
}

// The host shows no console: what the path search has to say goes to the host's log.
void LogSearchMessage(const char* text) {
    static const NameAtom kCategory = KoNameGet("PathSearch");
    GlobalSceneClient.Log(kCategory, text);
}

}  // namespace

void RegisterTickleTag() {
    RegisterSceneClass(tickle_names::ScVsTickleTag, &MakeTickleTag);
    SetSearchMessageSink(&LogSearchMessage);
}
