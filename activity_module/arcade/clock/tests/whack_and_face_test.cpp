// The whack round's rules (delays, places, water) with settings that would divide by zero, and the
// clock faces drawn into the host's bitmap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arcade/clock/clock_face.h"
#include "arcade/clock/whack_logic.h"
#include "framework/scene_client/module_random.h"

namespace clock_game {
namespace {

// Equal limits and a MAXDELAY of 0 leave no range to draw from. A remainder by that range would
// divide by zero, so the fixed part alone must come back: 1500 for the up time and 700 for the
// pause.
TEST(WhackLogicTest, EmptyRangesGiveFixedDelays) {
    WhackSettings settings;
    settings.upMin = 1500;
    settings.upMax = 1500;
    settings.maxDelay = 0;
    SeedModuleRandom(2);
    for (int n = 0; n < 20; ++n) {
        EXPECT_EQ(UpTime(settings.Safe(nullptr)), 1500);
        EXPECT_EQ(NextPopDelay(settings.Safe(nullptr)), 700);
    }
}

// The lower end can be drawn and the upper end cannot: 1000 plus a remainder of 0 to 399 stays
// below 1400, and 700 plus 0 to 299 stays below 1000.
TEST(WhackLogicTest, DelaysStayInTheirRanges) {
    WhackSettings settings;
    settings.upMin = 1000;
    settings.upMax = 1400;
    settings.maxDelay = 300;
    SeedModuleRandom(8);
    for (int n = 0; n < 200; ++n) {
        const std::int32_t up = UpTime(settings);
        ASSERT_GE(up, 1000);
        ASSERT_LT(up, 1400);
        const std::int32_t next = NextPopDelay(settings);
        ASSERT_GE(next, 700);
        ASSERT_LT(next, 1000);
    }
}

TEST(WhackLogicTest, UnsafeSettingsAreClamped) {
    WhackSettings settings;
    settings.upMin = 2000;
    settings.upMax = 1000;
    settings.maxDelay = -5;
    settings.timerPeriod = 0;
    settings.shotCost = 0;
    settings.decoyPercent = 300;
    bool changed = false;
    const WhackSettings safe = settings.Safe(&changed);
    EXPECT_TRUE(changed);
    // When the limits are the wrong way round the upper one is raised to the lower; the lower one
    // stays at 2000.
    EXPECT_EQ(safe.upMax, 2000);
    EXPECT_EQ(safe.maxDelay, 0);
    EXPECT_EQ(safe.timerPeriod, 100);
    EXPECT_EQ(safe.shotCost, 1);
    EXPECT_EQ(safe.decoyPercent, 100);
    // Starting from true shows that Safe also writes false. The default settings are all within
    // their limits, so nothing is changed.
    changed = true;
    WhackSettings{}.Safe(&changed);
    EXPECT_FALSE(changed);
}

TEST(WhackLogicTest, TheTenthSquirtEmptiesTheBucket) {
    WhackSettings settings;
    settings.shotCost = 10;
    std::int32_t meter = kFullBucket;
    int squirts = 0;
    // The limit of 1 is the one that the game uses for an empty bucket. From 100 at 10 a squirt,
    // the tenth leaves 0 and ends the loop.
    while (meter >= 1) {
        meter = WaterAfterSquirt(meter, settings);
        ++squirts;
    }
    EXPECT_EQ(squirts, 10);
}

TEST(WhackLogicTest, APlaceThatIsDownPops) {
    std::vector<bool> down = {false, false, true, false, true, false};
    // The list is captured by reference, so the assign further down changes what the later
    // PickPlace call sees.
    auto isDown = [&](std::int32_t p) { return down[static_cast<std::size_t>(p)]; };
    EXPECT_EQ(PickPlace(0, isDown), 2);
    EXPECT_EQ(PickPlace(3, isDown), 4);
    // The search from 5 wraps: 5, 0 and 1 are not down, and 2 is the first that is.
    EXPECT_EQ(PickPlace(5, isDown), 2);
    down.assign(6, false);
    // With no place down, the search looks at each of the six once and then gives -1.
    EXPECT_EQ(PickPlace(1, isDown), -1);
}

TEST(WhackLogicTest, BonusCharactersByChance) {
    WhackSettings settings;
    settings.decoyPercent = 100;
    for (int n = 0; n < 20; ++n) EXPECT_TRUE(BonusComesUp(settings));
    settings.decoyPercent = -1;
    SeedModuleRandom(1);
    int bonuses = 0;
    for (int n = 0; n < 200; ++n) bonuses += BonusComesUp(settings) ? 1 : 0;
    EXPECT_EQ(bonuses, 0);
}

// A drawing object that writes down its calls.
class RecordingBitmap final : public HostBitmap {
  public:
    void SetColor(std::int32_t r, std::int32_t g, std::int32_t b) override {
        Add("colour " + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b));
    }
    void FillRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) override {
        Add("fill " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h));
    }
    void FinishStep() override { Add("finish"); }
    // The fixed size of 180 by 180 is what the expected calls rest on: the rectangle and the fill
    // cover 180 by 180, and the hands turn about its middle at 90, 90.
    void GetSize(std::int32_t* w, std::int32_t* h) override {
        *w = 180;
        *h = 180;
        Add("size");
    }
    void SetRect(std::int32_t, std::int32_t, std::int32_t w, std::int32_t h) override {
        Add("rect " + std::to_string(w) + "," + std::to_string(h));
    }
    void Reset() override { Add("reset"); }
    void Translate(float x, float y) override {
        Add("translate " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    }
    // Rounded to whole degrees, so that the small float error of an angle in radians does not
    // change the recorded text.
    void Rotate(float degrees) override { Add("rotate " + std::to_string(static_cast<int>(std::lround(degrees)))); }
    void MoveTo(std::int32_t x, std::int32_t y) override { Add("move " + std::to_string(x) + "," + std::to_string(y)); }
    // The corners of a hand are not recorded, so the tests see how many lines are drawn but not
    // where they go.
    void LineTo(std::int32_t, std::int32_t) override { Add("line"); }

    std::vector<std::string> calls;

  private:
    void Add(std::string call) { calls.push_back(std::move(call)); }
};

