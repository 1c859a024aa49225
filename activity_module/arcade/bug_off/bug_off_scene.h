#pragma once
// ScQsBugOff: the scene of BugOff. Every message goes to its BugOffGame first, then to the game-scene
// base. A new level from the level dialog makes the scene afresh.
#include "arcade/bug_off/bug_off_game.h"
#include "framework/scene/game_scene.h"

namespace bug_off {

class ScQsBugOff final : public GameScene {
  public:
    ScQsBugOff();
    bool OnMessage(EDict* msg) override;
    bool RestartsForNewLevel() const override { return true; }

    BugOffGame& game() { return game_; }

  private:
    BugOffGame game_;
};

}  // namespace bug_off
