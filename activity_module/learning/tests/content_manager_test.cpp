// The content manager on its port: activities, levels and rounds of the project's data set (or of a
// small data set of the test's own), and the student's records CM through the record manager.
#include "learning/content_manager/content_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/scene/module_state.h"
#include "framework/scene_client/module_random.h"
#include "framework/shell/module_entry.h"
#include "test_support/host_recorder.h"
#include "learning/content_manager/problem_record.h"
#include "test_support/learning_test_support.h"

namespace {

using namespace learning_test;
namespace fs = std::filesystem;
using vellum::testing::HostData;
using vellum::testing::ReadText;

const char* const kGnat = "ScSsGnat";
const char* const kMancala = "ScMsMancala";

// Gives each test its own host data and file folder. The managers are not started by the fixture,
// so a test can first write data files or choose the init keys; TearDown stops whatever is still
// running.
class ContentManagerTest : public ::testing::Test {
  protected:
    explicit ContentManagerTest(const fs::path& data = ProjectData()) : host_(data) {}
    void TearDown() override { Stop(); }

    // The shell's start of both managers with the init keys given.
    void Start(const char* write = "1", const char* random = "0") {
        // A failed assertion here only leaves Start, not the test that called it, so the test's
        // later lines still run.
        ASSERT_TRUE(StartManagers(write, random, &handle_));
    }
    void Stop() {
        // The content manager goes first: its shutdown writes CM through the record manager's
        // store, which must still exist. Tests that call Stop themselves get it a second time from
        // TearDown, so stopping must also work when nothing runs.
        StopContentManager();
        StopRecordManager();
        // The flag lives outside both managers and would carry over into the next test.
        SetRandomRounds(false);
    }
    ContentManager& Manager() { return *TheContentManager(); }

    // A null activity, level 0 or round 0 leaves its key out of the request, which is how tests
    // address the activity or level already selected.
    EDict Set(const char* activity, std::int32_t level = 0, std::int32_t round = 0) {
        Message set(hostmsg::kSet);
        if (activity != nullptr) set.Name("ACTIVITY", activity);
        if (level != 0) set.Long("LEVEL", level);
        if (round != 0) set.Long("ROUND", round);
        return set.Send(kContentPort);
    }
    // With `data` given, the content manager fills the caller's dictionary with the round's data;
    // it must be initialised first.
    EDict Query(const char* activity, std::int32_t level = 0, std::int32_t round = 0, EDict* data = nullptr) {
        Message query(hostmsg::kQuery);
        if (activity != nullptr) query.Name("ACTIVITY", activity);
        if (level != 0) query.Long("LEVEL", level);
        if (round != 0) query.Long("ROUND", round);
        if (data != nullptr) query.Dict("ROUND_DATA", data);
        return query.Send(kContentPort);
    }
    static std::int32_t Get(const EDict& reply, const char* key) { return EDictGetLong(&reply, N(key)); }
    // Find's result is followed unchecked, so the name must be one the data set knows. The record
    // itself is null until the activity's records have been opened.
    EDictInterface* Activity(const char* name) { return Manager().Find(N(name))->activityRecord(); }
    static EDictInterface* Sub(EDictInterface* record, const char* key) {
        // Null is passed through, so calls can be nested and a missing step gives null at the end.
        return record == nullptr ? nullptr : DictObjectFromEntry(record->GetDict(N(key)));
    }
    // Follows the store's layout of product, unique file name and record ID, with the names the
    // managers are started with.
    fs::path CmFile() const { return host_.file_root() / "product" / "guest" / "CM"; }

