#pragma once
// ScPsWoozerps: the scene of Woozerps. One visit runs its three games in turn on the same host scene:
// the measuring game, the money game and the feeding arcade. Every message reaches the game object
// first, then the scene's own handling, then the game-scene base.
#include <cstdint>

#include "arcade/woozerps/feeding_arcade.h"
#include "arcade/woozerps/measuring_game.h"
#include "arcade/woozerps/money_game.h"
#include "framework/scene/game_scene.h"

namespace woozerps {

enum Stage : std::int32_t { kMeasuring = 0, kMoney = 1, kFeeding = 2 };

// The three games and the switching between them.
class WoozerpsGame {
  public:
    void OnMessage(EDict* msg);
    void StartMeasuring(NameAtom dictionary, std::int32_t row);
    void SetStage(std::int32_t stage);

    std::int32_t stage() const { return stage_; }
    MeasuringGame& measuring() { return measuring_; }
    MoneyGame& money() { return money_; }
    FeedingArcade& arcade() { return arcade_; }

  private:
    void ShowHelp();

    std::int32_t stage_ = kMeasuring;
    MeasuringGame measuring_;
    MoneyGame money_;
    FeedingArcade arcade_;
};

class ScPsWoozerps final : public GameScene {
  public:
    ScPsWoozerps();
    bool OnMessage(EDict* msg) override;

    // The scene shows the help page of its stage itself.
    bool AllowsHelp() const override { return false; }
    // Its problems and its feeding settings depend on the level.
    bool RestartsForNewLevel() const override { return true; }

    WoozerpsGame& game() { return game_; }

  private:
    void OnStart();
    void NextProblem();
    void OnRestart();
    void LoadMeasuringScene();

    WoozerpsGame game_;
};

}  // namespace woozerps
