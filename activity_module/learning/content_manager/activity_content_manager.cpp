/*
 * Turns an activity's dictionary into levels, rounds, problem counts and skills, and keeps the
 * student's position and mastery in matching nested records. The constructor reads the dictionary;
 * SetRecords must then supply the port and CM before OpenRecords can fetch the activity record and
 * have a new one filled. SetLevel and SetRound move the position in memory,
 * SetCurrentGlobalRecords stores it, and ApplyPendingChange does both and reloads the skills.
 * Query reports any level and round from the records, opening them first if necessary.
 */
#include "learning/content_manager/activity_content_manager.h"

#include <cstdio>

#include "framework/scene/saturating_count.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/shared_names.h"
#include "host/host_request.h"
#include "learning/learning_keys.h"
#include "learning/learning_state.h"
#include "vellum/ferrule/ferrule.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/port_keys.h"
#include "wire/typed_entries.h"
#include "wire/wire_address.h"

namespace {

using namespace learnkey;

// An alias into the shared learning state, so the setter below changes the flag for whoever reads
// TheLearning. Here it matters only while level records are being built; existing records keep
// their rounds.
bool& RandomRoundsFlag = TheLearning.randomRounds;

const NameAtom kMasteryPercentage = KoNameGet("MASTERY_PERCENTAGE");
const NameAtom kScorePerAttempt = KoNameGet("SCORE_PER_ATTEMPT");
const NameAtom kTrackReplay = KoNameGet("TRACK_REPLAY");
const NameAtom kLevelsList = KoNameGet("LEVELS_LIST");
const NameAtom kLevelsData = KoNameGet("LEVELS_DATA");
// Bound by reference, so the shared name is read when it is used and not copied while this file's
// constants initialise.
const NameAtom& kData = names::DATA;
const NameAtom kNone = KoNameGet("none");
const NameAtom& kDateLevelMastered = learnkey::DATE_LEVEL_MASTERED;
const NameAtom kRoundData = KoNameGet("ROUND_DATA");


// Copies the integer, name, string, handle and boolean entries of a DATA record into a reply record.
void CopyData(const EDictInterface* data, EDict* into) {
    // A level or round without a DATA record leaves the reply as it was.
    if (data == nullptr) return;
    const int count = data->Count();
    for (int n = 0; n < count; ++n) {
        std::uint16_t type = kEDictNone;
        const NameAtom key = data->GetNth(n, &type);
        switch (type) {
            case kEDictLong:
                EDictSetLong(into, key, data->GetLong(key));
                break;
            case kEDictName:
                EDictSetName(into, key, data->GetName(key));
                break;
            case kEDictString:
                EDictSetString(into, key, data->GetString(key));
                break;
            case kEDictHandle:
                EDictSetHandle(into, key, data->GetHandle(key));
                break;
            // Entries of other types, such as nested records, are left out of the reply.
            default:
                break;
        }
    }
}

}  // namespace

void SetRandomRounds(bool on) {
    RandomRoundsFlag = on;
}

bool RandomRounds() {
    return RandomRoundsFlag;
}

ActivityContentManager::ActivityContentManager(NameAtom activity, NameAtom activityDictionary,
                                               NameAtom skillsDictionary)
    : activity_(activity),
      activityDictionary_(activityDictionary),
      skillsDictionary_(skillsDictionary),
      skills_(skillsDictionary) {
    // The skill set is loaded before the activity dictionary is opened, so it is there even when
    // that open fails. The activity then keeps its defaults: no levels, no scores and replay
    // tracking on.
    skills_.LoadSkillSet(skillsDictionary);
    if (!OpenDataDictionary(&dictionary_, activityDictionary)) return;
    dictionary_.GetLong(kMasteryPercentage, masteryPercentage_);
    levels_ = dictionary_.GetListCount(kLevelsList);
    const int attempts = dictionary_.GetListCount(kScorePerAttempt);
    for (int i = 0; i < attempts; ++i) {
        std::int32_t points = 0;
        dictionary_.GetListLong(kScorePerAttempt, i, points);
        // One entry is pushed for each list position, so index 0 stays the first attempt, index 1
        // the second.
        scorePerAttempt_.push_back(points);
    }
    // Tracking is switched off only by a stored 0; without the key the default stays on.
    std::int32_t track = 1;
    if (dictionary_.GetLong(kTrackReplay, track)) trackReplay_ = track != 0;
}