    HostData host_;
    std::uint32_t handle_ = 0;
};

TEST_F(ContentManagerTest, TheDataSetsActivitiesAreKnownAndCmCarriesItsVersion) {
    Start();
    EXPECT_EQ(Manager().activityCount(), 6u);
    for (const char* scene : {kGnat, kMancala, "ScQsBugOff", "ScPsWoozerps", "ScRsClock", "ScVsTickleTag"}) {
        const ActivityContentManager* activity = Manager().Find(N(scene));
        ASSERT_NE(activity, nullptr) << scene;
        EXPECT_EQ(activity->levels(), 5) << scene;
    }
    EXPECT_STREQ(Manager().cmRecord()->GetString(N("VERSION_INFO")), "QCM RELEASE");
    EXPECT_STREQ(Manager().cmRecord()->GetString(N("VERSION_NUM")), "1.0");
    EXPECT_STREQ(Manager().rmRecord()->GetString(N("VERSION_INFO")), "LP RELEASE");
    EXPECT_EQ(Manager().Find(N("ScNoSuchGame")), nullptr);
}

TEST_F(ContentManagerTest, FirstSelectionBuildsEveryLevelAndRoundRecord) {
    Start();
    Set(kGnat);
    EDictInterface* gnat = Activity(kGnat);
    ASSERT_NE(gnat, nullptr);
    EXPECT_EQ(gnat->GetLong(N("NUM_LEVELS")), 5);
    EXPECT_EQ(gnat->GetLong(N("CURRENT_LEVEL")), 1);
    // The rounds of levels 1 to 5 in the project's data set, read below at index level - 1.
    const std::vector<int> rounds = {2, 3, 3, 4, 4};
    for (int level = 1; level <= 5; ++level) {
        EDictInterface* record = Sub(gnat, ("LEVEL" + std::to_string(level)).c_str());
        ASSERT_NE(record, nullptr) << level;
        EXPECT_EQ(record->GetLong(N("NUM_ROUNDS")), rounds[level - 1]);
        EXPECT_EQ(record->GetLong(N("CURRENT_ROUND")), 1);
        EXPECT_FALSE(record->GetBool(N("MASTERED")));
        EXPECT_NE(Sub(record, "DATA"), nullptr) << "the Gnat race's levels have data";
        for (int round = 1; round <= rounds[level - 1]; ++round) {
            EDictInterface* r = Sub(record, ("ROUND" + std::to_string(round)).c_str());
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->GetLong(N("POINTS")), 0);
            EXPECT_FALSE(r->GetBool(N("MASTERED")));
            // The data differs by round: round 1 has 3 gnats and round 4 has 6, so a record given
            // another round's data would fail here.
            EXPECT_EQ(Sub(r, "DATA")->GetLong(N("GNATS")), 2 + round);
        }
        // One past the last round must not exist: level 1 has ROUND1 and ROUND2 but no ROUND3.
        EXPECT_EQ(Sub(record, ("ROUND" + std::to_string(rounds[level - 1] + 1)).c_str()), nullptr);
    }
    EXPECT_EQ(Sub(Sub(Activity(kGnat), "LEVEL1"), "DATA")->GetName(N("TRACK")), N("Meadow"));
    EXPECT_EQ(Activity(kMancala), nullptr) << "only the selected activity's records are opened";
}

TEST_F(ContentManagerTest, QueryAnswersTheCurrentRoundWithItsData) {
    Start();
    Set(kGnat);
    EDict data;
    EDictInit(&data);
    // No activity, level or round is named, so the reply is about the current ones. `data`
    // receives TRACK, which the records keep with the level, together with GNATS, which they keep
    // with the round.
    const EDict reply = Query(nullptr, 0, 0, &data);
    EXPECT_EQ(Get(reply, "LEVEL"), 1);
    EXPECT_EQ(Get(reply, "ROUND"), 1);
    EXPECT_EQ(Get(reply, "NUM_LEVELS"), 5);
    EXPECT_EQ(Get(reply, "NUM_ROUNDS"), 2);
    EXPECT_EQ(Get(reply, "NUM_PROBLEMS"), 5);
    EXPECT_EQ(Get(reply, "MASTERY_PERCENTAGE"), 80);
    EXPECT_EQ(Get(reply, "TOTAL_LEARNING_POINTS"), 0);
    // Presence is checked apart from the value, so the test holds the manager to sending the total
    // even when it is 0.
    EXPECT_TRUE(EDictHas(&reply, N("TOTAL_LEARNING_POINTS")));
    EXPECT_FALSE(EDictGetBool(&reply, N("LEVEL_MASTERED")));
    EXPECT_EQ(EDictGetName(&data, N("TRACK")), N("Meadow"));
    EXPECT_EQ(EDictGetLong(&data, N("LAPS")), 1);
    EXPECT_EQ(EDictGetLong(&data, N("GNATS")), 3);

    // Level 2 is only asked about, not selected; its three rounds differ from the two of level 1,
    // so the reply cannot come from the current level.
    const EDict other_level = Query(nullptr, 2, 1);
    EXPECT_EQ(Get(other_level, "NUM_ROUNDS"), 3);
    EXPECT_FALSE(EDictHas(&other_level, N("NUM_PROBLEMS"))) << "only for the current level and round";
}

