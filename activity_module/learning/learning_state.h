#pragma once
// LearningState: what the learning subsystem keeps beside its managers for the module's run, in one
// object instead of loose globals. Constant-initialised (constinit), so it is valid before any static
// initialiser runs; each field says who writes it.
#include <cstdint>

#include "learning/content_manager/record_writes.h"

struct LearningState {
    // Written by the content manager's start from the init record (SetRandomRounds): a new student
    // starts each level at a random round; read by the activity content managers and their scoring.
    bool randomRounds = false;
    // Written by the problem adapters' checks and cleared by each new problem (ProblemAttempts): the
    // attempts at the current problem, a wrong answer counting two.
    std::int32_t problemAttempts = 0;
    // Written by the module's start and stop of each manager (SetRecordStoreHeld, SetContentManagerHeld):
    // the module holds the record store and the content manager, so an end that anyone else sends to
    // their ports is refused.
    bool recordStoreHeld = false;
    bool contentManagerHeld = false;
    // Written by the content manager and its activities: their writes of CM and RM, and what is unsaved.
    RecordWrites recordWrites;
};

// The learning subsystem's one state.
extern constinit LearningState TheLearning;
