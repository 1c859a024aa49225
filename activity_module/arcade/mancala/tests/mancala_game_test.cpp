// Mancala in the whole module against the stand-in host with the project's data set: the end of a game
// and its score, ties, the post-game action, restarts, and which host reports count as an egg landing.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "arcade/mancala/mancala_names.h"
#include "arcade/mancala/mancala_scene.h"
#include "framework/scene/framework_services.h"
#include "framework/scene/module_state.h"
#include "framework/scene_client/scene_client.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/scene_classes.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "test_support/host_recorder.h"
#include "test_support/request_text.h"
#include "learning/score_client.h"
#include "test_support/module_session.h"
#include "vellum/ferrule/ferrule_host.h"
#include "test_support/host_data_fixture.h"

namespace mancala {
namespace {

namespace mn = mancala_names;
using learning_test::N;

class MancalaGameTest : public ::testing::Test {
  protected:
    MancalaGameTest() : files_(temp_.path() / "files") {}
    void SetUp() override {
        ResetMancalaModuleState();
        // Each test has a host of its own: the client's cache of loaded dictionaries starts empty.
        GlobalSceneClient.ResetCache();
        ASSERT_TRUE(session_.Start(files_, &trace_)) << trace_.str();
        TheMainScene->SwitchScene(MakeScene(mn::ScMsMancala));
        ferrule::RunFor(500);
        ASSERT_NE(CurrentScene(), nullptr);
        ASSERT_EQ(CurrentScene()->Name(), mn::ScMsMancala);
        scene_ = static_cast<ScMsMancala*>(CurrentScene());
        // The space bar cuts the intro short: the player's turn.
        Send(hostmsg::kKeyDown, hostkey::KEY, 32);
        ferrule::RunFor(100);
        ASSERT_EQ(Game().state(), MancalaGame::kPlayersTurn);
    }
    void TearDown() override {
        if (session_.running()) session_.End();
    }

    MancalaGame& Game() { return scene_->game(); }
    void Send(std::uint16_t message, NameAtom key = 0, std::int32_t value = 0) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, message);
        if (key != 0) EDictSetLong(&record, key, value);
        ferrule::DeliverEvent(N("pScene"), &record);
    }
    void MoveDone(NameAtom sprite) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, hostmsg::kMoveDone);
        EDictSetName(&record, hostkey::NAME, sprite);
        ferrule::DeliverEvent(N("pScene"), &record);
    }
    // A position, then the turn goes on for the side whose turn it is.
    void EndWith(const std::int32_t (&pits)[2][6], const std::int32_t (&homes)[2]) {
        Game().Arrange(pits, homes);
        PostToScene(mn::msgFreeTurn, 0);
        ferrule::RunFor(100);
    }
    int Count(const std::string& part) const {
        const std::string trace = trace_.str();
        int n = 0;
        for (std::size_t at = trace.find(part); at != std::string::npos; at = trace.find(part, at + 1)) ++n;
        return n;
    }
    const vellum::SpriteState* Sprite(const char* name) const {
        return session_.runtime().scene_model().FindSprite(mn::ScMsMancala, N(name));
    }

    vellum::testing::TempFolder temp_;
    std::filesystem::path files_;
    std::ostringstream trace_;
    learning_test::ModuleSession session_;
    ScMsMancala* scene_ = nullptr;
};

TEST_F(MancalaGameTest, TheBirdsEmptyRowEndsTheGameAndTheNestsAreCountedEggByEgg) {
    EndWith({{0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 2}}, {10, 9});
    EXPECT_EQ(Game().state(), MancalaGame::kGameOver);
    EXPECT_EQ(Game().board().HomeCount(1), 12) << "the player's last eggs went home";
    ferrule::RunFor(20000);
    EXPECT_EQ(Count("deliver ScMsMancala 30044 NAME:name=SndMsInGame FX:name=NoBirdEggs"), 1);
    EXPECT_EQ(Game().winner(), 1);
    EXPECT_EQ(Game().scoreStep(), 340 / 12);
    EXPECT_EQ(Sprite("TxtMsOppScore")->text.text, "10");
    EXPECT_EQ(Sprite("TxtMsMyScore")->text.text, "12");
    // The won game is the round's one problem, answered right: checked once, the round mastered.
    EXPECT_EQ(Count("send ContentManagerPort cmCheckProblem"), 1) << trace_.str();
    EXPECT_EQ(Count("INPUT:dict={CORRECT:long=1"), 1);
    EXPECT_TRUE(GlobalScoreClient.IsRoundMastered());
    EXPECT_EQ(Game().playerGames(), 1);
    EXPECT_EQ(Game().birdGames(), 0);
    EXPECT_EQ(Count("deliver ScMsMancala 30044 NAME:name=SndMsPostGame FX:name=Mastery"), 1);
    // The post-game action: the next pointer event starts the next problem, whose game the bird begins,
    // having lost this one.
    Send(hostmsg::kKeylessEvent);
    ferrule::RunFor(500);
    EXPECT_EQ(GlobalScoreClient.MasterIndex(), 1) << "round 2's skill row";
    EXPECT_EQ(Game().currentSide(), 0);
    EXPECT_EQ(Game().state(), MancalaGame::kBirdsTurn);
}

