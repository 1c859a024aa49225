// TickleTag against the stand-in host: the maze built from layout dictionaries, the walkers' moves on
// small mazes, the items and specials, and the limits of the tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "arcade/tickle_tag/grid_path_search.h"
#include "arcade/tickle_tag/tickle_tag_names.h"
#include "arcade/tickle_tag/tickle_tag_scene.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "framework/search/search_messages.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/subsystems.h"
#include "test_support/hosted_scene_fixture.h"
#include "wire/host_messages.h"
#include "vellum/services/host_paths.h"
#include "test_support/host_data_fixture.h"

namespace tickle_tag {
namespace {

namespace tn = tickle_names;

void Quiet(const char*) {}

// A tile table and layouts of the test's own.
class TickleGridTest : public HostedMainSceneFixture {
  protected:
    std::string DataRoot() const override { return data_.path().string(); }
    void SetUp() override {
        // The tile table: a post, a bar closing left and right, and a corner found by its second name;
        // 55 rows in all, the last ones beyond what the table holds.
        std::string tiles = R"({"TEMPLATE": ["DIR", "ALTDIR", "SPRITE", "L", "R", "U", "D"], "FORMS": [
            "Post", "p", "SpPost", 0, 0, 0, 0,
            "Bar", "b", "SpBar", 1, 1, 0, 0,
            "Corner", "Elbow", "SpCorner", 0, 1, 0, 1)";
        for (int i = 3; i < 55; ++i) tiles += ",\n \"Spare" + std::to_string(i) + "\", \"s\", \"SpSpare\", 1, 1, 1, 1";
        tiles += "]}";
        vellum::testing::WriteText(data_.path() / "dTickleKey.dct", tiles);
        // 5 x 4 tiles: a post, a bar, a corner by its other name, a name of no tile, and posts.
        std::string nodes;
        const char* first[] = {"Post", "Bar", "Elbow", "Nothing", "Post"};
        for (int n = 0; n < 20; ++n) nodes += std::string(n ? ", " : "") + "\"" + (n < 5 ? first[n] : "Post") + "\"";
        vellum::testing::WriteText(data_.path() / "dSmall.dct",
                                   R"({"WIDTH": 5, "HEIGHT": 4, "NODEWIDTH": 20, "HOMEX": 100, "HOMEY": 50,
                                       "TEMPLATE": ["NODE"], "FORMS": [)" + nodes + "]}");
        vellum::testing::WriteText(data_.path() / "dHuge.dct",
                                   R"({"WIDTH": 20, "HEIGHT": 18, "NODEWIDTH": 10, "HOMEX": 0, "HOMEY": 0,
                                       "TEMPLATE": ["NODE"], "FORMS": ["Spare53", "Post"]})");
        HostedMainSceneFixture::SetUp();
        // A new host has none of the dictionaries the client cached for the last one.
        GlobalSceneClient.ResetCache();
    }

    vellum::testing::TempFolder data_;
    TickleGrid grid_;
};

TEST_F(TickleGridTest, ALayoutOfFiveByFourTilesGivesTenByEightNodesWithTheTilesAtTheOddNodes) {
    grid_.Build(KoNameGet("dSmall"));
    ASSERT_EQ(grid_.width(), 10);
    ASSERT_EQ(grid_.height(), 8);
    EXPECT_EQ(grid_.node(3, 5).x, 100 + 3 * 20);
    EXPECT_EQ(grid_.node(3, 5).y, 50 + 5 * 20);
    EXPECT_EQ(grid_.node(3, 5).depth, 600 - 5 * 10 - 3);
    // Every tile position holds a tile but the one whose name is in no row.
    for (std::int32_t j = 1; j < 8; j += 2) {
        for (std::int32_t i = 1; i < 10; i += 2) {
            const bool nothing = i == 7 && j == 1;
            EXPECT_EQ(grid_.node(i, j).passable, nothing) << i << "," << j;
        }
    }
    // The bar closes its left and right neighbours; the corner (by its second name) its right and lower
    // ones; the post and the missing tile nothing around them.
    EXPECT_FALSE(grid_.node(2, 1).passable);
    EXPECT_FALSE(grid_.node(4, 1).passable);
    EXPECT_FALSE(grid_.node(6, 1).passable);
    EXPECT_FALSE(grid_.node(5, 2).passable);
    EXPECT_TRUE(grid_.node(5, 0).passable);
    EXPECT_TRUE(grid_.node(0, 1).passable);
    EXPECT_TRUE(grid_.node(7, 0).passable);
    EXPECT_TRUE(grid_.node(7, 2).passable);
}

