#include "arcade/tickle_tag/tickle_tag_registration.h"

#include <memory>

#include "arcade/tickle_tag/tickle_tag_names.h"
#include "arcade/tickle_tag/tickle_tag_scene.h"
#include "framework/shell/scene_classes.h"

namespace {

std::unique_ptr<GameScene> MakeTickleTag() {
    return std::make_unique<tickle_tag::ScVsTickleTag>();
}

}  // namespace

void RegisterTickleTag() {
    RegisterSceneClass(tickle_names::ScVsTickleTag, &MakeTickleTag);
}
