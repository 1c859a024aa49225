/*
 * Registers under the scene's name a maker that returns a new scene, owned by the caller, on each
 * call.
 */
#include "arcade/woozerps/woozerps_registration.h"

#include <memory>

#include "arcade/woozerps/woozerps_names.h"
#include "arcade/woozerps/woozerps_scene.h"
#include "framework/shell/scene_classes.h"

namespace {

std::unique_ptr<GameScene> MakeWoozerps() {
    return std::make_unique<woozerps::ScPsWoozerps>();
}

}  // namespace

void RegisterWoozerps() {
    RegisterSceneClass(woozerps_names::ScPsWoozerps, &MakeWoozerps);
}