ActivityContentManager::~ActivityContentManager() {
    dictionary_.CloseIfOwned();
}

// The score when each problem earns the first attempt's points: 10 problems at 5 points give 50.
// It follows problemsInRound_, so it changes with the round.
std::int32_t ActivityContentManager::MaximumScore() const {
    return scorePerAttempt_.empty() ? 0 : SaturatingMultiply(problemsInRound_, scorePerAttempt_.front());
}

// Only stores the pointers and opens nothing. The manager does not own these objects, so the
// caller must keep them alive while it uses them.
void ActivityContentManager::SetRecords(NameAtom recordManagerPort, EDictChain* cm, EDictChain* rm,
                                        const LearningPointsRubric* rubric) {
    recordManagerPort_ = recordManagerPort;
    rubric_ = rubric;
    cm_ = cm;
    rm_ = rm;
}

// Levels count from 1 but list elements from 0: level 3 is element 2. A level out of range gives
// 0, which the callers take as no list.
NameAtom ActivityContentManager::LevelList(std::int32_t level) const {
    NameAtom list = 0;
    if (level >= 1 && level <= levels_) dictionary_.GetListName(kLevelsList, level - 1, list);
    return list;
}

// Two lookups: for level 2, round 3, element 1 of LEVELS_LIST names the level's list, and element
// 2 of that names the round's list.
NameAtom ActivityContentManager::RoundList(std::int32_t level, std::int32_t round) const {
    NameAtom list = 0;
    const NameAtom levelList = LevelList(level);
    if (levelList != 0) dictionary_.GetListName(levelList, round - 1, list);
    return list;
}

std::int32_t ActivityContentManager::RoundsOf(std::int32_t level) const {
    const NameAtom levelList = LevelList(level);
    return levelList == 0 ? 0 : dictionary_.GetListCount(levelList);
}

// With 5 levels, 0 becomes 1 and 9 becomes 5. The result 0 is kept for an activity without levels,
// so callers must test for it.
std::int32_t ActivityContentManager::ValidLevel(std::int32_t level) const {
    if (levels_ <= 0) return 0;
    return level < 1 ? 1 : (level > levels_ ? levels_ : level);
}

std::int32_t ActivityContentManager::ValidRound(std::int32_t level, std::int32_t round) const {
    const std::int32_t rounds = RoundsOf(level);
    if (rounds <= 0) return 0;
    return round < 1 ? 1 : (round > rounds ? rounds : round);
}

// Element 0 of a round list is its number of problems, element 1 its traversal, then its skills up to
// the name DATA, whose next element names the round's data list.
NameAtom ActivityContentManager::RoundDataList(NameAtom roundList) const {
    const int count = dictionary_.GetListCount(roundList);
    // The bound leaves room for the element after DATA, so a DATA at the very end names nothing.
    // In a list of 10, a traversal, one skill, DATA and a list name, the match is at 3 and element
    // 4 is returned.
    for (int i = 2; i + 1 < count; ++i) {
        NameAtom element = 0;
        if (dictionary_.IsListName(roundList, i) && dictionary_.GetListName(roundList, i, element) &&
            element == kData) {
            NameAtom data = 0;
            dictionary_.GetListName(roundList, i + 1, data);
            return data;
        }
    }
    return 0;
}

EDictChain* ActivityContentManager::NewRecord() {
    // Each record is held through its own pointer, so addresses already handed out stay valid when
    // the vector grows. The records live until the manager is destroyed.
    ownedRecords_.push_back(std::make_unique<EDictChain>());
    return ownedRecords_.back().get();
}

