/*
 * Builds the activities from a dictionary, keeps one of them selected by index and moves it on
 * request. Set is the way in: RECORD_MANAGER opens the student's root records and hands them to
 * the activities, so it comes before the ACTIVITY request that opens an activity's own records.
 * The activities borrow the rubric, which the manager owns, and the records, which are held by
 * address only. Leaving an activity, or ending the manager, first applies its pending change and
 * then closes its records.
 */
#include "learning/content_manager/content_manager.h"

#include <cstdio>

#include "host/data_dictionary.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/port_keys.h"
#include "wire/typed_entries.h"
#include "wire/wire_address.h"
#include "learning/learning_keys.h"
#include "vellum/ferrule/ferrule.h"

namespace {

// These two name data dictionaries: the first lists the activities, the second holds the overrides
// that ApplyDefaultOverride reads.
const NameAtom kQcmGlobal = KoNameGet("qcmglobal");
const NameAtom kQcmDefault = KoNameGet("qcmdefault");
const NameAtom kActivityDict = KoNameGet("ACTIVITY_DICT");
const NameAtom kSkillsDict = KoNameGet("SKILLS_DICT");
const NameAtom kOverrideCode = KoNameGet("OVERRIDE_CODE");
const NameAtom kVersionInfo = KoNameGet("VERSION_INFO");
const NameAtom kVersionNum = KoNameGet("VERSION_NUM");
const NameAtom& kVersionId = learnkey::VERSION_ID;
const NameAtom& kSessionNumber = learnkey::SESSION_NUMBER;
const NameAtom& kReplay = learnkey::REPLAY;
const NameAtom& kScore = learnkey::SCORE;
const NameAtom& kLearningPoints = learnkey::LEARNING_POINTS;
const NameAtom kCm = KoNameGet("CM");
const NameAtom kRm = KoNameGet("RM");

}  // namespace

ContentManager::ContentManager() {
    EDictInit(&activityIndex_);
    DataDictionary global;
    // An unopened dictionary leaves the list empty, so Current and Find give null and requests for
    // an activity find none.
    if (!OpenDataDictionary(&global, kQcmGlobal)) return;
    const std::int32_t rows = global.GetRowCount();
    for (std::int32_t row = 0; row < rows; ++row) {
        // The index table holds 32 activities; a row past them is refused whole.
        if (static_cast<int>(activities_.size()) == kMaxActivities) break;
        NameAtom activity = 0;
        NameAtom activityDict = 0;
        NameAtom skillsDict = 0;
        global.GetRowName(learnkey::ACTIVITY, row, activity);
        global.GetRowName(kActivityDict, row, activityDict);
        global.GetRowName(kSkillsDict, row, skillsDict);
        if (activity == 0 || !EDictSetLong(&activityIndex_, activity, row)) continue;
        activities_.push_back(std::make_unique<ActivityContentManager>(activity, activityDict, skillsDict));
    }
    global.CloseIfOwned();
}

ContentManager::~ContentManager() {
    // This runs in the destructor's body because the activities, the rubric and the record
    // addresses must still exist while the records are closed.
    if (ActivityContentManager* current = Current()) {
        current->ApplyPendingChange();
        current->CloseRecords();
    } else if (globalOpened_ && cm_ != nullptr) {
        // The values the games keep reach the file even when no activity was chosen.
        WriteRecord(cm_, 0, nullptr);
    }
}

// The index is -1 while nothing is selected; the range test covers that and an empty list alike.
ActivityContentManager* ContentManager::Current() const {
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<std::int32_t>(activities_.size())) return nullptr;
    return activities_[static_cast<std::size_t>(currentIndex_)].get();
}

ActivityContentManager* ContentManager::Find(NameAtom activity) const {
    if (activity == 0 || !EDictHas(&activityIndex_, activity)) return nullptr;
    const std::int32_t index = EDictGetLong(&activityIndex_, activity);
    if (index < 0 || index >= static_cast<std::int32_t>(activities_.size())) return nullptr;
    return activities_[static_cast<std::size_t>(index)].get();
}

EDictChain* ContentManager::OpenRootRecord(NameAtom id) {
    // The record the request names: its ID only.
    EDict named;
    // The name record is declared before the request, so it exists for as long as the request
    // does.
    EDictInit(&named);
    EDictSetName(&named, hostkey::ID, id);
    HostRequest open(hostmsg::kStart);
    open.Dict(hostkey::PMDATA, &named).Send(recordManagerPort_);
    // A refused start gives null, and the callers treat the record as not open.
    if (!open.Status()) return nullptr;
    return WireToAddress<EDictChain>(EDictGetHandle(&open.record(), portkey::HANDLE));
}

