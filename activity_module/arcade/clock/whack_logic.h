#pragma once
// The whack round's rules apart from the scene: its settings made safe, how long a pop-up stays up,
// the pause before the next one, which place pops, whether a bonus character comes up, and the water
// that a squirt costs.
#include <cstdint>

namespace clock_game {

inline constexpr std::int32_t kPlaces = 6;
inline constexpr std::int32_t kTimerTicks = 28;
inline constexpr std::int32_t kFullBucket = 100;

struct WhackSettings {
    std::int32_t decoyPercent = 20;   // DECOY_PERC
    std::int32_t upMin = 1000;        // WHACK_UP_MIN, ms
    std::int32_t upMax = 2000;        // WHACK_UP_MAX, ms
    std::int32_t timerPeriod = 1000;  // WHACK_TIMER_PERIOD, ms
    std::int32_t maxDelay = 1000;     // MAXDELAY, ms
    std::int32_t shotCost = 10;       // SHOTCOST, of a full bucket of 100

    // Times at 0 or more, WHACK_UP_MAX at least WHACK_UP_MIN, WHACK_TIMER_PERIOD at least 100 ms,
    // SHOTCOST 1 to 100, DECOY_PERC 0 to 100. `changed` (may be null) is set when anything had to
    // change.
    WhackSettings Safe(bool* changed) const;
};

// How long a clocker stays up: WHACK_UP_MIN plus a random part of the range (none when it is empty).
std::int32_t UpTime(const WhackSettings& settings);
// The pause before the next pop-up: 700 ms plus a random part of MAXDELAY (none when it is 0).
std::int32_t NextPopDelay(const WhackSettings& settings);
// From a random place, the first place (wrapping) whose pop-up is down; -1 when none is.
template <typename IsDown>
std::int32_t PickPlace(std::int32_t start, IsDown isDown) {
    for (std::int32_t k = 0; k < kPlaces; ++k) {
        const std::int32_t place = (start + k) % kPlaces;
        if (isDown(place)) return place;
    }
    return -1;
}
// A bonus character comes up in place of the clocker.
bool BonusComesUp(const WhackSettings& settings);
// The bucket after a squirt; 0 when it ran dry.
std::int32_t WaterAfterSquirt(std::int32_t meter, const WhackSettings& settings);

}  // namespace clock_game