TEST(ClockFaceTest, TheBigFaceDrawsItsHandsInOrder) {
    RecordingBitmap bitmap;
    // Three o'clock: the minute hand up, the hour hand a quarter turn on.
    DrawFace(bitmap, kBigFace, 0.0f, 4.71f);
    // A hand is an outline of one move and five lines, closed off by a finish; both hands share
    // this tail.
    const std::vector<std::string> hand = {"line", "line", "line", "line", "line", "finish"};
    std::vector<std::string> expected = {"size", "rect 180,180", "colour 255,0,0", "fill 0,0,180,180", "finish",
                                         "reset", "colour 57,198,8", "translate 90,90", "rotate 0", "move 5,30"};
    expected.insert(expected.end(), hand.begin(), hand.end());
    // The second reset clears the minute hand's translation and rotation, which would otherwise
    // add to those of the hour hand. The angle 4.71 is three quarters of 6.28, hence 270 degrees.
    for (const char* call : {"reset", "colour 231,115,107", "translate 90,90", "rotate 270", "move 5,20"}) {
        expected.push_back(call);
    }
    expected.insert(expected.end(), hand.begin(), hand.end());
    EXPECT_EQ(bitmap.calls, expected);
}

TEST(ClockFaceTest, TheMainFacesMinuteHandIsLongerThanASmallFaces) {
    EXPECT_EQ(kSmallFace.centre.x, 45);
    EXPECT_EQ(kMainFace.centre.x, 45);
    EXPECT_EQ(kSmallFace.minuteHand[3].y, -32);
    // The point lies on the negative side of the pivot, so -37 reaches five units further than
    // -32. The hour hands are the same on both faces.
    EXPECT_EQ(kMainFace.minuteHand[3].y, -37);
    EXPECT_EQ(kMainFace.hourHand[3].y, kSmallFace.hourHand[3].y);
}

}  // namespace
}  // namespace clock_game
