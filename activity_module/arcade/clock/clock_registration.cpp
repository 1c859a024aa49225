/*
 * Enters a factory for the clock scene in the scene class table; each factory call returns a newly
 * built scene.
 */
#include "arcade/clock/clock_registration.h"

#include <memory>

#include "arcade/clock/clock_names.h"
#include "arcade/clock/clock_scene.h"
#include "framework/shell/scene_classes.h"

namespace {

std::unique_ptr<GameScene> MakeClock() {
    return std::make_unique<clock_game::ScRsClock>();
}

}  // namespace

void RegisterClock() {
    RegisterSceneClass(clock_names::ScRsClock, &MakeClock);
}