TEST_F(ContentManagerTest, QueriesThatNameNoKnownActivityReplyNothing) {
    Start();
    const EDict before = Query(nullptr);
    EXPECT_EQ(EDictCount(&before), 0) << "nothing selected yet";
    Set(kGnat);
    // The reply is the request's own record, so the ACTIVITY that was sent is still in it and the
    // count is 1, not 0.
    const EDict unknown = Query("ScNoSuchGame");
    EXPECT_EQ(EDictCount(&unknown), 1) << "only ACTIVITY, not even TOTAL_LEARNING_POINTS";
}

TEST_F(ContentManagerTest, AQueryForAnotherActivityOpensItsRecordsWithoutSelectingIt) {
    Start();
    // The Gnat race is put on level 2 so that the level 1 in the next reply can only belong to the
    // other activity.
    Set(kGnat, 2);
    const EDict reply = Query(kMancala);
    EXPECT_EQ(Get(reply, "LEVEL"), 1);
    EXPECT_EQ(Get(reply, "NUM_ROUNDS"), 2);
    EXPECT_NE(Activity(kMancala), nullptr);
    EXPECT_EQ(Manager().Current()->activity(), N(kGnat));
}

TEST_F(ContentManagerTest, LevelsAndRoundsAreWrittenAndASecondStartResumesFromTheFile) {
    Start();
    // Neither value is the starting one, so finding level 3 and round 2 again later shows that
    // they were restored.
    Set(kGnat, 3, 2);
    EXPECT_EQ(Get(Query(nullptr), "LEVEL"), 3);
    Stop();  // shutdown writes CM through the current activity
    ASSERT_TRUE(fs::is_regular_file(CmFile()));
    const std::string file = ReadText(CmFile());
    EXPECT_NE(file.find("\"ScSsGnat\""), std::string::npos);
    EXPECT_NE(file.find("\"QCM RELEASE\""), std::string::npos);

    // Without the file a new start knows nothing of the student; with it back, it resumes.
    const fs::path kept = CmFile().string() + ".kept";
    // Takes the file away to show that the progress comes from it and not from something left in
    // memory between the two starts.
    fs::rename(CmFile(), kept);
    Start();
    Set(kGnat);
    EXPECT_EQ(Get(Query(nullptr), "LEVEL"), 1);
    Stop();
    // The run without the file wrote a CM of its own when it stopped; the rename puts the kept
    // file in its place.
    fs::rename(kept, CmFile());

    Start();
    EXPECT_EQ(Activity(kGnat), nullptr) << "a new manager and a new store";
    Set(kGnat);
    const EDict reply = Query(nullptr);
    EXPECT_EQ(Get(reply, "LEVEL"), 3);
    EXPECT_EQ(Get(reply, "ROUND"), 2);
    // Level 3, round 2 has 7 problems where level 1, round 1 has 5, so the round's settings were
    // restored along with its number.
    EXPECT_EQ(Get(reply, "NUM_PROBLEMS"), 7);
}

