/*
 * The game cannot hold a message back: the base still receives it and alone decides the result.
 */
#include "arcade/bug_off/bug_off_scene.h"

#include "arcade/bug_off/bug_off_names.h"

namespace bug_off {

ScQsBugOff::ScQsBugOff() : GameScene(bugoff_names::ScQsBugOff), game_(Problems()) {}

bool ScQsBugOff::OnMessage(EDict* msg) {
    game_.OnMessage(msg);
    return GameScene::OnMessage(msg);
}

}  // namespace bug_off