// A data list holds pairs: a key name, then an integer or a name; other pairs are skipped.
EDictChain* ActivityContentManager::NewDataRecord(NameAtom dataList) {
    // Null tells the callers to attach no DATA entry at all, rather than an empty one.
    if (dataList == 0 || dataList == kNone) return nullptr;
    const int count = dictionary_.GetListCount(dataList);
    if (count <= 0) return nullptr;
    EDictChain* data = NewRecord();
    // Steps by whole pairs, so a skipped pair does not shift the later ones. A last key without a
    // value is ignored: of 5 elements, 0 to 3 are read.
    for (int i = 0; i + 1 < count; i += 2) {
        NameAtom key = 0;
        if (!dictionary_.IsListName(dataList, i) || !dictionary_.GetListName(dataList, i, key) || key == 0)
            continue;
        if (dictionary_.IsListLong(dataList, i + 1)) {
            std::int32_t value = 0;
            dictionary_.GetListLong(dataList, i + 1, value);
            data->SetLong(key, value);
        } else if (dictionary_.IsListName(dataList, i + 1)) {
            NameAtom value = 0;
            dictionary_.GetListName(dataList, i + 1, value);
            data->SetName(key, value);
        }
    }
    return data;
}

void ActivityContentManager::OpenRecords() {
    if (recordManagerPort_ == 0 || cm_ == nullptr) return;
    HostRequest open(hostmsg::kOpen);
    open.Handle(portkey::HANDLE, AddressToWire(cm_)).Name(hostkey::NAME, activity_).Send(recordManagerPort_);
    // The answer comes back in the request's own record, so it can be read only after Send.
    // Without a handle in PMDATA the activity record stays as it was, and when that is null
    // nothing is built.
    if (EntryType(&open.record(), hostkey::PMDATA) == kEDictHandle)
        activityRecord_ = WireToAddress<EDictChain>(EDictGetHandle(&open.record(), hostkey::PMDATA));
    BuildLevelRecords();
}

void ActivityContentManager::BuildLevelRecords() {
    // NUM_LEVELS marks a record that was built before. Without this test, opening a returning
    // student's record would reset the stored points, mastery and position.
    if (activityRecord_ == nullptr || activityRecord_->Has(NUM_LEVELS)) return;
    activityRecord_->SetLong(NUM_LEVELS, levels_);
    activityRecord_->SetLong(learnkey::CURRENT_LEVEL, 1);
    NameAtom levelsData = 0;
    for (std::int32_t level = 1; level <= levels_; ++level) {
        const std::int32_t rounds = RoundsOf(level);
        EDictChain* levelRecord = NewRecord();
        levelRecord->SetLong(NUM_ROUNDS, rounds);
        // A level without rounds has no random round to start at.
        const bool random = RandomRounds() && rounds > 0;
        // With 4 rounds, remainders 0 to 3 give rounds 1 to 4.
        levelRecord->SetLong(learnkey::CURRENT_ROUND, random ? ModuleRandom() % rounds + 1 : 1);
        levelRecord->SetBool(MASTERED, false);
        // Cleared for each level, so that a level without a data name does not take over the list
        // of the level before.
        levelsData = 0;
        if (dictionary_.IsListName(kLevelsData, level - 1))
            dictionary_.GetListName(kLevelsData, level - 1, levelsData);
        if (EDictChain* data = NewDataRecord(levelsData))
            levelRecord->SetDict(kData, DictEntryFromObject(data));
        for (std::int32_t round = 1; round <= rounds; ++round) {
            EDictChain* roundRecord = NewRecord();
            roundRecord->SetLong(POINTS, 0);
            roundRecord->SetLong(PERCENTAGE, 0);
            roundRecord->SetBool(MASTERED, false);
            if (EDictChain* data = NewDataRecord(RoundDataList(RoundList(level, round))))
                roundRecord->SetDict(kData, DictEntryFromObject(data));
            levelRecord->SetDict(RecordName("ROUND", round), DictEntryFromObject(roundRecord));
        }
        activityRecord_->SetDict(RecordName("LEVEL", level), DictEntryFromObject(levelRecord));
    }
}

void ActivityContentManager::CloseRecords() {
    if (recordManagerPort_ == 0 || cm_ == nullptr) return;
    HostRequest request(hostmsg::kClose);
    request.Handle(portkey::HANDLE, AddressToWire(cm_))
        .Handle(hostkey::PMDATA, AddressToWire(activityRecord_))
        .Name(hostkey::NAME, activity_);
    // The request is only filled in here and handed to recordWrites, the same object that
    // RecordName tells about a missing name.
    TheLearning.recordWrites.WriteCm(request);
}

