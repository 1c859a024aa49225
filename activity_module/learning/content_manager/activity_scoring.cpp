// ActivityContentManager: serving problems, checking answers, completing and mastering rounds and
// levels, and the scoring sessions with their learning points.
#include <cstdio>

#include "framework/scene_client/module_random.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/port_keys.h"
#include "wire/typed_entries.h"
#include "wire/wire_address.h"
#include "learning/content_manager/activity_content_manager.h"
#include "learning/learning_keys.h"
#include "vellum/ferrule/ferrule.h"

namespace {

using namespace learnkey;

const NameAtom kIgnoreThisMsg = KoNameGet("ignorethismsg");
// The aliases are references and not copies, so each use reads the shared key itself, whether or
// not that key was set up before the constants here.
const NameAtom& kSessionNumber = learnkey::SESSION_NUMBER;
const NameAtom kActivityName = KoNameGet("ACTIVITYNAME");
const NameAtom kNumberAttempted = KoNameGet("NUMBERATTEMPTED");
const NameAtom kNumberCorrect = KoNameGet("NUMBERCORRECT");
const NameAtom& kScore = learnkey::SCORE;
const NameAtom kTimeOnTask = KoNameGet("TIMEONTASK");
const NameAtom& kReplay = learnkey::REPLAY;
const NameAtom& kLearningPoints = learnkey::LEARNING_POINTS;
const NameAtom& kDateLevelMastered = learnkey::DATE_LEVEL_MASTERED;

// Draws of a random round before the next different round is taken instead.
constexpr int kMaxRoundDraws = 64;

// The host's date and time now (RegionalPort 30011).
struct HostDateTime {
    std::int32_t date;
    std::int32_t time;
};

// One request asks for both values, so the date and the time come from the same reply. The answer
// is read back from the record that was sent.
HostDateTime AskDateTime() {
    HostRequest request(hostmsg::kGet);
    request.Long(hostkey::TIME, 0).Long(hostkey::DATE, 0).Send(hostkey::RegionalPort);
    return {EDictGetLong(&request.record(), hostkey::DATE), EDictGetLong(&request.record(), hostkey::TIME)};
}

// An absent key counts as false, so CheckProblem can ask for a flag that its path did not set,
// such as LEVEL_MASTERED after a failed round.
bool FeedbackFlag(const EDict* feedback, NameAtom key) {
    return EDictHas(feedback, key) && EDictGetLong(feedback, key) != 0;
}

}  // namespace

// The message carries no entries; it is sent for the time stamp that the request's record holds
// afterwards.
std::uint32_t ActivityContentManager::HostTime() const {
    HostRequest stamp(kIgnoreThisMsg);
    stamp.Send(recordManagerPort_);
    return EDictGetTime(&stamp.record());
}

void ActivityContentManager::GetProblem(EDict* root) {
    // The first problem after a finished round opens a new scoring session. A level or round that
    // CheckProblem left pending must take effect before the skill is picked.
    if (restartScoring_) StartScore(0);
    ApplyPendingChange();
    Skill* skill = skills_.NextSkill();
    if (skill == nullptr) return;
    // Every problem starts with no attempts: an abandoned problem's count is not carried into it.
    ResetProblemAttempts();
    skill->GetProblem(root);
    // CheckProblem finds the skill again by this entry, so a root without it cannot be checked.
    EDictSetName(root, SKILL, skill->name());
}

