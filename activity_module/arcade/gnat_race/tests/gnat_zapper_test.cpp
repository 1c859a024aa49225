// The zapper's speed, steps and animations, its tongue, and the partners that decide its place.
#include <gtest/gtest.h>

#include "arcade/gnat_race/gnat_race_names.h"
#include "arcade/gnat_race/gnat_zapper.h"

namespace gnat_race {
namespace {

namespace gn = gnat_names;

// These limits put speeds up to 5 in the slow class, 6 to 9 in the normal class and 10 or more in
// the fast class, with 6 as the start. The tests below take their expected numbers from them.
RaceSettings Speeds() {
    RaceSettings settings;
    settings.minSpeed = 2;
    settings.startSpeed = 6;
    settings.slowLimit = 5;
    settings.normalLimit = 9;
    settings.topLimit = 12;
    return settings;
}

TEST(GnatZapper, SpeedIsHeldBetweenTheLimitsButTheAccumulatorKeepsTheExcess) {
    GnatZapper zapper;
    zapper.Reset(Speeds());
    EXPECT_EQ(zapper.speed(), 6);
    EXPECT_EQ(zapper.speedClass(), SpeedClass::kNormal);
    zapper.ChangeSpeed(10.0f);
    // The accumulator goes to 6 + 10 = 16, while the speed stops one above topLimit, at 12 + 1.
    EXPECT_EQ(zapper.speed(), 13);  // FASTTRIG + 1
    EXPECT_FLOAT_EQ(zapper.accumulator(), 16.0f);
    EXPECT_EQ(zapper.speedClass(), SpeedClass::kFast);
    EXPECT_EQ(zapper.pending(), gn::Fast);
    // Two wrong catches still leave it at the top.
    zapper.ChangeSpeed(-1.0f);
    // The accumulator falls from 16 to 14, still above 13, so the speed does not move. Had the
    // excess been cut off at 13, two wrong catches would have given 11.
    zapper.ChangeSpeed(-1.0f);
    EXPECT_EQ(zapper.speed(), 13);
    // 14 - 30 leaves -16 in the accumulator, and the speed is held at minSpeed.
    zapper.ChangeSpeed(-30.0f);
    EXPECT_EQ(zapper.speed(), 2);  // MINSPEED
    EXPECT_EQ(zapper.speedClass(), SpeedClass::kSlow);
    EXPECT_EQ(zapper.pending(), gn::Slow);
}

TEST(GnatZapper, SpeedClassesFollowTheLimits) {
    struct Case {
        float delta;
        std::int32_t speed;
        SpeedClass speedClass;
    };
    // From the start speed 6.
    const Case cases[] = {{-1.0f, 5, SpeedClass::kSlow},  {-3.5f, 2, SpeedClass::kSlow},
                          {0.5f, 6, SpeedClass::kNormal}, {3.0f, 9, SpeedClass::kNormal},
                          {4.0f, 10, SpeedClass::kFast},  {-4.0f, 2, SpeedClass::kSlow}};
    for (const Case& c : cases) {
        // A new zapper for each case keeps the deltas from adding up. Fractions are dropped from
        // the speed: 6 - 3.5 = 2.5 gives 2, and 6 + 0.5 gives 6.
        GnatZapper zapper;
        zapper.Reset(Speeds());
        zapper.ChangeSpeed(c.delta);
        EXPECT_EQ(zapper.speed(), c.speed) << c.delta;
        EXPECT_EQ(zapper.speedClass(), c.speedClass) << c.delta;
    }
}

TEST(GnatZapper, HeldArrowsStopAtTheEdges) {
    GnatZapper zapper;
    zapper.Reset(Speeds());
    zapper.StartRunning();
    zapper.PressKey(37);
    // More ticks than the way to the edge needs, so the later ones show that a held key cannot
    // push the zapper past it. The tongue's catch position has to follow to the same edge.
    for (int i = 0; i < 100; ++i) zapper.Tick();
    EXPECT_EQ(zapper.x(), GnatZapper::kMinX);
    EXPECT_EQ(zapper.tongue().catchX(), GnatZapper::kMinX);
    zapper.PressKey(39);  // right takes over from left
    EXPECT_FALSE(zapper.leftHeld());
    for (int i = 0; i < 100; ++i) zapper.Tick();
    EXPECT_EQ(zapper.x(), GnatZapper::kMaxX);
    zapper.ReleaseKey(39);
    zapper.Tick();
    EXPECT_EQ(zapper.x(), GnatZapper::kMaxX);
}

TEST(GnatZapper, AfterTheRaceItDriftsOffAndStops) {
    GnatZapper zapper;
    zapper.Reset(Speeds());
    zapper.StartRunning();
    zapper.StartDrift();
    EXPECT_FALSE(zapper.Shoot());  // no tongue while drifting
    int ticks = 0;
    // Drift going back to 0 marks the end of the move; the tick limit keeps a zapper that never
    // stops from hanging the test.
    while (zapper.drift() != 0 && ticks < 1000) {
        zapper.Tick();
        ++ticks;
    }
    EXPECT_LT(zapper.x(), GnatZapper::kGoneX);
    EXPECT_FALSE(zapper.running());
    EXPECT_LT(ticks, 1000);
}

TEST(GnatZapper, TheTongueShootsOnlyWhenAllowedAndIdle) {
    GnatZapper zapper;
    zapper.Reset(Speeds());
    EXPECT_FALSE(zapper.Shoot());  // not running yet
    zapper.StartRunning();
    EXPECT_TRUE(zapper.Shoot());
    EXPECT_FALSE(zapper.Shoot());  // already out
    // Putting the tongue back by hand rules out "already out" as the reason for the next refusal,
    // which then comes from the wrong catch alone.
    zapper.tongue().SetState(GnatTongue::State::kIdle);
    zapper.OnCatchEaten(CatchResult::kWrong);
    EXPECT_FALSE(zapper.tongueAllowed());
    EXPECT_EQ(zapper.pending(), gn::NormalEat2Bad);
    EXPECT_FALSE(zapper.Shoot());
    // The bad-eat animation plays, and when it ends the tongue may go out again.
    zapper.OnAnimationDone();
    // The first finished animation only moves the pending one into current. The second ends the
    // bad-eat animation itself, and that brings back Normal and frees the tongue.
    EXPECT_EQ(zapper.current(), gn::NormalEat2Bad);
    zapper.OnAnimationDone();
    EXPECT_TRUE(zapper.tongueAllowed());
    EXPECT_EQ(zapper.current(), gn::Normal);
    EXPECT_TRUE(zapper.Shoot());
}

TEST(GnatZapper, AStingPutsTheTongueAway) {
    GnatZapper zapper;
    zapper.Reset(Speeds());
    zapper.StartRunning();
    zapper.Shoot();
    zapper.OnStung();
    // The tongue was out, and the sting makes it idle at once, so the refused shot below is due to
    // the sting and not to a tongue still in use.
    EXPECT_EQ(zapper.tongue().state(), GnatTongue::State::kIdle);
    EXPECT_EQ(zapper.pending(), gn::Stung);
    EXPECT_FALSE(zapper.Shoot());
}

TEST(RacePartners, PlaceCountsThePartnersAhead) {
    RacePartners partners;
    partners.Reset();  // at 549 and 593
    // The race runs towards smaller x: a partner is ahead when its x is at or below the given one.
    // At 560 only the partner at 549 is ahead, giving place 2, and a tie at 549 counts for the
    // partner.
    EXPECT_EQ(partners.Place(500), 1);
    EXPECT_EQ(partners.Place(560), 2);
    EXPECT_EQ(partners.Place(549), 2);
    EXPECT_EQ(partners.Place(600), 3);
    partners.Step(0, -960.0f);
    partners.Step(1, 55.0f);
    EXPECT_EQ(partners.x(0), 549 - 960);
    EXPECT_EQ(partners.x(1), 648);
    // The partners now stand at -411 and 648, so only the first is ahead of 600.
    EXPECT_EQ(partners.Place(600), 2);
    EXPECT_EQ(partners.Place(-500), 1);
}

}  // namespace
}  // namespace gnat_race
