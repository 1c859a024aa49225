// The race track: what spawns, what the tongue catches, the finish line, and that the 100 object slots
// never overflow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arcade/gnat_race/gnat_race_names.h"
#include "arcade/gnat_race/race_track.h"
#include "arcade/gnat_race/tests/race_test_support.h"
#include "framework/scene_client/module_random.h"
#include "wire/host_keywords.h"
#include "test_support/host_recorder.h"
#include "wire/ports/scene_port_keys.h"

namespace gnat_race {
namespace {

namespace gn = gnat_names;

SumSettings Additions() {
    SumSettings settings;
    settings.maxSum = 10;
    settings.firstOp = 6;
    settings.secondOp = 4;
    return settings;
}

// The own messages the track posted to the scene port.
std::vector<NameAtom> RacePosts(const HostRecorder& recorder) {
    std::vector<NameAtom> posts;
    for (const auto& r : recorder.Requests()) {
        if (r.delivery == ferrule::Delivery::Post && r.port == scenekey::pScene) posts.push_back(r.message());
    }
    return posts;
}

class RaceTrackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SeedModuleRandom(1234);
        track.SetSpawnDistance(40);
        track.Setup(Additions());
        track.Start();
    }

    ScriptedScoring scoring;
    RaceTrack track{&scoring};
};

TEST_F(RaceTrackTest, SetupMakesSceneryTheStartLineAndAQuestion) {
    EXPECT_EQ(track.ActiveCount(), 7);
    EXPECT_EQ(track.object(6).sprite, gn::SpSsStartLine);
    EXPECT_EQ(track.object(6).x, RaceTrack::kStartLineX);
    EXPECT_NE(std::string(track.questionText()), "");
    EXPECT_TRUE(track.racing());
}

TEST_F(RaceTrackTest, WrongGnatsNeverCarryTheAnswerNorTheSameNumberTwice) {
    std::int32_t lastWrong = -1;
    int wrongRun = 0;
    int spawned[4] = {};
    for (int tick = 0; tick < 3000; ++tick) {
        track.Tick(6, 0);
        for (int i = 0; i < track.slotsInUse(); ++i) {
            const RaceObject& o = track.object(i);
            if (!o.active || o.x != RaceTrack::kEntryX || !o.IsGnat()) continue;
            ++spawned[static_cast<int>(o.kind)];
            if (o.kind == ObjectKind::kWrongGnat) {
                EXPECT_NE(o.value, track.answer());
                EXPECT_NE(o.value, lastWrong);
                lastWrong = o.value;
                ++wrongRun;
                EXPECT_LE(wrongRun, RaceTrack::kMaxWrongRun);
            } else if (o.kind == ObjectKind::kRightGnat) {
                EXPECT_EQ(o.value, track.answer());
                wrongRun = 0;
            } else {
                EXPECT_EQ(o.value, -1);
            }
        }
    }
    EXPECT_GT(spawned[1], 20);
    EXPECT_GT(spawned[2], 20);
    EXPECT_GT(spawned[3], 10);
}

TEST_F(RaceTrackTest, TheTongueCatchesTheNearGnatAndJudgesIt) {
    HostRecorder recorder;
    const int right = track.AddObject(gn::SpSsRegGnat, 300, ObjectKind::kRightGnat, 1.0f, track.answer());
    const int wrong = track.AddObject(gn::SpSsRegGnat, 100, ObjectKind::kWrongGnat, 1.0f, track.answer() + 1);
    const int hazard = track.AddObject(gn::SpSsHazardGnat, 500, ObjectKind::kHazard, 1.0f, -1);
    const std::int32_t firstAnswer = track.answer();

    EXPECT_EQ(track.TryCatch(200), CatchResult::kNothing);  // nobody within 40 pixels
    EXPECT_EQ(track.TryCatch(339), CatchResult::kRight);
    EXPECT_FALSE(track.object(right).active);
    EXPECT_EQ(track.TryCatch(61), CatchResult::kWrong);
    EXPECT_FALSE(track.object(wrong).active);
    // A hazard high up is caught and eaten; low down it is out of the tongue's reach.
    EXPECT_TRUE(track.object(hazard).active);
    if (track.object(hazard).y < RaceTrack::kCatchBelowY) {
        EXPECT_EQ(track.TryCatch(500), CatchResult::kHazard);
    } else {
        EXPECT_EQ(track.TryCatch(500), CatchResult::kNothing);
    }
    EXPECT_EQ(RacePosts(recorder), (std::vector<NameAtom>{gn::msgCorrect, gn::msgWrong}));
    // A right catch brings the next question (it may have the same answer by chance, so the text is
    // what is checked to be set again).
    (void)firstAnswer;
    int texts = 0;
    for (const auto& r : recorder.Requests(30052)) texts += EDictGetName(&r.record, hostkey::NAME) == gn::TxtSsQues;
    EXPECT_EQ(texts, 1);
}

