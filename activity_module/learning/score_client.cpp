/*
 * Turns a scene's questions about scoring, problems and progress into requests on the content
 * manager's port and reads the answers out of the same request records. A problem is created and
 * filled by GetProblemRecord, answered through its INPUT and FEEDBACK by CheckProblem, and
 * destroyed by ReleaseProblem; at most one is held. What a check reported stays in fields for the
 * getters, while progress is asked from the port on each call. Values kept across games are read
 * and changed directly in records whose addresses the port gives.
 */
#include "learning/score_client.h"

#include <array>
#include <cstring>

#include "framework/scene/framework_services.h"
#include "framework/scene/game_scene.h"
#include "framework/scene/module_state.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/port_keys.h"
#include "wire/typed_entries.h"
#include "wire/wire_address.h"
#include "learning/content_manager/content_manager_port.h"
#include "learning/learning_keys.h"

ScoreClient GlobalScoreClient;

namespace {

using namespace learnkey;

const NameAtom kScoredGames = KoNameGet("dScoredGamesQCM");

// The current scene's name: the activity of the requests; 0 while no scene is current.
NameAtom SceneActivity() {
    const GameScene* scene = CurrentScene();
    return scene != nullptr ? scene->Name() : 0;
}

HostRequest ContentRequest(std::uint16_t message) {
    HostRequest request(message);
    request.Handle(portkey::HANDLE, TheModule.contentHandle);
    return request;
}

void SendToContent(HostRequest& request) {
    request.Send(TheModule.contentPort);
}

// A missing record or key reads as 0, so a problem without FEEDBACK counts as not complete and not
// mastered.
std::int32_t LongOf(const EDict* record, NameAtom key) {
    return record != nullptr && EDictHas(record, key) ? EDictGetLong(record, key) : 0;
}

}  // namespace

ScoreClient::~ScoreClient() {
    ReleaseProblem();
}

// Clears the answer allowance too, so SetAnswerAllowance has to be called after this for it to
// hold during the run.
bool ScoreClient::StartScore() {
    percentage_ = 0;
    answerAllowance_ = 0;
    answerCount_ = 0;
    const NameAtom activity = SceneActivity();
    if (activity == 0) return true;
    // The activity is selected first because the start request that follows does not name one.
    HostRequest select(hostmsg::kSet);
    select.Name(ACTIVITY, activity);
    SendToContent(select);
    HostRequest start(cmStartScore);
    SendToContent(start);
    return true;
}

bool ScoreClient::StopScore() {
    if (SceneActivity() == 0) return true;
    HostRequest stop = ContentRequest(cmStopScore);
    SendToContent(stop);
    return true;
}

bool ScoreClient::SetLevelRound(std::int32_t level, std::int32_t round) {
    const NameAtom activity = SceneActivity();
    if (activity == 0) return true;
    HostRequest set(hostmsg::kSet);
    // With level 2 and round -1 only ACTIVITY and LEVEL are sent, which leaves the round to the
    // content manager.
    set.Name(ACTIVITY, activity).Long(LEVEL, level).LongUnless(ROUND, round, -1);
    SendToContent(set);
    return true;
}

EDict* ScoreClient::GetProblemRecord() {
    roundComplete_ = 0;
    // The old problem is destroyed before a new one is made, so a root returned by an earlier call
    // must not be used after this one.
    ReleaseProblem();
    if (TheModule.contentPort == 0) return nullptr;
    problem_ = CreateProblem(TheModule.contentHandle);
    if (problem_ == nullptr) return nullptr;
    HostRequest get = ContentRequest(cmGetProblem);
    get.Dict(PROBLEM, problem_);
    // The request carries the problem's address and the content manager fills that tree in place,
    // so problem_ is ready when the send returns.
    SendToContent(get);
    return problem_;
}

NameAtom ScoreClient::GetProblem() {
    const EDict* root = GetProblemRecord();
    // Without a problem these become 0, so values of an earlier problem are not carried over.
    masterIndex_ = LongOf(root, MASTER_IDX);
    masterDictionary_ = root != nullptr ? EDictGetName(root, MASTER_DICT) : 0;
    helpDictionary_ = root != nullptr ? EDictGetName(root, HELP_DICT) : 0;
    return root != nullptr ? EDictGetName(root, DICT) : 0;
}