TEST_F(TickleGridTest, StepsWrapAtTheEdgesButTheFloodFillDoesNot) {
    grid_.Build(KoNameGet("dSmall"));
    grid_.SetPassable(9, 4, false);
    EXPECT_FALSE(grid_.IsPassable(0, 4, -1, 0));  // column 0 stepping left meets column W - 1
    EXPECT_TRUE(grid_.IsPassable(0, 6, -1, 0));
    EXPECT_TRUE(grid_.IsPassable(4, 0, 0, -1));  // row 0 stepping up meets row H - 1
    grid_.FloodFill(0, 0);
    EXPECT_TRUE(grid_.node(8, 6).reachable);
    EXPECT_FALSE(grid_.node(9, 7).reachable);  // the bottom-right corner
    for (std::int32_t j = 0; j < 8; ++j) EXPECT_FALSE(grid_.node(9, j).reachable) << j;
    for (std::int32_t i = 0; i < 10; ++i) EXPECT_FALSE(grid_.node(i, 7).reachable) << i;
}

TEST_F(TickleGridTest, LayoutsAndTileTablesLargerThanTheTablesAreHeldToThem) {
    grid_.Build(KoNameGet("dHuge"));
    EXPECT_EQ(grid_.width(), TickleGrid::kMaxSide);
    EXPECT_EQ(grid_.height(), TickleGrid::kMaxSide);
    EXPECT_EQ(grid_.tileCount(), TickleGrid::kMaxTiles);
    // Row 53 lies beyond the 50 rows kept: its name finds no tile, and the node stays open.
    EXPECT_EQ(grid_.LookupTile(KoNameGet("Spare53")).sprite, 0);
    EXPECT_TRUE(grid_.node(1, 1).passable);
    EXPECT_NE(grid_.LookupTile(KoNameGet("Spare49")).sprite, 0);
}

// The game itself, in its scene on the project's data set.
class TickleTagSceneTest : public HostedMainSceneFixture {
  protected:
    std::string DataRoot() const override { return vellum::kDefaultDataRoot; }
    void SetUp() override {
        HostedMainSceneFixture::SetUp();
        GlobalSceneClient.ResetCache();
        RegisterSubsystems();
        SetSearchMessageSink(&Quiet);
        SeedModuleRandom(4);
        ASSERT_TRUE(SwitchToScene(tn::ScVsTickleTag));
        ferrule::RunFor(200);
        scene_ = dynamic_cast<ScVsTickleTag*>(TheMainScene->Current());
        ASSERT_NE(scene_, nullptr);
    }
    void TearDown() override {
        SetSearchMessageSink(nullptr);
        TheTickleState() = TickleState{};
        HostedMainSceneFixture::TearDown();
    }

    TickleTagPlay& Play() { return scene_->game().play(); }
    TickleGrid& Grid() { return scene_->game().grid(); }

    // An open maze of w x h nodes with `closed` nodes, the player at (pc, pr) and enemies at the given
    // nodes, no feathers placed; a game under way.
    void Lay(std::int32_t w, std::int32_t h, const std::vector<GridPoint>& closed, GridPoint player,
             const std::vector<GridPoint>& enemies) {
        Play().Clear();
        Grid().Reset();
        Grid().Resize(w, h, 0, 0, 20);
        for (const GridPoint& p : closed) Grid().SetPassable(p.column, p.row, false);
        std::vector<WalkerStart> starts{{tn::SpVsSpot, player.column, player.row, 100}};
        for (const GridPoint& e : enemies) starts.push_back({KoNameGet("SpVsTickler1"), e.column, e.row, 60});
        Play().SetupWalkers(starts.data(), static_cast<std::int32_t>(starts.size()), 0);
        TheTickleState().playing = true;
    }
    void Send(std::uint16_t message, std::int32_t key = 0, NameAtom name = 0) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, message);
        if (key != 0) {
            EDictSetLong(&record, hostkey::KEY, key);
            EDictSetLong(&record, hostkey::ASCII, key);
        }
        if (name != 0) EDictSetName(&record, hostkey::NAME, name);
        Play().OnMessage(&record);
    }
    // The player's move ends, as many times as asked; its column after each.
    std::vector<std::int32_t> Walk(int moves) {
        std::vector<std::int32_t> columns;
        for (int i = 0; i < moves; ++i) {
            Send(hostmsg::kMoveDone, 0, Play().walker(0).instance());
            columns.push_back(Play().walker(0).column());
        }
        return columns;
    }

    ScVsTickleTag* scene_ = nullptr;
};

