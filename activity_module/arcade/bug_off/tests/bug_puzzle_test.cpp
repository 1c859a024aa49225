// BugOff's puzzles: the rules, the bugs and their places, made from the project's own layouts for every
// problem of the game (each puzzle solvable), and the generator's limits on data it cannot honour.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "arcade/bug_off/bug_off_game.h"
#include "arcade/bug_off/bug_off_names.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "test_support/hosted_scene_fixture.h"
#include "vellum/services/host_paths.h"

namespace bug_off {
namespace {

// The puzzle's promises: every bug has a circle and satisfies the rules of its circles and of no other;
// no two circles share a rule; overlapping circles never test the same kind; every circle has a rule.
void ExpectSound(const BugPuzzle& p) {
    std::set<std::pair<int, int>> rules;
    for (std::int32_t c = 0; c < p.circleCount(); ++c) {
        const BugCircle& circle = p.circle(c);
        EXPECT_GE(circle.ruleCount, 1) << "circle " << c;
        for (std::int32_t r = 0; r < circle.ruleCount; ++r) {
            const int kind = circle.kinds[static_cast<std::size_t>(r)];
            const int value = circle.values[static_cast<std::size_t>(r)];
            ASSERT_TRUE(kind >= 0 && kind < kKinds && value >= 0 && value < kValues);
            EXPECT_TRUE(rules.insert({kind, value}).second) << "two circles share kind " << kind << " value " << value;
            for (std::int32_t d = 0; d < p.circleCount(); ++d) {
                if (p.Overlap(c, d)) {
                    EXPECT_FALSE(p.circle(d).HasKind(kind)) << "circles " << c << " and " << d;
                }
            }
        }
    }
    for (std::int32_t i = 0; i < p.bugCount(); ++i) {
        const BugPlace& place = p.place(i);
        ASSERT_NE(place.firstCircle, kNone) << "bug " << i << " has no circle";
        for (std::int32_t k = 0; k < kKinds; ++k) EXPECT_NE(p.attributes(i).values[static_cast<std::size_t>(k)], kNone);
        for (std::int32_t c = 0; c < p.circleCount(); ++c) {
            const bool own = c == place.firstCircle || c == place.secondCircle;
            EXPECT_EQ(p.Satisfies(i, c), own) << "bug " << i << ", circle " << c;
        }
    }
}

class BugPuzzleTest : public ::testing::Test {
  protected:
    static BugCircle Circle(std::int32_t x, std::int32_t y, std::int32_t radius, std::int32_t rules,
                            std::array<std::int32_t, kMaxRules> presets = {}) {
        BugCircle c;
        c.x = x;
        c.y = y;
        c.radius = radius;
        c.ruleCount = rules;
        c.presets = presets;
        return c;
    }
    BugPuzzle Make(std::vector<BugCircle> circles, std::int32_t bugs, std::uint32_t seed) {
        SeedModuleRandom(seed);
        BugPuzzle p;
        p.SetCircles(circles.data(), static_cast<std::int32_t>(circles.size()));
        p.SetBugCount(bugs);
        p.DrawRules();
        p.FillAttributes();
        return p;
    }
};

TEST_F(BugPuzzleTest, EveryThirdBugOfTwoOverlappingCirclesBelongsToBoth) {
    const BugPuzzle p = Make({Circle(220, 300, 110, 2), Circle(400, 300, 110, 2)}, 12, 7);
    ExpectSound(p);
    for (std::int32_t i = 0; i < 12; ++i) {
        const std::int32_t inCircle = i % 6;
        EXPECT_EQ(p.place(i).firstCircle, i / 6);
        EXPECT_EQ(p.place(i).secondCircle != kNone, inCircle % 3 == 1) << "bug " << i;
    }
    // A one-circle bug in the overlap is wrong; a two-circle bug is right only there.
    EXPECT_FALSE(p.IsRightAt(0, 310, 300));
    EXPECT_TRUE(p.IsRightAt(0, 200, 300));
    EXPECT_TRUE(p.IsRightAt(1, 310, 300));
    EXPECT_FALSE(p.IsRightAt(1, 200, 300));
}

TEST_F(BugPuzzleTest, DataTheGeneratorCannotHonourStillGivesASoundPuzzle) {
    struct Case {
        const char* name;
        std::vector<BugCircle> circles;
        std::int32_t bugs;
        std::int32_t expectBugs;
    };
    const Case cases[] = {
        // Bugs that are not a multiple of the circles: the rest go one to a circle.
        {"uneven share", {Circle(100, 300, 80, 1), Circle(300, 300, 80, 1), Circle(500, 300, 80, 1)}, 8, 8},
        // Two overlapping circles that both ask for all four kinds.
        {"kinds run out", {Circle(220, 300, 110, 4), Circle(400, 300, 110, 4)}, 6, 6},
        // Six circles of four rules each: five values a kind cannot all be used.
        {"values run out",
         {Circle(60, 100, 50, 4), Circle(200, 100, 50, 4), Circle(340, 100, 50, 4), Circle(60, 300, 50, 4),
          Circle(200, 300, 50, 4), Circle(340, 300, 50, 4)},
         12, 12},
        // More bugs than the table holds, and more rules than a circle has.
        {"over the tables", {Circle(100, 300, 80, 9), Circle(400, 300, 80, 7)}, 250, kMaxBugs},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
            SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
            const BugPuzzle p = Make(c.circles, c.bugs, seed);
            EXPECT_EQ(p.bugCount(), c.expectBugs);
            for (std::int32_t k = 0; k < p.circleCount(); ++k) EXPECT_LE(p.circle(k).ruleCount, kMaxRules);
            ExpectSound(p);
        }
    }
}

TEST_F(BugPuzzleTest, NoCirclesMeanNoBugsAndNoDivision) {
    SeedModuleRandom(5);
    BugPuzzle p;
    p.SetCircles(nullptr, 0);
    p.SetBugCount(9);
    p.DrawRules();
    p.FillAttributes();
    EXPECT_EQ(p.bugCount(), 0);
}

TEST_F(BugPuzzleTest, NoRuleOfTheLastPuzzleSurvivesIntoTheNext) {
    // The first puzzle: two circles far apart, both asking for a shape rule; the second circle gets it.
    BugPuzzle p;
    std::vector<BugCircle> apart{Circle(100, 300, 80, 1, {3, 0, 0, 0}), Circle(500, 300, 80, 1, {1, 0, 0, 0})};
    SeedModuleRandom(11);
    p.SetCircles(apart.data(), 2);
    p.SetBugCount(4);
    p.DrawRules();
    ASSERT_EQ(p.circle(1).kinds[0], 0);
    // The next puzzle: the same circles overlap, and the first one asks for the shape. The second
    // circle's old shape rule must not push it off its preset kind.
    std::vector<BugCircle> overlapping{Circle(220, 300, 110, 1, {1, 0, 0, 0}), Circle(400, 300, 110, 1, {1, 0, 0, 0})};
    p.SetCircles(overlapping.data(), 2);
    p.DrawRules();
    EXPECT_EQ(p.circle(0).kinds[0], 0);
    EXPECT_NE(p.circle(1).kinds[0], 0);
    p.FillAttributes();
    ExpectSound(p);
}

TEST_F(BugPuzzleTest, TheFacingIsOneOfEightWhateverTheDirection) {
    struct Case {
        std::int32_t tx, ty, facing;
    };
    const Case cases[] = {{100, 0, 0}, {0, -100, 2}, {-100, 0, 4}, {0, 100, 6}, {100, -100, 1}, {100, 1, 0}, {1000, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tx) + "," + std::to_string(c.ty));
        EXPECT_EQ(FacingToward(0, 0, c.tx, c.ty), c.facing);
    }
    for (std::int32_t a = 0; a < 3600; ++a) {
        const double angle = a * 3.14159265 / 1800.0;
        const std::int32_t f = FacingToward(0, 0, static_cast<std::int32_t>(1000 * std::cos(angle)),
                                            static_cast<std::int32_t>(-1000 * std::sin(angle)));
        ASSERT_TRUE(f >= 0 && f < kFacings) << a;
    }
}

