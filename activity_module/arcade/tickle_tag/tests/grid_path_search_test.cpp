// The enemies' path search on small mazes drawn as text ('#' closed, '.' open, 'E' an enemy), with the
// paths written into a walker's table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade/tickle_tag/grid_path_search.h"
#include "framework/search/search_messages.h"

namespace tickle_tag {
namespace {

// Drops the message it is given, so that search messages go nowhere while a test runs.
void Quiet(const char*) {}

// Draw fills grid_ and enemies_, Search runs the searcher over both and writes path_, and
// PathIsAWalk checks the nodes written there.
class GridPathSearchTest : public ::testing::Test {
  protected:
    void SetUp() override { SetSearchMessageSink(&Quiet); }
    void TearDown() override { SetSearchMessageSink(nullptr); }

    // Lays the maze out on the grid; its 'E' cells become the enemies.
    void Draw(const std::vector<std::string>& rows) {
        // Reset opens every node of the table; Resize alone leaves the passable flags as they
        // were.
        grid_.Reset();
        // The first row sets the width, so a maze needs at least one row and no later row may be
        // shorter.
        grid_.Resize(static_cast<std::int32_t>(rows[0].size()), static_cast<std::int32_t>(rows.size()));
        enemies_.clear();
        for (std::int32_t j = 0; j < grid_.height(); ++j) {
            for (std::int32_t i = 0; i < grid_.width(); ++i) {
                const char c = rows[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
                // An 'E' cell stays open in the grid: an enemy blocks only through the list in the
                // rules, so one maze can be searched with and without enemies in the way.
                grid_.SetPassable(i, j, c != '#');
                if (c == 'E') enemies_.push_back({i, j});
            }
        }
    }
    bool Search(GridPoint from, GridPoint to, bool block = true) {
        PathRules rules;
        rules.grid = &grid_;
        // The rules point into enemies_, so they are filled anew for each search: the next Draw
        // may move the vector's storage.
        rules.enemies = enemies_.data();
        rules.enemyCount = static_cast<std::int32_t>(enemies_.size());
        rules.enemiesBlock = block;
        return searcher_.Search(rules, from.column, from.row, to.column, to.row, path_);
    }
    // length counts steps, not nodes: the path is entries 0 to length, both ends included.
    bool PathIsAWalk(GridPoint from, GridPoint to) const {
        const auto at = [this](std::int32_t k) {
            return GridPoint{path_.columns[static_cast<std::size_t>(k)], path_.rows[static_cast<std::size_t>(k)]};
        };
        if (at(0).column != from.column || at(0).row != from.row) return false;
        if (at(path_.length).column != to.column || at(path_.length).row != to.row) return false;
        for (std::int32_t k = 1; k <= path_.length; ++k) {
            const GridPoint a = at(k - 1);
            const GridPoint b = at(k);
            // Exactly one step across or down: this refuses a diagonal (sum 2), a repeated node
            // (sum 0) and a wrap from column 0 to column 4 (sum 4).
            if (std::abs(a.column - b.column) + std::abs(a.row - b.row) != 1) return false;
            if (!grid_.node(b.column, b.row).passable) return false;
        }
        return true;
    }

    TickleGrid grid_;
    std::vector<GridPoint> enemies_;
    GridPathSearcher searcher_;
    WalkerPath path_;
};

struct Case {
    const char* name;
    std::vector<std::string> maze;
    GridPoint from;
    GridPoint to;
    std::int32_t length;  // -1: no path
};

TEST_F(GridPathSearchTest, FindsTheShortestPathsOfSmallMazes) {
    // In "around a wall" column 2 is open only in row 2: 2 steps down, 4 right and 2 up make 8.
    const Case cases[] = {
        {"open", {".....", ".....", "....."}, {0, 0}, {4, 2}, 6},
        {"around a wall", {"..#..", "..#..", "....."}, {0, 0}, {4, 0}, 8},
        {"one step", {".."}, {0, 0}, {1, 0}, 1},
        {"shut off", {"..#..", "..#..", "..#.."}, {0, 0}, {4, 0}, -1},
        {"goal closed", {"...", ".#.", "..."}, {0, 0}, {1, 1}, -1},
        // The walkers wrap at the edges, the search does not: the way round is the long one.
        {"no wrap", {"....."}, {0, 0}, {4, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Draw(c.maze);
        // A marker that no shortest path here can reach, as the largest maze has 15 nodes; still
        // 77 after a failed search, it shows that length was not written.
        path_.length = 77;
        const bool found = Search(c.from, c.to);
        if (c.length < 0) {
            EXPECT_FALSE(found);
            EXPECT_EQ(path_.length, 77) << "the old path stays";
        } else {
            // The test must end here on failure: PathIsAWalk would otherwise follow the marker to
            // entry 77.
            ASSERT_TRUE(found);
            EXPECT_EQ(path_.length, c.length);
            EXPECT_TRUE(PathIsAWalk(c.from, c.to));
        }
    }
}

TEST_F(GridPathSearchTest, EnemiesBlockTheWayUnlessASpecialRuns) {
    Draw({"..E..", ".###.", "....."});
    ASSERT_TRUE(Search({0, 0}, {4, 0}));
    EXPECT_EQ(path_.length, 8);  // down and round the block, never through the enemy
    for (std::int32_t k = 0; k <= path_.length; ++k) {
        EXPECT_FALSE(path_.columns[static_cast<std::size_t>(k)] == 2 && path_.rows[static_cast<std::size_t>(k)] == 0);
    }
    ASSERT_TRUE(Search({0, 0}, {4, 0}, false));
    EXPECT_EQ(path_.length, 4);  // straight through during the food special
}

TEST_F(GridPathSearchTest, AGoalBehindAnEnemyInACorridorGivesNoPathAndKeepsTheOldOne) {
    Draw({"....E."});
    ASSERT_TRUE(Search({0, 0}, {3, 0}));
    ASSERT_EQ(path_.length, 3);
    EXPECT_FALSE(Search({0, 0}, {5, 0}));
    EXPECT_EQ(path_.length, 3);
    EXPECT_EQ(path_.columns[3], 3);
}

TEST_F(GridPathSearchTest, FromANodeToItselfThePathLeavesAndComesBack) {
    Draw({"...", "..."});
    // Equal ends do not give length 0: the path steps to a neighbour and returns, 2 steps.
    ASSERT_TRUE(Search({1, 0}, {1, 0}));
    EXPECT_EQ(path_.length, 2);
    EXPECT_TRUE(PathIsAWalk({1, 0}, {1, 0}));
}

TEST_F(GridPathSearchTest, APathLongerThanTheTableIsReportedAsNotFound) {
    // A winding 30 x 30 maze: every odd row is a wall with one gap, at alternate ends.
    std::vector<std::string> maze;
    for (int j = 0; j < 30; ++j) {
        std::string row(30, '.');
        if (j % 2 == 1) {
            row.assign(30, '#');
            // Row 1 has its gap at column 29, row 3 at column 0, row 5 at column 29 again, so each
            // open row must be crossed in full.
            row[(j / 2) % 2 == 0 ? 29 : 0] = '.';
        }
        maze.push_back(row);
    }
    Draw(maze);
    ASSERT_TRUE(Search({0, 0}, {29, 6}));  // 3 rows of corridor: within the table
    EXPECT_EQ(path_.length, 3 * 29 + 6);
    const WalkerPath before = path_;
    // The way crosses 14 open rows at 29 steps each and goes down 28 rows: 434 steps.
    EXPECT_FALSE(Search({0, 0}, {0, 28}));  // some 450 nodes long
    EXPECT_EQ(path_.length, before.length);
    EXPECT_EQ(path_.columns, before.columns);
    EXPECT_EQ(path_.rows, before.rows);
}

TEST_F(GridPathSearchTest, TheModuleSearchWritesTheChosenWalkersTable) {
    Draw({"....", "....", "...."});
    PathRules rules;
    rules.grid = &grid_;
    SetPathRules(rules);
    // writer picks the table that the module search fills; the 55 in table 2 would show a write to
    // the wrong one.
    ThePathTables().writer = 3;
    ThePathTables().paths[2].length = 55;
    ASSERT_TRUE(GridPathSearch(0, 0, 3, 2));
    EXPECT_EQ(ThePathTables().paths[3].length, 5);
    EXPECT_EQ(ThePathTables().paths[2].length, 55);
    // With 8 as the writer the same search, which has just succeeded, must fail.
    ThePathTables().writer = 8;
    EXPECT_FALSE(GridPathSearch(0, 0, 3, 2));
    // The module's rules still point to this fixture's grid_, which goes away with the test.
    SetPathRules(PathRules{});
}

}  // namespace
}  // namespace tickle_tag
