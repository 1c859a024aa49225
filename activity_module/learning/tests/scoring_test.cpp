// Problems, answers and sessions through the content manager's port, over a small data set of the
// test's own: the traversals of the skills, the feedback of a check, mastery and where the student goes
// next, replays, pending moves, the sessions in RM and their learning points.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "framework/scene_client/module_random.h"
#include "learning/content_manager/activity_content_manager.h"
#include "learning/content_manager/content_manager.h"
#include "learning/content_manager/learning_points_rubric.h"
#include "learning/learning_keys.h"
#include "test_support/learning_test_support.h"

namespace {

using namespace learning_test;
using vellum::testing::HostData;

// Each test starts the managers over the dictionaries SetUp has written, chooses an activity,
// level and round with Set, and then works through messages to the content port: NewProblem
// fetches, Check answers. Results are read in three places: the problem's own record, the activity
// object, and the student's records. Requests are not free of effects, since fetching a problem
// can start a run and apply a move that was waiting, so the order of calls in a test matters.
class ScoringTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed repeats the same random orders on every run. Without it the test that
        // expects a shuffled pass could fail by chance.
        SeedModuleRandom(7);
        Write("qcmglobal", R"({"TEMPLATE": ["ACTIVITY", "ACTIVITY_DICT", "SKILLS_DICT"],
                              "FORMS": ["ScA", "qcmA", "qcmASkills", "ScZero", "qcmZero", "qcmASkills"]})");
        // An activity whose problems earn nothing: its maximum score is 0.
        Write("qcmZero", R"({"MASTERY_PERCENTAGE": 50, "SCORE_PER_ATTEMPT": [0], "LEVELS_LIST": ["Z1"],
            "Z1": ["ZR1"], "ZR1": [2, "SEQUENTIAL", "A"]})");
        // Level 1: two rounds; levels 2 to 4: one round each.
        Write("qcmA", R"({"MASTERY_PERCENTAGE": 75, "SCORE_PER_ATTEMPT": [10, 5, 2],
            "LEVELS_LIST": ["L1", "L2", "L3", "L4"],
            "L1": ["R11", "R12"], "L2": ["R21"], "L3": ["R31"], "L4": ["R41"],
            "R11": [4, "SEQUENTIAL", "A", "B", "DATA", "D11"], "D11": ["SPEED", 3],
            "R12": [3, "RANDOM", "A", "B", "C"],
            "R21": [2, "SEQ_THEN_RANDOM", "A", "B", "C"],
            "R31": [3, "SEQUENTIAL", "A", "NOSUCH"],
            "R41": [1, "SEQUENTIAL", "NOSUCH"]})");
        // Three entries make one row, in the order of TEMPLATE, and the row number is what a
        // problem reports as MASTER_IDX.
        Write("qcmASkills", R"({"TEMPLATE": ["SKILL", "DICT", "HELP_DICT"],
                               "FORMS": ["A", "dA", "hA", "B", "dB", "null", "C", "dC", "hC"]})");
        // The rows run from high to low and the first SCORE below the percentage decides: 80 is
        // not above 89 but is above 69, so it earns 2.
        Write("lpRubric",
              R"({"VERSION_ID": "V1", "TEMPLATE": ["SCORE", "LP"], "FORMS": [89, 3, 69, 2, 0, 1]})");
    }
    void TearDown() override {
        if (started_) {
            // The content manager works on records that the record manager holds, so it is stopped
            // first.
            StopContentManager();
            StopRecordManager();
        }
        // The random rounds setting lives outside the fixture and would carry over from the test
        // that turns it on into the next one.
        SetRandomRounds(false);
    }

    void Write(const std::string& name, const std::string& json) {
        host_.WriteDictionary(name + ".dct", json);
    }
    void Start(const char* write = "1", const char* random = "0") {
        // Raised before the assertion, so that TearDown also stops managers whose start failed
        // halfway.
        started_ = true;
        ASSERT_TRUE(StartManagers(write, random, &handle_));
    }
    // A level or round of 0 leaves its key out of the message, so 0 itself cannot be sent. With
    // `activity` false the message names no activity and updates the one already chosen.
    EDict Set(std::int32_t level = 0, std::int32_t round = 0, bool activity = true) {
        Message set(hostmsg::kSet);
        if (activity) set.Name("ACTIVITY", "ScA");
        if (level != 0) set.Long("LEVEL", level);
        if (round != 0) set.Long("ROUND", round);
        return set.Send(kContentPort);
    }
    // Neither pointer is checked: the content manager has to be running and to know ScA before
    // this is called.
    ActivityContentManager& Activity() { return *TheContentManager()->Find(N("ScA")); }
    // Records nest: the activity's record holds LEVEL1, and that holds ROUND1. A level that is not
    // there gives null even when a round was asked for.
    EDictInterface* Record(const char* level, const char* round = nullptr) {
        EDictInterface* record = DictObjectFromEntry(Activity().activityRecord()->GetDict(N(level)));
        return round == nullptr || record == nullptr ? record
                                                     : DictObjectFromEntry(record->GetDict(N(round)));
    }

    // A new problem record, filled by cmGetProblem.
    EDict* NewProblem() {
        // The first message creates the record and the second fills it through the same pointer.
        // Callers go on using that pointer after the local reply is gone.
        const EDict reply = Message(learnkey::cmCreateProblem).Handle(nullptr).Send(kContentPort);
        EDict* root = EDictGetDict(&reply, learnkey::PROBLEM_DICT);
        Message(learnkey::cmGetProblem).Dict("PROBLEM", root).Send(kContentPort);
        return root;
    }
    static NameAtom SkillOf(const EDict* root) { return EDictGetName(root, learnkey::SKILL); }
    // Reports an answer; the problem's FEEDBACK.
    EDict* Check(EDict* root, bool correct, bool complete = false) {
        // The answer goes in through INPUT and the result comes back in FEEDBACK of the same
        // record, so one problem can be checked repeatedly. A right answer also completes the
        // problem; `complete` forces completion after a wrong one.
        EDict* input = EDictGetDict(root, learnkey::INPUT);
        EDictSetLong(input, learnkey::CORRECT, correct ? 1 : 0);
        EDictSetLong(input, learnkey::PROBLEM_COMPLETE, correct || complete ? 1 : 0);
        Message(learnkey::cmCheckProblem).Dict("PROBLEM", root).Send(kContentPort);
        return EDictGetDict(root, learnkey::FEEDBACK);
    }
    static std::int32_t Get(const EDict* record, NameAtom key) { return EDictGetLong(record, key); }
    // A scoring run of right answers until the round is complete; the last feedback.
    EDict* AnswerRound(int problems) {
        // `problems` has to match the round's own count for the last check to complete it. The
        // stop then applies the waiting move, so after this call level() and round() already show
        // where the student went next. With 0 problems the result is null.
        Message(learnkey::cmStartScore).Send(kContentPort);
        EDict* feedback = nullptr;
        for (int i = 0; i < problems; ++i) feedback = Check(NewProblem(), true);
        Message(learnkey::cmStopScore).Send(kContentPort);
        return feedback;
    }
    // Only fetches and never checks, so the traversal advances while no problem is counted and no
    // round ends.
    std::vector<std::string> Skills(int count) {
        std::vector<std::string> skills;
        for (int i = 0; i < count; ++i) {
            const NameAtom skill = SkillOf(NewProblem());
            skills.push_back(skill == 0 ? "-" : KoNameGetString(skill));
        }
        return skills;
    }

    HostData host_;
    std::uint32_t handle_ = 0;
    bool started_ = false;
};

