/*
 * Passes the race's scoring calls to the global score client and remembers in running_ whether a
 * run is open, so that a run is not stopped twice.
 */
#include "arcade/gnat_race/score_client_scoring.h"

#include "learning/score_client.h"

namespace gnat_race {

std::int32_t ScoreClientScoring::LevelIndex() {
    return GlobalScoreClient.GetLevelIndex();
}

void ScoreClientScoring::StartScoring() {
    running_ = GlobalScoreClient.StartScore();
}

bool ScoreClientScoring::NextProblem(RaceProblem* problem) {
    // `problem` is written only once a problem was fetched; a dictionary of 0 still counts as
    // none.
    if (GlobalScoreClient.GetProblem() == 0) return false;
    problem->dictionary = GlobalScoreClient.MasterDictionary();
    problem->row = GlobalScoreClient.MasterIndex();
    return problem->dictionary != 0;
}

std::int32_t ScoreClientScoring::CheckProblem(bool correct) {
    const std::int32_t percentage = GlobalScoreClient.CheckProblem(correct, false);
    // A complete round has closed its run, so StopScore must not stop it again. Otherwise a right
    // answer moves on to the next problem, while a wrong one keeps the current problem.
    if (GlobalScoreClient.IsRoundComplete()) {
        running_ = false;
    } else if (correct) {
        GlobalScoreClient.GetProblem();
    }
    return percentage;
}

bool ScoreClientScoring::IsRoundComplete() {
    return GlobalScoreClient.IsRoundComplete();
}

bool ScoreClientScoring::IsRoundMastered() {
    return GlobalScoreClient.IsRoundMastered();
}

void ScoreClientScoring::StopScore() {
    if (running_) GlobalScoreClient.StopScore();
    running_ = false;
}

// Does not stop an open run itself; StopScore is a separate call.
void ScoreClientScoring::RestartScoring() {
    StartScoring();
}

}  // namespace gnat_race
