// The Gnat race from start-up against the stand-in host with the project's data set: its sums come from
// the content manager's problem, its catches are checked through the score client, and the round it
// completes reaches the student's records.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "arcade/gnat_race/gnat_race_names.h"
#include "arcade/gnat_race/gnat_scene.h"
#include "framework/scene/module_state.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/scene_classes.h"
#include "host/data_dictionary.h"
#include "wire/host_messages.h"
#include "learning/score_client.h"
#include "test_support/learning_test_support.h"
#include "test_support/module_session.h"
#include "vellum/ferrule/ferrule_host.h"
#include "test_support/host_data_fixture.h"

namespace {

namespace fs = std::filesystem;
using learning_test::N;


class RaceScoringSessionTest : public ::testing::Test {
  protected:
    RaceScoringSessionTest() : files_(temp_.path() / "files") {}
    void TearDown() override {
        if (session_.running()) session_.End();
    }

    void StartUp() { ASSERT_TRUE(session_.Start(files_, &trace_)) << trace_.str(); }
    gnat_race::ScSsGnat* StartRace() {
        TheMainScene->SwitchScene(MakeScene(gnat_names::ScSsGnat));
        ferrule::RunFor(500);
        if (CurrentScene() == nullptr || CurrentScene()->Name() != gnat_names::ScSsGnat) return nullptr;
        return static_cast<gnat_race::ScSsGnat*>(CurrentScene());
    }
    void End() { session_.End(); }
    void Catch(gnat_race::ScSsGnat* race, std::uint16_t message) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, message);
        race->OnMessage(&record);
    }

    vellum::testing::TempFolder temp_;
    fs::path files_;
    std::ostringstream trace_;
    learning_test::ModuleSession session_;
};

TEST_F(RaceScoringSessionTest, TheRaceTakesItsSumFromTheProblemChecksEachCatchOnceAndRecordsItsRound) {
    ASSERT_NO_FATAL_FAILURE(StartUp());
    gnat_race::ScSsGnat* race = StartRace();
    ASSERT_NE(race, nullptr) << trace_.str();

    // Level 1, round 1: the first row of the race's skills, MAXSUM 6, FIRSTOP 4, SECONDOP 3.
    EXPECT_EQ(GlobalScoreClient.MasterDictionary(), N("qcmGnatSkills"));
    EXPECT_EQ(GlobalScoreClient.MasterIndex(), 0);
    const gnat_race::SumSettings& sums = race->game().track().settings();
    EXPECT_EQ(sums.maxSum, 6);
    EXPECT_EQ(sums.firstOp, 4);
    EXPECT_EQ(sums.secondOp, 3);
    EXPECT_EQ(GlobalScoreClient.GetNumProblems(), 5);

    // A wrong catch is checked once, as wrong: the problem stays open and scores nothing.
    Catch(race, gnat_names::msgWrong);
    EXPECT_EQ(GlobalScoreClient.GetPercentage(), 0);
    EXPECT_FALSE(GlobalScoreClient.IsRoundComplete());
    // The right catch that follows completes it after one wrong answer: 2 of 50 points.
    Catch(race, gnat_names::msgCorrect);
    EXPECT_EQ(GlobalScoreClient.GetPercentage(), 4);
    EXPECT_FALSE(GlobalScoreClient.IsRoundComplete());
    // Four right at once (40 points) complete the round with 84 %, mastered.
    for (int problem = 2; problem <= 5; ++problem) Catch(race, gnat_names::msgCorrect);
    EXPECT_EQ(GlobalScoreClient.GetPercentage(), 84);
    EXPECT_TRUE(GlobalScoreClient.IsRoundComplete());
    EXPECT_TRUE(GlobalScoreClient.IsRoundMastered());
    EXPECT_TRUE(race->game().track().roundOver()) << "the finish line comes once the round is complete";
    EXPECT_EQ(GlobalScoreClient.GetRound(), 2) << "the stop of scoring moved the student on";
    End();

    const fs::path folder = files_ / "product" / "guest";
    const std::string cm = vellum::testing::ReadText(folder / "CM");
    const std::string rm = vellum::testing::ReadText(folder / "RM");
    EXPECT_NE(cm.find("ScSsGnat"), std::string::npos) << cm;
    for (const char* text : {"Session0", "TIMEONTASK", "LEARNING_POINTS"}) {
        EXPECT_NE(rm.find(text), std::string::npos) << text << " in RM:\n" << rm;
    }
}

// Every row of the race's skills gives sums a child can read: first numbers never below 0 (FIRSTOP at
// least SECONDOP), within MAXSUM, with a second number to draw.
TEST_F(RaceScoringSessionTest, EverySkillRowOfTheProjectDataHasSoundSumSettings) {
    ASSERT_NO_FATAL_FAILURE(StartUp());
    DataDictionary skills;
    ASSERT_TRUE(OpenDataDictionary(&skills, N("qcmGnatSkills")));
    const std::int32_t rows = skills.GetRowCount();
    ASSERT_GT(rows, 0);
    for (std::int32_t row = 0; row < rows; ++row) {
        std::int32_t maxSum = 0;
        std::int32_t firstOp = 0;
        std::int32_t secondOp = 0;
        ASSERT_TRUE(skills.GetRowLong(N("MAXSUM"), row, maxSum)) << row;
        ASSERT_TRUE(skills.GetRowLong(N("FIRSTOP"), row, firstOp)) << row;
        ASSERT_TRUE(skills.GetRowLong(N("SECONDOP"), row, secondOp)) << row;
        EXPECT_GE(maxSum, 3) << "row " << row;
        EXPECT_GE(secondOp, 1) << "row " << row;
        EXPECT_GE(firstOp, secondOp) << "row " << row;
        EXPECT_LE(firstOp, maxSum) << "row " << row;
    }
    skills.CloseIfOwned();
}

}  // namespace