using V = std::vector<std::string>;

TEST_F(ScoringTest, TraversalsServeTheRoundsSkillsInTurn) {
    Start();
    Set(2);  // SEQ_THEN_RANDOM in the first round the activity serves: one pass in list order
    const V first = Skills(3);
    EXPECT_EQ(first, (V{"A", "B", "C"}));
    bool shuffled = false;
    for (int pass = 0; pass < 6; ++pass) {
        V skills = Skills(3);
        // Compared before the sort, which would make each pass equal to the first one.
        shuffled = shuffled || skills != first;
        std::sort(skills.begin(), skills.end());
        EXPECT_EQ(skills, (V{"A", "B", "C"})) << "every pass uses each skill once";
    }
    EXPECT_TRUE(shuffled) << "later passes are random";
    Set(1, 1);
    // Five requests over two skills show the wrap-around: the fifth is A again.
    EXPECT_EQ(Skills(5), (V{"A", "B", "A", "B", "A"})) << "SEQUENTIAL; DATA and its list are no skills";
    Set(1, 2);
    for (int pass = 0; pass < 3; ++pass) {
        V skills = Skills(3);
        std::sort(skills.begin(), skills.end());
        EXPECT_EQ(skills, (V{"A", "B", "C"}));
    }
    Set(3);
    EXPECT_EQ(Skills(3), (V{"A", "A", "A"})) << "a skill the skills dictionary lacks is skipped";
    Set(4);
    EDict* none = NewProblem();
    EXPECT_EQ(SkillOf(none), 0) << "a round with no known skill serves no problem";
    EXPECT_FALSE(EDictHas(none, learnkey::DICT));
    const EDict refused = Message(learnkey::cmCheckProblem).Dict("PROBLEM", none).Send(kContentPort);
    EXPECT_FALSE(EDictGetBool(&refused, hostkey::STATUS))
        << "a check without a skill fails and scores nothing";
    EXPECT_EQ(Activity().problemsDone(), 0);
}

