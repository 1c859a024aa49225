/*
 * Passes each message to the race and then to the game-scene base, and returns only the base's
 * answer.
 */
#include "arcade/gnat_race/gnat_scene.h"

#include "arcade/gnat_race/gnat_race_names.h"

namespace gnat_race {

ScSsGnat::ScSsGnat() : GameScene(gnat_names::ScSsGnat), game_(&ownScoring_) {}

ScSsGnat::ScSsGnat(RaceScoring* scoring) : GameScene(gnat_names::ScSsGnat), game_(scoring) {}

bool ScSsGnat::OnMessage(EDict* msg) {
    game_.OnMessage(msg);
    return GameScene::OnMessage(msg);
}

}  // namespace gnat_race