std::int32_t ScoreClient::CheckProblem(bool correct, bool forceDone) {
    // Every caller gets a problem first; without one there is nothing to report.
    EDict* input = problem_ != nullptr ? DictEntry(problem_, INPUT) : nullptr;
    if (input == nullptr) return 0;
    // Holds back early correct answers. With an allowance of 8 and 5 problems the limit is 3: the
    // first and second correct answers are reported as wrong, the third and later ones as correct.
    // Wrong answers do not move the count.
    if (correct && answerAllowance_ != 0) {
        ++answerCount_;
        if (answerCount_ < answerAllowance_ - GetNumProblems()) correct = false;
    }
    EDictSetLong(input, CORRECT, correct ? 1 : 0);
    // Uses the adjusted `correct`: an answer held back above leaves the problem open unless
    // forceDone is set.
    EDictSetLong(input, PROBLEM_COMPLETE, forceDone || correct ? 1 : 0);
    HostRequest check = ContentRequest(cmCheckProblem);
    check.Dict(PROBLEM, problem_);
    SendToContent(check);

    // Read only after the send, since the content manager writes its verdict into the same tree.
    const EDict* feedback = DictEntry(problem_, FEEDBACK);
    roundComplete_ = LongOf(feedback, ROUND_COMPLETE);
    roundMastered_ = LongOf(feedback, ROUND_MASTERED) != 0;
    levelMastered_ = LongOf(feedback, LEVEL_MASTERED) != 0;
    if (levelMastered_) PostToScene(names::msgLevelMastered, 0);
    percentage_ = LongOf(feedback, CURRENT_PERCENTAGE);
    // Stopping applies a pending move, so a level or round asked for after this call may already
    // be the next one.
    if (roundComplete_ != 0) StopScore();
    return percentage_;
}

void ScoreClient::ReleaseProblem() {
    if (problem_ == nullptr) return;
    DestroyProblem(problem_, TheModule.contentHandle);
    // Clearing the pointer makes a second release, such as the destructor's, do nothing.
    problem_ = nullptr;
}

bool ScoreClient::Ask(EDict* reply, bool withActivity, NameAtom activity, std::int32_t level) {
    // Only an activity of 0 falls back to the scene's name. With withActivity false, ACTIVITY is
    // left out and the request is sent even when no scene is current.
    if (withActivity && activity == 0) activity = SceneActivity();
    if (withActivity && activity == 0) return false;
    HostRequest query(hostmsg::kQuery);
    query.NameIfGiven(ACTIVITY, withActivity ? activity : 0).LongUnless(LEVEL, level, 0);
    query.Handle(portkey::HANDLE, TheModule.contentHandle);
    SendToContent(query);
    *reply = query.record();
    return true;
}

std::int32_t ScoreClient::AskLong(NameAtom key, bool withActivity) {
    EDict reply;
    // A query that was not sent and a reply without the key both give 0; callers cannot tell them
    // apart.
    return Ask(&reply, withActivity) ? LongOf(&reply, key) : 0;
}

std::int32_t ScoreClient::GetLevel(bool withoutActivity) {
    return AskLong(LEVEL, !withoutActivity);
}

std::int32_t ScoreClient::GetLevelIndex() {
    const std::int32_t level = GetLevel();
    // Turns levels counted from 1 into an index from 0: level 3 gives 2, and 0 stays 0 instead of
    // becoming -1.
    return level > 0 ? level - 1 : level;
}

std::int32_t ScoreClient::GetRound(bool withoutActivity) {
    return AskLong(ROUND, !withoutActivity);
}

std::int32_t ScoreClient::GetPoints() {
    return AskLong(POINTS, true);
}

std::int32_t ScoreClient::GetTotalLearningPoints() {
    return AskLong(TOTAL_LEARNING_POINTS, false);
}

std::int32_t ScoreClient::GetNumLevels() {
    return AskLong(NUM_LEVELS, true);
}

std::int32_t ScoreClient::GetNumRounds() {
    return AskLong(NUM_ROUNDS, true);
}

std::int32_t ScoreClient::GetNumProblems() {
    return AskLong(NUM_PROBLEMS, true);
}

