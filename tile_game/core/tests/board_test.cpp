// The board, the deal and the random generator.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/game_rules.h"
#include "core/lcg_random.h"
#include "core/panel_text.h"
#include "core/tile_board.h"
#include "fake_services.h"

namespace pairlane {
namespace {

using test_support::FakeKeys;

// Counts only the tiles inside the used square, so the counts add up to side x side. The map is
// ordered by picture, which lets a test read the lowest and highest from its two ends.
std::map<int, int> pictureCounts(const Board& board) {
    std::map<int, int> counts;
    for (int c = 0; c < board.side(); ++c) {
        for (int r = 0; r < board.side(); ++r) ++counts[board.at(c, r).picture];
    }
    return counts;
}

TEST(LcgRandom, FollowsTheLinearCongruentialRule) {
    // The exact sequence for seed 1 is pinned, because a change to the generator would change
    // every seeded deal.
    LcgRandom random(1);
    EXPECT_EQ(random.next(), 41);
    EXPECT_EQ(random.next(), 18467);
    EXPECT_EQ(random.next(), 6334);
    EXPECT_EQ(random.next(), 26500);
    LcgRandom again(1);
    // The first draw, 41, is below 58 and comes through unchanged. A limit of 0 must give 0, as a
    // remainder by zero is undefined.
    EXPECT_EQ(again.below(58), 41);
    EXPECT_EQ(again.below(0), 0);
}

TEST(Board, IsColumnMajorWithFortyEightPixelTiles) {
    const Board board;
    // The stride is the full 10 rows per column, so column 3, row 7 is entry 37. Its left edge is
    // 3 x 48 = 144, and its top is 40 + 336 = 376, the 40 being the space above the board.
    const Tile& t = board.tiles()[3 * 10 + 7];
    EXPECT_EQ(t.column, 3);
    EXPECT_EQ(t.row, 7);
    EXPECT_EQ(t.left, 144);
    EXPECT_EQ(t.top, 40 + 7 * 48);
    EXPECT_EQ(t.right, 192);
    EXPECT_EQ(t.bottom, 40 + 8 * 48);
    EXPECT_EQ(t.points, 100);
}

class DealBySide : public ::testing::TestWithParam<int> {};

TEST_P(DealBySide, DealsDistinctConsecutivePairsFromTheFirstDraw) {
    const int n = GetParam();
    LcgRandom random(99);
    // A second generator with the same seed foretells the deal's first draw without using up a
    // number of the one under test. This holds only while the deal draws the start picture before
    // anything else.
    LcgRandom probe(99);
    const int start = probe.below(kPictureCount);
    FakeKeys keys;
    Board board;
    board.deal(n, false, random, keys);

    const auto counts = pictureCounts(board);
    ASSERT_EQ(static_cast<int>(counts.size()), n * n / 2);
    // Pictures run on from the start and wrap at the end of the set. With 58 pictures, a start of
    // 50 on the largest board would use 50 to 57 and then 0 to 41, which makes the 50 pairs.
    for (int k = 0; k < n * n / 2; ++k) {
        const auto it = counts.find((start + k) % kPictureCount);
        ASSERT_NE(it, counts.end()) << "picture " << (start + k) % kPictureCount;
        EXPECT_EQ(it->second, 2);
    }
    for (const Tile& t : board.tiles()) {
        EXPECT_EQ(t.points, 100);
        EXPECT_EQ(t.faceUp, 0);
        EXPECT_EQ(t.matched, 0);
        // Tiles beyond the dealt square stay in the array and must hold picture 0.
        if (t.column >= n || t.row >= n) {
            EXPECT_EQ(t.picture, 0);
        }
    }
}

TEST_P(DealBySide, WithDuplicatesEveryPictureComesInPairs) {
    const int n = GetParam();
    LcgRandom random(4242);
    FakeKeys keys;
    Board board;
    board.deal(n, true, random, keys);
    int tiles = 0;
    // With duplicates a picture may serve several pairs, so a count of 4 or 6 is fine and only
    // evenness is checked. The total shows that no tile was left out.
    for (const auto& [picture, count] : pictureCounts(board)) {
        EXPECT_EQ(count % 2, 0) << "picture " << picture;
        tiles += count;
    }
    EXPECT_EQ(tiles, n * n);
}

TEST_P(DealBySide, ShiftAndCtrlHeldGiveEveryTileTheStartPicture) {
    const int n = GetParam();
    for (const bool duplicates : {false, true}) {
        // Both generators are made afresh for each setting, so the probe's first number is again
        // the start picture.
        LcgRandom random(5);
        LcgRandom probe(5);
        FakeKeys keys;
        keys.held = true;
        Board board;
        board.deal(n, duplicates, random, keys);
        const auto counts = pictureCounts(board);
        ASSERT_EQ(counts.size(), 1u);
        EXPECT_EQ(counts.begin()->first, probe.below(kPictureCount));
    }
}

INSTANTIATE_TEST_SUITE_P(AllSides, DealBySide, ::testing::Values(4, 6, 8, 10));

TEST(Board, TheSameSeedDealsTheSameBoard) {
    FakeKeys keys;
    auto dealWith = [&](std::uint32_t seed) {
        LcgRandom random(seed);
        Board board;
        board.deal(8, false, random, keys);
        return board.tiles();
    };
    EXPECT_EQ(dealWith(2024), dealWith(2024));
    EXPECT_NE(dealWith(2024), dealWith(2025));

    // A known deal of 4 x 4 for seed 1: the first draw 41 % 58 starts the pictures at 41.
    LcgRandom random(1);
    Board board;
    board.deal(4, false, random, keys);
    const auto counts = pictureCounts(board);
    EXPECT_EQ(counts.begin()->first, 41);
    // Sixteen tiles make eight pairs, so the pictures run from 41 to 48 without wrapping.
    EXPECT_EQ(counts.rbegin()->first, 48);
}

TEST(Board, AnUnknownSideDealsEightByEight) {
    FakeKeys keys;
    LcgRandom random(3);
    Board board;
    // Side 5 is not a board size, so the deal must fall back to 8 rather than use it.
    board.deal(5, false, random, keys);
    EXPECT_EQ(board.side(), 8);
}

TEST(Board, PointsMapToTilesOnlyInsideTheUsedSquare) {
    FakeKeys keys;
    LcgRandom random(3);
    Board board;
    board.deal(4, false, random, keys);
    struct Case {
        int x, y;
        std::optional<Cell> cell;
    };
    // The cases sit on both sides of each edge. Tiles are 48 pixels wide and start at y = 40, so x
    // = 47 is still column 0 and 48 is column 1; four tiles end before x = 192 and y = 232. The
    // points at y = 39 and x = -1 matter because integer division rounds towards zero and would by
    // itself put them in row or column 0.
    const Case cases[] = {
        {0, 40, Cell{0, 0}},    {47, 87, Cell{0, 0}},     {48, 88, Cell{1, 1}},
        {191, 231, Cell{3, 3}}, {191, 232, std::nullopt}, {192, 100, std::nullopt},
        {10, 39, std::nullopt}, {-1, 50, std::nullopt},   {10, 20, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board.cellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
    }
}

TEST(Board, OutOfRangeCellsClampInsteadOfRunningOffTheArray) {
    Board board;
    // Comparing addresses proves that both calls reach the same tile, not just equal ones: column
    // 12 clamps to 9 and row -3 to 0.
    EXPECT_EQ(&board.at(12, -3), &board.at(9, 0));
}

TEST(TileValue, LosesTenPerMissThenStaysAtFive) {
    const int expected[] = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 5, 5};
    int value = 100;
    for (int k = 0; k < static_cast<int>(std::size(expected)); ++k) {
        EXPECT_EQ(value, expected[k]) << "after " << k << " misses";
        // Each result feeds the next step. From 10 the value goes to 5 instead of 0, and from 5 it
        // no longer changes.
        value = valueAfterMiss(value);
    }
}

TEST(TitleLetters, SitWhereTheBoardWidthPutsThem) {
    struct Case {
        int side;
        Cell firstWord;  // column of the first letter of each word
        Cell secondWord;
    };
    const Case cases[] = {
        {4, {0, 1}, {0, 2}}, {6, {1, 1}, {1, 2}}, {8, {1, 1}, {3, 2}}, {10, {1, 1}, {5, 1}}};
    for (const Case& c : cases) {
        std::set<int> shown;
        for (int k = 0; k < 4; ++k) {
            // Each word takes four consecutive icons in neighbouring columns: 158 to 161 for the
            // first, 162 to 165 for the second.
            EXPECT_EQ(titleLetterIcon(c.side, c.firstWord.column + k, c.firstWord.row), 158 + k) << c.side;
            EXPECT_EQ(titleLetterIcon(c.side, c.secondWord.column + k, c.secondWord.row), 162 + k) << c.side;
        }
        // Scanning the whole board shows that no icon outside those eight turns up in another
        // cell.
        for (int col = 0; col < c.side; ++col) {
            for (int row = 0; row < c.side; ++row) {
                if (auto icon = titleLetterIcon(c.side, col, row)) shown.insert(*icon);
            }
        }
        EXPECT_EQ(shown.size(), 8u) << c.side;
    }
    EXPECT_EQ(titleLetterIcon(4, 0, 0), std::nullopt);
}

TEST(HeadStart, TableOfPairsAndSecondsForEachSide) {
    struct Case {
        int side, minPairs, maxPairs, secondsPerPair;
    };
    const Case cases[] = {{4, 2, 4, 3}, {6, 3, 6, 5}, {8, 5, 10, 8}, {10, 8, 16, 10}};
    for (const Case& c : cases) {
        std::set<int> pairs;
        // Two hundred rolls cover each possible pair count many times. Lowest, highest and number
        // of distinct counts together prove there is no gap: side 4 must give exactly 2, 3 and 4.
        for (int r = 0; r < 200; ++r) {
            const HeadStartPlan plan = headStartPlan(c.side, r);
            pairs.insert(plan.pairs);
            EXPECT_EQ(plan.seconds, c.secondsPerPair * plan.pairs);
        }
        EXPECT_EQ(*pairs.begin(), c.minPairs) << c.side;
        EXPECT_EQ(*pairs.rbegin(), c.maxPairs) << c.side;
        EXPECT_EQ(static_cast<int>(pairs.size()), c.maxPairs - c.minPairs + 1) << c.side;
    }
    EXPECT_EQ(headStartPlan(4, 0).pairs, 2);
    // Side 10 has nine possible counts, 8 to 16. Roll 17 leaves remainder 8, and 8 + 8 gives the
    // maximum.
    EXPECT_EQ(headStartPlan(10, 17).pairs, 16);
}

TEST(QuickPeek, ShowsLongerOnLargerBoards) {
    // The two smaller boards share one duration, so the time does not grow with every size.
    EXPECT_EQ(quickPeekMs(4), 1000);
    EXPECT_EQ(quickPeekMs(6), 1000);
    EXPECT_EQ(quickPeekMs(8), 2500);
    EXPECT_EQ(quickPeekMs(10), 4000);
}

}  // namespace
}  // namespace pairlane

namespace pairlane {
namespace {

TEST(PanelText, ScoreClockAndPlayer) {
    // The smallest board drops the label and keeps a leading space. Four digits are a minimum
    // width, so 10000 is shown in full.
    EXPECT_EQ(scoreText(4, 420), " 0420");
    EXPECT_EQ(scoreText(6, 420), "SCORE: 0420");
    EXPECT_EQ(scoreText(10, 10000), "SCORE: 10000");
    EXPECT_EQ(clockText(0), "00:00");
    EXPECT_EQ(clockText(125000), "02:05");
    // Part seconds are cut off, not rounded: 59999 must not show a full minute.
    EXPECT_EQ(clockText(59999), "00:59");
    EXPECT_EQ(clockText(3600000), "60:00");
    // The index counts from 0 while the text counts from 1, and the two trailing spaces belong to
    // the expected text.
    EXPECT_EQ(playerText(1), "PLAYER 2  ");
}

}  // namespace
}  // namespace pairlane
