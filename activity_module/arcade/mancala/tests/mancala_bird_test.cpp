// The bird's choice of a pit on small boards: its rules one by one, and how its skill, the random draws
// and its first decisions pick among them.
#include "arcade/mancala/mancala_bird.h"

#include <gtest/gtest.h>

#include <vector>

namespace mancala {
namespace {

// The draws the bird gets, in order; 0 once they run out.
std::vector<std::int32_t> Draws;
std::size_t NextDraw = 0;
std::int32_t Scripted() {
    return NextDraw < Draws.size() ? Draws[NextDraw++] : 0;
}
void Script(std::vector<std::int32_t> draws) {
    Draws = std::move(draws);
    NextDraw = 0;
}

MancalaBoard Board(const std::int32_t (&pits)[2][6]) {
    const std::int32_t homes[2] = {0, 0};
    MancalaBoard board;
    board.Arrange(pits, homes);
    return board;
}

// A memory past the first four decisions.
BirdMemory Seasoned() {
    BirdMemory memory;
    memory.decisions = 4;
    return memory;
}

TEST(MancalaBirdTest, EachRuleOnSmallBoards) {
    // Column 3 with 2 eggs lands in empty column 1, opposite 4 player's eggs; column 5 with 3 eggs
    // lands in empty column 2, opposite 6: the larger gain wins.
    const MancalaBoard capture = Board({{0, 0, 0, 2, 0, 3}, {0, 4, 6, 0, 0, 0}});
    EXPECT_EQ(CaptureMove(capture), 5);
    // Equal gains: the first column.
    EXPECT_EQ(CaptureMove(Board({{0, 0, 0, 2, 0, 3}, {0, 4, 4, 0, 0, 0}})), 3);
    // No gain, or a landing pit that holds eggs: no capture.
    EXPECT_EQ(CaptureMove(Board({{0, 0, 0, 2, 0, 0}, {0, 0, 0, 0, 0, 0}})), -1);
    EXPECT_EQ(CaptureMove(Board({{0, 1, 0, 2, 0, 0}, {0, 5, 0, 0, 0, 0}})), -1);

    // A pit whose eggs number its column + 1 ends in the bird's home.
    EXPECT_EQ(FreeTurnMove(Board({{0, 0, 3, 0, 5, 0}, {1, 1, 1, 1, 1, 1}})), 2);
    EXPECT_EQ(FreeTurnMove(Board({{2, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}})), -1);

    EXPECT_EQ(LargestPit(Board({{1, 4, 2, 4, 0, 0}, {9, 0, 0, 0, 0, 0}}), 0), 1) << "the first of the largest";
    EXPECT_EQ(LargestPit(Board({{0, 0, 0, 0, 0, 0}, {9, 0, 0, 0, 0, 0}}), 0), -1);
    EXPECT_EQ(NearestPit(Board({{0, 0, 2, 4, 0, 0}, {9, 0, 0, 0, 0, 0}}), 0), 2);
    EXPECT_EQ(NearestPit(Board({{0, 0, 0, 0, 0, 0}, {9, 0, 0, 0, 0, 0}}), 0), -1);
}

TEST(MancalaBirdTest, TheRandomPitNeverIsAnEmptyPitWhileTheBirdHasEggs) {
    const MancalaBoard board = Board({{0, 0, 0, 0, 7, 0}, {1, 1, 1, 1, 1, 1}});
    // Eleven random probes that all miss, then the scan from the last probe finds column 4.
    Script({0, 1, 2, 3, 5, 0, 1, 2, 3, 5, 0});
    EXPECT_EQ(RandomPit(board, 0, &Scripted), 4);
    EXPECT_EQ(NextDraw, 11u);
    Script({4});
    EXPECT_EQ(RandomPit(board, 0, &Scripted), 4);
    EXPECT_EQ(NextDraw, 1u);
    EXPECT_EQ(RandomPit(Board({{0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}}), 0, &Scripted), -1);
}

TEST(MancalaBirdTest, SkillRandomDrawsAndTheFirstDecisionsChooseTheRule) {
    // Both a capture (column 3 into column 1, opposite 4) and a free turn (column 2, 3 eggs) exist.
    const MancalaBoard both = Board({{0, 0, 3, 2, 0, 0}, {0, 4, 0, 0, 0, 0}});
    const struct {
        const char* what;
        std::int32_t decisions, skill;
        std::vector<std::int32_t> draws;  // r1, r2, then what the rule draws
        std::int32_t pit, thought;
    } cases[] = {
        {"first decisions: strategic, free turn first, whatever r1", 0, 0, {99, 99}, 2, kFreeTurnThought},
        {"r1 >= 50 takes the capture", 4, 100, {50, 10}, 3, kCaptureThought},
        {"r1 < 50 takes the free turn", 4, 100, {49, 10}, 2, kFreeTurnThought},
        {"skill 100 never plays at random", 4, 100, {60, 99}, 3, kCaptureThought},
        {"r2 above the skill plays a random pit", 4, 0, {60, 1, 3}, 3, kNoThought},
        {"r2 equal to the skill is strategic", 4, 40, {10, 40}, 2, kFreeTurnThought},
    };
    for (const auto& c : cases) {
        BirdMemory memory;
        memory.decisions = c.decisions;
        Script(c.draws);
        std::int32_t thought = 7;
        EXPECT_EQ(ChooseMove(both, 0, c.skill, memory, &Scripted, &thought), c.pit) << c.what;
        EXPECT_EQ(thought, c.thought) << c.what;
        EXPECT_EQ(memory.decisions, c.decisions < 4 ? c.decisions + 1 : c.decisions) << c.what;
    }
}

TEST(MancalaBirdTest, WithoutACaptureOrAFreeTurnTheBirdTakesTheLargestOrTheNearestPit) {
    const MancalaBoard board = Board({{0, 1, 0, 0, 6, 0}, {2, 2, 2, 2, 2, 2}});
    BirdMemory memory = Seasoned();
    std::int32_t thought = 0;
    Script({0, 0, 50});
    EXPECT_EQ(ChooseMove(board, 0, 100, memory, &Scripted, &thought), 4);
    EXPECT_EQ(thought, kNoThought);
    Script({0, 0, 49});
    EXPECT_EQ(ChooseMove(board, 0, 100, memory, &Scripted, &thought), 1);
    // A bird without eggs has no move.
    Script({0, 0, 0});
    EXPECT_EQ(ChooseMove(Board({{0, 0, 0, 0, 0, 0}, {2, 2, 2, 2, 2, 2}}), 0, 100, memory, &Scripted, &thought), -1);
}

TEST(MancalaBirdTest, TheFirstFourDecisionsAreStrategicThenTheSkillCounts) {
    const MancalaBoard board = Board({{0, 0, 3, 0, 0, 1}, {1, 1, 1, 1, 1, 1}});
    BirdMemory memory;
    for (int decision = 0; decision < 4; ++decision) {
        Script({99, 99});
        std::int32_t thought = 0;
        EXPECT_EQ(ChooseMove(board, 0, 0, memory, &Scripted, &thought), 2) << decision;
        EXPECT_EQ(thought, kFreeTurnThought);
    }
    // The fifth, at skill 0, plays at random whenever r2 > 0.
    Script({99, 1, 5});
    std::int32_t thought = 0;
    EXPECT_EQ(ChooseMove(board, 0, 0, memory, &Scripted, &thought), 5);
    EXPECT_EQ(thought, kNoThought);
}

}  // namespace
}  // namespace mancala
