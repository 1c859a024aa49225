#pragma once
// LearningState: what the learning subsystem keeps beside its managers for the module's run, in one
// object instead of loose globals. Constant-initialised (constinit), so it is valid before any static
// initialiser runs; each field says who writes it.
#include <cstdint>

struct LearningState {
    // Written by the content manager's start from the init record (SetRandomRounds): a new student
    // starts each level at a random round; read by the activity content managers and their scoring.
    bool randomRounds = false;
    // Written by the problem adapters' checks and cleared by each new problem (ProblemAttempts): the
    // attempts at the current problem, a wrong answer counting two.
    std::int32_t problemAttempts = 0;
};

// The learning subsystem's one state.
extern constinit LearningState TheLearning;
