/*
 * Lets the game act on a message first; Dispatch returns nothing, so the base scene alone decides
 * the result.
 */
#include "arcade/mancala/mancala_scene.h"

#include "arcade/mancala/mancala_names.h"

namespace mancala {

ScMsMancala::ScMsMancala() : GameScene(mancala_names::ScMsMancala), game_(this) {}

bool ScMsMancala::OnMessage(EDict* msg) {
    game_.Dispatch(msg);
    return GameScene::OnMessage(msg);
}

}  // namespace mancala
