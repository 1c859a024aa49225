#pragma once
// The learning managers' ports and the keys of their requests that are not host keywords, used by the
// managers, the module's start and stop of them and the clients that ask them. Interned when the module
// loads (learning_keys.cpp). HANDLE is portkey::HANDLE (host/ports/port_keys.h).
#include "host/edict.h"

namespace learnkey {

// The ports.
extern const NameAtom QuasarQRecordManagerPort;
extern const NameAtom ContentManagerPort;

// The init record's keys that the managers read.
extern const NameAtom PRODUCT;
extern const NameAtom UNIQUEFILENAME;
extern const NameAtom STUDENT;
extern const NameAtom WRITETOFILE;
extern const NameAtom RANDOMROUNDS;

// The record manager's requests.
extern const NameAtom ORIGINAL;

// The content manager's requests and the content records.
extern const NameAtom RECORD_MANAGER;
extern const NameAtom ACTIVITY;
extern const NameAtom LEVEL;
extern const NameAtom ROUND;
extern const NameAtom CURRENT_LEVEL;
extern const NameAtom CURRENT_ROUND;
extern const NameAtom PROBLEM_DICT;
extern const NameAtom cmCreateProblem;
extern const NameAtom cmDestroyProblem;

}  // namespace learnkey