TEST_F(ContentManagerTest, ALevelOrRoundTheActivityLacksFailsAndChangesNothing) {
    Start();
    // Starts at the last round of level 2, away from the defaults, so a failed request that reset
    // the position would be seen.
    Set(kGnat, 2, 3);
    struct Case {
        std::int32_t level;
        std::int32_t round;
    };
    // Level 2 has three rounds, level 1 two; the data set has five levels.
    for (const Case c : {Case{99, 0}, Case{-4, 0}, Case{0, 4}, Case{0, -2}, Case{1, 3}, Case{6, 1}}) {
        const EDict reply = Set(nullptr, c.level, c.round);
        // STATUS must be there and false; a request that succeeds carries none, as the end of this
        // test checks.
        EXPECT_TRUE(EDictHas(&reply, hostkey::STATUS)) << c.level << "/" << c.round;
        EXPECT_FALSE(EDictGetBool(&reply, hostkey::STATUS)) << c.level << "/" << c.round;
        const EDict now = Query(nullptr);
        EXPECT_EQ(Get(now, "LEVEL"), 2) << c.level << "/" << c.round;
        EXPECT_EQ(Get(now, "ROUND"), 3) << c.level << "/" << c.round;
    }
    // Looks into the records as well, since these are what is written to the file.
    EXPECT_EQ(Activity(kGnat)->GetLong(N("CURRENT_LEVEL")), 2);
    EXPECT_EQ(Sub(Activity(kGnat), "LEVEL2")->GetLong(N("CURRENT_ROUND")), 3);
    const EDict fine = Set(nullptr, 1, 2);
    EXPECT_FALSE(EDictHas(&fine, hostkey::STATUS)) << "a request the activity can serve has no STATUS";
    EXPECT_EQ(Get(Query(nullptr), "ROUND"), 2);
}

TEST_F(ContentManagerTest, AnUnknownActivitySelectsNothingAndSaysSo) {
    Start();
    Set(kGnat);
    // Made after the first selection, so it counts only the requests that the failing one causes.
    HostRecorder recorder;
    const EDict reply = Set("ScNoSuchGame", 2);
    EXPECT_TRUE(EDictHas(&reply, hostkey::STATUS));
    EXPECT_FALSE(EDictGetBool(&reply, hostkey::STATUS));
    EXPECT_EQ(Manager().Current(), nullptr) << "never the first activity";
    const EDict after = Query(nullptr);
    EXPECT_EQ(EDictCount(&after), 0);
    EXPECT_EQ(recorder.Requests(hostmsg::kWrite).size(), 1u) << "the Gnat race's records were written";
    // The Gnat race can still be asked about by name, although nothing is selected any more.
    EXPECT_EQ(Get(Query(kGnat), "LEVEL"), 1);
}

TEST_F(ContentManagerTest, SelectingAnotherActivityWritesCmOnce) {
    Start();
    Set(kGnat);
    // Starts recording after the first selection, so the one write expected is the one for leaving
    // the Gnat race.
    HostRecorder recorder;
    Set(kMancala);
    EXPECT_EQ(recorder.Requests(hostmsg::kWrite).size(), 1u);
    EXPECT_EQ(Manager().Current()->activity(), N(kMancala));
}

TEST_F(ContentManagerTest, SetRequestsThatCannotBeServed) {
    Start();
    HostRecorder recorder;
    Set(nullptr, 2);
    EXPECT_EQ(Manager().Current(), nullptr) << "a level before any selection changes nothing";
    // With both keys in one request RECORD_MANAGER decides what is done and ACTIVITY is not acted
    // on.
    Message both(hostmsg::kSet);
    both.Name("RECORD_MANAGER", "QuasarQRecordManagerPort").Name("ACTIVITY", kGnat);
    both.Send(kContentPort);
    EXPECT_EQ(Manager().Current(), nullptr) << "opening the records selects nothing";
}

TEST_F(ContentManagerTest, WithWritingOffRandomRoundsStartEachLevelAtARandomRound) {
    // A fixed seed makes the picks repeatable. Otherwise the five levels could now and then all
    // draw round 1, and the check for a later round would fail by chance.
    SeedModuleRandom(7);
    Start("0", "1");
    EXPECT_TRUE(RandomRounds());
    Set(kGnat);
    bool some_later = false;
    for (int level = 1; level <= 5; ++level) {
        const EDictInterface* record = Sub(Activity(kGnat), ("LEVEL" + std::to_string(level)).c_str());
        const std::int32_t round = record->GetLong(N("CURRENT_ROUND"));
        EXPECT_GE(round, 1);
        EXPECT_LE(round, record->GetLong(N("NUM_ROUNDS")));
        some_later = some_later || round > 1;
    }
    EXPECT_TRUE(some_later);
    // Checks the student folder and not just the file: with writing off the store does not even
    // enter the folder, which would create it.
    EXPECT_FALSE(fs::exists(CmFile().parent_path())) << "nothing written";
    Stop();
    // The same random key, now with writing on. Stop cleared the flag before, so this checks that
    // Start does not set it again.
    Start("1", "1");
    EXPECT_FALSE(RandomRounds()) << "not while writing";
}

