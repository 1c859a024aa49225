#pragma once
// The mother bird's choice of a pit on side 0 of the Mancala board: a few fixed rules (a capture, a
// free turn, the largest or the nearest pit, or a random pit) whose use depends on its skill (INTEL,
// 0 to 100) and on a random draw. The first four decisions after the module loads are always
// strategic. The draws come from a random function, so that tests can script them.
#include <array>
#include <cstdint>

#include "arcade/mancala/mancala_board.h"

namespace mancala {

using RandomFunction = std::int32_t (*)();

// What kind of move the bird found, which it may say aloud.
enum Thought : std::int32_t { kNoThought = -1, kFreeTurnThought = 0, kCaptureThought = 1 };

// What the bird keeps for the module's life: its decisions so far and which thoughts it has said.
struct BirdMemory {
    std::int32_t decisions = 0;
    std::array<bool, 2> said{};
    std::int32_t lastPit = -1;
};

// Eleven random probes of the side's pits, then a scan: the first pit with eggs, or -1.
std::int32_t RandomPit(const MancalaBoard& board, std::int32_t side, RandomFunction random);
// The bird's pit whose last egg lands in an empty pit of its row opposite the most player's eggs; -1.
std::int32_t CaptureMove(const MancalaBoard& board);
// The first bird's pit whose last egg ends in the bird's home; -1.
std::int32_t FreeTurnMove(const MancalaBoard& board);
// The first pit with the most eggs; -1 when all are empty.
std::int32_t LargestPit(const MancalaBoard& board, std::int32_t side);
// The first non-empty pit from column 0 (nearest the bird's home); -1.
std::int32_t NearestPit(const MancalaBoard& board, std::int32_t side);

// The bird's choice for `side` at `skill`: a column, or -1; *thought says what kind of move it is.
std::int32_t ChooseMove(const MancalaBoard& board, std::int32_t side, std::int32_t skill, BirdMemory& memory,
                        RandomFunction random, std::int32_t* thought);

}  // namespace mancala
