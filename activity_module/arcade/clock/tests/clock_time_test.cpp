// The clockers' times: the answers of offsets, the start that never shows the answer's hour, the
// buttons and hands that set the time, the hands' angles, and times of bad rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arcade/clock/clock_time.h"
#include "framework/scene_client/module_random.h"

namespace clock_game {
namespace {

// Times are written as hour * 100 + minute. The answer is the time moved by the offset on a
// twelve-hour dial, with the minutes kept: 1100 and 2 give 13, which is 1 o'clock, and 100 and -2
// give -1, which is 11 o'clock.
TEST(ClockTimeTest, OffsetsGiveTheAnswer) {
    struct Case {
        std::int32_t time, offset;
        std::int32_t hour, minute;  // the answer
        // A nonzero offset is spoken as its size, with "Ago" when it is negative; an offset of 0
        // speaks the time itself, so 330 gives SndRs330.
        const char* speech;
    };
    const Case cases[] = {
        {300, 2, 5, 0, "SndRs2Hours"},      {1100, 2, 1, 0, "SndRs2Hours"},
        {100, -2, 11, 0, "SndRs2HoursAgo"}, {1130, 2, 1, 30, "SndRs2Hours"},
        {330, 0, 3, 30, "SndRs330"},        {1245, -3, 9, 45, "SndRs3HoursAgo"},
    };
    for (const Case& c : cases) {
        // The hands begin at 7:15, which is none of the times in the table, so a changed hour
        // shows that SetTime moved them and an unchanged one that it did not.
        ClockerTime t;
        t.setHour = 7;
        t.setMinute = 15;
        char speech[32];
        t.SetTime(c.time, c.offset, speech, sizeof speech);
        EXPECT_EQ(t.answerHour, c.hour) << c.time;
        EXPECT_EQ(t.answerMinute, c.minute) << c.time;
        EXPECT_STREQ(speech, c.speech);
        EXPECT_EQ(t.shownHour * 100 + t.shownMinute, c.time);
        if (c.offset != 0) {
            // An offset question starts at the clocker's own time.
            EXPECT_EQ(t.setHour * 100 + t.setMinute, c.time);
        } else {
            // With no offset the hands must stay put: setting them to 3:30 here would already show
            // the answer.
            EXPECT_EQ(t.setHour, 7);
        }
    }
}

TEST(ClockTimeTest, TheStartNeverShowsTheAnswersHour) {
    ClockerTime t;
    char speech[32];
    t.SetTime(415, 0, speech, sizeof speech);
    // Only the hours are compared: 4:30 is not the answer 4:15, yet the start moves on to 5
    // because the hour is the same.
    t.setHour = 4;
    t.setMinute = 30;
    t.AvoidAnswerHour();
    EXPECT_EQ(t.setHour, 5);
    // An answer at 12 checks the wrap: the hour after 12 is 1, not 13.
    t.SetTime(1200, 0, speech, sizeof speech);
    t.setHour = 12;
    t.AvoidAnswerHour();
    EXPECT_EQ(t.setHour, 1);
    // An hour that differs from the answer's is left alone.
    t.setHour = 3;
    t.AvoidAnswerHour();
    EXPECT_EQ(t.setHour, 3);
}

TEST(ClockTimeTest, ARandomStartIsAClockTime) {
    SeedModuleRandom(21);
    for (int n = 0; n < 100; ++n) {
        ClockerTime t;
        t.Reset();
        // The assertions stop the test at the first bad draw, in place of repeating the same
        // failure for the rest of the hundred starts.
        ASSERT_GE(t.setHour, 1);
        ASSERT_LE(t.setHour, 12);
        ASSERT_EQ(t.setMinute % 15, 0);
        ASSERT_LE(t.setMinute, 45);
    }
}

TEST(ClockTimeTest, ButtonsWrapRound) {
    struct Case {
        std::int32_t hour, minute;
        ClockButton button;
        std::int32_t newHour, newMinute;
    };
    // The two hands turn independently. Minutes wrap within their hour and carry nothing over, so
    // 5:00 down gives 5:45 rather than 4:45, and 5:45 up gives 5:00 rather than 6:00.
    const Case cases[] = {
        {12, 0, ClockButton::kHourUp, 1, 0},      {1, 0, ClockButton::kHourDown, 12, 0},
        {5, 0, ClockButton::kMinuteDown, 5, 45},  {5, 45, ClockButton::kMinuteUp, 5, 0},
        {5, 15, ClockButton::kMinuteUp, 5, 30},   {6, 30, ClockButton::kHourUp, 7, 30},
    };
    for (const Case& c : cases) {
        ClockerTime t;
        t.setHour = c.hour;
        t.setMinute = c.minute;
        t.Press(c.button);
        EXPECT_EQ(t.setHour, c.newHour);
        EXPECT_EQ(t.setMinute, c.newMinute);
    }
}

TEST(ClockTimeTest, DraggingTheHandsSetsTheTime) {
    struct Case {
        std::int32_t dx, dy;  // the pointer from the centre
        std::int32_t hour, minute;
    };
    // Screen y grows downwards, so a positive dy lies towards 6 o'clock. The last two rows are
    // about 0.2 degrees past the hour (50 / 86 is the tangent of 30.2 degrees), which is under
    // half a minute and snaps to 0.
    const Case cases[] = {
        {100, 0, 3, 0},    // straight to the right
        {0, 100, 6, 0},    // straight below
        {-100, 0, 9, 0},   // to the left
        {0, -100, 12, 0},  // straight up
        {86, 50, 4, 0},    // 30 degrees on from 3 o'clock
        {-50, 86, 7, 0},
    };
    for (const Case& c : cases) {
        ClockerTime t;
        // A centre away from the origin shows that the drag is measured from the centre and not
        // from the corner of the screen.
        t.DragHands(181, 177, 181 + c.dx, 177 + c.dy);
        EXPECT_EQ(t.setHour, c.hour) << c.dx << "," << c.dy;
        EXPECT_EQ(t.setMinute, c.minute) << c.dx << "," << c.dy;
    }
}

TEST(ClockTimeTest, DraggingBetweenTheHoursSnapsToAQuarter) {
    // Angles counter-clockwise from 12 o'clock: 3 o'clock is 270 degrees; 10 degrees on towards 4
    // (clockwise, so a smaller angle) is a third of the hour.
    std::vector<std::int32_t> minutes;
    // Clockwise from 3 o'clock these are 8, 15 and 23 degrees. At 30 degrees to the hour that
    // makes 16, 30 and 46 minutes, which snap to 15, 30 and 45.
    for (double degrees : {262.0, 255.0, 247.0}) {
        const double a = degrees / 57.29578;
        ClockerTime t;
        // The minus signs turn a counter-clockwise angle from 12 into screen offsets: 262 degrees
        // gives about (990, 139), to the right and a little below the centre. The radius of 1000
        // keeps the loss from cutting to whole pixels small.
        t.DragHands(0, 0, static_cast<std::int32_t>(-1000 * std::sin(a)), static_cast<std::int32_t>(-1000 * std::cos(a)));
        EXPECT_EQ(t.setHour, 3) << degrees;
        minutes.push_back(t.setMinute);
    }
    EXPECT_EQ(minutes, (std::vector<std::int32_t>{15, 30, 45}));
}

// Angles run counter-clockwise from 12 in radians, with 6.28 as the full turn. Three o'clock is
// therefore nine twelfths of a turn, 4.71, and not three.
TEST(ClockTimeTest, AnglesOfTheHands) {
    ClockerTime t;
    t.setHour = 3;
    t.setMinute = 0;
    t.AnglesFromTime();
    EXPECT_FLOAT_EQ(t.minuteAngle, 0.0f);
    EXPECT_FLOAT_EQ(t.hourAngle, 9 * 6.28f / 12);
    t.setMinute = 30;
    t.AnglesFromTime();
    EXPECT_FLOAT_EQ(t.minuteAngle, 3.14f);
    // Half an hour takes half of one twelfth off the angle: 6.28 / 12 / 2 is 0.2617.
    EXPECT_FLOAT_EQ(t.hourAngle, 9 * 6.28f / 12 - 0.26166666f);
    t.setHour = 12;
    t.setMinute = 45;
    t.AnglesFromTime();
    EXPECT_FLOAT_EQ(t.minuteAngle, 1.57f);
    // Twelve counts as no turn at all, so the three quarters of an hour leave a negative angle,
    // -0.75 * 6.28 / 12. It is not brought back into 0 to 6.28.
    EXPECT_FLOAT_EQ(t.hourAngle, -0.3925f);
}

TEST(ClockTimeTest, ShowAnswerSetsTheAnswer) {
    ClockerTime t;
    char speech[32];
    t.SetTime(945, 3, speech, sizeof speech);
    // With an offset the hands start at the question's own time, 9:45, while the answer is 12:45,
    // so the start is not yet correct.
    EXPECT_FALSE(t.IsCorrect());
    t.ShowAnswer();
    EXPECT_TRUE(t.IsCorrect());
    EXPECT_EQ(t.setHour, 12);
}

// The counter belongs to the caller and outlives one game. With type 4 the second game begins at
// count 6, and 6 % 4 is 2, so its first offset is 3; with type -3 the count of 6 is two full
// cycles and begins again at -1.
TEST(ClockTimeTest, OffsetsRunOnAcrossGames) {
    struct Case {
        std::int32_t type;
        std::vector<std::int32_t> first, second;
    };
    const Case cases[] = {
        {4, {1, 2, 3, 4, 1, 2}, {3, 4, 1, 2, 3, 4}},
        {-3, {-1, -2, -3, -1, -2, -3}, {-1, -2, -3, -1, -2, -3}},
        {0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::int32_t counter = 0;
        std::vector<std::int32_t> first, second;
        for (int i = 0; i < 6; ++i) first.push_back(ClockerOffset(c.type, &counter));
        for (int i = 0; i < 6; ++i) second.push_back(ClockerOffset(c.type, &counter));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        // The counter moves on by one at each call, even for type 0, whose offset is 0 throughout.
        EXPECT_EQ(counter, 12);
    }
}

TEST(ClockTimeTest, BadRowTimesBecomeClockTimes) {
    struct Case {
        std::int32_t in, out;
        bool changed;
    };
    // The sign is dropped, the hour is brought into 1 to 12 and the minutes go down to a quarter:
    // 1310 becomes 1:00 and 420 becomes 4:15. In 99 the hour 0 becomes 12, and 99 minutes less a
    // whole hour are 39, which goes down to 30.
    for (const Case& c : {Case{330, 330, false}, Case{1245, 1245, false}, Case{0, 1200, true},
                          Case{1310, 100, true}, Case{420, 415, true}, Case{-530, 530, true},
                          Case{99, 1230, true}}) {
        bool changed = false;
        EXPECT_EQ(SafeClockTime(c.in, &changed), c.out) << c.in;
        EXPECT_EQ(changed, c.changed) << c.in;
    }
}

}  // namespace
}  // namespace clock_game
