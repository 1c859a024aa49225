/*
 * Binds three scene names to makers that each build a fresh scene object.
 */
#include "framework/scenes/framework_scenes.h"

#include <memory>

#include "framework/scenes/arcade_hub.h"
#include "framework/scenes/demo_scene.h"
#include "framework/shell/scene_classes.h"

namespace {

// Instantiations share one signature whatever the scene type, so their addresses fit the same
// table.
template <class Scene>
std::unique_ptr<GameScene> Make() {
    return std::make_unique<Scene>();
}

}  // namespace

void RegisterFrameworkScenes() {
    RegisterDefaultSceneClass(scene_names::ScXsDemo, &Make<ScXsDemo>);
    RegisterDefaultSceneClass(scene_names::ScIntroMovie, &Make<ScIntroMovie>);
    RegisterDefaultSceneClass(scene_names::ScUsMain, &Make<ScUsMain>);
}