// Joins prefix and number, so ROUND and 2 give ROUND2. Building and lookup both go through here;
// changing the form would leave records stored under the old names unfound. The buffer holds
// either five-letter prefix with any 32-bit number.
NameAtom ActivityContentManager::RecordName(const char* prefix, std::int32_t number) const {
    char text[32];
    std::snprintf(text, sizeof text, "%s%d", prefix, static_cast<int>(number));
    const NameAtom name = KoNameGet(text);
    // Without its name a level or round record is lost: CM is not to be written without it.
    if (name == 0) TheLearning.recordWrites.NameMissing();
    return name;
}

EDictInterface* ActivityContentManager::LevelRecord(std::int32_t level) const {
    return SubRecord(activityRecord_, RecordName("LEVEL", level));
}

// The level's record may be null and is passed on as it is; callers test the result before they
// use it.
EDictInterface* ActivityContentManager::RoundRecord(std::int32_t level, std::int32_t round) const {
    return SubRecord(LevelRecord(level), RecordName("ROUND", round));
}

// level_ has to be set first, because the round is then taken from that level's record. The level
// is not held to the valid range here; Query does that before calling.
void ActivityContentManager::SetLevel(std::int32_t level) {
    level_ = level;
    roundsInLevel_ = RoundsOf(level);
    GetCurrentGlobalRecords();
    pendingLevel_ = 0;
}

// Looks the round up in level_, so a level change must come before it. Element 0 of the round list
// is the problem count; without a list it is 0. The records are not written.
void ActivityContentManager::SetRound(std::int32_t round) {
    round_ = round;
    std::int32_t problems = 0;
    const NameAtom roundList = RoundList(level_, round);
    if (roundList != 0) dictionary_.GetListLong(roundList, 0, problems);
    problemsInRound_ = problems;
    pendingRound_ = 0;
}

void ActivityContentManager::UpdateReplaying() {
    const EDictInterface* roundRecord = RoundRecord(level_, round_);
    // Uses the stored mastery, not roundMastered_, so level_ and round_ must already name the
    // round in question.
    replaying_ = trackReplay_ && roundRecord != nullptr && roundRecord->GetBool(MASTERED);
}

void ActivityContentManager::GetCurrentGlobalRecords() {
    const EDictInterface* levelRecord = LevelRecord(level_);
    // Without records there is no stored position, so the level starts at round 1.
    if (activityRecord_ == nullptr || levelRecord == nullptr) {
        SetRound(1);
        return;
    }
    // A stored round outside the level's rounds (a damaged record) resumes at the nearest one.
    const std::int32_t round = ValidRound(level_, levelRecord->GetLong(learnkey::CURRENT_ROUND));
    // ValidRound gives 0 for a level without rounds, and round 1 then stands in. With 4 rounds, a
    // stored 7 resumes at 4.
    SetRound(round == 0 ? 1 : round);
    UpdateReplaying();
}

EDictInterface* ActivityContentManager::EnsureActivityRecord() {
    // A first update of an activity whose records were never opened opens (and builds) them first.
    if (activityRecord_ == nullptr) OpenRecords();
    return activityRecord_;
}

void ActivityContentManager::SetCurrentGlobalRecords() {
    if (EnsureActivityRecord() == nullptr) return;
    activityRecord_->SetLong(learnkey::CURRENT_LEVEL, level_);
    // The round goes into the level's own record, so each level remembers where it was left and
    // SetLevel can resume there.
    if (EDictInterface* levelRecord = LevelRecord(level_))
        levelRecord->SetLong(learnkey::CURRENT_ROUND, round_);
    UpdateReplaying();
}

void ActivityContentManager::ApplyPendingChange() {
    if (pendingLevel_ <= 0 && pendingRound_ <= 0) return;
    // Copies are needed because SetLevel and SetRound clear the pending fields. With level 3 and
    // round 2 pending, SetLevel(3) takes a round from the record and clears pendingRound_ on the
    // way; the copy still holds 2.
    const std::int32_t level = pendingLevel_;
    const std::int32_t round = pendingRound_;
    if (level > 0) SetLevel(level);
    if (round > 0) SetRound(round);
    // Comes before ReadInSkills because it may open the records, from which the stored mastery is
    // then read.
    SetCurrentGlobalRecords();
    ReadInSkills();
    pendingLevel_ = 0;
    pendingRound_ = 0;
}