void ContentManager::OpenStudentRecords(NameAtom recordManagerPort) {
    recordManagerPort_ = recordManagerPort;
    cm_ = OpenRootRecord(kCm);
    // Without CM, RM is not asked for and the activities are handed nothing.
    if (cm_ == nullptr) return;
    cm_->SetString(kVersionInfo, "QCM RELEASE");
    cm_->SetString(kVersionNum, "1.0");
    rm_ = OpenRootRecord(kRm);
    if (rm_ != nullptr) {
        rm_->SetString(kVersionInfo, "LP RELEASE");
        rm_->SetString(kVersionNum, "1.0");
    }
    if (rm_ != nullptr) {
        // The rubric is made only when RM is there to hold points. The activities get a plain
        // pointer to it, so whenever it is replaced they must be given the new one, as the loop
        // below does.
        rubric_ = std::make_unique<LearningPointsRubric>();
        // The total is brought up to date before the activities receive RM and start adding to it.
        UpdateLearningPoints();
    }
    for (const auto& activity : activities_)
        activity->SetRecords(recordManagerPort_, cm_, rm_, rubric_.get());
}

void ContentManager::SelectActivity(NameAtom activity) {
    // The old activity is closed while currentIndex_ still points to it. Choosing the same
    // activity again also closes and reopens its records.
    if (ActivityContentManager* current = Current()) {
        current->ApplyPendingChange();
        current->CloseRecords();
    }
    currentActivity_ = activity;
    ActivityContentManager* next = Find(activity);
    currentIndex_ = next == nullptr ? -1 : EDictGetLong(&activityIndex_, activity);
    if (next == nullptr) return;
    next->OpenRecords();
    // The student resumes at the level stored in the activity's record. A result of 0 from
    // ValidLevel means no level to go to, and the activity stays where it is.
    if (const EDictInterface* record = next->activityRecord()) {
        const std::int32_t level = next->ValidLevel(record->GetLong(learnkey::CURRENT_LEVEL));
        if (level != 0) next->SetLevel(level);
    }
}

EDictChain* ContentManager::OpenSubRecord(EDictChain* enclosing, NameAtom name) {
    HostRequest open(hostmsg::kOpen);
    open.Handle(portkey::HANDLE, AddressToWire(enclosing)).Name(hostkey::NAME, name).Send(recordManagerPort_);
    // A reply without a handle in PMDATA means that the record could not be opened.
    if (EntryType(&open.record(), hostkey::PMDATA) != kEDictHandle) return nullptr;
    return WireToAddress<EDictChain>(EDictGetHandle(&open.record(), hostkey::PMDATA));
}

// Name 0 with a null sub-record addresses the enclosing record as a whole, as the destructor does
// for CM; UpdateLearningPoints passes both to write one session.
void ContentManager::WriteRecord(EDictChain* record, NameAtom name, EDictChain* subRecord) {
    HostRequest(hostmsg::kClose)
        .Handle(portkey::HANDLE, AddressToWire(record))
        .NameIfGiven(hostkey::NAME, name)
        .Handle(hostkey::PMDATA, AddressToWire(subRecord))
        .Send(recordManagerPort_);
}

void ContentManager::UpdateLearningPoints() {
    if (rubric_ == nullptr || !rubric_->loaded()) return;
    if (!rm_->Has(kVersionId)) {
        // Stored sessions of an edition before any rubric are not summed.
        rm_->SetName(kVersionId, rubric_->version());
        rm_->SetLong(learnkey::TOTAL_LEARNING_POINTS, 0);
        return;
    }
    // Points already follow this edition, so the sessions need not be opened.
    if (rm_->GetName(kVersionId) == rubric_->version()) return;
    // The sum starts from zero and not from the stored total, so a repeated run cannot count a
    // session twice. If the rubric gives 5 for a score of 80 and 2 for 60, sessions of 80, 60 and
    // a replay of 95 give 7.
    std::int32_t total = 0;
    const std::int32_t sessions = rm_->GetLong(kSessionNumber);
    for (std::int32_t i = 0; i < sessions; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%d", "Session", static_cast<int>(i));
        const NameAtom sessionName = KoNameGet(name);
        EDictChain* session = OpenSubRecord(rm_, sessionName);
        // A session that cannot be opened is passed over and adds nothing to the new total.
        if (session == nullptr) continue;
        if (session->GetBool(kReplay)) {
            session->SetLong(kLearningPoints, 0);
        } else {
            const std::int32_t points = rubric_->PointsFor(session->GetLong(kScore));
            total += points;
            session->SetLong(kLearningPoints, points);
        }
        WriteRecord(rm_, sessionName, session);
    }
    rm_->SetLong(learnkey::TOTAL_LEARNING_POINTS, total);
    // The edition is set after the total, so RM names the new rubric only once its points follow
    // it.
    rm_->SetName(kVersionId, rubric_->version());
}