TEST_F(ScoringTest, AProblemNamesItsSettingsItsRowAndItsHelpPage) {
    Start();
    Set(1, 1);
    const EDict* a = NewProblem();
    EXPECT_EQ(EDictGetName(a, learnkey::DICT), N("dA"));
    EXPECT_EQ(EDictGetName(a, learnkey::MASTER_DICT), N("qcmASkills"));
    EXPECT_EQ(EDictGetLong(a, learnkey::MASTER_IDX), 0);
    EXPECT_EQ(EDictGetName(a, learnkey::HELP_DICT), N("hA"));
    const EDict* b = NewProblem();
    // The index counts rows, not entries: B stands at position 3 of FORMS but in row 1.
    EXPECT_EQ(EDictGetLong(b, learnkey::MASTER_IDX), 1);
    EXPECT_EQ(EDictGetName(b, learnkey::HELP_DICT), 0) << "null: no help page";
}

TEST_F(ScoringTest, AttemptsCountTwoForAWrongAnswerAndStartAfreshWithEveryProblem) {
    Start();
    Set(1, 1);
    EDict* problem = NewProblem();
    // A wrong answer adds 2 and a right one adds 1, so wrong, wrong, right gives 2, 4 and 5.
    EXPECT_EQ(Get(Check(problem, false), learnkey::ATTEMPTS), 2);
    EXPECT_EQ(Get(Check(problem, false), learnkey::ATTEMPTS), 4);
    EDict* feedback = Check(problem, true);
    EXPECT_EQ(Get(feedback, learnkey::ATTEMPTS), 5);
    EXPECT_EQ(Get(feedback, learnkey::PROBLEM_MASTERED), 1);
    EXPECT_EQ(Get(Check(NewProblem(), true), learnkey::ATTEMPTS), 1)
        << "nothing carried after a right answer";
    Check(NewProblem(), false);  // abandoned after a wrong answer
    EXPECT_EQ(Get(Check(NewProblem(), true), learnkey::ATTEMPTS), 1) << "nor from an abandoned problem";
    // A forced completion: not mastered, complete, the count ends.
    EDict* forced = Check(NewProblem(), false, true);
    EXPECT_EQ(Get(forced, learnkey::PROBLEM_MASTERED), 0);
    EXPECT_EQ(Get(forced, learnkey::PROBLEM_COMPLETE), 1);
}

