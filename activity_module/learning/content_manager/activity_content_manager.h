#pragma once
// ActivityContentManager: one activity of the content manager. It reads the activity's dictionary
// (mastery percentage, points per attempt, replay tracking, its levels and their rounds), keeps the
// student's current level and round, and keeps the activity's records under the student's record CM:
// the activity record with one record per level and, in it, one per round. It serves the current round's
// problems through its skill server, scores the answers, completes and masters rounds and levels, and
// records each scoring session in the student's record RM (activity_scoring.cpp).
#include <cstdint>
#include <memory>
#include <vector>

#include "host/data_dictionary.h"
#include "wire/edict.h"
#include "wire/edict_chain.h"
#include "learning/content_manager/learning_points_rubric.h"
#include "learning/content_manager/skills.h"

class ActivityContentManager {
  public:
    ActivityContentManager(NameAtom activity, NameAtom activityDictionary, NameAtom skillsDictionary);
    ~ActivityContentManager();
    ActivityContentManager(const ActivityContentManager&) = delete;
    ActivityContentManager& operator=(const ActivityContentManager&) = delete;

    // The student's records and the learning-points rubric, given once they are open.
    void SetRecords(NameAtom recordManagerPort, EDictChain* cm, EDictChain* rm,
                    const LearningPointsRubric* rubric);

    // Opens the activity record (30062 on CM) and builds its level records when it has none.
    void OpenRecords();
    // Writes CM (30003 with the activity record).
    void CloseRecords();
    void BuildLevelRecords();
    void SetLevel(std::int32_t level);
    void SetRound(std::int32_t round);
    // Takes the round (and whether it is a replay) from the current level's record.
    void GetCurrentGlobalRecords();
    // Writes the current level and round into the records.
    void SetCurrentGlobalRecords();
    // Applies a level or round change that was kept for later.
    void ApplyPendingChange();
    // Reads the current round's skills into the skill server, the round's problems and the maximum score,
    // and the stored mastery of the level and round.
    void ReadInSkills();

    // ---- Problems, answers and sessions (activity_scoring.cpp) -------------------------------------
    // cmGetProblem: restarts scoring when a round ended, applies the pending change, and lets the next
    // skill fill the root (SKILL, DICT, MASTER_DICT, MASTER_IDX, HELP_DICT); a round without skills
    // leaves it as it was.
    void GetProblem(EDict* root);
    // cmCheckProblem: the problem's skill judges INPUT into FEEDBACK, then the problem is scored and the
    // round and level completed and mastered. False (nothing scored) when the round has no skill of the
    // root's SKILL.
    bool CheckProblem(EDict* root);
    // cmStartScore and cmStopScore at host time `time` (0: the host's time now).
    void StartScore(std::uint32_t time);
    void StopScore(std::uint32_t time);
    // The best result of the run into the round record, the mastery into the level record.
    void SetCurrentLevelRecords();
    bool scoring() const { return scoring_; }
    std::int32_t problemsDone() const { return problemsDone_; }
    std::int32_t score() const { return score_; }
    std::int32_t percentage() const { return percentage_; }
    bool roundMastered() const { return roundMastered_; }
    bool levelMastered() const { return levelMastered_; }
    std::int32_t pendingLevel() const { return pendingLevel_; }
    std::int32_t pendingRound() const { return pendingRound_; }
    const QSkillServer& skillServer() const { return skills_; }

    // Answers a 30049 about this activity into `reply`.
    void Query(EDict* reply);

    // A level held to 1 .. levels and a round to 1 .. the level's rounds; 0 when there is none.
    std::int32_t ValidLevel(std::int32_t level) const;
    std::int32_t ValidRound(std::int32_t level, std::int32_t round) const;
    // Whether the level is one of the activity's, and the round one of that level's.
    bool HasLevel(std::int32_t level) const { return level >= 1 && level <= levels_; }
    bool HasRound(std::int32_t level, std::int32_t round) const {
        return round >= 1 && round <= RoundsOf(level);
    }

    NameAtom activity() const { return activity_; }
    NameAtom skillsDictionary() const { return skillsDictionary_; }
    std::int32_t level() const { return level_; }
    std::int32_t round() const { return round_; }
    std::int32_t levels() const { return levels_; }
    std::int32_t roundsInLevel() const { return roundsInLevel_; }
    std::int32_t problemsInRound() const { return problemsInRound_; }
    std::int32_t masteryPercentage() const { return masteryPercentage_; }
    std::int32_t MaximumScore() const;
    const std::vector<std::int32_t>& scorePerAttempt() const { return scorePerAttempt_; }
    bool trackReplay() const { return trackReplay_; }
    bool replaying() const { return replaying_; }
    EDictInterface* activityRecord() const { return activityRecord_; }

  private:
    // The names of the lists of a level and a round (1-based); 0 when there is none.
    NameAtom LevelList(std::int32_t level) const;
    NameAtom RoundList(std::int32_t level, std::int32_t round) const;
    std::int32_t RoundsOf(std::int32_t level) const;
    NameAtom RoundDataList(NameAtom roundList) const;
    // A new record owned by this manager, filled from a data list when one is named.
    EDictChain* NewRecord();
    EDictChain* NewDataRecord(NameAtom dataList);
    EDictInterface* LevelRecord(std::int32_t level) const;
    EDictInterface* RoundRecord(std::int32_t level, std::int32_t round) const;
    void UpdateReplaying();
    // The activity record, opened (and built) first when it is not open yet; null without records.
    EDictInterface* EnsureActivityRecord();
    // Scoring (activity_scoring.cpp).
    std::int32_t NextLevel() const;
    std::int32_t RandomRound();
    void WriteSession(std::uint32_t elapsed);
    // The host's time now: the stamp of a record that the record-manager port ignores.
    std::uint32_t HostTime() const;

    NameAtom activity_;
    NameAtom activityDictionary_;
    NameAtom skillsDictionary_;
    std::int32_t level_ = 0;
    std::int32_t round_ = 0;
    std::int32_t problemsInRound_ = 0;
    std::int32_t roundsInLevel_ = 0;
    std::int32_t levels_ = 0;
    bool trackReplay_ = true;
    bool replaying_ = false;
    std::int32_t masteryPercentage_ = 0;
    std::vector<std::int32_t> scorePerAttempt_;
    std::int32_t pendingLevel_ = 0;
    std::int32_t pendingRound_ = 0;
    // The current scoring run.
    std::int32_t problemsDone_ = 0;
    std::int32_t score_ = 0;
    std::int32_t percentage_ = 0;
    std::int32_t numberAttempted_ = 0;
    std::int32_t numberCorrect_ = 0;
    bool roundMastered_ = false;
    bool levelMastered_ = false;
    std::int32_t lastNextRound_ = -1;
    bool scoring_ = false;
    bool restartScoring_ = false;
    std::uint32_t startTime_ = 0;
    QSkillServer skills_;
    const LearningPointsRubric* rubric_ = nullptr;
    // Its readers are not const (a row read stores the row); reading changes nothing this manager keeps.
    mutable DataDictionary dictionary_;
    NameAtom recordManagerPort_ = 0;
    std::vector<std::unique_ptr<EDictChain>> ownedRecords_;
    EDictChain* cm_ = nullptr;
    EDictInterface* activityRecord_ = nullptr;
    EDictChain* rm_ = nullptr;
};

// The random-rounds flag: new students start each level at a random round. Off at load.
void SetRandomRounds(bool on);
bool RandomRounds();
