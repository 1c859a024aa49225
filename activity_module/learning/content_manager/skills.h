#pragma once
// The skills of an activity's rounds. A round names the skills that make its problems and the order in
// which they take turns (its traversal). The module has one kind of skill, the problem adapter: it names
// the settings dictionary from which the game builds the problem, and turns the game's verdict into the
// feedback that scoring reads. QSkillServer holds the current round's skills in a rotation.
#include <cstdint>
#include <memory>
#include <vector>

#include "host/data_dictionary.h"
#include "wire/edict.h"

class Skill {
  public:
    explicit Skill(NameAtom name) : name_(name) {}
    virtual ~Skill() = default;
    Skill(const Skill&) = delete;
    Skill& operator=(const Skill&) = delete;

    NameAtom name() const { return name_; }
    // Fills the problem root.
    virtual void GetProblem(EDict* root) = 0;
    // Judges the answer in the root's INPUT into its FEEDBACK.
    virtual void CheckProblem(EDict* root) = 0;
    // A skill that is done gives its turn to the next one.
    virtual bool IsDone() const { return done_; }

  private:
    NameAtom name_;
    bool done_ = true;
};

// A skill that names the settings dictionary of its problems (DICT), its row in the skills dictionary
// (MASTER_DICT, MASTER_IDX) and its help page (HELP_DICT).
class ProblemAdapter final : public Skill {
  public:
    ProblemAdapter(NameAtom name, NameAtom problemDictionary, NameAtom masterDictionary,
                   std::int32_t masterIndex);

    void GetProblem(EDict* root) override;
    // CORRECT counts one attempt, a wrong answer two; ATTEMPTS is the count so far, which a correct or
    // completed problem ends.
    void CheckProblem(EDict* root) override;

  private:
    NameAtom problemDictionary_;
    NameAtom masterDictionary_;
    std::int32_t masterIndex_;
};

// The attempts of the problem that the adapters judge now (one count for the module).
std::int32_t ProblemAttempts();
// A new problem starts with no attempts, so that an abandoned problem's count is not carried into it.
void ResetProblemAttempts();

// The skills of a round in turn: SEQUENTIAL (list order every pass), RANDOM (shuffled before every
// pass) or SEQ_THEN_RANDOM (list order in the first pass after start-up, then RANDOM). Any other
// traversal is SEQUENTIAL. The rotation does not own its skills.
class SkillRotation {
  public:
    // Appends the skill; the next NextSkill starts a new pass.
    void AddSkill(Skill* skill);
    void Clear();
    void SetTraversal(NameAtom traversal) { traversal_ = traversal; }
    NameAtom traversal() const { return traversal_; }
    std::int32_t wrapCount() const { return wrapCount_; }
    bool empty() const { return skills_.empty(); }
    // Null when the rotation is empty.
    Skill* NextSkill();

  private:
    void Shuffle();

    std::vector<Skill*> skills_;
    std::size_t position_ = 0;
    NameAtom traversal_ = 0;
    std::int32_t wrapCount_ = 0;
};

// The skill server of one activity: the skills dictionary (a table SKILL, DICT, HELP_DICT) and the
// current round's skills, which it owns.
class QSkillServer {
  public:
    explicit QSkillServer(NameAtom skillsDictionary) : dictionaryName_(skillsDictionary) {}
    ~QSkillServer();
    QSkillServer(const QSkillServer&) = delete;
    QSkillServer& operator=(const QSkillServer&) = delete;

    // Opens the skills dictionary (once per name); whether it is open.
    bool LoadSkillSet(NameAtom skillsDictionary);
    // Deletes the round's skills and empties the rotation (its traversal and wrap count stay), then
    // loads the skill set again.
    void Reset();
    // The skill of the row whose SKILL is `name`, added to the rotation; a name without a row makes none.
    void CreateSkill(NameAtom name);
    // The rotation's next skill when there is no current skill or it is done; null without skills.
    Skill* NextSkill();
    // The skill of that name among the round's, or null.
    Skill* FindSkill(NameAtom name) const;
    bool HasNoSkills() const { return rotation_.empty(); }
    void SetTraversal(NameAtom traversal) { rotation_.SetTraversal(traversal); }
    const SkillRotation& rotation() const { return rotation_; }

  private:
    std::vector<std::unique_ptr<Skill>> skills_;
    SkillRotation rotation_;
    DataDictionary dictionary_;
    NameAtom dictionaryName_;
    bool loaded_ = false;
    Skill* current_ = nullptr;
};