TEST_F(ScoringTest, ChecksScoreByAttemptsAndCompleteAndMasterTheRound) {
    Start();
    Set(1, 1);  // four problems, 40 points at most, mastery 75
    Message(learnkey::cmStartScore).Send(kContentPort);
    EDict* first = NewProblem();
    EDict* feedback = Check(first, false);
    EXPECT_EQ(Get(feedback, learnkey::CURRENT_PERCENTAGE), 0);
    EXPECT_EQ(Get(feedback, learnkey::ROUND_COMPLETE), 0);
    EXPECT_EQ(Get(feedback, learnkey::LEVEL_COMPLETE), 0);
    EXPECT_FALSE(EDictHas(feedback, learnkey::ROUND_MASTERED));
    Check(first, true);  // ATTEMPTS 3: the third value, 2 points
    EXPECT_EQ(Activity().score(), 2);
    // A test problem is never counted.
    EDict* test = NewProblem();
    // The flag is set on the record before the check, which is where it is read. The count stays
    // at the one problem completed so far.
    EDictSetBool(test, learnkey::TEST, true);
    Check(test, true);
    EXPECT_EQ(Activity().problemsDone(), 1);
    // Seven attempts score the last value too.
    EDict* late = NewProblem();
    for (int i = 0; i < 3; ++i) Check(late, false);
    // Three wrong answers make 6 and the right one makes 7, far past the three values of the list,
    // and still earn 2 points.
    EXPECT_EQ(Get(Check(late, true), learnkey::ATTEMPTS), 7);
    EXPECT_EQ(Activity().score(), 4);
    // The points so far are 2 + 2 + 10 = 14, and the percentage is taken of the whole round's 40,
    // not of the three problems answered.
    feedback = Check(NewProblem(), true);
    EXPECT_EQ(Get(feedback, learnkey::CURRENT_PERCENTAGE), 35) << "14 of 40";
    feedback = Check(NewProblem(), true);
    EXPECT_EQ(Get(feedback, learnkey::CURRENT_PERCENTAGE), 60) << "24 of 40";
    EXPECT_EQ(Get(feedback, learnkey::ROUND_COMPLETE), 1);
    EXPECT_EQ(Get(feedback, learnkey::ROUND_MASTERED), 0);
    EXPECT_FALSE(EDictHas(feedback, learnkey::LEVEL_COMPLETE)) << "a failed round writes no LEVEL_COMPLETE";
    EXPECT_EQ(Activity().pendingRound(), 0) << "the same round again";
    // The next problem starts a new run of the same round.
    NewProblem();
    EXPECT_EQ(Activity().problemsDone(), 0);
    EXPECT_EQ(Activity().round(), 1);
    // The problem fetched just above was never checked and so does not count: the round still
    // needs four answers.
    feedback = AnswerRound(4);
    EXPECT_EQ(Get(feedback, learnkey::CURRENT_PERCENTAGE), 100) << "integers: a full score is 100";
    EXPECT_EQ(Get(feedback, learnkey::ROUND_MASTERED), 1);
    EXPECT_EQ(Get(feedback, learnkey::LEVEL_MASTERED), 0) << "not the level's last round";
    EXPECT_EQ(Activity().round(), 2) << "the stop of scoring moved the student to the next round";
    EXPECT_TRUE(Record("LEVEL1", "ROUND1")->GetBool(learnkey::MASTERED));
    EXPECT_EQ(Record("LEVEL1", "ROUND1")->GetLong(learnkey::POINTS), 40);
}

TEST_F(ScoringTest, ThePercentageOfThreeProblemsIsTruncatedInIntegers) {
    Start();
    Set(1, 2);  // three problems, 30 points at most
    Check(NewProblem(), true);
    EDict* second = NewProblem();
    // Its attempt count is 2, which would be worth 5 points for a right answer. A forced
    // completion moves the problem count on but earns none.
    Check(second, false, true);  // counted, no points
    EXPECT_EQ(Activity().problemsDone(), 2);
    // 20 * 100 / 30 is 66.67, and the fraction is dropped rather than rounded up to 67.
    EXPECT_EQ(Get(Check(NewProblem(), true), learnkey::CURRENT_PERCENTAGE), 66) << "20 of 30";
}

