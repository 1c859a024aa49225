// The function machines in the personal space, over the stand-in host and the project's data: opened
// from the hub's hot spot, a set shown on the machines' texts, difficulties, the idle prompts, printing,
// and Back to the hub.
#include "personal/function_machines/function_factory_activity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "personal/hub/personal_space_hub.h"
#include "test_support/host_recorder.h"
#include "test_support/hub_activity_fixture.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"

namespace {

NameAtom N(const char* text) {
    return KoNameGet(text);
}

class FunctionFactoryTest : public HubActivityFixture {
  protected:
    FunctionFactoryTest() : HubActivityFixture("FunctionFactory", "SpZooHutMagicRulesMatte") {}
    void Register() override { RegisterFunctionMachines(); }
    void SetUp() override {
        HubActivityFixture::SetUp();
        OpenActivity();
    }
    // The machines' texts, in order: rule, inputs and outputs of each machine.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const char* m : {"1", "2", "3"}) {
            for (const char* kind : {"FFTextRule", "FFTextIn", "FFTextOut"}) texts.push_back(TextOf((std::string(kind) + m).c_str()));
        }
        return texts;
    }
};

TEST_F(FunctionFactoryTest, TheSceneStartShowsAnEasySetOfFiveRowsAMachine) {
    ASSERT_NE(CurrentHub(), nullptr);
    EXPECT_EQ(CurrentHub()->state(), 6);
    const std::vector<std::string> texts = Texts();
    for (std::size_t m = 0; m < 3; ++m) {
        const std::string& rule = texts[m * 3];
        EXPECT_TRUE(rule.empty() || rule[0] == '+' || rule[0] == '-') << rule;
        for (std::size_t column = 1; column <= 2; ++column) {
            EXPECT_EQ(std::count(texts[m * 3 + column].begin(), texts[m * 3 + column].end(), '\n'), 5);
        }
        // An easy rule adds 1 to 5 or takes away 1 to 4.
        if (!rule.empty()) {
            EXPECT_LE(std::stoi(rule.substr(1)), 5);
        }
    }
}

TEST_F(FunctionFactoryTest, AnotherDifficultyMakesANewSetAtOnceAndTheCurrentOneDoesNothing) {
    const std::vector<std::string> easy = Texts();
    Play("click SpFfEasyBtn\nwait 100\n");
    EXPECT_EQ(Texts(), easy);
    Play("click SpFfHardBtn\nwait 100\n");
    EXPECT_EQ(FxOf("SpFfHardBtn"), N("select"));
    EXPECT_EQ(FxOf("SpFfEasyBtn"), N("up"));
    const std::vector<std::string> hard = Texts();
    EXPECT_NE(hard, easy);
    for (std::size_t m = 0; m < 3; ++m) {
        if (!hard[m * 3].empty()) {
            EXPECT_GE(std::stoi(hard[m * 3].substr(1)), 15);
        }
    }
    Play("click SpFfNextSetBtn\nwait 100\n");
    EXPECT_NE(Texts(), hard);
}

TEST_F(FunctionFactoryTest, PrintingHidesTheButtonsAndIgnoresClicksUntilThePrintIsDone) {
    HostRecorder recorder;
    Play("click SpFfPrintBtn\nwait 100\n");
    EXPECT_FALSE(Visible("SpFfNextSetBtn"));
    const std::vector<std::string> before = Texts();
    Play("click SpFfNextSetBtn\nwait 1000\n");
    // The print job went to the host 500 ms later; its end brought the buttons back.
    const std::vector<RecordedRecord> prints = recorder.Requests(hostmsg::kPrint);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].delay, 500);
    EXPECT_EQ(EDictGetLong(&prints[0].record, hostkey::PORTRAIT), 1);
    EXPECT_EQ(Texts(), before);
    EXPECT_TRUE(Visible("SpFfNextSetBtn"));
    EXPECT_TRUE(std::filesystem::exists(files_ / "printed" / "job-0001.txt"));
}

TEST_F(FunctionFactoryTest, IdleSecondsPromptAtTwentyFortyAndSixty) {
    HostRecorder recorder;
    Play("wait 65000\n");
    EXPECT_EQ(Played(recorder, "SndFunctionFactoryDialog"), (std::vector<std::string>{"ClickScreen", "ClickScreen", "ClickScreen"}));
}

TEST_F(FunctionFactoryTest, BackLeavesForTheHubScene) {
    Play("click SpUsGoBack\nwait 1000\n");
    ASSERT_NE(CurrentHub(), nullptr);
    EXPECT_EQ(CurrentHub()->state(), 0);
    EXPECT_TRUE(HubSceneShown());
}

}  // namespace
