#pragma once
// ScRsClock: the scene of the Clock game. Every message reaches the game object first, then the scene's
// own handling, then the game-scene base.
#include "arcade/clock/clock_game.h"
#include "framework/scene/game_scene.h"

namespace clock_game {

class ScRsClock final : public GameScene {
  public:
    // While the scene exists the fidget sprite plays one clip.
    ScRsClock();
    ~ScRsClock() override;
    bool OnMessage(EDict* msg) override;

    // Its times and its whack round depend on the level.
    bool RestartsForNewLevel() const override { return true; }

    ClockGame& game() { return game_; }

  private:
    void OnStart();
    void StartFromProblem();
    void OnRestart();

    ClockGame game_;
};

}  // namespace clock_game
