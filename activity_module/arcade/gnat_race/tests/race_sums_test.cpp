// The sums of the Gnat race: the blank in the right place, answers that fit the text, no negative
// results, wrong numbers that are really wrong, and bad settings that never divide by zero.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "arcade/gnat_race/race_sums.h"
#include "framework/scene_client/module_random.h"

namespace gnat_race {
namespace {

// The two numbers of a text with a blank ("_+3=7" gives 3 and 7).
bool ParseBlankSum(const char* text, const char* pattern, int* first, int* second) {
    // Literal characters in the pattern must match up to the second number, so a blank in the
    // wrong place gives fewer than two conversions. Anything after the second number, such as a
    // closing "=", does not affect the count.
    return std::sscanf(text, pattern, first, second) == 2;
}

// Takes a sum through the full path: settings made safe first, then operands drawn and the text
// built from those same safe settings. Each call draws new random numbers, so the tests seed the
// generator beforehand to get repeatable sums.
Sum Make(const SumSettings& raw) {
    const SumSettings settings = raw.Safe();
    std::int32_t a = 0;
    std::int32_t b = 0;
    DrawOperands(settings, &a, &b);
    return BuildSum(settings, a, b);
}

// Reads the two visible numbers back out of the text and checks the answer against them, so text
// and answer are compared without knowing the drawn operands.
TEST(RaceSums, EveryBlankGivesAnAnswerThatMakesTheSumTrue) {
    struct Case {
        SumType type;
        Blank blank;
    };
    const Case cases[] = {
        {SumType::kAdd, Blank::kResult},      {SumType::kAdd, Blank::kFirst},
        {SumType::kAdd, Blank::kSecond},      {SumType::kSubtract, Blank::kResult},
        {SumType::kSubtract, Blank::kFirst},  {SumType::kSubtract, Blank::kSecond},
    };
    for (const Case& c : cases) {
        SumSettings settings;
        settings.maxSum = 10;
        settings.firstOp = 8;
        settings.secondOp = 5;
        settings.type = c.type;
        settings.blank = c.blank;
        // Seeding inside the loop gives each combination its own repeatable run, whatever the
        // cases before it drew.
        SeedModuleRandom(77);
        for (int i = 0; i < 300; ++i) {
            const Sum sum = Make(settings);
            const std::string text = sum.text;
            SCOPED_TRACE(text);
            int x = 0;
            int y = 0;
            ASSERT_GE(sum.answer, 0);
            if (c.type == SumType::kAdd) {
                switch (c.blank) {
                    case Blank::kResult:
                        ASSERT_TRUE(ParseBlankSum(sum.text, "%d+%d=", &x, &y));
                        EXPECT_EQ(sum.answer, x + y);
                        // Checked separately because the scan already succeeds at the second
                        // number, with or without the sign.
                        EXPECT_EQ(text.back(), '=');
                        break;
                    case Blank::kFirst:
                        ASSERT_TRUE(ParseBlankSum(sum.text, "_+%d=%d", &x, &y));
                        EXPECT_EQ(sum.answer + x, y);
                        // An answer above the printed total would mean that the other number is
                        // negative.
                        EXPECT_LE(sum.answer, y);
                        break;
                    case Blank::kSecond:
                        ASSERT_TRUE(ParseBlankSum(sum.text, "%d+_=%d", &x, &y));
                        EXPECT_LE(x, y);  // the smaller number stands first
                        EXPECT_EQ(x + sum.answer, y);
                        break;
                }
            } else {
                switch (c.blank) {
                    case Blank::kResult:
                        ASSERT_TRUE(ParseBlankSum(sum.text, "%d-%d=", &x, &y));
                        EXPECT_GE(x, y);  // never below zero: the larger number first
                        EXPECT_EQ(sum.answer, x - y);
                        break;
                    case Blank::kFirst:
                        ASSERT_TRUE(ParseBlankSum(sum.text, "_-%d=%d", &x, &y));
                        // Here the answer is the largest number of the three: "_-3=4" needs 7, and
                        // 7 - 3 gives 4.
                        EXPECT_EQ(sum.answer - x, y);
                        break;
                    case Blank::kSecond:
                        ASSERT_TRUE(ParseBlankSum(sum.text, "%d-_=%d", &x, &y));
                        // The blank is the number taken away: "7-_=4" needs 3.
                        EXPECT_EQ(x - sum.answer, y);
                        break;
                }
            }
        }
    }
}

TEST(RaceSums, AdditionsStayWithinTheLargestSum) {
    SumSettings settings;
    settings.maxSum = 10;
    settings.firstOp = 10;
    settings.secondOp = 5;
    SeedModuleRandom(5);
    // maxSum is an exclusive bound: with 10, the largest answer allowed is 9. firstOp is set to
    // maxSum itself, the highest value that safe settings may hold.
    for (int i = 0; i < 500; ++i) EXPECT_LT(Make(settings).answer, 10) << i;
}

TEST(RaceSums, BothMakesAdditionsAndSubtractions) {
    SumSettings settings;
    settings.type = SumType::kBoth;
    SeedModuleRandom(9);
    int plus = 0;
    int minus = 0;
    for (int i = 0; i < 100; ++i) {
        const std::string text = Make(settings).text;
        plus += text.find('+') != std::string::npos ? 1 : 0;
        minus += text.find('-') != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(plus, 10);
    EXPECT_GT(minus, 10);
    // A text with neither sign would pull the total below 100, and one with both would push it
    // above.
    EXPECT_EQ(plus + minus, 100);
}

TEST(RaceSums, BadSettingsAreMadeSafe) {
    struct Case {
        std::int32_t maxSum, firstOp, secondOp;
    };
    // MAXSUM below 3, FIRSTOP above MAXSUM, SECONDOP 0 or negative, all of them at once.
    const Case cases[] = {{0, 0, 0}, {1, 5, 2}, {2, 2, 0}, {5, 9, 3}, {-4, -1, -7}, {10, 50, 0}};
    for (const Case& c : cases) {
        SumSettings raw;
        raw.maxSum = c.maxSum;
        raw.firstOp = c.firstOp;
        raw.secondOp = c.secondOp;
        // Neither cast value is a named member of its enum. Safe() has to replace them with
        // kResult and kBoth, as settings read from data can hold any number.
        raw.blank = static_cast<Blank>(9);
        raw.type = static_cast<SumType>(-3);
        const SumSettings safe = raw.Safe();
        EXPECT_GE(safe.secondOp, 1);
        // DrawWrongNumber excludes two values, the answer and the last wrong number. With three
        // numbers, 0 to 2, at least one is always left to draw.
        EXPECT_GE(safe.maxSum, 3);
        EXPECT_GE(safe.firstOp, 1);
        EXPECT_LE(safe.firstOp, safe.maxSum);
        EXPECT_EQ(safe.blank, Blank::kResult);
        EXPECT_EQ(safe.type, SumType::kBoth);
        SeedModuleRandom(3);
        for (int i = 0; i < 200; ++i) {
            // Make gets the raw settings and makes them safe itself, which yields the same limits
            // as the safe copy used for the wrong number below.
            const Sum sum = Make(raw);
            EXPECT_GE(sum.answer, 0);
            // The answer's neighbour stands in for the last wrong number, so two different values
            // are excluded. With maxSum 3 and answer 0, that leaves only 2.
            const std::int32_t wrong = DrawWrongNumber(safe, sum.answer, sum.answer + 1);
            EXPECT_NE(wrong, sum.answer);
            EXPECT_GE(wrong, 0);
            EXPECT_LT(wrong, safe.maxSum);
        }
    }
}

TEST(RaceSums, AWrongNumberDiffersFromTheAnswerAndTheLastWrongNumber) {
    SumSettings settings;
    settings.maxSum = 3;
    // Only 2 is left below 3 once 0 and 1 are taken.
    SeedModuleRandom(1);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(DrawWrongNumber(settings.Safe(), 0, 1), 2);
    settings.maxSum = 10;
    // -1 excludes nothing, since wrong numbers are never negative. From then on each draw is
    // passed back as the last one, so two equal numbers in a row would fail.
    std::int32_t last = -1;
    for (int i = 0; i < 200; ++i) {
        const std::int32_t v = DrawWrongNumber(settings.Safe(), 4, last);
        EXPECT_NE(v, 4);
        EXPECT_NE(v, last);
        last = v;
    }
}

TEST(RaceSums, AFirstOperandBelowTheRangeNeverGoesNegative) {
    SumSettings settings;
    settings.maxSum = 5;
    // firstOp lies below secondOp here, so a first number ranged by their difference would start
    // at 1 - 2 = -1.
    settings.firstOp = 1;
    settings.secondOp = 2;
    SeedModuleRandom(11);
    for (int i = 0; i < 100; ++i) {
        // Starting at -1 makes the checks fail if DrawOperands leaves an output unwritten.
        std::int32_t a = -1;
        std::int32_t b = -1;
        DrawOperands(settings.Safe(), &a, &b);
        EXPECT_GE(a, 0);
        EXPECT_GE(b, 0);
    }
}

}  // namespace
}  // namespace gnat_race