TEST_F(ContentManagerTest, ProblemRecordsAreTreesThatOnlyTheirOwnRootFrees) {
    Start();
    auto create = [&] {
        const EDict& reply = Message(KoNameGet("cmCreateProblem")).Handle(nullptr).Send(kContentPort);
        return EDictGetDict(&reply, N("PROBLEM_DICT"));
    };
    auto destroy = [&](const EDict* root) {
        Message request(KoNameGet("cmDestroyProblem"));
        request.Dict("PROBLEM_DICT", root).Send(kContentPort);
    };
    EDict* first = create();
    EDict* second = create();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, second);
    for (const char* key : {"DESCRIPTION", "CONTENT", "INPUT", "FEEDBACK"}) {
        EXPECT_NE(EDictGetDict(first, N(key)), nullptr) << key;
        // DESCRIPTION starts with one entry, the FORMATPARAMS dictionary checked below; the other
        // three start empty.
        EXPECT_EQ(EDictCount(EDictGetDict(first, N(key))), key == std::string("DESCRIPTION") ? 1 : 0);
    }
    EXPECT_NE(EDictGetDict(EDictGetDict(first, N("DESCRIPTION")), N("FORMATPARAMS")), nullptr);
    destroy(first);
    EXPECT_FALSE(TheProblemRecords()->Owns(first));
    EXPECT_TRUE(TheProblemRecords()->Owns(second));
    // From here to the null request nothing may be freed: the first root is already gone, the next
    // dictionary was never created by the manager, and the last is no dictionary at all. The size
    // stays 1 because only `second` is left.
    destroy(first);  // a second free of one root
    EDict foreign;
    EDictInit(&foreign);
    destroy(&foreign);
    destroy(nullptr);
    EXPECT_EQ(TheProblemRecords()->size(), 1u);
    // The other problem still has its four dictionaries, so the requests above did not touch it.
    EXPECT_EQ(EDictCount(second), 4);
    // The client operations of the score client and the problem source.
    EDict* third = CreateProblem(handle_);
    EXPECT_TRUE(TheProblemRecords()->Owns(third));
    DestroyProblem(third, handle_);
    EXPECT_EQ(TheProblemRecords()->size(), 1u);
}

// A small data set of the test's own.
class OwnContentTest : public ContentManagerTest {
  protected:
    // The empty path leaves out the project's data, so the managers find only what the test
    // writes. The files have to be written before Start, which reads the list of activities.
    OwnContentTest() : ContentManagerTest(fs::path()) {}
    void Write(const std::string& name, const std::string& json) {
        host_.WriteDictionary(name + ".dct", json);
    }
    // FORMS is one flat list that TEMPLATE divides into rows: every three values are an activity,
    // its dictionary and its skills dictionary.
    void WriteGlobal(const std::string& rows) {
        Write("qcmglobal",
              R"({"TEMPLATE": ["ACTIVITY", "ACTIVITY_DICT", "SKILLS_DICT"], "FORMS": [)" + rows + "]}");
    }
    static std::string Row(const std::string& activity, const std::string& dict) {
        return "\"" + activity + "\", \"" + dict + "\", \"none\"";
    }
    // Three levels: 2, 0 and 3 rounds.
    void WriteActivity(const std::string& name) {
        // The first number of a round is its problem count, so R1, R2 and R3 have 2, 3 and 4
        // problems and a reply's NUM_PROBLEMS tells which round it is about. L2 is empty on
        // purpose, for the test of a level without rounds.
        Write(name, R"({"MASTERY_PERCENTAGE": 70, "SCORE_PER_ATTEMPT": [4], "LEVELS_LIST": ["L1", "L2", "L3"],
                        "L1": ["R1", "R2"], "L2": [], "L3": ["R1", "R2", "R3"],
                        "R1": [2, "SEQUENTIAL", "S1"], "R2": [3, "RANDOM", "S2"], "R3": [4, "RANDOM", "S3"]})");
    }
};

