/*
 * Builds each panel string from plain numbers, keeping no state between calls.
 */
#include "core/panel_text.h"

#include <algorithm>
#include <cstdio>

namespace pairlane {

std::string scoreText(int side, int score) {
    char text[32];
    std::snprintf(text, sizeof text, side == 4 ? " %04d" : "SCORE: %04d", score);
    return text;
}

std::string clockText(std::int64_t ms) {
    const std::int64_t t = std::max<std::int64_t>(ms, 0);
    char text[32];
    // Seconds are cut, not rounded, and minutes run past 59: 3725900 ms gives "62:05".
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(t / 60000),
                  static_cast<long long>((t % 60000) / 1000));
    return text;
}

std::string playerText(int player) {
    return "PLAYER " + std::to_string(player + 1) + "  ";
}

}  // namespace pairlane