EDictChain* ContentManager::GlobalRecord(NameAtom name) {
    if (cm_ == nullptr || recordManagerPort_ == 0) return nullptr;
    EDictChain* global = OpenSubRecord(cm_, learnkey::GLOBAL);
    if (global == nullptr) return nullptr;
    // Noted even when the named record below fails to open, because the destructor uses it to
    // decide whether CM needs writing without a current activity.
    globalOpened_ = true;
    if (name == 0 || name == learnkey::GLOBAL) return global;
    return OpenSubRecord(global, name);
}

void ContentManager::ApplyDefaultOverride(NameAtom activity) {
    DataDictionary defaults;
    if (!OpenDataDictionary(&defaults, kQcmDefault)) return;
    ActivityContentManager* current = Current();
    const std::int32_t rows = defaults.GetRowCount();
    // There is no stop at the first match: of two rows for the activity with valid levels 2 and 4,
    // the later one wins and level 4 remains.
    for (std::int32_t row = 0; current != nullptr && row < rows; ++row) {
        NameAtom name = 0;
        std::int32_t code = 0;
        if (!defaults.GetRowName(learnkey::ACTIVITY, row, name) || name != activity) continue;
        // A row whose code is missing or 0 is switched off.
        if (!defaults.GetRowLong(kOverrideCode, row, code) || code == 0) continue;
        std::int32_t level = 0;
        std::int32_t round = 0;
        defaults.GetRowLong(learnkey::LEVEL, row, level);
        defaults.GetRowLong(learnkey::ROUND, row, round);
        // Held to the activity's levels and rounds like any other jump.
        level = current->ValidLevel(level);
        if (level == 0) continue;
        // The level is set before the round, since the round is checked against that level.
        // Without a valid round, the one that SetLevel left stays.
        current->SetLevel(level);
        round = current->ValidRound(level, round);
        if (round != 0) current->SetRound(round);
    }
    defaults.CloseIfOwned();
}

bool ContentManager::Set(EDict* msg) {
    // A request with RECORD_MANAGER does only this; other keys beside it are not read.
    if (EDictHas(msg, learnkey::RECORD_MANAGER)) {
        OpenStudentRecords(EDictGetName(msg, learnkey::RECORD_MANAGER));
        return true;
    }
    const bool activityGiven = EDictHas(msg, learnkey::ACTIVITY);
    if (!activityGiven && !EDictHas(msg, learnkey::LEVEL) && !EDictHas(msg, learnkey::ROUND)) return false;
    if (activityGiven) {
        const NameAtom activity = EDictGetName(msg, learnkey::ACTIVITY);
        // The activity is selected first because a missing LEVEL below is filled from the activity
        // now current.
        SelectActivity(activity);
        if (Current() == nullptr) {
            EDictSetBool(msg, hostkey::STATUS, false);
            return false;
        }
    }
    ActivityContentManager* current = Current();
    if (current == nullptr) return false;
    // A level or round that the activity lacks (they come from the navigation port and the level dialog
    // unchecked) fails the request and changes neither.
    const bool levelGiven = EDictHas(msg, learnkey::LEVEL);
    const bool roundGiven = EDictHas(msg, learnkey::ROUND);
    const std::int32_t level = levelGiven ? EDictGetLong(msg, learnkey::LEVEL) : current->level();
    const std::int32_t round = roundGiven ? EDictGetLong(msg, learnkey::ROUND) : 0;
    // Both values are checked before either is applied, and the round against the level asked for:
    // LEVEL 3 with ROUND 5 needs a round 5 in level 3, whatever level is current.
    if ((levelGiven && !current->HasLevel(level)) || (roundGiven && !current->HasRound(level, round))) {
        EDictSetBool(msg, hostkey::STATUS, false);
        if (activityGiven) ApplyDefaultOverride(current->activity());
        current->ReadInSkills();
        // The request counts as handled although STATUS is false. A newly selected activity stays
        // selected, with its override and skills in place.
        return true;
    }
    if (levelGiven) {
        // The pending change is settled first, so that the level asked for is set last and wins.
        current->ApplyPendingChange();
        current->SetLevel(level);
        current->SetCurrentGlobalRecords();
    }
    if (roundGiven) {
        current->ApplyPendingChange();
        current->SetRound(round);
        current->SetCurrentGlobalRecords();
    }
    // The override follows the message's own level and round, so an active row replaces them. The
    // skills are read after every move has been made.
    if (activityGiven) ApplyDefaultOverride(current->activity());
    current->ReadInSkills();
    return true;
}

void ContentManager::Query(EDict* msg) {
    ActivityContentManager* activity =
        EDictHas(msg, learnkey::ACTIVITY) ? Find(EDictGetName(msg, learnkey::ACTIVITY)) : Current();
    // A named activity that is unknown leaves the message untouched; the current one does not
    // answer in its place.
    if (activity == nullptr) return;
    if (rm_ != nullptr)
        EDictSetLong(msg, learnkey::TOTAL_LEARNING_POINTS, rm_->GetLong(learnkey::TOTAL_LEARNING_POINTS));
    activity->Query(msg);
}