TEST_F(ScoringTest, MasteringALevelsLastRoundGoesToTheNextUnmasteredLevel) {
    Start();
    Set(2);
    // Marked by hand before the round is played, because the next level is chosen from the records
    // when the round is mastered.
    Record("LEVEL3")->SetBool(learnkey::MASTERED, true);
    EDict* feedback = AnswerRound(2);
    EXPECT_EQ(Get(feedback, learnkey::LEVEL_COMPLETE), 1);
    EXPECT_EQ(Get(feedback, learnkey::LEVEL_MASTERED), 1);
    EXPECT_EQ(Activity().level(), 4) << "level 3 is mastered, level 4 is not";
    EXPECT_TRUE(Record("LEVEL2")->GetBool(learnkey::MASTERED));
    EXPECT_EQ(Record("LEVEL2")->GetLong(N("DATE_LEVEL_MASTERED")), 0) << "no RegionalPort here: date 0";

    Set(2);
    Record("LEVEL4")->SetBool(learnkey::MASTERED, true);
    // Level 2's round is mastered now: a replay, which never completes the level.
    EXPECT_TRUE(Activity().replaying());
    feedback = AnswerRound(2);
    EXPECT_EQ(Get(feedback, learnkey::LEVEL_MASTERED), 0);
    // Had this run counted as mastering the level again, the student would have left level 2. A
    // replay draws another round of the same level instead.
    EXPECT_EQ(Activity().level(), 2);
    EXPECT_EQ(Activity().round(), 1) << "a random round of a one-round level is that round";
}

TEST_F(ScoringTest, WithEveryLaterLevelMasteredTheNextLevelIsTheOneAfter) {
    Start();
    Set(2);
    Record("LEVEL3")->SetBool(learnkey::MASTERED, true);
    Record("LEVEL4")->SetBool(learnkey::MASTERED, true);
    AnswerRound(2);
    // Level 1 is still unmastered here but is not chosen: the search looks only at later levels
    // and, finding none open, falls back to 2 + 1 = 3, mastered or not.
    EXPECT_EQ(Activity().level(), 3);
}

TEST_F(ScoringTest, WithRandomRoundsMasteringNeverMastersTheLevel) {
    // The second argument turns random rounds on.
    Start("0", "1");
    Set(1, 2);
    EDict* feedback = AnswerRound(3);
    EXPECT_EQ(Get(feedback, learnkey::ROUND_MASTERED), 1);
    EXPECT_EQ(Get(feedback, learnkey::LEVEL_MASTERED), 0) << "the last round, but random rounds";
    // Either of the level's two rounds may be drawn, so the test checks the range and not a
    // number.
    EXPECT_GE(Activity().round(), 1);
    EXPECT_LE(Activity().round(), 2);
    Set(2);
    AnswerRound(2);
    EXPECT_EQ(Activity().level(), 2) << "a one-round level draws its one round and ends";
    EXPECT_EQ(Activity().round(), 1);
    // Round 1 was the last choice, and a draw that insisted on a different round would find no
    // candidate in this level.
    AnswerRound(2);
    EXPECT_EQ(Activity().round(), 1) << "also when it was the last round chosen";
}

TEST_F(ScoringTest, PendingMovesWaitForTheNextProblemOrStop) {
    Start();
    Set(1, 1);
    // Neither start nor stop of scoring is sent: the first problem request begins the run and the
    // completing check ends it. AnswerRound would send the stop and so apply the move this test
    // wants to see waiting.
    for (int i = 0; i < 4; ++i) Check(NewProblem(), true);
    // The check that completed the round stopped scoring, and the move waits.
    EXPECT_FALSE(Activity().scoring());
    EXPECT_EQ(Activity().pendingRound(), 2);
    EXPECT_EQ(Activity().round(), 1);
    NewProblem();
    EXPECT_EQ(Activity().round(), 2) << "applied at the next problem request";
    EXPECT_TRUE(Activity().scoring()) << "which starts a new run";
    EXPECT_EQ(Activity().pendingRound(), 0);
    // The student's record follows when the move is applied.
    EXPECT_EQ(Record("LEVEL1")->GetLong(learnkey::CURRENT_ROUND), 2);
}

