#include "personal/hub/personal_space_registration.h"

#include "framework/scene/framework_links.h"
#include "framework/scene/game_scene.h"
#include "framework/shell/scene_classes.h"
#include "personal/hub/personal_space_hub.h"
#include "vellum/ferrule/ferrule.h"

namespace {

// The framework's way into the personal space (framework_links.h).
class PersonalSpaceEntry final : public PersonalSpaceLink {
  public:
    bool HubExists() const override { return CurrentHub() != nullptr; }
    void OpenHub(std::int32_t start) override { OpenPersonalSpaceHub(start); }
    void OnNotification(EDict* msg) override { PM_PersonalSpace(msg); }
};

constinit PersonalSpaceEntry entry;

// The hub by the scene class table's name PersonalSpaceHub, for framework code that opens it through
// SwitchToScene: it opens the hub on the PersonalSpace scene and hands back no game scene, so the main
// scene switches nothing.
std::unique_ptr<GameScene> OpenHubByName() {
    OpenPersonalSpaceHub(PersonalSpaceHub::kStartHub);
    return nullptr;
}

}  // namespace

void RegisterPersonalSpace() {
    Links().personalSpace = &entry;
    RegisterSceneClass(scene_names::PersonalSpaceHub, &OpenHubByName);
}