void ActivityContentManager::ReadInSkills() {
    skills_.Reset();
    const NameAtom roundList = RoundList(level_, round_);
    roundsInLevel_ = RoundsOf(level_);
    // These zeros stand when the round has no list: it then has no problems, no traversal and no
    // skills.
    std::int32_t problems = 0;
    NameAtom traversal = 0;
    if (roundList != 0) {
        dictionary_.GetListLong(roundList, 0, problems);
        dictionary_.GetListName(roundList, 1, traversal);
    }
    problemsInRound_ = problems;
    skills_.SetTraversal(traversal);
    const int count = roundList == 0 ? 0 : dictionary_.GetListCount(roundList);
    for (int i = 2; i < count; ++i) {
        NameAtom skill = 0;
        if (!dictionary_.IsListName(roundList, i) || !dictionary_.GetListName(roundList, i, skill)) continue;
        // Ends the skills here; otherwise DATA and the data list's name would be created as skills
        // too.
        if (skill == kData) break;
        skills_.CreateSkill(skill);
    }
    const EDictInterface* levelRecord = LevelRecord(level_);
    const EDictInterface* roundRecord = RoundRecord(level_, round_);
    // When either record is absent, both mastery flags keep their earlier values.
    if (levelRecord != nullptr && roundRecord != nullptr) {
        levelMastered_ = levelRecord->GetBool(MASTERED);
        roundMastered_ = roundRecord->GetBool(MASTERED);
    }
}

void ActivityContentManager::Query(EDict* reply) {
    // The first query may come before the records are open. It then opens them and moves to the
    // stored level, which also sets the round used as a default below.
    if (activityRecord_ == nullptr) {
        OpenRecords();
        if (activityRecord_ != nullptr) {
            const std::int32_t level = ValidLevel(activityRecord_->GetLong(learnkey::CURRENT_LEVEL));
            if (level != 0) SetLevel(level);
        }
    }
    // The reply also carries the question: its LEVEL and ROUND choose what is reported, and the
    // current ones fill in for those absent. They must be read before the entries are written
    // below.
    const std::int32_t level =
        EDictHas(reply, learnkey::LEVEL) ? EDictGetLong(reply, learnkey::LEVEL) : level_;
    const std::int32_t round =
        EDictHas(reply, learnkey::ROUND) ? EDictGetLong(reply, learnkey::ROUND) : round_;
    const EDictInterface* levelRecord = LevelRecord(level);
    const EDictInterface* roundRecord = RoundRecord(level, round);
    // A level or round without a record reports 0 for points, percentage, date and mastery.
    auto getLong = [](const EDictInterface* record, NameAtom key) {
        return record ? record->GetLong(key) : 0;
    };
    EDictSetLong(reply, learnkey::LEVEL, level);
    EDictSetLong(reply, learnkey::ROUND, round);
    EDictSetLong(reply, POINTS, getLong(roundRecord, POINTS));
    EDictSetLong(reply, PERCENTAGE, getLong(roundRecord, PERCENTAGE));
    EDictSetBool(reply, LEVEL_MASTERED, getLong(levelRecord, MASTERED) != 0);
    EDictSetLong(reply, kDateLevelMastered, getLong(levelRecord, kDateLevelMastered));
    EDictSetBool(reply, ROUND_MASTERED, getLong(roundRecord, MASTERED) != 0);
    EDictSetLong(reply, NUM_LEVELS, levels_);
    EDictSetLong(reply, NUM_ROUNDS, RoundsOf(level));
    // The problem count is kept for the current round only, so it is left out when another round
    // is asked about.
    if (level == level_ && round == round_) EDictSetLong(reply, NUM_PROBLEMS, problemsInRound_);
    EDictSetLong(reply, kMasteryPercentage, masteryPercentage_);
    // Round data is given only when the asker supplied a ROUND_DATA record to fill. Level entries
    // go in first, so for a key that both have, the round's value is written last.
    if (EDict* data = DictEntry(reply, kRoundData)) {
        CopyData(SubRecord(levelRecord, kData), data);
        CopyData(SubRecord(roundRecord, kData), data);
    }
}