TEST_F(RaceTrackTest, NothingIsCaughtOnceTheRoundIsOver) {
    track.AddObject(gn::SpSsRegGnat, 300, ObjectKind::kRightGnat, 1.0f, track.answer());
    track.SetRoundOver(true);
    EXPECT_EQ(track.TryCatch(300), CatchResult::kNothing);
}

TEST_F(RaceTrackTest, TheFinishLineEndsTheRaceOnceAndClearsTheGnats) {
    HostRecorder recorder;
    track.AddObject(gn::SpSsRegGnat, 300, ObjectKind::kRightGnat, 1.0f, track.answer());
    track.PlaceFinishLine();
    track.PlaceFinishLine();  // a second call places no second line
    int lines = 0;
    for (int i = 0; i < track.slotsInUse(); ++i) {
        lines += track.object(i).active && track.object(i).sprite == gn::SpSsFinishLine;
    }
    EXPECT_EQ(lines, 1);
    int ticks = 0;
    while (track.racing() && ticks < 1000) {
        track.Tick(10, 0);
        ++ticks;
    }
    EXPECT_FALSE(track.racing());
    // From -200 past 460 at 10 pixels a tick.
    EXPECT_EQ(ticks, 67);
    for (int i = 0; i < track.slotsInUse(); ++i) EXPECT_FALSE(track.object(i).active && track.object(i).IsGnat());
    const auto posts = RacePosts(recorder);
    EXPECT_EQ(std::count(posts.begin(), posts.end(), gn::msgRaceOver), 1);
}

TEST_F(RaceTrackTest, ACompleteRoundBringsTheFinishLineInsteadOfAQuestion) {
    scoring.complete = true;
    track.NewQuestion();
    EXPECT_TRUE(track.roundOver());
    ASSERT_GE(track.finishSlot(), 0);
    EXPECT_EQ(track.object(track.finishSlot()).sprite, gn::SpSsFinishLine);
    EXPECT_EQ(track.object(track.finishSlot()).x, -200);
}

TEST_F(RaceTrackTest, TheSlotsNeverOverflow) {
    // Gnats that crawl: at speed 1 they hardly move, and one spawns on every tick.
    track.SetSpawnDistance(0);
    for (int tick = 0; tick < 5000; ++tick) {
        track.Tick(1, 0);
        ASSERT_LE(track.slotsInUse(), RaceTrack::kSlots);
    }
    // Filling every slot by hand: the next object is refused, the finish line still comes.
    while (track.AddObject(gn::SpSsRegGnat, 0, ObjectKind::kWrongGnat, 1.0f, 1) >= 0) {
    }
    EXPECT_EQ(track.ActiveCount(), RaceTrack::kSlots);
    EXPECT_EQ(track.AddObject(gn::SpSsRegGnat, 0, ObjectKind::kWrongGnat, 1.0f, 1), -1);
    track.PlaceFinishLine();
    ASSERT_GE(track.finishSlot(), 0);
    EXPECT_EQ(track.object(track.finishSlot()).sprite, gn::SpSsFinishLine);
}

TEST_F(RaceTrackTest, GnatsThatFallBehindAreRecycled) {
    const int slot = track.AddObject(gn::SpSsRegGnat, -190, ObjectKind::kWrongGnat, 1.0f, 1);
    for (int i = 0; i < 20; ++i) track.Tick(0, 0);
    EXPECT_FALSE(track.object(slot).active);
    // The freed slot is the first that the next object takes.
    EXPECT_EQ(track.AddObject(gn::SpSsHazardGnat, 0, ObjectKind::kHazard, 1.0f, -1), slot);
}

TEST_F(RaceTrackTest, SceneryWrapsAndStaysOnTheTrack) {
    for (int tick = 0; tick < 600; ++tick) {
        track.Tick(12, 0);
        for (int i = 0; i < 6; ++i) {
            EXPECT_LT(track.object(i).x, RaceTrack::kOffScreenX);
            EXPECT_TRUE(track.object(i).active);
        }
    }
}

TEST_F(RaceTrackTest, AHazardStingsOnceWhenItReachesTheZapper) {
    HostRecorder recorder;
    const int slot = track.AddObject(gn::SpSsHazardGnat, 400, ObjectKind::kHazard, 1.0f, -1);
    int ticks = 0;
    while (!track.object(slot).stung && ticks < 2000) {
        // The zapper always stands where the hazard is.
        track.Tick(3, track.object(slot).x);
        ++ticks;
    }
    ASSERT_TRUE(track.object(slot).stung);
    const std::int32_t x = track.object(slot).x;
    for (int i = 0; i < 50; ++i) track.Tick(3, x);
    EXPECT_EQ(track.object(slot).x, x);  // a stung hazard no longer moves
    const auto posts = RacePosts(recorder);
    EXPECT_EQ(std::count(posts.begin(), posts.end(), gn::msgHit), 1);
    track.RemoveByName(track.object(slot).instance);
    EXPECT_FALSE(track.object(slot).active);
}

}  // namespace
}  // namespace gnat_race
