/*
 * Builds the scene around its game; the game's own answer is dropped, so the base decides the
 * result.
 */
#include "arcade/tickle_tag/tickle_tag_scene.h"

#include "arcade/tickle_tag/tickle_tag_names.h"

namespace tickle_tag {

ScVsTickleTag::ScVsTickleTag() : GameScene(tickle_names::ScVsTickleTag), game_(Problems()) {}

bool ScVsTickleTag::OnMessage(EDict* msg) {
    game_.OnMessage(msg);
    return GameScene::OnMessage(msg);
}

}  // namespace tickle_tag
