/*
 * Brings a whack round's settings within their limits and works out from them the random times and
 * the water left after a squirt. Safe returns a corrected copy, and the other functions do not
 * clamp what they are given, so Safe comes first. A range of zero skips the random part, because a
 * remainder by zero is undefined.
 */
#include "arcade/clock/whack_logic.h"

#include <algorithm>

#include "framework/scene_client/module_random.h"

namespace clock_game {

WhackSettings WhackSettings::Safe(bool* changed) const {
    WhackSettings safe = *this;
    safe.decoyPercent = std::clamp(decoyPercent, 0, 100);
    safe.upMin = std::max(upMin, 0);
    // Compared with the minimum already corrected, so the range cannot turn negative: 2000 and
    // 1000 become 2000 and 2000.
    safe.upMax = std::max(upMax, safe.upMin);
    safe.timerPeriod = std::max(timerPeriod, 100);
    safe.maxDelay = std::max(maxDelay, 0);
    safe.shotCost = std::clamp(shotCost, 1, kFullBucket);
    if (changed != nullptr) {
        *changed = safe.decoyPercent != decoyPercent || safe.upMin != upMin || safe.upMax != upMax ||
                   safe.timerPeriod != timerPeriod || safe.maxDelay != maxDelay || safe.shotCost != shotCost;
    }
    return safe;
}

std::int32_t UpTime(const WhackSettings& settings) {
    const std::int32_t range = settings.upMax - settings.upMin;
    // Limits of 1000 and 1400 give 1000 to 1399; the maximum itself is not drawn.
    return settings.upMin + (range > 0 ? ModuleRandom() % range : 0);
}

std::int32_t NextPopDelay(const WhackSettings& settings) {
    return 700 + (settings.maxDelay > 0 ? ModuleRandom() % settings.maxDelay : 0);
}

bool BonusComesUp(const WhackSettings& settings) {
    return ModuleRandom() % 100 <= settings.decoyPercent;
}

std::int32_t WaterAfterSquirt(std::int32_t meter, const WhackSettings& settings) {
    return std::max(0, meter - settings.shotCost);
}

}  // namespace clock_game
