#pragma once
// RaceScoring: what the Gnat race asks of the learning side: the problems of the round from the content
// manager and the scoring of each catch. The scene hands the race the score client's side of it; the
// tests hand it a scripted one.
#include <cstdint>

#include "vellum/ferrule/ferrule.h"

namespace gnat_race {

// The settings dictionary and row of one problem (MASTER_DICT, MASTER_IDX).
struct RaceProblem {
    NameAtom dictionary = 0;
    std::int32_t row = 0;
};

class RaceScoring {
  public:
    // The student's level - 1 (the row of the race settings).
    virtual std::int32_t LevelIndex() = 0;
    // Starts scoring the round.
    virtual void StartScoring() = 0;
    // The next problem; false when none can be had.
    virtual bool NextProblem(RaceProblem* problem) = 0;
    // Checks the current problem's answer; the round's percentage.
    virtual std::int32_t CheckProblem(bool correct) = 0;
    virtual bool IsRoundComplete() = 0;
    virtual bool IsRoundMastered() = 0;
    virtual void StopScore() = 0;
    virtual void RestartScoring() = 0;

  protected:
    ~RaceScoring() = default;
};

}  // namespace gnat_race
