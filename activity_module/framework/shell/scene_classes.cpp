/*
 * Keeps a fixed table that maps scene names to maker functions, and builds scenes from it. An
 * entry is in use exactly while its maker is not null, and registration goes through Find first,
 * so a scene has at most one entry. The table is shared by the whole process and is not locked.
 */
#include "framework/shell/scene_classes.h"

#include <array>

#include "framework/scene/game_scene.h"

namespace {

struct SceneClass {
    NameAtom scene = 0;
    SceneMaker maker = nullptr;
};

// Constant-initialised, so that the table is valid whenever a registration runs.
constinit std::array<SceneClass, kMaxSceneClasses> classes{};

SceneClass* Find(NameAtom scene) {
    for (SceneClass& entry : classes) {
        if (entry.scene == scene && entry.maker != nullptr) return &entry;
    }
    return nullptr;
}

}  // namespace

namespace scene_names {
const NameAtom ScUsMain = KoNameGet("ScUsMain");
const NameAtom ScXsDemo = KoNameGet("ScXsDemo");
const NameAtom ScIntroMovie = KoNameGet("ScIntroMovie");
const NameAtom PersonalSpace = KoNameGet("PersonalSpace");
const NameAtom PersonalSpaceHub = KoNameGet("PersonalSpaceHub");
const NameAtom ScMsMancala = KoNameGet("ScMsMancala");
const NameAtom ScPsWoozerps = KoNameGet("ScPsWoozerps");
const NameAtom ScQsBugOff = KoNameGet("ScQsBugOff");
const NameAtom ScRsClock = KoNameGet("ScRsClock");
const NameAtom ScSsGnat = KoNameGet("ScSsGnat");
const NameAtom ScVsTickleTag = KoNameGet("ScVsTickleTag");
}  // namespace scene_names

bool RegisterSceneClass(NameAtom scene, SceneMaker maker) {
    if (scene == 0) return false;
    if (SceneClass* known = Find(scene)) {
        known->maker = maker;
        // Taking a scene out frees its entry, which the next new scene may reuse.
        if (maker == nullptr) known->scene = 0;
        return true;
    }
    // Removing a scene that was never registered counts as success and uses no entry.
    if (maker == nullptr) return true;
    SceneClass* free = nullptr;
    for (SceneClass& entry : classes) {
        if (entry.maker == nullptr) {
            free = &entry;
            break;
        }
    }
    // Reached only by a new scene with all 64 entries in use; replacing a known maker still works
    // then.
    if (free == nullptr) return false;
    *free = SceneClass{scene, maker};
    return true;
}

bool RegisterDefaultSceneClass(NameAtom scene, SceneMaker maker) {
    // An existing maker wins here, whereas RegisterSceneClass would replace it.
    if (scene == 0 || maker == nullptr || Find(scene) != nullptr) return false;
    return RegisterSceneClass(scene, maker);
}

bool HasSceneClass(NameAtom scene) {
    return scene != 0 && Find(scene) != nullptr;
}

std::unique_ptr<GameScene> MakeScene(NameAtom scene) {
    const SceneClass* known = scene != 0 ? Find(scene) : nullptr;
    return known != nullptr ? known->maker() : nullptr;
}
