// The rules of the egg-sowing game: filling the board, sowing round it past the opponent's home,
// captures, free turns and the end of a game.
#include "arcade/mancala/mancala_board.h"

#include <gtest/gtest.h>

#include <numeric>

namespace mancala {
namespace {

// Plays a recorded move to its end, as the egg animation lands each pick in turn.
void Land(MancalaBoard& board) {
    // Sow only lifts the eggs and records where each will fall. The pits gain them here, one
    // DropPick for each recorded pick, in order.
    for (std::int32_t i = 0; i < board.pickCount(); ++i) board.DropPick(i);
}

// Eggs in transit have left their pits, so the sum covers a whole game's eggs only when no move is
// half done. The tests therefore call it before a move or after Land.
std::int32_t Total(const MancalaBoard& board) {
    std::int32_t total = board.HomeCount(0) + board.HomeCount(1);
    for (std::int32_t side = 0; side < kSides; ++side) {
        for (std::int32_t column = 0; column < kColumns; ++column) total += board.PitCount(side, column);
    }
    return total;
}

TEST(MancalaBoardTest, EggsPerPitAreHeldToWhatTheEggTableHolds) {
    const struct {
        // Requests of 11 and 50 come down to 10, and 0 and -4 go up to 1. A board is thus never
        // without eggs, and the largest one uses 12 * 10 = 120.
        std::int32_t requested, held;
    } cases[] = {{3, 3}, {10, 10}, {11, 10}, {50, 10}, {0, 1}, {-4, 1}};
    for (const auto& c : cases) {
        MancalaBoard board;
        board.Fill(c.requested);
        EXPECT_EQ(board.eggsPerPit(), c.held) << c.requested;
        EXPECT_EQ(board.eggsInUse(), 12 * c.held) << c.requested;
        EXPECT_LE(board.eggsInUse(), kEggTable);
        EXPECT_EQ(board.PitCount(1, 5), c.held);
        EXPECT_EQ(Total(board), 12 * c.held);
    }
}

TEST(MancalaBoardTest, FillingPutsTheEggsInEggOrder) {
    MancalaBoard board;
    // With two eggs a pit, eggs 0 and 1 lie in column 0 and egg 3 in column 1. Row 0 uses up eggs
    // 0 to 11, so egg 12 opens row 1.
    board.Fill(2);
    EXPECT_EQ(board.Egg(0).row, 0);
    EXPECT_EQ(board.Egg(0).column, 0);
    EXPECT_EQ(board.Egg(3).column, 1);
    EXPECT_EQ(board.Egg(12).row, 1);
    EXPECT_EQ(board.Egg(12).column, 0);
    // The first egg of a pit is taken first, and the count and its text follow.
    EXPECT_EQ(board.TakeEgg(0, 1), 2);
    // A taken egg belongs to no pit: both coordinates hold the marker until it is put down
    // somewhere.
    EXPECT_EQ(board.Egg(2).row, kInTransit);
    EXPECT_EQ(board.Egg(2).column, kInTransit);
    EXPECT_EQ(board.PitCount(0, 1), 1);
    EXPECT_EQ(board.TakeEgg(0, 1), 3);
    EXPECT_EQ(board.TakeEgg(0, 1), -1) << "an empty pit gives no egg";
}

TEST(MancalaBoardTest, ThePlayerSowsRightwardIntoTheOwnHomeAndOnIntoTheBirdsRow) {
    MancalaBoard board;
    board.Fill(4);
    // The flag starts as the opposite of the expected answer, so the check below fails if Sow
    // leaves it unwritten.
    bool freeTurn = true;
    ASSERT_TRUE(board.Sow(1, 1, 4, &freeTurn));
    EXPECT_FALSE(freeTurn);
    ASSERT_EQ(board.pickCount(), 4);
    EXPECT_EQ(board.PitCount(1, 4), 0) << "the sown pit's eggs are all in hand";
    const struct {
        // A home of -1 marks a drop into a pit. For a drop into a home the column is only a filler
        // and is not compared. Row 0 is entered at column 5 and runs down, which makes the sowing
        // circular.
        std::int32_t row, column, home;
    } expected[] = {{1, 5, -1}, {1, 0, 1}, {0, 5, -1}, {0, 4, -1}};
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(board.PickAt(i).row, expected[i].row) << i;
        EXPECT_EQ(board.PickAt(i).home, expected[i].home) << i;
        if (expected[i].home < 0) {
            EXPECT_EQ(board.PickAt(i).column, expected[i].column) << i;
        }
    }
    Land(board);
    EXPECT_EQ(board.HomeCount(1), 1);
    // The pit held 4 and received the last egg; the total stays at 12 * 4 = 48.
    EXPECT_EQ(board.PitCount(0, 4), 5);
    EXPECT_EQ(Total(board), 48);
}

TEST(MancalaBoardTest, TheBirdSowsLeftwardAndItsLastEggInItsHomeGivesAFreeTurn) {
    MancalaBoard board;
    board.Fill(3);
    bool freeTurn = false;
    // Three eggs from column 2 fall into columns 1 and 0 and then home 0, exactly using up the
    // hand.
    ASSERT_TRUE(board.Sow(0, 0, 2, &freeTurn));
    EXPECT_TRUE(freeTurn);
    ASSERT_EQ(board.pickCount(), 3);
    EXPECT_EQ(board.PickAt(0).column, 1);
    EXPECT_EQ(board.PickAt(1).column, 0);
    EXPECT_EQ(board.PickAt(2).home, 0);
    Land(board);
    EXPECT_EQ(board.HomeCount(0), 1);
}

TEST(MancalaBoardTest, ThirteenEggsGoRoundSkipTheOpponentsHomeAndCaptureFromTheEmptiedPit) {
    // One lap has 13 stops, the twelve pits and the sower's own home, so 13 eggs end in the very
    // pit they came from.
    const std::int32_t pits[2][6] = {{1, 2, 3, 4, 5, 6}, {0, 0, 13, 0, 0, 0}};
    const std::int32_t homes[2] = {0, 0};
    MancalaBoard board;
    board.Arrange(pits, homes);
    bool freeTurn = true;
    ASSERT_TRUE(board.Sow(1, 1, 2, &freeTurn));
    EXPECT_FALSE(freeTurn);
    // Three pits of the own row, the own home, the bird's six pits, then columns 0 to 2 of the own row:
    // the bird's home is passed by.
    ASSERT_EQ(board.pickCount(), 13);
    for (std::int32_t i = 0; i < board.pickCount(); ++i) EXPECT_NE(board.PickAt(i).home, 0) << i;
    EXPECT_EQ(board.PickAt(3).home, 1);
    EXPECT_EQ(board.PickAt(12).row, 1);
    EXPECT_EQ(board.PickAt(12).column, 2);
    Land(board);
    EXPECT_EQ(board.PitCount(1, 2), 1) << "one egg back in the emptied pit";
    std::int32_t captured[kEggTable];
    // The emptied pit was empty when its last egg fell: the bird's pit opposite (3 + 1 eggs) is taken.
    EXPECT_EQ(board.Capture(1, captured), 4);
    EXPECT_EQ(board.HomeCount(1), 1 + 4);
    EXPECT_EQ(board.PitCount(0, 2), 0);
    EXPECT_EQ(board.PitCount(1, 2), 1) << "the capturing egg stays in its pit";
    // The bird's row began with 1 + 2 + 3 + 4 + 5 + 6 = 21 eggs and the player's with 13.
    EXPECT_EQ(Total(board), 34);
}

TEST(MancalaBoardTest, APitRefilledEarlierInTheSameMoveIsNotTakenForEmpty) {
    // 18 eggs from (1, 0): the own row's pits 1 to 5 get one each, then the own home, the bird's six
    // pits, then the own row again from column 0, so the last egg falls into pit (1, 5), which the same
    // move filled on its first lap.
    const std::int32_t pits[2][6] = {{2, 2, 2, 2, 2, 2}, {18, 0, 0, 0, 0, 0}};
    const std::int32_t homes[2] = {0, 0};
    MancalaBoard board;
    board.Arrange(pits, homes);
    bool freeTurn = false;
    ASSERT_TRUE(board.Sow(1, 1, 0, &freeTurn));
    EXPECT_FALSE(freeTurn);
    ASSERT_EQ(board.pickCount(), 18);
    EXPECT_EQ(board.PickAt(17).row, 1);
    EXPECT_EQ(board.PickAt(17).column, 5);
    // This is checked before any egg lands: Sow itself settles whether the last pit counts as
    // empty, allowing for the eggs it has already dealt in this move.
    EXPECT_EQ(board.lastDropColumn(), kNotEmpty);
    Land(board);
    std::int32_t captured[kEggTable];
    EXPECT_EQ(board.Capture(1, captured), 0);
    // It began with 2 eggs and gained one as the sowing passed through the bird's row.
    EXPECT_EQ(board.PitCount(0, 5), 3) << "the bird's pit opposite keeps its eggs";
}

TEST(MancalaBoardTest, CapturesNeedAnEmptyOwnPitOppositeEggs) {
    const struct {
        const char* what;
        std::int32_t pits[2][6];
        // The pit to sow from, not the one landed in; the row number also serves as the side that
        // moves. In the first case the single egg of (1, 1) falls into empty (1, 2), opposite the
        // 5 eggs of (0, 2).
        std::int32_t row, column;
        std::int32_t captured;
    } cases[] = {
        {"lands in an empty own pit opposite eggs", {{0, 0, 5, 0, 0, 0}, {0, 1, 0, 0, 0, 0}}, 1, 1, 5},
        {"lands in a non-empty own pit", {{0, 0, 5, 0, 0, 0}, {0, 1, 2, 0, 0, 0}}, 1, 1, 0},
        {"lands in an empty own pit opposite an empty pit", {{5, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}}, 1, 1, 0},
        {"lands in the opponent's row", {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 3}}, 1, 5, 0},
        {"the bird lands in an empty own pit", {{0, 0, 0, 0, 2, 0}, {0, 0, 4, 0, 0, 0}}, 0, 4, 4},
    };
    for (const auto& c : cases) {
        const std::int32_t homes[2] = {0, 0};
        MancalaBoard board;
        board.Arrange(c.pits, homes);
        bool freeTurn = false;
        ASSERT_TRUE(board.Sow(c.row, c.row, c.column, &freeTurn)) << c.what;
        Land(board);
        std::int32_t captured[kEggTable];
        EXPECT_EQ(board.Capture(c.row, captured), c.captured) << c.what;
        // Only the sowing from (1, 5) passes its own home: its three eggs go to home 1, (0, 5) and
        // (0, 4), which leaves one egg at home without a capture.
        EXPECT_EQ(board.HomeCount(c.row), c.captured + (c.row == 1 && c.column == 5 ? 1 : 0)) << c.what;
    }
}

