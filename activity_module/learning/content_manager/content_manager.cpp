#include "learning/content_manager/content_manager.h"

#include "host/data_dictionary.h"
#include "host/host_keywords.h"
#include "host/host_messages.h"
#include "host/host_request.h"
#include "host/ports/port_keys.h"
#include "host/typed_entries.h"
#include "host/wire_address.h"
#include "learning/learning_keys.h"
#include "vellum/ferrule/ferrule.h"

namespace {

const NameAtom kQcmGlobal = KoNameGet("qcmglobal");
const NameAtom kQcmDefault = KoNameGet("qcmdefault");
const NameAtom kActivityDict = KoNameGet("ACTIVITY_DICT");
const NameAtom kSkillsDict = KoNameGet("SKILLS_DICT");
const NameAtom kOverrideCode = KoNameGet("OVERRIDE_CODE");
const NameAtom kVersionInfo = KoNameGet("VERSION_INFO");
const NameAtom kVersionNum = KoNameGet("VERSION_NUM");
const NameAtom kTotalLearningPoints = KoNameGet("TOTAL_LEARNING_POINTS");
const NameAtom kCm = KoNameGet("CM");
const NameAtom kRm = KoNameGet("RM");

}  // namespace

ContentManager::ContentManager() {
    EDictInit(&activityIndex_);
    DataDictionary global;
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
    if (ActivityContentManager* current = Current()) {
        current->ApplyPendingChange();
        current->CloseRecords();
    }
}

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
    EDictInit(&named);
    EDictSetName(&named, hostkey::ID, id);
    HostRequest open(hostmsg::kStart);
    open.Dict(hostkey::PMDATA, &named).Send(recordManagerPort_);
    if (!open.Status()) return nullptr;
    return WireToAddress<EDictChain>(EDictGetHandle(&open.record(), portkey::HANDLE));
}

void ContentManager::OpenStudentRecords(NameAtom recordManagerPort) {
    recordManagerPort_ = recordManagerPort;
    cm_ = OpenRootRecord(kCm);
    if (cm_ == nullptr) return;
    cm_->SetString(kVersionInfo, "QCM RELEASE");
    cm_->SetString(kVersionNum, "1.0");
    rm_ = OpenRootRecord(kRm);
    if (rm_ != nullptr) {
        rm_->SetString(kVersionInfo, "LP RELEASE");
        rm_->SetString(kVersionNum, "1.0");
    }
    for (const auto& activity : activities_) activity->SetRecords(recordManagerPort_, cm_, rm_);
}

void ContentManager::SelectActivity(NameAtom activity) {
    if (ActivityContentManager* current = Current()) {
        current->ApplyPendingChange();
        current->CloseRecords();
    }
    currentActivity_ = activity;
    ActivityContentManager* next = Find(activity);
    currentIndex_ = next == nullptr ? -1 : EDictGetLong(&activityIndex_, activity);
    if (next == nullptr) return;
    next->OpenRecords();
    if (const EDictInterface* record = next->activityRecord()) {
        const std::int32_t level = next->ValidLevel(record->GetLong(learnkey::CURRENT_LEVEL));
        if (level != 0) next->SetLevel(level);
    }
}

void ContentManager::ApplyDefaultOverride(NameAtom activity) {
    DataDictionary defaults;
    if (!OpenDataDictionary(&defaults, kQcmDefault)) return;
    ActivityContentManager* current = Current();
    const std::int32_t rows = defaults.GetRowCount();
    for (std::int32_t row = 0; current != nullptr && row < rows; ++row) {
        NameAtom name = 0;
        std::int32_t code = 0;
        if (!defaults.GetRowName(learnkey::ACTIVITY, row, name) || name != activity) continue;
        if (!defaults.GetRowLong(kOverrideCode, row, code) || code == 0) continue;
        std::int32_t level = 0;
        std::int32_t round = 0;
        defaults.GetRowLong(learnkey::LEVEL, row, level);
        defaults.GetRowLong(learnkey::ROUND, row, round);
        // Held to the activity's levels and rounds like any other jump.
        level = current->ValidLevel(level);
        if (level == 0) continue;
        current->SetLevel(level);
        round = current->ValidRound(level, round);
        if (round != 0) current->SetRound(round);
    }
    defaults.CloseIfOwned();
}

bool ContentManager::Set(EDict* msg) {
    if (EDictHas(msg, learnkey::RECORD_MANAGER)) {
        OpenStudentRecords(EDictGetName(msg, learnkey::RECORD_MANAGER));
        return true;
    }
    const bool activityGiven = EDictHas(msg, learnkey::ACTIVITY);
    if (!activityGiven && !EDictHas(msg, learnkey::LEVEL) && !EDictHas(msg, learnkey::ROUND)) return false;
    if (activityGiven) {
        const NameAtom activity = EDictGetName(msg, learnkey::ACTIVITY);
        SelectActivity(activity);
        if (Current() == nullptr) {
            EDictSetBool(msg, hostkey::STATUS, false);
            return false;
        }
    }
    ActivityContentManager* current = Current();
    if (current == nullptr) return false;
    if (EDictHas(msg, learnkey::LEVEL)) {
        const std::int32_t level = current->ValidLevel(EDictGetLong(msg, learnkey::LEVEL));
        if (level != 0) {
            current->ApplyPendingChange();
            current->SetLevel(level);
            current->SetCurrentGlobalRecords();
        }
    }
    if (EDictHas(msg, learnkey::ROUND)) {
        const std::int32_t round = current->ValidRound(current->level(), EDictGetLong(msg, learnkey::ROUND));
        if (round != 0) {
            current->ApplyPendingChange();
            current->SetRound(round);
            current->SetCurrentGlobalRecords();
        }
    }
    if (activityGiven) ApplyDefaultOverride(current->activity());
    return true;
}

void ContentManager::Query(EDict* msg) {
    ActivityContentManager* activity =
        EDictHas(msg, learnkey::ACTIVITY) ? Find(EDictGetName(msg, learnkey::ACTIVITY)) : Current();
    if (activity == nullptr) return;
    if (rm_ != nullptr) EDictSetLong(msg, kTotalLearningPoints, rm_->GetLong(kTotalLearningPoints));
    activity->Query(msg);
}
