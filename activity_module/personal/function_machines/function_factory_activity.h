#pragma once
// FunctionFactoryActivity: the personal space's function machines (scene "FunctionFactory"). Three
// number machines stand side by side, each with an adding or subtracting rule, a column of inputs and
// a column of outputs of which each row shows one; the player works out the rest on screen or on a
// printout. Easy, Medium and Hard choose the rules, the next-set button makes a new set, print prints
// the screen in portrait, Back returns to the hub. The hub makes it, forwards its messages, and
// deletes it once Done().
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/scene_client/older_scene_client.h"
#include "personal/function_machines/function_machines.h"
#include "personal/hub/personal_activity.h"
#include "wire/edict.h"

class FunctionFactoryActivity final : public PersonalActivity {
  public:
    static constexpr std::int32_t kEasy = 0;
    static constexpr std::int32_t kMedium = 1;
    static constexpr std::int32_t kHard = 2;

    // Reads FF_DATA and asks the host for the scene.
    FunctionFactoryActivity();
    ~FunctionFactoryActivity() override;

    bool OnMessage(EDict* msg) override;
    bool Done() const override { return done_; }

    // A new set for all three machines at the current difficulty, shown on their text sprites.
    void Generate();
    // The six buttons and the toolbar, shown or hidden at once.
    void ShowButtons(bool show);

    std::int32_t difficulty() const { return difficulty_; }
    std::int32_t examples() const { return examples_; }
    bool printing() const { return printing_; }
    std::int32_t idleTicks() const { return idleTicks_; }
    const std::array<function_machines::Machine, function_machines::kMachines>& machines() const {
        return machines_;
    }

  private:
    std::vector<function_machines::RuleEntry> ReadEntries(NameAtom difficultyList);
    void OnStart();
    void OnRollOver(const EDict* msg);
    void OnClick(const EDict* msg);
    void OnTick();
    void ChooseDifficulty(std::int32_t difficulty);
    void PromptToPrint();

    std::unique_ptr<older::SceneClient> client_;
    NameAtom backButton_ = 0;
    NameAtom printButton_ = 0;
    NameAtom easyButton_ = 0;
    NameAtom mediumButton_ = 0;
    NameAtom hardButton_ = 0;
    NameAtom nextSetButton_ = 0;
    std::int32_t examples_ = 0;
    std::int32_t idleTicks_ = 0;
    bool done_ = false;
    bool printing_ = false;
    std::int32_t difficulty_ = kEasy;
    std::array<function_machines::Machine, function_machines::kMachines> machines_{};
    // The texts the host holds by address until it has set them.
    std::array<std::string, function_machines::kMachines> ruleTexts_;
    std::array<std::string, function_machines::kMachines> inputTexts_;
    std::array<std::string, function_machines::kMachines> outputTexts_;
};

// Registers the activity's maker with the personal-space hub under FunctionFactory.
void RegisterFunctionMachines();
