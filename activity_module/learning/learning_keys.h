#pragma once
// The learning managers' ports and the keys of their requests that are not host keywords, used by the
// managers, the module's start and stop of them and the clients that ask them. Interned when the module
// loads (learning_keys.cpp). HANDLE is portkey::HANDLE (wire/ports/port_keys.h); the init keys that the
// shell reads too and GLOBAL, which the toolbar reads, are the framework's shared names.
#include "framework/scene_client/shared_names.h"
#include "wire/edict.h"
#include "wire/host_keywords.h"
#include "wire/ports/file_port_keys.h"
#include "wire/ports/nav_port_keys.h"

namespace learnkey {

// The ports.
extern const NameAtom QuasarQRecordManagerPort;
extern const NameAtom ContentManagerPort;

// The init record's keys that the managers read.
inline const NameAtom& PRODUCT = names::PRODUCT;
inline const NameAtom& UNIQUEFILENAME = names::UNIQUEFILENAME;
extern const NameAtom STUDENT;
inline const NameAtom& WRITETOFILE = names::WRITETOFILE;
extern const NameAtom RANDOMROUNDS;

// The record manager's requests.
extern const NameAtom ORIGINAL;

// The content manager's requests and the content records.
extern const NameAtom RECORD_MANAGER;
inline const NameAtom& ACTIVITY = navkey::ACTIVITY;
inline const NameAtom& LEVEL = navkey::LEVEL;
inline const NameAtom& ROUND = navkey::ROUND;
extern const NameAtom CURRENT_LEVEL;
extern const NameAtom CURRENT_ROUND;
extern const NameAtom PROBLEM_DICT;
extern const NameAtom cmCreateProblem;
extern const NameAtom cmDestroyProblem;

// The problem record (cmCreateProblem) and the requests on it.
extern const NameAtom cmGetProblem;
extern const NameAtom cmCheckProblem;
extern const NameAtom cmStartScore;
extern const NameAtom cmStopScore;
extern const NameAtom PROBLEM;
extern const NameAtom SKILL;
inline const NameAtom& DICT = filekey::DICT;
extern const NameAtom MASTER_DICT;
extern const NameAtom MASTER_IDX;
extern const NameAtom HELP_DICT;
extern const NameAtom TEST;
extern const NameAtom DESCRIPTION;
extern const NameAtom FORMATPARAMS;
inline const NameAtom& CONTENT = hostkey::CONTENT;
extern const NameAtom INPUT;
extern const NameAtom FEEDBACK;
extern const NameAtom CORRECT;
extern const NameAtom PROBLEM_COMPLETE;
extern const NameAtom PROBLEM_MASTERED;
extern const NameAtom ATTEMPTS;
extern const NameAtom CURRENT_PERCENTAGE;
extern const NameAtom ROUND_COMPLETE;
extern const NameAtom ROUND_MASTERED;
extern const NameAtom LEVEL_COMPLETE;
extern const NameAtom LEVEL_MASTERED;

// Progress queries (30049) and the records behind them.
extern const NameAtom POINTS;
extern const NameAtom PERCENTAGE;
extern const NameAtom MASTERED;
extern const NameAtom NUM_LEVELS;
extern const NameAtom NUM_ROUNDS;
extern const NameAtom NUM_PROBLEMS;
extern const NameAtom TOTAL_LEARNING_POINTS;

// The values that games keep for the student across games: cmGlobalRecord {NAME} replies PMDATA, the
// record of that name under the record GLOBAL of CM (NAME 0 or GLOBAL: GLOBAL itself).
extern const NameAtom cmGlobalRecord;
inline const NameAtom& GLOBAL = names::GLOBAL;

// Keys of the content manager's records that several of its parts read and write: a session's score,
// number and learning points, the replay flag, the version of the scoring, and the date a level was
// mastered.
extern const NameAtom SCORE;
extern const NameAtom SESSION_NUMBER;
extern const NameAtom LEARNING_POINTS;
extern const NameAtom REPLAY;
extern const NameAtom VERSION_ID;
extern const NameAtom DATE_LEVEL_MASTERED;

}  // namespace learnkey
