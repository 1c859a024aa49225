// The measuring game's questions: one item answers each question, the distractors keep to its type,
// and settings that could stall the draw or pass the frames are made safe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "arcade/woozerps/measure_question.h"
#include "framework/scene_client/module_random.h"

namespace woozerps {
namespace {

// Gives the three environments the same number of measures, so that the expected range of values
// does not depend on the environment asked for. The tests draw many questions from fixed seeds and
// check them from two sides: the stored values against the target, and the text as a player would
// read it. Values count from 0 but are shown from 1, times ten when the multiplier is 10. The
// BetweenSide object is passed to each draw of a run, so it carries state from one question to the
// next.
MeasureSettings Settings(std::int32_t type, std::int32_t multiplier, std::int32_t count) {
    MeasureSettings settings;
    settings.type = type;
    settings.multiplier = multiplier;
    settings.counts = {count, count, count};
    return settings;
}

TEST(MeasureQuestionTest, EveryTypeHasOneAnswerAndDistinctValues) {
    for (std::int32_t type = kExactly; type <= kBetween; ++type) {
        for (std::int32_t count : {3, 4, 7, 12}) {
            // Each pair of type and count has its own seed, so a failure can be repeated without
            // running the other pairs.
            SeedModuleRandom(static_cast<std::uint32_t>(type * 100 + count));
            BetweenSide side;
            // A count of 3 is the tightest case, since the three items then have to use up all the
            // values 0, 1 and 2.
            for (int n = 0; n < 200; ++n) {
                const MeasureQuestion q = MakeQuestion(Settings(type, 1, count), kWeight, &side);
                SCOPED_TRACE("type " + std::to_string(type) + " count " + std::to_string(count));
                ASSERT_EQ(q.values[static_cast<std::size_t>(q.correctSlot)], q.target);
                const std::set<std::int32_t> distinct(q.values.begin(), q.values.end());
                ASSERT_EQ(distinct.size(), 3u);
                std::vector<std::int32_t> others;
                for (int s = 0; s < kItems; ++s) {
                    const std::int32_t v = q.values[static_cast<std::size_t>(s)];
                    ASSERT_GE(v, 0);
                    ASSERT_LT(v, count);
                    if (s != q.correctSlot) others.push_back(v);
                }
                if (type == kMost || type == kMoreThan) {
                    for (std::int32_t v : others) ASSERT_LT(v, q.target);
                } else if (type == kLeast || type == kLessThan) {
                    for (std::int32_t v : others) ASSERT_GT(v, q.target);
                } else if (type == kBetween) {
                    // The first distractor in slot order above the target, the second below it.
                    ASSERT_GT(others[0], q.target);
                    ASSERT_LT(others[1], q.target);
                    // The side is back at above after each question, so the next one also begins
                    // with a distractor above its target.
                    ASSERT_TRUE(side.above);
                }
            }
        }
    }
}

// Reads the numbers of a bag text in order.
std::vector<int> Numbers(const char* text) {
    std::vector<int> numbers;
    // The loop header does not advance, so each branch has to move p itself.
    for (const char* p = text; *p != 0;) {
        if (*p >= '0' && *p <= '9') {
            // atoi reads the whole run of digits, and the run is then skipped; otherwise 120 would
            // also give 20 and 0.
            numbers.push_back(std::atoi(p));
            while (*p >= '0' && *p <= '9') ++p;
        } else {
            ++p;
        }
    }
    return numbers;
}

TEST(MeasureQuestionTest, TheTextIsTrueOfTheAnswerOnlyAsThePlayerReadsIt) {
    SeedModuleRandom(77);
    BetweenSide side;
    for (std::int32_t type : {kMoreThan, kLessThan, kBetween, kExactly}) {
        for (std::int32_t multiplier : {1, 10}) {
            for (int n = 0; n < 100; ++n) {
                const MeasureQuestion q = MakeQuestion(Settings(type, multiplier, 9), kLength, &side);
                const std::vector<int> numbers = Numbers(q.text.data());
                const int scale = multiplier == 10 ? 10 : 1;
                // Judges an item only by the numbers in the text, without using the stored target,
                // so a text that is off by one is noticed. With "more than 5" and a multiplier of
                // 1, value 5 is shown as 6 and answers, while value 4 is shown as 5 and does not.
                auto answers = [&](std::int32_t value) {
                    const int shown = (value + 1) * scale;
                    switch (type) {
                        case kMoreThan: return shown > numbers[0];
                        case kLessThan: return shown < numbers[0];
                        // Both bounds are exclusive, and this is the only type that needs a second
                        // number in the text.
                        case kBetween: return numbers[0] < shown && shown < numbers[1];
                        default: return shown == numbers[0];
                    }
                };
                int answering = 0;
                for (std::int32_t v : q.values) answering += answers(v) ? 1 : 0;
                // Exactly one item may fit the text; the next check makes sure that it is the
                // target and not a distractor.
                ASSERT_EQ(answering, 1) << q.text.data();
                ASSERT_TRUE(answers(q.target)) << q.text.data();
            }
        }
    }
}

TEST(MeasureQuestionTest, TextsOfEachType) {
    struct Case {
        std::int32_t type;
        Environment kind;
        std::int32_t multiplier;
        const char* pattern;  // the text with its numbers left out
    };
    const Case cases[] = {
        {kMost, kLength, 1, "longest"},        {kMost, kTemperature, 1, "warmest"},
        {kLeast, kWeight, 1, "lightest"},      {kLeast, kTemperature, 1, "coldest"},
        {kMoreThan, kLength, 1, "__ &gt; "},  {kLessThan, kWeight, 1, "__ &lt; "},
        {kBetween, kLength, 1, " &lt; __ &lt; "},
    };
    for (const Case& c : cases) {
        SeedModuleRandom(5);
        BetweenSide side;
        const MeasureQuestion q = MakeQuestion(Settings(c.type, c.multiplier, 8), c.kind, &side);
        std::string text = q.text.data();
        // The numbers depend on the draw, so they are removed before comparing. That is why the
        // pattern for the between type starts with a space, where its lower number stood.
        text.erase(std::remove_if(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }),
                   text.end());
        // The first eight characters end just after the relation sign and its space, so whatever
        // follows the number is not compared. The between text is compared whole.
        if (c.type == kMoreThan || c.type == kLessThan) text = text.substr(0, 8);
        EXPECT_EQ(text, c.pattern) << q.text.data();
    }
}

TEST(MeasureQuestionTest, OneUnitIsSingular) {
    // Exactly 1 unit: a target of 0 in an environment of three measures.
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        // With three measures the target is 0, 1 or 2. Seeds are tried until a 0 turns up, and the
        // questions met on the way check the plural, such as "2 units" for a target of 1.
        SeedModuleRandom(seed);
        BetweenSide side;
        const MeasureQuestion q = MakeQuestion(Settings(kExactly, 1, 3), kLength, &side);
        if (q.target == 0) {
            EXPECT_STREQ(q.text.data(), "1 unit");
            return;
        }
        EXPECT_EQ(std::string(q.text.data()), std::to_string(q.target + 1) + " units");
    }
    FAIL() << "no question with target 0";
}

