#pragma once
// PM_ContentManager: the content manager's handler on ContentManagerPort. It keeps the module's one
// ContentManager (made by 30032, deleted by 30041; its address is the handle that 30062 replies) and
// the problem records it hands out:
//   30032, 30062 {-> HANDLE}, 30041, 30003 (nothing)
//   30049 {[ACTIVITY], [LEVEL], [ROUND], [ROUND_DATA]}  progress of an activity
//   30052 {RECORD_MANAGER} | {[ACTIVITY], [LEVEL], [ROUND]}  opens the records, or moves the student
//   cmCreateProblem {-> PROBLEM_DICT}, cmDestroyProblem {PROBLEM_DICT}
//   cmGetProblem {PROBLEM}, cmCheckProblem {PROBLEM} (STATUS false when its skill is not the round's)
//   cmStartScore, cmStopScore (at the message's time stamp)   the current activity's problems and scoring
//   cmGlobalRecord {NAME -> PMDATA}   a record of the values games keep for the student
#include <cstdint>

#include "wire/edict.h"

class ContentManager;
class ProblemRecords;

extern "C" {
[[gnu::visibility("default")]] bool PM_ContentManager(EDict* msg);
}

// The manager while it exists, else null.
ContentManager* TheContentManager();
// The problem records of the manager (null while there is none).
ProblemRecords* TheProblemRecords();

// The requests of the score client and the problem source: a new problem record's root (null when no
// manager answered), and its release.
EDict* CreateProblem(std::uint32_t contentHandle);
void DestroyProblem(EDict* root, std::uint32_t contentHandle);
