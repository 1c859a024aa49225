#pragma once
// ContentManager: the module's one content manager. It knows the activities that qcmglobal lists (at
// most 32), selects one of them, moves it to a level and round, opens the student's records CM and RM
// through the record manager, and answers progress queries.
#include <cstdint>
#include <memory>
#include <vector>

#include "wire/edict.h"
#include "wire/edict_chain.h"
#include "learning/content_manager/activity_content_manager.h"
#include "learning/content_manager/learning_points_rubric.h"

class ContentManager {
  public:
    static constexpr int kMaxActivities = 32;

    // Reads qcmglobal; without it the manager has no activities.
    ContentManager();
    // Applies the current activity's pending change and writes its records (CM).
    ~ContentManager();
    ContentManager(const ContentManager&) = delete;
    ContentManager& operator=(const ContentManager&) = delete;

    // 30052: RECORD_MANAGER opens the records; else ACTIVITY, LEVEL, ROUND. True when handled.
    bool Set(EDict* msg);
    // 30049: the reply keys go into `msg`.
    void Query(EDict* msg);
    // cmGlobalRecord: the record of that name under CM's GLOBAL (0 or GLOBAL: GLOBAL itself), made when
    // missing; null while CM is not open. CM is written with it at the latest when the manager ends.
    EDictChain* GlobalRecord(NameAtom name);

    std::size_t activityCount() const { return activities_.size(); }
    ActivityContentManager* Current() const;
    // The activity of that name, or null: an activity that qcmglobal lacks is never another one.
    ActivityContentManager* Find(NameAtom activity) const;
    EDictChain* cmRecord() const { return cm_; }
    EDictChain* rmRecord() const { return rm_; }

  private:
    void OpenStudentRecords(NameAtom recordManagerPort);
    EDictChain* OpenRootRecord(NameAtom id);
    // Selects the activity; an unknown name leaves no activity selected.
    void SelectActivity(NameAtom activity);
    void ApplyDefaultOverride(NameAtom activity);
    // Brings RM's learning points up to the rubric's edition.
    void UpdateLearningPoints();
    EDictChain* OpenSubRecord(EDictChain* enclosing, NameAtom name);
    void WriteRecord(EDictChain* record, NameAtom name, EDictChain* subRecord);

    std::vector<std::unique_ptr<ActivityContentManager>> activities_;
    std::int32_t currentIndex_ = -1;
    NameAtom currentActivity_ = 0;
    EDict activityIndex_;
    NameAtom recordManagerPort_ = 0;
    EDictChain* cm_ = nullptr;
    EDictChain* rm_ = nullptr;
    std::unique_ptr<LearningPointsRubric> rubric_;
    bool globalOpened_ = false;
};