// The game's puzzles from the project's data set, through the stand-in host.
class BugOffPuzzleDataTest : public HostedMainSceneFixture {
  protected:
    std::string DataRoot() const override { return vellum::kDefaultDataRoot; }
    void SetUp() override {
        HostedMainSceneFixture::SetUp();
        // A new host has none of the dictionaries the client cached for the last one.
        GlobalSceneClient.ResetCache();
    }
};

TEST_F(BugOffPuzzleDataTest, EveryProblemOfTheGameMakesSolvablePuzzles) {
    const NameAtom skills = KoNameGet("qcmBugOffSkills");
    const std::int32_t rows = GlobalSceneClient.GetTableRowCount(skills, true);
    ASSERT_GE(rows, 10);
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::uint32_t seed : {3u, 17u, 2024u}) {
            SCOPED_TRACE("row " + std::to_string(row) + " seed " + std::to_string(seed));
            SeedModuleRandom(seed);
            ProblemSource problems;
            BugOffGame game(problems);
            game.Generate(skills, row);
            game.FillAttributes();
            game.PlacePreplaced();
            game.Scatter();
            const BugPuzzle& p = game.puzzle();
            const PuzzleSettings settings = ReadPuzzleSettings(skills, row);
            ASSERT_GE(p.circleCount(), 2);
            EXPECT_EQ(p.bugCount(), settings.numBugs);
            ExpectSound(p);
            std::int32_t locked = 0;
            for (std::int32_t i = 0; i < p.bugCount(); ++i) {
                const BugRecord& bug = game.bug(i);
                EXPECT_NE(bug.templates[BugRecord::kBody], 0);
                if (bug.locked) {
                    ++locked;
                    EXPECT_TRUE(p.IsRightAt(i, bug.x, bug.y)) << "a bug placed at the start stands right";
                } else {
                    EXPECT_FALSE(p.IsInsideAny(bug.x, bug.y)) << "a free bug waits outside the circles";
                }
            }
            EXPECT_EQ(locked, settings.preplaced != 0 ? p.circleCount() : 0);
            // Solvable: where the game puts the bugs itself, each one is right.
            game.PlaceAll();
            for (std::int32_t i = 0; i < p.bugCount(); ++i) {
                EXPECT_TRUE(p.IsRightAt(i, game.bug(i).x, game.bug(i).y)) << "bug " << i;
            }
        }
    }
}

TEST_F(BugOffPuzzleDataTest, TheDepthOfACarriedBugHasAFloor) {
    ProblemSource problems;
    BugOffGame game(problems);
    game.Generate(KoNameGet("qcmBugOffSkills"), 0);
    for (int i = 0; i < 1000; ++i) game.MoveTo(0, 100 + i % 7, 100, true);
    EXPECT_EQ(game.depthCounter(), BugOffGame::kLowestDepth);
    EXPECT_GE(game.bug(0).depth, BugOffGame::kLowestDepth);
}

}  // namespace
}  // namespace bug_off