TEST_F(TickleTagSceneTest, ThePlayerKeepsWalkingAfterTheKeyIsReleasedAndStopsAtAWall) {
    Lay(8, 3, {{5, 1}}, {1, 1}, {});
    ASSERT_TRUE(Play().keyUpMode());
    Send(hostmsg::kKeyDown, 39);
    EXPECT_EQ(Play().walker(0).column(), 2);
    EXPECT_TRUE(Play().walker(0).moving());
    Send(hostmsg::kKeyUp, 39);
    EXPECT_EQ(Walk(4), (std::vector<std::int32_t>{3, 4, 4, 4}));
    EXPECT_FALSE(Play().walker(0).moving());
}

TEST_F(TickleTagSceneTest, AnArrowTowardAWallTurnsThePlayerAtTheFirstOpenNode) {
    // Row 0 is closed but for column 4: walking right along row 1, "up" waits until there.
    std::vector<GridPoint> wall;
    for (std::int32_t i = 0; i < 8; ++i) {
        if (i != 4) wall.push_back({i, 0});
    }
    Lay(8, 3, wall, {1, 1}, {});
    Send(hostmsg::kKeyDown, 39);
    Send(hostmsg::kKeyDown, 38);
    EXPECT_EQ(Walk(2), (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(Play().walker(0).row(), 1);
    Walk(1);
    EXPECT_EQ(Play().walker(0).column(), 4);
    EXPECT_EQ(Play().walker(0).row(), 0);
}

TEST_F(TickleTagSceneTest, ThePlayerSteppingLeftOutOfColumnZeroIsPutInTheLastColumnAtOnce) {
    Lay(6, 3, {}, {0, 1}, {});
    Send(hostmsg::kKeyDown, 37);
    EXPECT_EQ(Play().walker(0).column(), 5);
    EXPECT_FALSE(Play().walker(0).moving());
    EXPECT_EQ(Play().walker(0).walk(), 0) << "no walk animation for the wrap";
    // msgDoMove goes on with the next step.
    ferrule::RunFor(100);
    EXPECT_EQ(Play().walker(0).column(), 4);
}

TEST_F(TickleTagSceneTest, KeyReleasesStopThePlayerOnlyWithTheKeyUpModeOff) {
    Lay(8, 3, {}, {1, 1}, {});
    Send(hostmsg::kKeyUp, 'p');
    ASSERT_FALSE(Play().keyUpMode());
    Send(hostmsg::kKeyDown, 39);
    Send(hostmsg::kKeyUp, 39);
    EXPECT_EQ(Play().wantX(), 0);
    EXPECT_EQ(Walk(2), (std::vector<std::int32_t>{2, 2}));
}

TEST_F(TickleTagSceneTest, PlusAndMinusKeepThePlayersSpeedWithinItsBounds) {
    Lay(4, 3, {}, {1, 1}, {});
    for (int i = 0; i < 200; ++i) Send(hostmsg::kKeyUp, '+');
    EXPECT_EQ(Play().walker(0).speed(), TickleTagPlay::kMaxSpeed);
    for (int i = 0; i < 400; ++i) Send(hostmsg::kKeyUp, '-');
    EXPECT_EQ(Play().walker(0).speed(), TickleTagPlay::kMinSpeed);
}

TEST_F(TickleTagSceneTest, TwoEnemiesArrivingTogetherCostExactlyOneLife) {
    Lay(5, 3, {}, {2, 1}, {{1, 1}, {3, 1}});
    ASSERT_EQ(scene_->game().lives(), 2);
    // Both enemies step onto the player's node.
    Play().walker(1).Step(Grid(), 1, 0);
    Play().walker(2).Step(Grid(), -1, 0);
    Play().CheckCollisions();
    Play().CheckCollisions();
    for (std::int32_t k = 0; k < 3; ++k) EXPECT_TRUE(Play().walker(k).stopped()) << k;
    ferrule::RunFor(200);
    EXPECT_EQ(scene_->game().lives(), 1);
    EXPECT_FALSE(TheTickleState().playing);
}

TEST_F(TickleTagSceneTest, AnEnemyStepsAlongItsShortestPathAndNeverThroughAnotherEnemy) {
    // The player at the right end of the middle row; enemy 1 at the left end, enemy 2 in its way.
    Lay(7, 3, {}, {6, 1}, {{0, 1}, {3, 1}});
    Play().walker(2).SetMoving(true);  // enemy 2 stays where it is
    Play().EnemyStep(1);
    const WalkerPath& path = ThePathTables().paths[1];
    for (std::int32_t k = 0; k <= path.length; ++k) {
        EXPECT_FALSE(path.columns[static_cast<std::size_t>(k)] == 3 && path.rows[static_cast<std::size_t>(k)] == 1);
    }
    EXPECT_EQ(path.length, 8);  // round enemy 2: a row up or down and back
    EXPECT_TRUE(Play().walker(1).moving());
    EXPECT_EQ(Play().walker(1).column() + Play().walker(1).row(), 2) << "one node on, off the middle row or along it";
}

TEST_F(TickleTagSceneTest, AFeatherStillFallingIsNotTakenAndTheLastFeatherClearsTheMazeDespiteASpecial) {
    Lay(8, 3, {}, {1, 1}, {{7, 2}});
    const std::int32_t feather = Play().AddItem(tn::SpVsFeathers, 2, 1, true);
    const std::int32_t food = Play().AddItem(tn::SpVsFoodBag, 5, 2, true);
    ASSERT_GE(feather, 0);
    ASSERT_GE(food, 0);
    Play().CheckItems(2, 1);
    EXPECT_FALSE(Play().item(feather).taken()) << "still falling";
    ferrule::RunFor(700);
    Play().CheckItems(2, 1);
    EXPECT_TRUE(Play().item(feather).taken());
    EXPECT_EQ(Play().feathers(), 1);
    // Taken, it still holds its node: no special is placed there.
    EXPECT_FALSE(Play().IsNodeFree(2, 1));
    // The food bag lies untaken: the maze is cleared all the same.
    ferrule::RunFor(100);
    EXPECT_FALSE(TheTickleState().playing) << "msgLevelClear ended the game";
}

TEST_F(TickleTagSceneTest, SpecialsOfAnEarlierGameDoNothingAndTheFirstSpecialIsAMusicNote) {
    Lay(24, 20, {}, {12, 10}, {{2, 2}});
    Grid().FloodFill(12, 10);
    TheTickleState().specialToggle = false;
    EDict old;
    EDictInit(&old);
    EDictSetMsg(&old, tn::msgDoSpecial);
    EDictSetLong(&old, hostkey::INDEX, Play().gameNumber() - 1);
    Play().OnMessage(&old);
    EXPECT_EQ(Play().specialItem(), -1);
    EDictSetLong(&old, hostkey::INDEX, Play().gameNumber());
    Play().OnMessage(&old);
    ASSERT_GE(Play().specialItem(), 0);
    EXPECT_EQ(Play().item(Play().specialItem()).sprite(), tn::SpVsMusicNote);
    Play().PlaceSpecial();
    EXPECT_EQ(Play().item(Play().specialItem()).sprite(), tn::SpVsFoodBag);
    EXPECT_TRUE(TheTickleState().foodOut);
}

TEST_F(TickleTagSceneTest, PlacingStopsWhenTheMazeHasNoRoomAndTheTablesAreHeld) {
    // A maze smaller than the draws reach: only a few lattice nodes are on it.
    Lay(6, 6, {}, {1, 1}, {});
    Grid().FloodFill(1, 1);
    Play().PlaceFeathers(50);
    EXPECT_EQ(Play().itemCount(), 4) << "the nodes (2,2), (2,4), (4,2) and (4,4)";
    // Items beyond the table, and bags beyond ten.
    Lay(30, 30, {}, {1, 1}, {});
    Grid().FloodFill(1, 1);
    Play().PlaceFeathers(-1);
    EXPECT_EQ(Play().itemCount(), TickleTagPlay::kMaxItems);
    EXPECT_EQ(Play().AddItem(tn::SpVsFeathers, 3, 3, false), -1);
    for (int i = 0; i < 14; ++i) Play().AddFeatherBag();
    EXPECT_EQ(Play().bagCount(), TickleTagPlay::kMaxBags);
    // More enemy rows than the table holds.
    std::vector<WalkerStart> many(9, WalkerStart{tn::SpVsSpot, 2, 2, 50});
    Play().Clear();
    Play().SetupWalkers(many.data(), 9, 0);
    EXPECT_EQ(Play().walkerCount(), TickleTagPlay::kMaxWalkers);
}

}  // namespace
}  // namespace tickle_tag
