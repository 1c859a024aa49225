// The Gnat race in the main scene against the stand-in host and the project's scene file: the spoken
// reminder that the race is played with the keyboard.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "arcade/gnat_race/gnat_race_names.h"
#include "framework/shell/scene_classes.h"
#include "framework/shell/subsystems.h"
#include "test_support/hosted_scene_fixture.h"
#include "vellum/services/host_paths.h"

namespace {

class GnatRaceHostTest : public HostedMainSceneFixture {
  protected:
    std::string DataRoot() const override { return vellum::kDefaultDataRoot; }
    void SetUp() override {
        HostedMainSceneFixture::SetUp();
        RegisterSubsystems();
    }

    // The times at which the trace shows `clip` start on the intro speaker.
    std::vector<std::uint32_t> Plays(const char* clip) const {
        std::vector<std::uint32_t> times;
        const std::string needle = std::string("SndSsIntros plays ") + clip;
        std::istringstream lines(trace_.str());
        for (std::string line; std::getline(lines, line);) {
            if (line.find(needle) != std::string::npos) times.push_back(static_cast<std::uint32_t>(std::stoul(line)));
        }
        return times;
    }
};

TEST_F(GnatRaceHostTest, TheNoMouseReminderRepeatsAtDoubledTimesWhileTheIntroWaitsAndThenStops) {
    ASSERT_TRUE(SwitchToScene(gnat_names::ScSsGnat));
    ferrule::RunFor(200000);
    const auto intro = Plays("Intro");
    ASSERT_EQ(intro.size(), 1u) << trace_.str();
    const auto reminders = Plays("NoMouse");
    ASSERT_EQ(reminders.size(), 4u) << trace_.str();
    // The intro lasts 4 s; then 8, 16, 32 and 64 s of waiting, each counted from the reminder before.
    const std::uint32_t introEnd = intro[0] + 4000;
    EXPECT_NEAR(reminders[0], introEnd + 8000, 100);
    EXPECT_NEAR(reminders[1], reminders[0] + 16000, 100);
    EXPECT_NEAR(reminders[2], reminders[1] + 32000, 100);
    EXPECT_NEAR(reminders[3], reminders[2] + 64000, 100);
}

TEST_F(GnatRaceHostTest, TheSpaceBarEndsTheWaitAndReadyGoStartsTheRace) {
    ASSERT_TRUE(SwitchToScene(gnat_names::ScSsGnat));
    ferrule::RunFor(5000);
    Key(32);
    ferrule::RunFor(3000);
    EXPECT_EQ(Plays("ReadyGo").size(), 1u) << trace_.str();
    EXPECT_NE(trace_.str().find("SpSsGnatZapper plays Normal"), std::string::npos) << trace_.str();
    // No reminder once the player has pressed a key.
    ferrule::RunFor(20000);
    EXPECT_TRUE(Plays("NoMouse").empty());
}

TEST_F(GnatRaceHostTest, AClickShowsTheKeyBoxAndSaysTheRaceTakesNoMouse) {
    ASSERT_TRUE(SwitchToScene(gnat_names::ScSsGnat));
    ferrule::RunFor(5000);  // past the intro, so that nobody talks
    Event(hostmsg::kButtonUp);
    ferrule::RunFor(500);
    const std::string trace = trace_.str();
    EXPECT_NE(trace.find("SndSsKeyBox plays NoMouse"), std::string::npos) << trace;
    EXPECT_NE(trace.rfind("NAME:name=SpSsKeyBox VISIBLE:long=1"), std::string::npos) << trace;
}

}  // namespace