TEST_F(MancalaGameTest, ATieCountsAsTheWinOfThePlayersAnswer) {
    EndWith({{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, {12, 12});
    ferrule::RunFor(20000);
    EXPECT_EQ(Game().winner(), -1);
    EXPECT_EQ(Count("INPUT:dict={CORRECT:long=1"), 1);
    EXPECT_EQ(Count("deliver ScMsMancala 30044 NAME:name=SndMsPostGame FX:name=Tie1"), 1);
    EXPECT_EQ(Game().playerGames(), 1);
    EXPECT_EQ(Game().birdGames(), 1) << "a tie also gives the bird a game";
}

TEST_F(MancalaGameTest, ABirdsWinIsNotReportedAndTheNextPointerEventStartsAGame) {
    EndWith({{0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0}}, {29, 6});
    ferrule::RunFor(20000);
    EXPECT_EQ(Game().winner(), 0);
    EXPECT_EQ(Game().scoreStep(), 11) << "340 / 29";
    EXPECT_EQ(Count("send ContentManagerPort cmCheckProblem"), 0);
    EXPECT_EQ(Count("deliver ScMsMancala 30044 NAME:name=SndMsPostGame FX:name=NoMastery1"), 1);
    EXPECT_EQ(Game().birdGames(), 1);
    Send(hostmsg::kKeylessEvent);
    ferrule::RunFor(500);
    EXPECT_NE(Game().state(), MancalaGame::kGameOver);
    EXPECT_EQ(Game().currentSide(), 1) << "the loser begins";
    EXPECT_EQ(Game().board().HomeCount(0), 0);
    EXPECT_EQ(Game().board().PitCount(1, 0), Game().board().eggsPerPit());
    // The action is used up: another pointer event starts nothing.
    const int restarts = Count("deliver pScene msgRestart ");
    Send(hostmsg::kKeylessEvent);
    ferrule::RunFor(500);
    EXPECT_EQ(Count("deliver pScene msgRestart "), restarts);
}

TEST_F(MancalaGameTest, EmptyNestsScoreWithoutDividingByZero) {
    EndWith({{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, {0, 0});
    ferrule::RunFor(20000);
    EXPECT_EQ(Game().scoreStep(), 0);
    EXPECT_EQ(Sprite("TxtMsMyScore")->text.text, "0");
}

TEST_F(MancalaGameTest, TheSpaceBarRestartDropsTheScoringOnItsWay) {
    EndWith({{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, {0, 0});
    ASSERT_EQ(Game().state(), MancalaGame::kGameOver);
    // Before the count begins, the space bar starts the next game of an empty board's eggs.
    Send(hostmsg::kKeyDown, hostkey::KEY, 32);
    ferrule::RunFor(20000);
    EXPECT_EQ(Count("deliver pScene msgStartScoring"), 0) << trace_.str();
    EXPECT_EQ(Count("send ContentManagerPort cmCheckProblem"), 0);
    EXPECT_NE(Game().state(), MancalaGame::kGameOver);
    EXPECT_EQ(Sprite("SpMsScoreboard"), nullptr);
}

TEST_F(MancalaGameTest, OnlyEggsThatReallyLandAreHandledAsLanding) {
    Game().Arrange({{2, 2, 2, 2, 2, 2}, {0, 0, 1, 0, 2, 2}}, {0, 0});
    ferrule::RunFor(100);
    HostRecorder recorder;
    // A host that reports the end of the moves made at once: none of those eggs lands again.
    for (std::int32_t egg = 0; egg < Game().board().eggsInUse(); ++egg) MoveDone(Game().Egg(egg).instance);
    auto landings = [&recorder] {
        int n = 0;
        for (const auto& request : recorder.Requests(hostmsg::kPlay)) {
            const std::string text = RequestText(request);
            n += text.find("FX=YourSpace") != std::string::npos || text.find("FX=BirdSpace") != std::string::npos ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(landings(), 0);

    // A move of one egg: lift, gather and drop, one landing and one msgFinishPick.
    Game().Sow(1, 2);
    ASSERT_EQ(Game().board().pickCount(), 1);
    const NameAtom egg = Game().Egg(Game().board().PickAt(0).egg).instance;
    // A report for the egg while it is in transit is the end of its lift, not a landing.
    MoveDone(egg);
    EXPECT_EQ(Game().animationStep(), -1);
    EXPECT_EQ(landings(), 0);
    ferrule::RunFor(5000);
    EXPECT_EQ(landings(), 1);
    EXPECT_EQ(Count("deliver pScene msgFinishPick"), 1);
    EXPECT_EQ(Game().board().PitCount(1, 3), 1);
    EXPECT_EQ(Sprite("TxtMsPit13")->text.text, "1");
    // The last egg fell into an empty pit of the player's row opposite two eggs: a capture.
    EXPECT_EQ(Game().board().HomeCount(1), 2);
    EXPECT_EQ(Game().board().PitCount(0, 3), 0);
}

TEST_F(MancalaGameTest, ClicksOnTheBirdsRowOrOnEmptyPitsMoveNothing) {
    Game().Arrange({{2, 2, 2, 2, 2, 2}, {0, 2, 2, 2, 2, 2}}, {0, 0});
    EDict click;
    EDictInit(&click);
    EDictSetMsg(&click, hostmsg::kClick);
    EDictSetName(&click, hostkey::NAME, N("SpMsPit03"));
    ferrule::RunFor(300);
    ferrule::DeliverEvent(N("pScene"), &click);
    EXPECT_EQ(Game().state(), MancalaGame::kPlayersTurn);
    EXPECT_EQ(Game().board().PitCount(0, 3), 2);
    ferrule::RunFor(300);
    EDictSetName(&click, hostkey::NAME, N("SpMsPit10"));
    ferrule::DeliverEvent(N("pScene"), &click);
    EXPECT_EQ(Game().state(), MancalaGame::kPlayersTurn) << "an empty pit";
    ferrule::RunFor(300);
    EDictSetName(&click, hostkey::NAME, N("SpMsPit11"));
    ferrule::DeliverEvent(N("pScene"), &click);
    EXPECT_EQ(Game().state(), MancalaGame::kEggsMoving);
}

}  // namespace
}  // namespace mancala
