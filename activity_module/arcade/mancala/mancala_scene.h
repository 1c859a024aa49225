#pragma once
// ScMsMancala: the scene of Mancala. Every message goes to its MancalaGame first, then to the
// game-scene base. A new level restarts the scene, since the eggs and the bird's skill come with it.
#include "arcade/mancala/mancala_game.h"
#include "framework/scene/game_scene.h"

namespace mancala {

class ScMsMancala final : public GameScene {
  public:
    ScMsMancala();
    bool OnMessage(EDict* msg) override;
    bool RestartsForNewLevel() const override { return true; }

    MancalaGame& game() { return game_; }

  private:
    MancalaGame game_;
};

}  // namespace mancala