TEST(MancalaBoardTest, SowingAnEmptyPitRecordsNothing) {
    MancalaBoard board;
    board.Fill(3);
    board.TakeEgg(1, 0);
    board.TakeEgg(1, 0);
    board.TakeEgg(1, 0);
    // Starting from true shows that a refused move still clears the flag.
    bool freeTurn = true;
    EXPECT_FALSE(board.Sow(1, 1, 0, &freeTurn));
    EXPECT_FALSE(freeTurn);
    EXPECT_EQ(board.pickCount(), 0);
}

TEST(MancalaBoardTest, AGameEndsWhenASideIsEmptyAndTheOtherSideTakesItsEggsHome) {
    const struct {
        const char* what;
        std::int32_t pits[2][6];
        // The side found empty, or -1 while the game goes on; then the eggs moved and both homes
        // afterwards. The eggs go to the side that still has them: 1 + 2 + 3 = 6 join the bird's
        // 10 in the first case.
        std::int32_t empty, moved, home0, home1;
    } cases[] = {
        {"the player's side is empty", {{1, 0, 2, 0, 0, 3}, {0, 0, 0, 0, 0, 0}}, 1, 6, 10 + 6, 8},
        {"the bird's side is empty", {{0, 0, 0, 0, 0, 0}, {0, 4, 0, 0, 0, 1}}, 0, 5, 10, 8 + 5},
        {"both are empty: the bird's side first", {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, 0, 0, 10, 8},
        {"neither is empty", {{1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}}, -1, 0, 10, 8},
    };
    for (const auto& c : cases) {
        const std::int32_t homes[2] = {10, 8};
        MancalaBoard board;
        board.Arrange(c.pits, homes);
        std::int32_t moved[kEggTable];
        // The -1 proves that the count is written even when nothing moves. A count of 0 does not
        // tell whether the game ended, as the last two cases show; the returned side does.
        std::int32_t count = -1;
        EXPECT_EQ(board.EndIfSideEmpty(moved, &count), c.empty) << c.what;
        EXPECT_EQ(count, c.moved) << c.what;
        EXPECT_EQ(board.HomeCount(0), c.home0) << c.what;
        EXPECT_EQ(board.HomeCount(1), c.home1) << c.what;
    }
}

TEST(MancalaBoardTest, HomeEggsAreTakenInEggOrder) {
    const std::int32_t pits[2][6] = {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};
    // With empty pits the numbering starts in the homes: eggs 0 and 1 lie in home 0 and egg 2 in
    // home 1. Home 1 is therefore spent after one egg and then gives -1.
    const std::int32_t homes[2] = {2, 1};
    MancalaBoard board;
    board.Arrange(pits, homes);
    EXPECT_EQ(board.TakeHomeEgg(1), 2);
    EXPECT_EQ(board.TakeHomeEgg(1), -1);
    EXPECT_EQ(board.TakeHomeEgg(0), 0);
    EXPECT_EQ(board.HomeCount(0), 1);
}

}  // namespace
}  // namespace mancala
