#pragma once
// SecondsTicker: counts whole seconds of play (ticks of TimerPortSeconds that arrive while the game is
// not paused) and posts msgTimeOut {NAME, NAME2, X = the count} to the module's own port when an armed
// count is reached; the games use it for time limits and idle prompts. The game-scene base feeds the
// module's one ticker (the one made last) with its ticks.
#include <cstdint>

#include "framework/scene/framework_links.h"
#include "framework/scene_client/shared_names.h"
#include "wire/edict.h"

class SecondsTicker final : public SecondsTickerLink {
  public:
    // Listens to TimerPortSeconds and becomes the module's ticker.
    SecondsTicker();
    // Stops listening and stops being the module's ticker only while it is the module's ticker: a new
    // scene's ticker, made before the old scene goes, keeps ticking.
    ~SecondsTicker();
    SecondsTicker(const SecondsTicker&) = delete;
    SecondsTicker& operator=(const SecondsTicker&) = delete;

    // Listens to TimerPortSeconds again.
    void Reattach();
    // Counts from 0 up to `seconds`; the names go into the msgTimeOut.
    void Arm(std::int32_t seconds, NameAtom name, NameAtom name2);
    // The count back to 0, not armed.
    void Reset();
    // Not armed; the count is kept.
    void Disarm() { armed_ = false; }
    void SetTarget(std::int32_t seconds) { target_ = seconds; }
    NameAtom GetName() const { return timeoutName_; }
    std::int32_t count() const { return count_; }
    bool armed() const { return armed_; }

    // A 30040 of TimerPortSeconds: counted while armed and not paused; the count that equals the target
    // posts msgTimeOut and disarms.
    void OnTick(EDict* tick) override;

  private:
    std::int32_t count_ = 0;
    std::int32_t target_ = 0;
    bool armed_ = false;
    NameAtom timeoutName_ = 0;
    NameAtom timeoutName2_ = 0;
};

// The module's ticker while one exists, else null.
SecondsTicker* TheSecondsTicker();

inline const NameAtom& msgTimeOut = names::msgTimeOut;
