#pragma once
// FeedingArcade: the third stage of Woozerps. Woozerps walk their paths across the scene; the
// thrower at the bottom throws food where the player releases the mouse button. Each throw costs food
// from the bucket meter, which starts at the round's progress; a woozerp that catches food with its
// mouth open eats it and scores. When the bucket is empty the game ends, the best score is kept, and
// the visit starts again with the measuring game.
#include <array>
#include <cstdint>

#include "arcade/woozerps/feeding_logic.h"
#include "framework/ui/points_popup.h"
#include "wire/edict.h"

namespace woozerps {

class FeedingArcade {
  public:
    struct Woozerp {
        NameAtom sprite = 0;
        NameAtom instance = 0;
        NameAtom path = 0;
        WoozerpWalk walk;
    };

    void Start(std::int32_t count);
    // True when the message was the feeding arcade's.
    bool OnMessage(EDict* msg);

    bool ended() const { return gameEnded_; }
    const FeedSettings& settings() const { return settings_; }
    const ThrowTuning& tuning() const { return tuning_; }
    std::int32_t zerpCount() const { return zerpCount_; }

  private:
    void ReadSettings();
    void BeginPlay();
    void StartThrow();
    void Launch(std::int32_t fromX, std::int32_t fromY, std::int32_t toX, std::int32_t toY);
    void EndGame();
    void SendOut(std::int32_t i);
    void OnEffectDone(NameAtom name, NameAtom fx);
    void OnCollision(NameAtom name, NameAtom other);
    void OnMoveDone(NameAtom name);
    PathRow ReadRow(NameAtom path, std::int32_t row) const;
    std::int32_t WoozerpOf(NameAtom name) const;
    std::int32_t FoodOf(NameAtom name) const;
    std::int32_t SplashOf(NameAtom name) const;

    bool throwing_ = false;
    std::array<Woozerp, kWoozerps> zerps_{};
    std::int32_t zerpCount_ = 0;
    std::array<NameAtom, kFoodRing> food_{};
    std::array<NameAtom, kFoodRing> splashes_{};
    std::array<bool, kFoodRing> splashLive_{};
    std::array<bool, kFoodRing> hasTarget_{};
    std::array<std::int32_t, kFoodRing> targetX_{};
    std::array<std::int32_t, kFoodRing> targetY_{};
    bool introPending_ = false;
    std::int32_t nextFood_ = 0;
    ThrowTuning tuning_;
    PointsPopup points_;
    bool gameEnded_ = false;
    FeedSettings settings_;
    std::int32_t aimX_ = 0;
    std::int32_t aimY_ = 0;
    std::int32_t lastMouseY_ = 0;
};

}  // namespace woozerps
