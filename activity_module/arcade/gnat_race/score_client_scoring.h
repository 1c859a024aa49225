#pragma once
// ScoreClientScoring: the race's scoring on the module's score client. Problems come from the content
// manager; each catch is checked once; a right catch completes its problem and the next one is fetched,
// so the content manager counts one problem per sum answered.
#include "arcade/gnat_race/race_scoring.h"

namespace gnat_race {

class ScoreClientScoring final : public RaceScoring {
  public:
    std::int32_t LevelIndex() override;
    void StartScoring() override;
    bool NextProblem(RaceProblem* problem) override;
    std::int32_t CheckProblem(bool correct) override;
    bool IsRoundComplete() override;
    bool IsRoundMastered() override;
    // Stops a run still open; the score client stops it itself when the round completes.
    void StopScore() override;
    void RestartScoring() override;

  private:
    bool running_ = false;
};

}  // namespace gnat_race
