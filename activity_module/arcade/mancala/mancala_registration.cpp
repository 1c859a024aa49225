/*
 * Ties the scene's name to a factory function, so registering builds no scene; each factory call
 * hands its caller a new one to own.
 */
#include "arcade/mancala/mancala_registration.h"

#include <memory>

#include "arcade/mancala/mancala_names.h"
#include "arcade/mancala/mancala_scene.h"
#include "framework/shell/scene_classes.h"

namespace {

std::unique_ptr<GameScene> MakeMancala() {
    return std::make_unique<mancala::ScMsMancala>();
}

}  // namespace

void RegisterMancala() {
    RegisterSceneClass(mancala_names::ScMsMancala, &MakeMancala);
}