TEST_F(OwnContentTest, WithoutQcmglobalThereAreNoActivitiesButAManager) {
    Start();
    EXPECT_EQ(Manager().activityCount(), 0u);
    const EDict reply = Set(kGnat);
    // The manager exists and answers, but an activity it does not know fails as it does with the
    // full data set.
    EXPECT_FALSE(EDictGetBool(&reply, hostkey::STATUS));
    const EDict query = Query(kGnat);
    EXPECT_EQ(EDictCount(&query), 1);
}

TEST_F(OwnContentTest, AnActivityWithoutItsDictionaryHasNoLevels) {
    WriteGlobal(Row("ScA", "qcmMissing"));
    Start();
    // Asks for a level and round that cannot exist here. The activity is selected all the same, as
    // the use of Current below needs.
    Set("ScA", 2, 2);
    const EDict reply = Query(nullptr);
    EXPECT_EQ(Get(reply, "NUM_LEVELS"), 0);
    EXPECT_EQ(Get(reply, "MASTERY_PERCENTAGE"), 0);
    EXPECT_TRUE(Manager().Current()->trackReplay());
    EXPECT_EQ(Activity("ScA")->GetLong(N("NUM_LEVELS")), 0);
}

TEST_F(OwnContentTest, MoreThanThirtyTwoActivitiesAreRefusedPastTheTablesRoom) {
    std::string rows;
    // Makes 33 rows, ScG0 to ScG32, that share one dictionary; only the number of activities
    // matters.
    for (int i = 0; i < 33; ++i) rows += (i == 0 ? "" : ", ") + Row("ScG" + std::to_string(i), "qcmG");
    WriteGlobal(rows);
    WriteActivity("qcmG");
    Start();
    EXPECT_EQ(Manager().activityCount(), 32u);
    // ScG31 is the 32nd row and the last with a place in the table; ScG32 is left out and cannot
    // be selected later.
    EXPECT_NE(Manager().Find(N("ScG31")), nullptr);
    EXPECT_EQ(Manager().Find(N("ScG32")), nullptr);
    Set("ScG32");
    EXPECT_EQ(Manager().Current(), nullptr);
}

TEST_F(OwnContentTest, ALevelWithoutRoundsNeverTakesARandomRoundOfNothing) {
    WriteGlobal(Row("ScA", "qcmA"));
    WriteActivity("qcmA");
    // Writing off and random rounds on is the combination in which a level's starting round is
    // drawn. Level 2 has no rounds to draw from, so its CURRENT_ROUND must stay at 1.
    Start("0", "1");
    Set("ScA", 2);
    const EDictInterface* empty = Sub(Activity("ScA"), "LEVEL2");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetLong(N("NUM_ROUNDS")), 0);
    EXPECT_EQ(empty->GetLong(N("CURRENT_ROUND")), 1);
    EXPECT_EQ(Get(Query(nullptr), "LEVEL"), 2);
    EXPECT_EQ(Get(Query(nullptr), "NUM_PROBLEMS"), 0);
}

TEST_F(OwnContentTest, AnOverrideOfQcmdefaultPlacesTheActivityWithoutWritingIt) {
    WriteGlobal(Row("ScA", "qcmA") + ", " + Row("ScB", "qcmA"));
    WriteActivity("qcmA");
    // Rows of four: ScA is forced to level 3, round 3, while ScB has the same place but code 0.
    // The difference between the two replies therefore comes from the code alone.
    Write("qcmdefault", R"({"TEMPLATE": ["ACTIVITY", "OVERRIDE_CODE", "LEVEL", "ROUND"],
                            "FORMS": ["ScA", 1, 3, 3, "ScB", 0, 3, 3]})");
    Start();
    Set("ScA");
    EDict reply = Query(nullptr);
    EXPECT_EQ(Get(reply, "LEVEL"), 3);
    EXPECT_EQ(Get(reply, "ROUND"), 3);
    // Level 3, round 3 is R3 with its 4 problems, so the override also chooses the round's
    // settings and not just the numbers.
    EXPECT_EQ(Get(reply, "NUM_PROBLEMS"), 4);
    EXPECT_EQ(Activity("ScA")->GetLong(N("CURRENT_LEVEL")), 1) << "the override is not written";
    Set("ScB");
    EXPECT_EQ(Get(Query(nullptr), "LEVEL"), 1) << "a row with OVERRIDE_CODE 0 forces nothing";
}

