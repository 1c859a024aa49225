#pragma once
// ScSsGnat: the scene of the Gnat race. Every message goes to its GnatRaceGame first, then to the
// game-scene base. The scene owns the scoring it plays on the module's score client.
#include "arcade/gnat_race/gnat_race_game.h"
#include "arcade/gnat_race/score_client_scoring.h"
#include "framework/scene/game_scene.h"

namespace gnat_race {

class ScSsGnat final : public GameScene {
  public:
    // Scores on the module's score client, through a scoring of its own.
    ScSsGnat();
    // Scores through `scoring` (a test's); null: the race runs on default sums and its rounds never
    // complete.
    explicit ScSsGnat(RaceScoring* scoring);
    bool OnMessage(EDict* msg) override;

    GnatRaceGame& game() { return game_; }

  private:
    // Before the game, which scores through it.
    ScoreClientScoring ownScoring_;
    GnatRaceGame game_;
};

}  // namespace gnat_race