TEST(MeasureQuestionTest, TensShowTenTimesTheMeasure) {
    SeedModuleRandom(3);
    BetweenSide side;
    const MeasureQuestion q = MakeQuestion(Settings(kExactly, 10, 6), kTemperature, &side);
    // A target of 5 has to read "60 units": the 1 is added before multiplying by ten.
    EXPECT_EQ(std::string(q.text.data()), std::to_string((q.target + 1) * 10) + " units");
}

TEST(MeasureQuestionTest, UnsafeSettingsAreClampedAndTheDrawEnds) {
    struct Case {
        std::int32_t type, multiplier, count;
        std::int32_t safeType, safeCount;
    };
    const Case cases[] = {
        {1, 1, 2, 1, 3},    // fewer than three measures: no three different items
        {5, 1, 0, 5, 3},    // none at all
        {2, 1, -4, 2, 3},   // negative
        {0, 1, 20, 0, 12},  // odd frames: measures 0 to 11 only
        {0, 2, 30, 0, 24},  // frames above 23
        {9, 1, 6, 5, 6},    // no such type
        {-1, 1, 6, 0, 6},
    };
    for (const Case& c : cases) {
        bool changed = false;
        // Each row holds at least one value out of range, so `changed` has to be set for all of
        // them.
        const MeasureSettings safe = Settings(c.type, c.multiplier, c.count).Safe(&changed);
        EXPECT_TRUE(changed);
        EXPECT_EQ(safe.type, c.safeType);
        // The three counts were set alike, so the first one is enough to check.
        EXPECT_EQ(safe.counts[0], c.safeCount);
        SeedModuleRandom(11);
        BetweenSide side;
        // Drawing from the clamped settings shows that the search for three different items ends
        // and that each value has a frame. A count of 12 with multiplier 1 gives values up to 11,
        // the last of which uses frame 23.
        for (int n = 0; n < 50; ++n) {
            const MeasureQuestion q = MakeQuestion(safe, kLength, &side);
            for (std::int32_t v : q.values) {
                EXPECT_GE(ItemFrame(v, safe.multiplier), 0);
                EXPECT_LE(ItemFrame(v, safe.multiplier), kItemFrames - 1);
            }
        }
    }
    // Preset to true, so that Safe has to clear it for settings that were already in range.
    bool changed = true;
    Settings(3, 1, 7).Safe(&changed);
    EXPECT_FALSE(changed);
}

TEST(MeasureQuestionTest, FramesShowTheMeasure) {
    // With a multiplier of 1 or 10 a value maps to the odd frame 2 * value + 1, so 0 gives 1 and
    // 11 gives 23. With 2 the value is the frame itself, and 40 is held at the last frame, 23.
    EXPECT_EQ(ItemFrame(0, 1), 1);
    EXPECT_EQ(ItemFrame(11, 10), 23);
    EXPECT_EQ(ItemFrame(5, 2), 5);
    EXPECT_EQ(ItemFrame(23, 2), 23);
    EXPECT_EQ(ItemFrame(40, 2), 23);
}

}  // namespace
}  // namespace woozerps
