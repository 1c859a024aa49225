#pragma once
// The texts of the score panel: the score, the play clock and the player.

#include <cstdint>
#include <string>

namespace pairlane {

// " 0420" on a 4 x 4 board (there is no room for the word), else "SCORE: 0420".
std::string scoreText(int side, int score);
// "MM:SS" of a time in milliseconds.
std::string clockText(std::int64_t ms);
// "PLAYER 1  " or "PLAYER 2  " for player index 0 or 1.
std::string playerText(int player);

}  // namespace pairlane
