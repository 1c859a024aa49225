// The Clock scene without a content manager, whose round never says it is complete: every clocker asks
// once, in turn from a random start, and after the sixth question the round ends all the same.
#include <gtest/gtest.h>

#include <set>

#include "arcade/clock/clock_names.h"
#include "arcade/clock/clock_scene.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/shared_names.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "test_support/trace_lines.h"

namespace clock_game {
namespace {

namespace cn = clock_names;
namespace hk = hostkey;

class ClockGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SeedModuleRandom(7);
        Send(FreshRecord(hostmsg::kStart));
        EDict key = FreshRecord(hostmsg::kKeyDown);
        EDictSetLong(&key, hk::KEY, 32);
        Send(key);
    }
    void Send(EDict record) { scene.OnMessage(&record); }
    void Post(NameAtom message, std::int32_t index) {
        EDict record = FreshRecord(message);
        EDictSetLong(&record, hk::INDEX, index);
        Send(record);
    }

    ScRsClock scene;
};

TEST_F(ClockGameTest, EveryClockerAsksOnceAndTheSixthQuestionEndsTheRound) {
    ClockGame& game = scene.game();
    std::set<std::int32_t> asked;
    for (int question = 0; question < 6; ++question) {
        const std::int32_t current = game.current();
        EXPECT_TRUE(asked.insert(current).second) << "clocker " << current << " asked twice";
        EXPECT_EQ(game.clocker(current).state, Clocker::kUp);
        Post(cn::msgRemoveLg, current);
        EXPECT_TRUE(game.clocker(current).done);
        Post(cn::msgNextQues, current);
    }
    EXPECT_EQ(asked.size(), 6u);
    // Nobody is left to ask: the round has ended rather than asked a seventh question.
    EXPECT_FALSE(game.NextQuestion());
    for (int c = 0; c < 6; ++c) EXPECT_EQ(game.clocker(c).state, Clocker::kDown) << c;
}

TEST_F(ClockGameTest, TheDigitalButtonsSetTheAnswer) {
    Clocker& c = scene.game().clocker(0);
    c.digital = true;
    c.face = 1;
    c.time.setHour = 3;
    c.time.setMinute = 0;
    c.time.answerHour = 4;
    c.time.answerMinute = 45;
    EXPECT_TRUE(c.PressButton(c.buttons[0]));   // hour up
    EXPECT_TRUE(c.PressButton(c.buttons[3]));   // minute down: 0 becomes 45
    EXPECT_TRUE(c.IsCorrect());
    EXPECT_FALSE(c.PressButton(cn::SpRsDoneBtn));
}

}  // namespace
}  // namespace clock_game
