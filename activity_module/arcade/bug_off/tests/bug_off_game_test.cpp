// BugOff's game in its scene against the stand-in host and the project's data: the Done button, the
// wrong checks with the guess meter and the hints, and the game placing the bugs itself.
#include <gtest/gtest.h>

#include <string>

#include "arcade/bug_off/bug_off_names.h"
#include "arcade/bug_off/bug_off_scene.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/subsystems.h"
#include "test_support/hosted_scene_fixture.h"
#include "vellum/services/host_paths.h"

namespace bug_off {
namespace {

namespace bn = bugoff_names;

class BugOffGameTest : public HostedMainSceneFixture {
  protected:
    std::string DataRoot() const override { return vellum::kDefaultDataRoot; }
    void SetUp() override {
        HostedMainSceneFixture::SetUp();
        GlobalSceneClient.ResetCache();
        RegisterSubsystems();
        SeedModuleRandom(8);
        ASSERT_TRUE(SwitchToScene(bn::ScQsBugOff));
        ferrule::RunFor(200);
        scene_ = dynamic_cast<ScQsBugOff*>(TheMainScene->Current());
        ASSERT_NE(scene_, nullptr);
    }
    BugOffGame& Game() { return scene_->game(); }
    // A puzzle of the skills row `row`: the second of the round, so that its end waits for no speech.
    void Puzzle(std::int32_t row) { Game().NextPuzzle(KoNameGet("qcmBugOffSkills"), row, false); }
    // Carries bug i to (x, y) with the mouse.
    void Carry(std::int32_t i, std::int32_t x, std::int32_t y) {
        Game().SetPointer(Game().bug(i).x, Game().bug(i).y);
        Game().PickOrPut();
        ASSERT_EQ(Game().carried(), i);
        Game().SetPointer(x, y);
        Game().MoveTo(i, x, y, true);
        Game().PickOrPut();
    }
    // Every free bug into its first circle's centre: right only for the one-circle bugs there.
    void AllIntoFirstCircles() {
        const BugPuzzle& p = Game().puzzle();
        for (std::int32_t i = 0; i < p.bugCount(); ++i) {
            if (Game().bug(i).locked || Game().bug(i).inside) continue;
            const BugCircle& c = p.circle(p.place(i).firstCircle);
            Carry(i, c.x - 10 + i, c.y + 10);
        }
    }

    ScQsBugOff* scene_ = nullptr;
};

TEST_F(BugOffGameTest, DoneTakesClicksOnlyWhileEveryBugIsInACircle) {
    Puzzle(2);  // four bugs, two circles, none placed at the start
    const BugPuzzle& p = Game().puzzle();
    ASSERT_EQ(p.bugCount(), 4);
    EXPECT_FALSE(Game().doneActive());
    for (std::int32_t i = 0; i < p.bugCount(); ++i) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        p.PlaceFor(i, 0, &x, &y);
        Carry(i, x + 3 * i, y);
        EXPECT_EQ(Game().doneActive(), i == p.bugCount() - 1) << i;
        EXPECT_TRUE(Game().bug(i).rightPlace);
    }
    EXPECT_EQ(Game().ticker()->GetName(), bn::Check);
    // Picking one out again: not all are inside; the reminder comes in 12 s.
    Game().SetPointer(Game().bug(0).x, Game().bug(0).y);
    Game().PickOrPut();
    EXPECT_FALSE(Game().doneActive());
    EXPECT_FALSE(Game().bug(0).inside);
    EXPECT_EQ(Game().ticker()->GetName(), bn::Reminder);
    EXPECT_TRUE(Game().ticker()->armed());
}

TEST_F(BugOffGameTest, WrongChecksMoveTheMeterOnAndTheFourthPlacesTheBugs) {
    Puzzle(2);
    ASSERT_EQ(Game().wrongAttempts(), 0);
    for (std::int32_t check = 0; check < 4; ++check) {
        SCOPED_TRACE(check);
        AllIntoFirstCircles();
        ASSERT_TRUE(Game().doneActive());
        Game().CheckDone();
        EXPECT_EQ(Game().wrongAttempts(), check + 1);
        // The first wrong check says nothing and the next two give a hint; the fourth ends the puzzle
        // (a later puzzle of the round says that it is lost rather than a hint).
        EXPECT_EQ(Game().hint() != 0, check == 1 || check == 2);
        EXPECT_EQ(Game().playing(), check < 3);
        // The wrong bugs have walked out of the circles, up to the top of the screen.
        for (std::int32_t i = 0; i < Game().puzzle().bugCount(); ++i) {
            if (!Game().bug(i).rightPlace) {
                EXPECT_FALSE(Game().bug(i).inside);
                EXPECT_LT(Game().bug(i).y, 120);
            }
        }
    }
    ferrule::RunFor(1200);  // msgPlaceAll
    for (std::int32_t i = 0; i < Game().puzzle().bugCount(); ++i) {
        EXPECT_TRUE(Game().bug(i).rightPlace) << i;
        EXPECT_TRUE(Game().puzzle().IsRightAt(i, Game().bug(i).x, Game().bug(i).y)) << i;
    }
}

TEST_F(BugOffGameTest, WithBugsPlacedAtTheStartTheMeterStartsAStepOnAndTheThirdCheckPlaces) {
    Puzzle(0);  // level 1: one bug of each circle placed already
    EXPECT_EQ(Game().guessMeter(), bn::SpQsGuessMeter2);
    ASSERT_EQ(Game().wrongAttempts(), 1);
    for (std::int32_t check = 0; check < 3; ++check) {
        SCOPED_TRACE(check);
        AllIntoFirstCircles();
        Game().CheckDone();
        EXPECT_EQ(Game().hint() != 0, check < 2) << "from the first check on, a hint until the last";
        EXPECT_EQ(Game().playing(), check < 2);
    }
    // Locked bugs cannot be picked up.
    for (std::int32_t i = 0; i < Game().puzzle().bugCount(); ++i) {
        if (!Game().bug(i).locked) continue;
        Game().SetPointer(Game().bug(i).x, Game().bug(i).y);
        Game().PickOrPut();
        EXPECT_NE(Game().carried(), i);
    }
}

}  // namespace
}  // namespace bug_off
