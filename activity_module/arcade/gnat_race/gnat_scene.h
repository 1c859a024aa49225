#pragma once
// ScSsGnat: the scene of the Gnat race. Every message goes to its GnatRaceGame first, then to the
// game-scene base.
#include "arcade/gnat_race/gnat_race_game.h"
#include "framework/scene/game_scene.h"

namespace gnat_race {

class ScSsGnat final : public GameScene {
  public:
    explicit ScSsGnat(RaceScoring* scoring);
    bool OnMessage(EDict* msg) override;
    // An arcade game: a level chosen in the level dialog starts a new race with that level's sums.
    bool RestartsForNewLevel() const override { return true; }

    GnatRaceGame& game() { return game_; }

  private:
    GnatRaceGame game_;
};

}  // namespace gnat_race
