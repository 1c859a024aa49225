/*
 * Replaces the real scoring with one that answers from public fields set by the test, while
 * counting calls and keeping each verdict in order, so that race code can be checked without a
 * score client.
 */
#pragma once
// Test support of the Gnat race: a scoring whose answers the test sets and whose calls it counts.
#include <vector>

#include "arcade/gnat_race/race_scoring.h"

namespace gnat_race {

class ScriptedScoring : public RaceScoring {
  public:
    std::int32_t LevelIndex() override { return level; }
    void StartScoring() override { ++starts; }
    bool NextProblem(RaceProblem* problem) override {
        ++problems;
        *problem = next;
        return true;
    }
    std::int32_t CheckProblem(bool correct) override {
        checks.push_back(correct);
        // The current check is already stored, so completeAfter = 2 completes the round on the
        // second check, right or wrong. With 0 only the test itself sets complete.
        if (completeAfter > 0 && static_cast<int>(checks.size()) >= completeAfter) complete = true;
        return static_cast<std::int32_t>(checks.size()) * 10;
    }
    bool IsRoundComplete() override { return complete; }
    bool IsRoundMastered() override { return mastered; }
    void StopScore() override { ++stops; }
    void RestartScoring() override { ++restarts; }

    std::int32_t level = 0;
    RaceProblem next;
    bool complete = false;
    bool mastered = false;
    int completeAfter = 0;
    std::vector<bool> checks;
    int starts = 0;
    int problems = 0;
    int stops = 0;
    int restarts = 0;
};

}  // namespace gnat_race