std::int32_t ScoreClient::GetActivityNumLevels(NameAtom activity) {
    EDict reply;
    // An activity of 0 is turned away here, because Ask would put the current scene's activity in
    // its place.
    return activity != 0 && Ask(&reply, true, activity) ? LongOf(&reply, NUM_LEVELS) : 0;
}

bool ScoreClient::IsActivityLevelMastered(NameAtom activity, std::int32_t level) {
    EDict reply;
    // A reply without LEVEL_MASTERED, as for an unknown activity, counts as not mastered.
    return activity != 0 && Ask(&reply, true, activity, level) && EDictHas(&reply, LEVEL_MASTERED) &&
           EDictGetBool(&reply, LEVEL_MASTERED);
}

bool ScoreClient::AreAllLevelsMastered(NameAtom activity) {
    const std::int32_t levels = GetActivityNumLevels(activity);
    std::int32_t mastered = 0;
    // Levels count from 1 and each costs a request: five levels make six requests with the one for
    // their number.
    for (std::int32_t level = 1; level <= levels; ++level) {
        if (IsActivityLevelMastered(activity, level)) ++mastered;
    }
    return mastered >= levels;
}

bool ScoreClient::AreAllGamesMastered() {
    const std::int32_t rows = GlobalSceneClient.GetTableRowCount(kScoredGames, true);
    for (std::int32_t row = 0; row < rows; ++row) {
        const NameAtom activity = GlobalSceneClient.GetTableName(kScoredGames, ACTIVITY, row, false);
        // The level count is checked first because AreAllLevelsMastered is true for an activity
        // without levels. A table without rows gives true.
        if (GetActivityNumLevels(activity) < 1 || !AreAllLevelsMastered(activity)) return false;
    }
    return true;
}

EDictInterface* ScoreClient::OpenRecord(NameAtom record) {
    if (TheModule.contentPort == 0) return nullptr;
    HostRequest open(cmGlobalRecord);
    open.NameIfGiven(hostkey::NAME, record);
    SendToContent(open);
    // The address is followed only when PMDATA came back as a handle; a request that was not
    // answered leaves it out and gives null.
    if (EntryType(&open.record(), hostkey::PMDATA) != kEDictHandle) return nullptr;
    return WireToAddress<EDictChain>(EDictGetHandle(&open.record(), hostkey::PMDATA));
}

bool ScoreClient::CloseRecord(const EDictInterface* record) {
    // The records are written with the student's records; there is nothing to give back.
    return record != nullptr;
}

std::int32_t ScoreClient::GetRecordLong(NameAtom key, NameAtom record) {
    const EDictInterface* values = OpenRecord(record);
    // The type is checked as well as the presence, so a name stored under the key reads as 0.
    return values != nullptr && EntryType(*values, key) == kEDictLong ? values->GetLong(key) : 0;
}

NameAtom ScoreClient::GetRecordName(NameAtom key, NameAtom record) {
    const EDictInterface* values = OpenRecord(record);
    return values != nullptr && EntryType(*values, key) == kEDictName ? values->GetName(key) : 0;
}

void ScoreClient::SetRecordLong(NameAtom key, std::int32_t value, NameAtom record) {
    // Changes the live record in memory; no file is written here.
    if (EDictInterface* values = OpenRecord(record)) values->SetLong(key, value);
}

void ScoreClient::SetRecordName(NameAtom key, NameAtom value, NameAtom record) {
    if (EDictInterface* values = OpenRecord(record)) values->SetName(key, value);
}

const char* ScoreClient::GetUserName() {
    // One buffer serves all calls, so a caller that needs the name after the next call has to copy
    // it.
    static std::array<char, 256> name{};
    name[0] = '\0';
    if (TheModule.recordManagerPort == 0 || TheModule.studentRootRecord == 0) return name.data();
    HostRequest query(hostmsg::kQuery);
    query.Handle(portkey::HANDLE, TheModule.studentRootRecord).Send(TheModule.recordManagerPort);
    if (const char* student = StringEntry(&query.record(), STUDENT)) {
        // strncpy adds no zero when the name fills the 255 characters it may copy, so the last
        // byte is set by hand.
        std::strncpy(name.data(), student, name.size() - 1);
        name[name.size() - 1] = '\0';
    }
    return name.data();
}
