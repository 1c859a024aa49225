/*
 * Picks a column for the bird by reading the board, which it never changes. ChooseMove draws two
 * percentages, sends a draw above the skill to RandomPit, and otherwise tries a free turn and a
 * capture in a drawn order before it falls back on the largest or the nearest pit. The only state
 * that lasts between calls is the caller's BirdMemory.
 */
#include "arcade/mancala/mancala_bird.h"

namespace mancala {

namespace {

// The first decisions of a module's life that are always strategic.
constexpr std::int32_t kStrategicDecisions = 4;
constexpr std::int32_t kRandomProbes = 11;

std::int32_t Percent(RandomFunction random) {
    return random() % 100;
}

}  // namespace

std::int32_t RandomPit(const MancalaBoard& board, std::int32_t side, RandomFunction random) {
    std::int32_t column = 0;
    for (int probe = 0; probe < kRandomProbes; ++probe) {
        column = random() % kColumns;
        if (board.PitCount(side, column) > 0) return column;
    }
    // The scan starts one column past the last probe and wraps round, so its six steps visit every
    // column and -1 means that the whole side is empty.
    for (int step = 0; step < kColumns; ++step) {
        column = (column + 1) % kColumns;
        if (board.PitCount(side, column) > 0) return column;
    }
    return -1;
}

std::int32_t CaptureMove(const MancalaBoard& board) {
    std::int32_t best = -1;
    std::int32_t bestGain = 0;
    for (std::int32_t column = 0; column < kColumns; ++column) {
        const std::int32_t eggs = board.PitCount(0, column);
        if (eggs <= 0 || eggs >= column) continue;
        // Sowing runs toward column 0: the last egg lands eggs pits further on.
        const std::int32_t landing = column - eggs;
        if (board.PitCount(0, landing) != 0) continue;
        const std::int32_t gain = board.PitCount(1, landing);
        // Strictly greater: equal gains keep the lower column, and a landing opposite an empty pit
        // is not a capture.
        if (gain > bestGain) {
            best = column;
            bestGain = gain;
        }
    }
    return best;
}

std::int32_t FreeTurnMove(const MancalaBoard& board) {
    for (std::int32_t column = 0; column < kColumns; ++column) {
        // Column 2 with three eggs fills columns 1 and 0, and the third egg goes home.
        if (board.PitCount(0, column) == column + 1) return column;
    }
    return -1;
}

std::int32_t LargestPit(const MancalaBoard& board, std::int32_t side) {
    std::int32_t best = -1;
    std::int32_t most = 0;
    for (std::int32_t column = 0; column < kColumns; ++column) {
        if (board.PitCount(side, column) > most) {
            best = column;
            most = board.PitCount(side, column);
        }
    }
    return best;
}

std::int32_t NearestPit(const MancalaBoard& board, std::int32_t side) {
    for (std::int32_t column = 0; column < kColumns; ++column) {
        if (board.PitCount(side, column) > 0) return column;
    }
    return -1;
}

std::int32_t ChooseMove(const MancalaBoard& board, std::int32_t side, std::int32_t skill, BirdMemory& memory,
                        RandomFunction random, std::int32_t* thought) {
    std::int32_t r1 = Percent(random);
    *thought = kNoThought;
    std::int32_t r2 = Percent(random);
    if (memory.decisions < kStrategicDecisions) {
        ++memory.decisions;
        // A zero r2 never exceeds a skill of 0 or more, and a zero r1 tries the free turn before
        // the capture. Both draws are already made, so these early decisions use up the same
        // number of draws as later ones.
        r1 = r2 = 0;
    }
    if (r2 > skill) return RandomPit(board, side, random);
    const bool captureFirst = r1 >= 50;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool capture = (attempt == 0) == captureFirst;
        const std::int32_t pit = capture ? CaptureMove(board) : FreeTurnMove(board);
        if (pit >= 0) {
            *thought = capture ? kCaptureThought : kFreeTurnThought;
            return pit;
        }
    }
    const std::int32_t pit = Percent(random) >= 50 ? LargestPit(board, side) : NearestPit(board, side);
    return pit >= 0 ? pit : -1;
}

}  // namespace mancala