TEST_F(ScoringTest, SessionsAreRecordedInRmWithTheirLearningPoints) {
    Start();
    Set(1, 1);
    EDictChain* rm = TheContentManager()->rmRecord();
    EXPECT_EQ(rm->GetName(N("VERSION_ID")), N("V1"));
    EXPECT_EQ(rm->GetLong(learnkey::TOTAL_LEARNING_POINTS), 0);
    // A run stopped before any problem was completed leaves no session.
    Message(learnkey::cmStartScore).Send(kContentPort);
    Message(learnkey::cmStopScore).Send(kContentPort);
    EXPECT_FALSE(rm->Has(N("SESSION_NUMBER")));

    ferrule::RunFor(0);
    Message(learnkey::cmStartScore).Send(kContentPort);
    EDict* problem = NewProblem();
    Check(problem, false);
    Check(problem, true);  // three attempts: 2 points
    for (int i = 0; i < 2; ++i) Check(NewProblem(), true);
    // One millisecond short of a minute: time on task is cut to whole seconds, 59 and not 60. The
    // clock moves before the last check because that check closes the session.
    ferrule::AdvanceClock(59'999);
    Check(NewProblem(), true);  // 32 of 40: 80 %
    // SESSION_NUMBER counts the sessions stored while their names start at 0, so after the first
    // one it is 1 and the next becomes Session1.
    EXPECT_EQ(rm->GetLong(N("SESSION_NUMBER")), 1);
    const EDictInterface* session = DictObjectFromEntry(rm->GetDict(N("Session0")));
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->GetLong(N("SCORE")), 80);
    EXPECT_EQ(session->GetLong(N("TIMEONTASK")), 59);
    // 80 is above 69 but not above 89.
    EXPECT_EQ(session->GetLong(N("LEARNING_POINTS")), 2);
    EXPECT_EQ(rm->GetLong(learnkey::TOTAL_LEARNING_POINTS), 2);
    EXPECT_EQ(Record("LEVEL1", "ROUND1")->GetLong(learnkey::POINTS), 32);

    // Round 1 again, now a replay: recorded, no points; an equal score keeps the round's best.
    Set(1, 1);
    ASSERT_TRUE(Activity().replaying());
    Message(learnkey::cmStartScore).Send(kContentPort);
    // The same answers as in the first run, to reach the same 32 points.
    problem = NewProblem();
    Check(problem, false);
    Check(problem, true);
    for (int i = 0; i < 3; ++i) Check(NewProblem(), true);
    const EDictInterface* replay = DictObjectFromEntry(rm->GetDict(N("Session1")));
    ASSERT_NE(replay, nullptr);
    EXPECT_TRUE(replay->GetBool(N("REPLAY")));
    EXPECT_EQ(replay->GetLong(N("LEARNING_POINTS")), 0);
    // The replay adds a session but leaves the total at 2.
    EXPECT_EQ(rm->GetLong(learnkey::TOTAL_LEARNING_POINTS), 2);
    EXPECT_EQ(rm->GetLong(N("SESSION_NUMBER")), 2);
    EXPECT_EQ(Record("LEVEL1", "ROUND1")->GetLong(learnkey::POINTS), 32);
    EXPECT_EQ(Record("LEVEL1", "ROUND1")->GetLong(learnkey::PERCENTAGE), 80);
}

TEST_F(ScoringTest, ANewRubricEditionRecomputesTheStoredSessions) {
    Start();
    Set(1, 1);
    AnswerRound(4);  // 100 %: 3 points
    // The stored points as an older edition of the rubric gave them, written to RM's file.
    EDictChain* rm = TheContentManager()->rmRecord();
    EXPECT_EQ(rm->GetLong(learnkey::TOTAL_LEARNING_POINTS), 3);
    // A version other than the rubric's V1 is what makes the next start recompute. 99 is more than
    // the rubric can give, so a stored value left untouched would show.
    rm->SetName(N("VERSION_ID"), N("V0"));
    rm->SetLong(learnkey::TOTAL_LEARNING_POINTS, 99);
    DictObjectFromEntry(rm->GetDict(N("Session0")))->SetLong(N("LEARNING_POINTS"), 99);
    // The changes are made in memory; the close writes them out before both managers stop.
    Message(hostmsg::kClose).Handle(rm).Send(kRecordPort);
    StopContentManager();
    StopRecordManager();
    started_ = false;

    Start();
    // The earlier pointer belonged to the manager that was stopped, so the record is fetched anew.
    rm = TheContentManager()->rmRecord();
    EXPECT_EQ(rm->GetName(N("VERSION_ID")), N("V1"));
    // Recomputed from the session's stored SCORE of 100, not corrected from the 99.
    EXPECT_EQ(rm->GetLong(learnkey::TOTAL_LEARNING_POINTS), 3);
    EXPECT_EQ(DictObjectFromEntry(rm->GetDict(N("Session0")))->GetLong(N("LEARNING_POINTS")), 3);
}

