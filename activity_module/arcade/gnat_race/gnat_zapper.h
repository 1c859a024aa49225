#pragma once
// The player's gnat: GnatZapper runs at a speed that right and wrong catches change, steps left and
// right while an arrow key is held, and shoots its GnatTongue upward; its animation follows its speed
// class. RacePartners are the two gnats it races against, and they decide its place.
#include <array>
#include <cstdint>

#include "arcade/gnat_race/race_settings.h"
#include "arcade/gnat_race/race_track.h"
#include "vellum/ferrule/ferrule.h"

namespace gnat_race {

enum class SpeedClass : std::int32_t { kSlow = 0, kNormal = 1, kFast = 2 };

class GnatTongue {
  public:
    enum class State : std::int32_t { kIdle = 0, kShooting = 1, kCatching = 2 };
    static constexpr std::int32_t kOffsetX = -4;
    static constexpr std::int32_t kOffsetY = -237;

    // Only when idle: shooting, FX Out on the tongue.
    bool Shoot();
    // Idle, Still on the tongue.
    void Reset();
    // Follows the zapper: catch x = its x, the sprite at x - 4, y - 237.
    void Follow(std::int32_t x, std::int32_t y);
    State state() const { return state_; }
    void SetState(State state) { state_ = state; }
    std::int32_t catchX() const { return catchX_; }

  private:
    State state_ = State::kIdle;
    std::int32_t catchX_ = 0;
};

class GnatZapper {
  public:
    static constexpr std::int32_t kHomeX = 524;
    static constexpr std::int32_t kHomeY = 413;
    static constexpr std::int32_t kLeftStep = 8;
    static constexpr std::int32_t kRightStep = 14;
    static constexpr std::int32_t kMinX = 255;
    static constexpr std::int32_t kMaxX = 573;
    static constexpr std::int32_t kGoneX = -200;

    // At home, at rest, the speed settings of `settings`.
    void Reset(const RaceSettings& settings);
    void StartRunning();
    // One race tick: off the screen it stops; after the race it drifts left; else a held arrow steps it.
    void Tick();
    // Adds `delta` to the speed; the speed is held between MINSPEED and FASTTRIG + 1, the accumulator
    // is not, and a changed class becomes the pending animation.
    void ChangeSpeed(float delta);
    // The arrow keys: 37 left, 39 right, pressed or released.
    void PressKey(std::int32_t key);
    void ReleaseKey(std::int32_t key);
    // Space or up: the tongue goes out when the zapper runs, does not drift and the tongue is allowed.
    bool Shoot();
    // The end of an effect of the zapper's sprite.
    void OnAnimationDone();
    // The catch handed over when the tongue's Eat or EatHazard ends.
    void OnCatchEaten(CatchResult result);
    // A sting: the tongue is put away and the zapper plays Stung next.
    void OnStung();
    // Still and a forced move to where it is.
    void Halt();
    // After the race it drifts off to the left by its speed every tick.
    void StartDrift() { drift_ = speed_; }

    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    bool running() const { return running_; }
    std::int32_t drift() const { return drift_; }
    std::int32_t speed() const { return speed_; }
    float accumulator() const { return accumulator_; }
    SpeedClass speedClass() const { return class_; }
    NameAtom current() const { return current_; }
    NameAtom pending() const { return pending_; }
    bool tongueAllowed() const { return tongueAllowed_; }
    void SetTongueAllowed(bool allowed) { tongueAllowed_ = allowed; }
    bool leftHeld() const { return leftHeld_; }
    bool rightHeld() const { return rightHeld_; }
    GnatTongue& tongue() { return tongue_; }

  private:
    NameAtom SpeedAnimation() const;
    void MoveTo(std::int32_t x);
    void PlayCurrent();

    RaceSettings settings_;
    std::int32_t x_ = kHomeX;
    std::int32_t y_ = kHomeY;
    bool running_ = false;
    std::int32_t drift_ = 0;
    NameAtom current_ = 0;
    NameAtom pending_ = 0;
    std::int32_t speed_ = 4;
    float accumulator_ = 4.0f;
    SpeedClass class_ = SpeedClass::kNormal;
    GnatTongue tongue_;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    bool tongueAllowed_ = true;
};

class RacePartners {
  public:
    static constexpr std::int32_t kHomeX1 = 549;
    static constexpr std::int32_t kHomeX2 = 593;
    static constexpr std::int32_t kHomeY = 410;

    void Load();
    void Reset();
    void Run();
    void Step(int index, float delta);
    void RunOff(std::int32_t speed);
    // 1 when x is below both partners' x (ahead of both), 2 when below one of them, else 3.
    std::int32_t Place(std::int32_t x) const;

    float position(int index) const { return position_[index]; }
    std::int32_t x(int index) const { return x_[index]; }

  private:
    std::array<float, 2> lastStep_{};
    std::array<float, 2> position_{};
    std::array<std::int32_t, 2> x_{};
};

}  // namespace gnat_race