bool ActivityContentManager::CheckProblem(EDict* root) {
    Skill* skill =
        EntryType(root, SKILL) == kEDictName ? skills_.FindSkill(EDictGetName(root, SKILL)) : nullptr;
    EDict* feedback = DictEntry(root, FEEDBACK);
    // ServeActivity turns this false into STATUS false. Nothing has been counted yet.
    if (skill == nullptr || feedback == nullptr) return false;
    skill->CheckProblem(root);

    const bool complete = FeedbackFlag(feedback, PROBLEM_COMPLETE);
    const bool test = EDictHas(root, TEST) && EDictGetBool(root, TEST);
    // An unfinished problem, or a check marked TEST, reports the percentage so far and leaves the
    // session's counts alone.
    if (!complete || test) {
        EDictSetLong(feedback, CURRENT_PERCENTAGE, percentage_);
        EDictSetLong(feedback, ROUND_COMPLETE, 0);
        EDictSetLong(feedback, LEVEL_COMPLETE, 0);
        return true;
    }
    // From here the problem counts towards the round, mastered or not; an unmastered one adds no
    // score.
    ++problemsDone_;
    ++numberAttempted_;
    if (FeedbackFlag(feedback, PROBLEM_MASTERED)) {
        ++numberCorrect_;
        const auto values = static_cast<std::int32_t>(scorePerAttempt_.size());
        std::int32_t attempt = EDictGetLong(feedback, ATTEMPTS);
        // With the values 10, 6 and 3, attempt 2 adds 6. Attempt 5 is past the list and attempt 0
        // is below it, so both add the last value, 3. An empty list makes attempt 0 here, and the
        // next test then adds nothing.
        if (attempt > values || attempt < 1) attempt = values;
        if (attempt >= 1) score_ += scorePerAttempt_[static_cast<std::size_t>(attempt - 1)];
        // In integers, so that a full score is 100 and not 99; no maximum gives 0.
        const std::int32_t maximum = MaximumScore();
        // The product is made in 64 bits so that it cannot overflow before the division. A score
        // of 2 out of 3 gives 200 / 3 = 66, rounded down.
        percentage_ =
            maximum > 0 ? static_cast<std::int32_t>(static_cast<std::int64_t>(score_) * 100 / maximum) : 0;
    }
    EDictSetLong(feedback, CURRENT_PERCENTAGE, percentage_);
    if (problemsDone_ < problemsInRound_) {
        EDictSetLong(feedback, ROUND_COMPLETE, 0);
        EDictSetLong(feedback, LEVEL_COMPLETE, 0);
        return true;
    }
    EDictSetLong(feedback, ROUND_COMPLETE, 1);
    // The rounded percentage decides, and reaching the threshold exactly is enough: with 80
    // required, 80 masters the round and 79.9, held as 79, does not.
    if (percentage_ < masteryPercentage_) {
        EDictSetLong(feedback, ROUND_MASTERED, 0);
    } else {
        EDictSetLong(feedback, ROUND_MASTERED, 1);
        roundMastered_ = true;
        const bool lastRound = round_ >= roundsInLevel_;
        const bool masters = lastRound && !replaying_ && !RandomRounds();
        EDictSetLong(feedback, LEVEL_COMPLETE, masters ? 1 : 0);
        EDictSetLong(feedback, LEVEL_MASTERED, masters ? 1 : 0);
        if (masters) levelMastered_ = true;
    }
    // The session is closed before the next level or round becomes pending. StopScore ends with
    // ApplyPendingChange, so a change set earlier would take effect now and not at the next
    // GetProblem.
    StopScore(0);

    if (FeedbackFlag(feedback, LEVEL_MASTERED)) {
        pendingLevel_ = NextLevel();
    } else if (FeedbackFlag(feedback, ROUND_MASTERED)) {
        // In ordered play the last round has masters true and took the branch above, so round_ + 1
        // stays within the level here. Replays and random rounds draw instead.
        pendingRound_ = !replaying_ && !RandomRounds() ? round_ + 1 : RandomRound();
        lastNextRound_ = pendingRound_;
    }
    // A failed round sets no pending change; the next GetProblem only starts the counts afresh.
    restartScoring_ = true;
    return true;
}

// The first level after this one that is not mastered; the level after this one when every later level
// is mastered; this level when it is the last.
std::int32_t ActivityContentManager::NextLevel() const {
    if (level_ + 1 > levels_) return levels_;
    std::int32_t candidate = level_ + 1;
    // With 5 levels and level 2 current: if 3 is mastered and 4 is not, the loop stops at 4. If
    // both are mastered it runs out at 5, which is tested below. A level without a record counts
    // as not mastered.
    for (; candidate < levels_; ++candidate) {
        const EDictInterface* record = LevelRecord(candidate);
        if (record == nullptr || !record->GetBool(MASTERED)) break;
    }
    const EDictInterface* last = LevelRecord(candidate);
    const bool mastered = last != nullptr && last->GetBool(MASTERED);
    // When 5 is mastered too, the answer in that example is 3.
    return mastered ? level_ + 1 : candidate;
}

// A random round of the level other than the last one chosen. A level of one round gives that round,
// a level without rounds none (0), and the draws are bounded: after them the round after the last one
// is taken.
std::int32_t ActivityContentManager::RandomRound() {
    const EDictInterface* levelRecord = LevelRecord(level_);
    const std::int32_t rounds = levelRecord != nullptr ? levelRecord->GetLong(NUM_ROUNDS) : RoundsOf(level_);
    if (rounds <= 1) return rounds < 1 ? 0 : 1;
    for (int draw = 0; draw < kMaxRoundDraws; ++draw) {
        const std::int32_t round = ModuleRandom() % rounds + 1;
        if (round != lastNextRound_) return round;
    }
    // Of 4 rounds, 2 gives 3 and 4 wraps to 1, so the result still differs from the last choice.
    return lastNextRound_ % rounds + 1;
}