// An activity chosen before the student's records were open gets its records at its first update.
TEST_F(ScoringTest, AnUpdateOfAnActivityWithoutRecordsCreatesThem) {
    // Start would connect both managers at once. Here the record manager runs, but the content
    // manager is attached without being told of it.
    Message init(hostmsg::kStart);
    std::uint32_t root = 0;
    const NameAtom port = StartRecordManager(&init.record, &root);
    AttachContentManagerPort(&handle_);
    // Set by hand, since Start was not used and TearDown would otherwise leave both managers
    // running.
    started_ = true;
    Set();
    EXPECT_EQ(Activity().activityRecord(), nullptr);
    Message(hostmsg::kSet).Name("RECORD_MANAGER", KoNameGetString(port)).Send(kContentPort);
    // No activity is named, so the records have to come from updating the one already chosen.
    Set(2, 0, false);
    ASSERT_NE(Activity().activityRecord(), nullptr);
    EXPECT_EQ(Activity().activityRecord()->GetLong(learnkey::CURRENT_LEVEL), 2);
    EXPECT_EQ(Activity().activityRecord()->GetLong(learnkey::NUM_LEVELS), 4);
    AnswerRound(2);
    EXPECT_TRUE(Record("LEVEL2", "ROUND1")->GetBool(learnkey::MASTERED));
}

TEST_F(ScoringTest, AMaximumScoreOfZeroGivesZeroPercent) {
    Start();
    Message(hostmsg::kSet).Name("ACTIVITY", "ScZero").Send(kContentPort);
    // Two problems of 0 points make a maximum of 0, which the percentage must not be divided by.
    // The round still completes, and 0 stays below the 50 needed for mastery.
    EXPECT_EQ(Get(Check(NewProblem(), true), learnkey::CURRENT_PERCENTAGE), 0);
    EDict* last = Check(NewProblem(), true);
    EXPECT_EQ(Get(last, learnkey::ROUND_COMPLETE), 1);
    EXPECT_EQ(Get(last, learnkey::CURRENT_PERCENTAGE), 0);
    EXPECT_EQ(Get(last, learnkey::ROUND_MASTERED), 0);
}

TEST(LearningPointsRubric, PointsOfTheFirstRowBelowTheScore) {
    {
        // The inner block ends this host data before `without` is created, so that the second
        // rubric finds no dictionary.
        HostData host;
        host.WriteDictionary(
            "lpRubric.dct",
            R"({"VERSION_ID": "V1", "TEMPLATE": ["SCORE", "LP"], "FORMS": [89, 3, 69, 2, 0, 1]})");
        const LearningPointsRubric rubric;
        ASSERT_TRUE(rubric.loaded());
        EXPECT_EQ(rubric.version(), N("V1"));
        // The comparison is strict: 89 is not above 89 and drops to 2 points, and 0 is above no
        // row at all and earns none.
        for (const auto& [score, points] :
             std::vector<std::pair<int, int>>{{90, 3}, {89, 2}, {70, 2}, {69, 1}, {1, 1}, {0, 0}}) {
            EXPECT_EQ(rubric.PointsFor(score), points) << score;
        }
    }
    HostData without;
    const LearningPointsRubric missing;
    EXPECT_FALSE(missing.loaded());
    // Without a dictionary even a full score earns nothing, so callers need no check of loaded()
    // first.
    EXPECT_EQ(missing.PointsFor(100), 0);
}

}  // namespace
