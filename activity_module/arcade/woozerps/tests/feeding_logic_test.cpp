// The feeding arcade's rules: the walk of a woozerp along its path rows, the points of a catch, the
// food of a throw, and settings and tuning keys that would stall a throw or pass the woozerps there are.
#include <gtest/gtest.h>

#include <vector>

#include "arcade/woozerps/feeding_logic.h"
#include "framework/scene_client/module_random.h"

namespace woozerps {
namespace {

// Walks, throws and settings are driven directly here, with plain vectors and lambdas standing for
// the path table and the list of woozerps that are out. A path row gives an opening clip, a
// closing clip and an eating clip, where 0 means none. Where chance plays a part, the tests fix
// the seed, set the percentage to 0 or 100, or accept each possible outcome.
const NameAtom kOpen = KoNameGet("WalkOpen");
const NameAtom kClose = KoNameGet("WalkClose");
const NameAtom kEat = KoNameGet("Munch");

// The values fit 300 points less 50 for each pause, with 50 as the least: two pauses give 200, and
// both five and nine give 50.
TEST(FeedingLogicTest, PointsByPauses) {
    EXPECT_EQ(CatchPoints(2), 200);
    EXPECT_EQ(CatchPoints(0), 300);
    EXPECT_EQ(CatchPoints(5), 50);
    EXPECT_EQ(CatchPoints(9), 50);
}

TEST(FeedingLogicTest, ABucketOfTwelveEmptiesOnTheThirdThrow) {
    std::vector<std::int32_t> meters;
    // The loop ends only because the meter falls; the last throw takes 5 from a meter of 2 and has
    // to stop at 0.
    for (std::int32_t meter = 12; meter > 0;) meters.push_back(meter = MeterAfterThrow(meter, 5));
    EXPECT_EQ(meters, (std::vector<std::int32_t>{7, 2, 0}));
}

TEST(FeedingLogicTest, AWalkFollowsItsRowsAndPausesAtEatRows) {
    const std::vector<PathRow> path = {{0, kClose, 0}, {kOpen, kClose, kEat}, {kOpen, 0, 0}};
    FeedSettings settings;
    settings.loopBase = 2;
    // At 100 percent the mouth is sure to open in the middle row, which has both clips.
    settings.percOpen = 100;
    SeedModuleRandom(4);
    WoozerpWalk walk;
    walk.rows = static_cast<std::int32_t>(path.size());
    walk.SendOut(path[0]);
    EXPECT_FALSE(walk.mouthOpen);
    EXPECT_EQ(walk.clip, kClose);
    auto row = [&](std::int32_t r) { return path[static_cast<std::size_t>(r)]; };
    ASSERT_EQ(walk.Step(row, settings), WoozerpWalk::Next::kPlay);
    EXPECT_EQ(walk.step, 1);
    EXPECT_TRUE(walk.mouthOpen);
    EXPECT_EQ(walk.clip, kOpen);
    // A loopBase of 2 gives a pause of 2 or 3, so the number of steps spent in this row is read
    // from the walk and not fixed.
    EXPECT_TRUE(walk.pause == 2 || walk.pause == 3);
    const std::int32_t pauses = walk.loops;
    for (std::int32_t k = 0; k < pauses; ++k) ASSERT_EQ(walk.Step(row, settings), WoozerpWalk::Next::kPlay);
    EXPECT_EQ(walk.step, 1);
    ASSERT_EQ(walk.Step(row, settings), WoozerpWalk::Next::kPlay);
    EXPECT_EQ(walk.step, 2);
    EXPECT_EQ(walk.pause, 0);
    // The last row is done, so this step takes the woozerp off the path; a further step finds it
    // not out and only waits.
    EXPECT_EQ(walk.Step(row, settings), WoozerpWalk::Next::kPathEnd);
    EXPECT_FALSE(walk.out);
    EXPECT_EQ(walk.Step(row, settings), WoozerpWalk::Next::kWait);
}

TEST(FeedingLogicTest, AFullWoozerpRetires) {
    const std::vector<PathRow> path = {{0, kClose, 0}, {kOpen, kClose, 0}};
    WoozerpWalk walk;
    walk.rows = 2;
    walk.SendOut(path[0]);
    // A row is still ahead, yet being full wins over walking on.
    walk.full = true;
    EXPECT_EQ(walk.Step([&](std::int32_t r) { return path[static_cast<std::size_t>(r)]; }, FeedSettings{}),
              WoozerpWalk::Next::kRetire);
    EXPECT_FALSE(walk.out);
}

TEST(FeedingLogicTest, TheMouthOpensByChance) {
    FeedSettings settings;
    for (std::int32_t percent : {0, 100}) {
        settings.percOpen = percent;
        WoozerpWalk walk;
        // Chance decides only in a row that has both an opening and a closing clip.
        EnterRow(&walk, {kOpen, kClose, 0}, settings);
        EXPECT_EQ(walk.mouthOpen, percent == 100);
    }
    WoozerpWalk walk;
    EnterRow(&walk, {kOpen, 0, 0}, settings);
    EXPECT_TRUE(walk.mouthOpen);
    // percOpen is still 100 from the loop, so the closed mouth shows that a row without an opening
    // clip overrides chance.
    EnterRow(&walk, {0, kClose, 0}, settings);
    EXPECT_FALSE(walk.mouthOpen);
}

TEST(FeedingLogicTest, UnsafeSettingsAreClamped) {
    FeedSettings settings;
    settings.maxZerps = 9;
    settings.shotSpeed = 0;
    settings.foodCost = -3;
    settings.loopBase = 12;
    settings.percOpen = 140;
    bool changed = false;
    const FeedSettings safe = settings.Safe(kWoozerps, &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(safe.maxZerps, kWoozerps);
    EXPECT_EQ(safe.shotSpeed, kMinShotSpeed);
    EXPECT_EQ(safe.foodCost, 1);
    // The pause can be one longer than loopBase, so the base stops one short of kMaxPause.
    EXPECT_EQ(safe.loopBase, kMaxPause - 1);
    EXPECT_EQ(safe.percOpen, 100);
    FeedSettings zero;
    zero.maxZerps = 0;
    EXPECT_EQ(zero.Safe(kWoozerps, nullptr).maxZerps, 1);
    // Starts as true so that the test fails unless Safe writes false when nothing had to change.
    changed = true;
    FeedSettings{}.Safe(kWoozerps, &changed);
    EXPECT_FALSE(changed);
}

TEST(FeedingLogicTest, TuningKeysKeepAThrowThatArrives) {
    ThrowTuning tuning;
    tuning.shotSpeed = 40;
    // A key counts as handled even when the value is already at its limit and does not move.
    for (int n = 0; n < 10; ++n) EXPECT_TRUE(tuning.OnKey('N'));
    EXPECT_EQ(tuning.shotSpeed, kMinShotSpeed);
    for (int n = 0; n < 10; ++n) tuning.OnKey('K');
    EXPECT_EQ(tuning.spreadDelay, 0);
    tuning.OnKey('O');
    EXPECT_EQ(tuning.extraShots, 0);
    for (int n = 0; n < 20; ++n) tuning.OnKey('P');
    EXPECT_EQ(tuning.extraShots, kMaxExtraShots);
    tuning.OnKey('M');
    tuning.OnKey('L');
    EXPECT_EQ(tuning.shotSpeed, kMinShotSpeed + 10);
    EXPECT_EQ(tuning.spreadDelay, 5);
    EXPECT_FALSE(tuning.OnKey('Q'));
}

TEST(FeedingLogicTest, TheNextWoozerpIsOneThatWaits) {
    std::vector<bool> out = {true, false, true, true};
    auto isOut = [&](std::int32_t i) { return out[static_cast<std::size_t>(i)]; };
    // The search goes on past its starting index until it meets woozerp 1, the only one waiting.
    EXPECT_EQ(PickWaitingWoozerp(2, 4, isOut), 1);
    EXPECT_EQ(PickWaitingWoozerp(1, 4, isOut), 1);
    out[1] = true;
    // With all four out, or with no woozerps at all, the result is -1 and not an index.
    EXPECT_EQ(PickWaitingWoozerp(0, 4, isOut), -1);
    EXPECT_EQ(PickWaitingWoozerp(0, 0, isOut), -1);
}

}  // namespace
}  // namespace woozerps
