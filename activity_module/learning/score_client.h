#pragma once
// ScoreClient: the one object through which scenes talk to the content manager. It starts and stops
// scoring for the current scene's activity, fetches problems and reports answers, asks for levels,
// rounds and mastery, and keeps the values games keep for the student across games (key counts, visit
// counts, best scores) in the student's records. Every request goes to the content manager's port with
// the module's content handle; the activity is the current scene's name, and while no scene is current
// queries answer 0 and nothing else is sent. The one learning header a scene includes.
#include <cstdint>

#include "wire/edict.h"
#include "wire/edict_chain.h"

class ScoreClient {
  public:
    ScoreClient() = default;
    // Gives back the problem it holds.
    ~ScoreClient();
    ScoreClient(const ScoreClient&) = delete;
    ScoreClient& operator=(const ScoreClient&) = delete;

    // ---- Scoring -----------------------------------------------------------------------------------
    // Selects the scene's activity (30052 {ACTIVITY}) and starts a scoring run (cmStartScore).
    bool StartScore();
    // cmStopScore: the run is recorded and a pending move applied.
    bool StopScore();
    // 30052 {ACTIVITY, LEVEL, ROUND unless round is -1}.
    bool SetLevelRound(std::int32_t level, std::int32_t round);

    // ---- Problems ----------------------------------------------------------------------------------
    // Gives back the problem held, makes a new one and has it filled (cmGetProblem); keeps its
    // MASTER_IDX, MASTER_DICT and HELP_DICT and returns its settings dictionary (DICT; 0 = none).
    NameAtom GetProblem();
    // The same without keeping its keys: the new problem's root (null without a content manager).
    EDict* GetProblemRecord();
    // Reports the answer of the problem held (cmCheckProblem) and keeps what its feedback says; stops
    // scoring when the round is complete and tells the scene (msgLevelMastered) when the level is
    // mastered. The run's percentage; 0 without a problem.
    std::int32_t CheckProblem(bool correct, bool forceDone);
    // cmDestroyProblem for the problem held.
    void ReleaseProblem();
    bool HasProblem() const { return problem_ != nullptr; }

    // ---- Progress ------------------------------------------------------------------------------------
    std::int32_t GetLevel(bool withoutActivity = false);
    // Level - 1 when there is a level, else 0.
    std::int32_t GetLevelIndex();
    std::int32_t GetRound(bool withoutActivity = false);
    std::int32_t GetPoints();
    std::int32_t GetTotalLearningPoints();
    std::int32_t GetNumLevels();
    std::int32_t GetNumRounds();
    std::int32_t GetNumProblems();
    std::int32_t GetActivityNumLevels(NameAtom activity);
    bool IsActivityLevelMastered(NameAtom activity, std::int32_t level);
    // Every level of the activity is mastered (an activity without levels counts as mastered).
    bool AreAllLevelsMastered(NameAtom activity);
    // Every activity of dScoredGamesQCM has at least one level and all of them mastered.
    bool AreAllGamesMastered();

    // ---- What the last check and the problem held say ---------------------------------------------
    std::int32_t GetPercentage() const { return percentage_; }
    bool IsRoundComplete() const { return roundComplete_ != 0; }
    bool IsRoundMastered() const { return roundMastered_; }
    bool IsLevelMastered() const { return levelMastered_; }
    NameAtom GetHelpDict() const { return helpDictionary_; }
    std::int32_t MasterIndex() const { return masterIndex_; }
    NameAtom MasterDictionary() const { return masterDictionary_; }
    // With an allowance n, correct answers count as wrong until n - GetNumProblems() of them were given.
    void SetAnswerAllowance(std::int32_t allowance) { answerAllowance_ = allowance; }

    // ---- The values games keep for the student ----------------------------------------------------
    // Kept in the record named `record` (0: the record GLOBAL) of the student's records, written with
    // them and read back at the next start. Without records they read as 0 and writes are lost.
    EDictInterface* OpenRecord(NameAtom record);
    // True when the record is one that OpenRecord gave.
    bool CloseRecord(const EDictInterface* record);
    std::int32_t GetRecordLong(NameAtom key, NameAtom record);
    NameAtom GetRecordName(NameAtom key, NameAtom record);
    void SetRecordLong(NameAtom key, std::int32_t value, NameAtom record);
    void SetRecordName(NameAtom key, NameAtom value, NameAtom record);
    // The student's name; "" when there is none.
    const char* GetUserName();

  private:
    // 30049 {ACTIVITY (the scene's, or `activity`), LEVEL when above 0, HANDLE}; false (nothing sent)
    // when an activity is wanted and there is none.
    bool Ask(EDict* reply, bool withActivity, NameAtom activity = 0, std::int32_t level = 0);
    std::int32_t AskLong(NameAtom key, bool withActivity);

    EDict* problem_ = nullptr;
    std::int32_t answerAllowance_ = 0;
    std::int32_t answerCount_ = 0;
    std::int32_t roundComplete_ = 0;
    bool roundMastered_ = false;
    bool levelMastered_ = false;
    std::int32_t percentage_ = 0;
    std::int32_t masterIndex_ = 0;
    NameAtom masterDictionary_ = 0;
    NameAtom helpDictionary_ = 0;
};

// The module's one score client.
extern ScoreClient GlobalScoreClient;
