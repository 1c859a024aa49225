/*
 * Turns the skill names of a round into objects that fill problem roots and judge their answers.
 * QSkillServer finds each name's row in the open skills dictionary, owns the adapter made from it
 * and lends a plain pointer to the rotation, so the two lists have to be emptied together.
 * CreateSkill makes nothing until LoadSkillSet has succeeded. The attempt count lies outside the
 * adapters, in TheLearning, and is shared by them.
 */
#include "learning/content_manager/skills.h"

#include <utility>

#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "learning/learning_keys.h"
#include "learning/learning_state.h"
#include "wire/typed_entries.h"

namespace {

using namespace learnkey;

std::int32_t& Attempts = TheLearning.problemAttempts;

const NameAtom kSequential = KoNameGet("SEQUENTIAL");
const NameAtom& kRandom = names::RANDOM;
const NameAtom kSeqThenRandom = KoNameGet("SEQ_THEN_RANDOM");

}  // namespace

std::int32_t ProblemAttempts() {
    return Attempts;
}

void ResetProblemAttempts() {
    Attempts = 0;
}

ProblemAdapter::ProblemAdapter(NameAtom name, NameAtom problemDictionary, NameAtom masterDictionary,
                               std::int32_t masterIndex)
    : Skill(name),
      problemDictionary_(problemDictionary),
      masterDictionary_(masterDictionary),
      masterIndex_(masterIndex) {}

void ProblemAdapter::GetProblem(EDict* root) {
    EDictSetName(root, DICT, problemDictionary_);
    EDictSetName(root, MASTER_DICT, masterDictionary_);
    EDictSetLong(root, MASTER_IDX, masterIndex_);
    // HELP_DICT is written even when the row has no help, as 0, so a root that is filled again
    // cannot keep an earlier problem's help page.
    NameAtom help = 0;
    if (GlobalSceneClient.HasTableField(masterDictionary_, HELP_DICT, masterIndex_)) {
        help = GlobalSceneClient.GetTableName(masterDictionary_, HELP_DICT, masterIndex_, true);
        if (IsNullName(help)) help = 0;
    }
    EDictSetName(root, HELP_DICT, help);
}

void ProblemAdapter::CheckProblem(EDict* root) {
    const EDict* input = DictEntry(root, INPUT);
    EDict* feedback = DictEntry(root, FEEDBACK);
    if (input == nullptr || feedback == nullptr) return;
    const bool correct = EDictGetLong(input, CORRECT) != 0;
    const bool completed = EDictGetLong(input, PROBLEM_COMPLETE) != 0;
    EDictSetLong(feedback, PROBLEM_MASTERED, correct ? 1 : 0);
    EDictSetLong(feedback, PROBLEM_COMPLETE, correct || completed ? 1 : 0);
    // A wrong answer counts two attempts.
    Attempts += correct ? 1 : 2;
    // The count is reported before it is cleared: a wrong answer and then a correct one report 2
    // and 3, and the next problem starts from 0.
    EDictSetLong(feedback, ATTEMPTS, Attempts);
    if (correct || completed) Attempts = 0;
}

void SkillRotation::AddSkill(Skill* skill) {
    skills_.push_back(skill);
    // Standing on the last entry makes the next NextSkill step past the end, so even the first
    // pass begins with a wrap and, for RANDOM, a shuffle.
    position_ = skills_.size() - 1;
}

void SkillRotation::Clear() {
    skills_.clear();
    position_ = 0;
}

Skill* SkillRotation::NextSkill() {
    if (skills_.empty()) return nullptr;
    ++position_;
    if (position_ >= skills_.size()) {
        ++wrapCount_;
        // The first pass is wrap 1, so the change comes at wrap 2. Clear resets neither the
        // traversal nor the count, so later rounds stay random.
        if (traversal_ == kSeqThenRandom && wrapCount_ > 1) traversal_ = kRandom;
        if (traversal_ == kRandom) Shuffle();
        position_ = 0;
    }
    return skills_[position_];
}

// Each entry after the first changes places with one of the entries before it.
void SkillRotation::Shuffle() {
    // Starting at 1 avoids a division by zero. With two skills the index is 0 each time, so every
    // shuffle swaps them.
    for (std::size_t i = 1; i < skills_.size(); ++i) {
        std::swap(skills_[i], skills_[static_cast<std::size_t>(ModuleRandom()) % i]);
    }
}

QSkillServer::~QSkillServer() {
    rotation_.Clear();
    skills_.clear();
    dictionary_.CloseIfOwned();
}

bool QSkillServer::LoadSkillSet(NameAtom skillsDictionary) {
    if (loaded_ && skillsDictionary == dictionaryName_) return true;
    dictionaryName_ = skillsDictionary;
    if (dictionary_.IsOpen()) dictionary_.CloseIfOwned();
    loaded_ = OpenDataDictionary(&dictionary_, skillsDictionary);
    return loaded_;
}

void QSkillServer::Reset() {
    rotation_.Clear();
    skills_.clear();
    // The skill it pointed to has just been destroyed; NextSkill would otherwise call IsDone on
    // it.
    current_ = nullptr;
    LoadSkillSet(dictionaryName_);
}

void QSkillServer::CreateSkill(NameAtom name) {
    std::int32_t row = 0;
    if (!loaded_ || name == 0 || !dictionary_.FindRow(SKILL, name, row)) return;
    NameAtom problemDictionary = 0;
    dictionary_.GetRowName(DICT, row, problemDictionary);
    skills_.push_back(std::make_unique<ProblemAdapter>(name, problemDictionary, dictionaryName_, row));
    rotation_.AddSkill(skills_.back().get());
}

Skill* QSkillServer::NextSkill() {
    // An adapter is done from the start, so with adapters each call moves the rotation on.
    if (current_ == nullptr || current_->IsDone()) current_ = rotation_.NextSkill();
    return current_;
}

Skill* QSkillServer::FindSkill(NameAtom name) const {
    for (const auto& skill : skills_) {
        if (skill->name() == name) return skill.get();
    }
    return nullptr;
}