void ActivityContentManager::StartScore(std::uint32_t time) {
    problemsDone_ = 0;
    score_ = 0;
    percentage_ = 0;
    numberAttempted_ = 0;
    numberCorrect_ = 0;
    // Time 0 means that the caller has no time stamp, so the host is asked.
    startTime_ = time == 0 ? HostTime() : time;
    restartScoring_ = false;
    scoring_ = true;
}

void ActivityContentManager::StopScore(std::uint32_t time) {
    // A second stop writes no second session but still applies a pending change.
    if (scoring_) {
        if (time == 0) time = HostTime();
        // The subtraction is unsigned, so the span stays right when the 32-bit time has wrapped
        // between the two stamps.
        const std::uint32_t elapsed = time - startTime_;
        startTime_ = time;
        // Both writes need level_ and round_ to name the round just played, so they come before
        // the pending change is applied.
        SetCurrentLevelRecords();
        WriteSession(elapsed);
        scoring_ = false;
    }
    ApplyPendingChange();
}

void ActivityContentManager::SetCurrentLevelRecords() {
    if (EnsureActivityRecord() == nullptr) return;
    EDictInterface* levelRecord = LevelRecord(level_);
    EDictInterface* roundRecord = RoundRecord(level_, round_);
    if (levelRecord == nullptr || roundRecord == nullptr) return;
    levelRecord->SetBool(MASTERED, levelMastered_);
    const HostDateTime now = AskDateTime();
    // The round keeps its best run; an equal score does not replace it.
    if (score_ > roundRecord->GetLong(POINTS)) {
        roundRecord->SetLong(POINTS, score_);
        roundRecord->SetLong(PERCENTAGE, percentage_);
    }
    // A replay can raise the round's best score, but it leaves the round's MASTERED and the
    // level's mastering date as they are.
    if (!replaying_) {
        roundRecord->SetBool(MASTERED, roundMastered_);
        if (levelMastered_) levelRecord->SetLong(kDateLevelMastered, now.date);
    }
}

void ActivityContentManager::WriteSession(std::uint32_t elapsed) {
    // A session without a finished problem is not recorded and uses up no session number.
    if (rm_ == nullptr || numberAttempted_ == 0 || recordManagerPort_ == 0) return;
    const std::int32_t number = rm_->GetLong(kSessionNumber);
    const std::int32_t total = rm_->GetLong(TOTAL_LEARNING_POINTS);
    char name[32];
    // Names count from 0: with SESSION_NUMBER 4 this is Session4 and the number becomes 5.
    // UpdateLearningPoints walks the same names, so the pattern must match in both places.
    std::snprintf(name, sizeof name, "%s%d", "Session", static_cast<int>(number));
    HostRequest request(hostmsg::kOpen);
    request.Handle(portkey::HANDLE, AddressToWire(rm_))
        .Name(hostkey::NAME, KoNameGet(name))
        .Send(recordManagerPort_);
    if (EntryType(&request.record(), hostkey::PMDATA) != kEDictHandle) return;
    auto* session = WireToAddress<EDictChain>(EDictGetHandle(&request.record(), hostkey::PMDATA));
    if (session == nullptr) return;
    // Raised only once the record is open, so a failed open leaves no gap in the numbering.
    rm_->SetLong(kSessionNumber, number + 1);
    session->SetName(kActivityName, activity_);
    session->SetLong(LEVEL, level_);
    session->SetLong(ROUND, round_);
    session->SetLong(kNumberAttempted, numberAttempted_);
    session->SetLong(kNumberCorrect, numberCorrect_);
    // SCORE holds the percentage and not the points; UpdateLearningPoints later gives it to the
    // rubric again.
    session->SetLong(kScore, percentage_);
    session->SetBool(MASTERED, roundMastered_);
    session->SetLong(kTimeOnTask, static_cast<std::int32_t>(elapsed / 1000));
    const HostDateTime now = AskDateTime();
    session->SetLong(hostkey::DATE, now.date);
    session->SetLong(hostkey::TIME, now.time);
    session->SetBool(kReplay, replaying_);
    if (replaying_) {
        session->SetLong(kLearningPoints, 0);
    } else {
        const std::int32_t points = rubric_ != nullptr ? rubric_->PointsFor(percentage_) : 0;
        session->SetLong(kLearningPoints, points);
        rm_->SetLong(TOTAL_LEARNING_POINTS, total + points);
    }
    // The same request record writes RM's file.
    EDictSetMsg(&request.record(), hostmsg::kClose);
    request.Send(recordManagerPort_);
}