TEST_F(OwnContentTest, ADamagedQcmdefaultForcesNothing) {
    WriteGlobal(Row("ScA", "qcmA"));
    WriteActivity("qcmA");
    // The text breaks off inside the first row, before LEVEL and ROUND and the closing brackets.
    // The activity must then start at level 1, round 1 as if there were no override file.
    Write("qcmdefault",
          R"({"TEMPLATE": ["ACTIVITY", "OVERRIDE_CODE", "LEVEL", "ROUND"], "FORMS": ["ScA", 1)");
    Start();
    Set("ScA");
    const EDict reply = Query(nullptr);
    EXPECT_EQ(Get(reply, "LEVEL"), 1);
    EXPECT_EQ(Get(reply, "ROUND"), 1);
}

TEST_F(OwnContentTest, AnActivityDictionaryWithoutTrackReplayTracksReplays) {
    WriteGlobal(Row("ScA", "qcmA") + ", " + Row("ScB", "qcmB"));
    WriteActivity("qcmA");
    // Sets the key to 0 to contrast with qcmA, which lacks it: a missing key means true, and only
    // the written 0 turns tracking off.
    Write("qcmB", R"({"TRACK_REPLAY": 0, "LEVELS_LIST": []})");
    Start();
    // Read straight after Start without a selection, so the setting must be loaded with the list
    // of activities.
    EXPECT_TRUE(Manager().Find(N("ScA"))->trackReplay());
    EXPECT_FALSE(Manager().Find(N("ScB"))->trackReplay());
    EXPECT_EQ(Manager().Find(N("ScA"))->MaximumScore(), 0);
}

}  // namespace

namespace {

// The module's start-up with the host's services behind the ports: the records open for real.
class LearningStartUpTest : public ::testing::Test {
  protected:
    LearningStartUpTest() : host_(learning_test::ProjectData()) {}
    void TearDown() override {
        // Ends the module through its own port while the port is still attached; the reset that
        // follows clears the host's side for the next test.
        Message(hostmsg::kEnd).Send(KoNameGet("PM_Main"));
        ferrule::Reset();
    }
    void Init() {
        // The port has to be attached before the start event is delivered to it at the end of this
        // method.
        VlPortAttach(KoNameGet("PM_Main"), &PM_Main);
        Message init(hostmsg::kStart);
        init.Name("ID", "PM")
            .Name("PRODUCT", "product")
            .Name("WRITETOFILE", "1")
            .Name("UNIQUEFILENAME", "guest");
        init.Name("STUDENT", "guest").Name("RANDOMROUNDS", "0");
        ferrule::DeliverEvent(KoNameGet("PM_Main"), &init.record);
    }
    HostData host_;
};

TEST_F(LearningStartUpTest, WithAFileHandleStartUpOpensTheRecordsAndStartsTheContentManager) {
    // Made before Init so that a message box shown during start-up would be recorded.
    HostRecorder recorder;
    Init();
    EXPECT_NE(TheModule.studentRootRecord, 0u);
    EXPECT_NE(TheModule.contentHandle, 0u);
    EXPECT_TRUE(recorder.Requests(hostmsg::kMessageBox).empty());
    ASSERT_NE(TheContentManager(), nullptr);
    EXPECT_NE(TheContentManager()->cmRecord(), nullptr);
    EXPECT_NE(TheContentManager()->rmRecord(), nullptr);
    // Opening the root record while writing is on enters the student folder and so creates it,
    // even before a record is written.
    EXPECT_TRUE(fs::is_directory(host_.file_root() / "product" / "guest"));
}

TEST_F(LearningStartUpTest, WithoutAFileHandleStartUpTakesTheMissingRecordsPath) {
    // Has to be set before Init, since the store asks for its file handle while the module starts.
    host_.files().SetRefuseNewHandles(true);
    HostRecorder recorder;
    Init();
    // Without a handle no root record is opened, the user is told once, and the content manager,
    // which needs the records, is not started.
    EXPECT_EQ(TheModule.studentRootRecord, 0u);
    ASSERT_EQ(recorder.Requests(hostmsg::kMessageBox).size(), 1u);
    EXPECT_EQ(TheContentManager(), nullptr);
}

}  // namespace
