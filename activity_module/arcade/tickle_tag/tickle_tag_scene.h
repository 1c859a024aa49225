#pragma once
// ScVsTickleTag: the scene of TickleTag. Every message goes to its TickleTagGame first, then to the
// game-scene base. The toolbar's back button does not lead to the arcade hub here (the game leaves for
// the poster itself), and the keys collected are not held to four.
#include "arcade/tickle_tag/tickle_tag_game.h"
#include "framework/scene/game_scene.h"

namespace tickle_tag {

class ScVsTickleTag final : public GameScene {
  public:
    ScVsTickleTag();
    bool OnMessage(EDict* msg) override;
    bool AllowsGoBack() const override { return false; }
    bool UsesKeyRule() const override { return false; }

    TickleTagGame& game() { return game_; }

  private:
    TickleTagGame game_;
};

}  // namespace tickle_tag
