#pragma once
// The sets of the function-machine activity, without the screen: three number machines, each with a
// rule that adds or subtracts its operand, a column of inputs and a column of outputs, of which each row
// shows one side (both on three rows when the rule is hidden). Every draw is bounded: data that cannot
// give what a draw asks for (an operand unlike the other machines', distinct inputs, outputs that are
// not negative) gets the nearest value that does, never an endless draw.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace function_machines {

inline constexpr int kMachines = 3;
// The rows a machine shows: a column text holds at most 29 characters, and a row takes at least two.
inline constexpr int kMaxExamples = 10;
inline constexpr std::size_t kColumnTextLimit = 29;
// Draws of one value before the nearest valid value is taken instead.
inline constexpr int kMaxDraws = 200;
// One rule in four (a draw modulo 100 below 26) is hidden.
inline constexpr int kHiddenBelow = 26;

enum class Operation { Add, Sub };

// One rule entry of a difficulty: the operation, the operand's range and the inputs' range.
struct RuleEntry {
    Operation operation = Operation::Add;
    std::int32_t smallestOperand = 0;
    std::int32_t largestOperand = 0;
    std::int32_t smallestInput = 0;
    std::int32_t largestInput = 0;
};

struct Machine {
    Operation operation = Operation::Add;
    std::int32_t operand = 0;
    bool ruleHidden = false;
    int rows = 0;
    std::array<std::int32_t, kMaxExamples> inputs{};
    std::array<std::int32_t, kMaxExamples> outputs{};
    std::array<bool, kMaxExamples> showInput{};
    std::array<bool, kMaxExamples> showOutput{};

    // "+7", "-3", or "" when hidden.
    std::string RuleText() const;
    // One line a row: "%d\n" when the side shows, "\n" when not; cut after the last whole line that fits
    // in 29 characters.
    std::string InputText() const;
    std::string OutputText() const;
};

// A random number source: 0 to 32767, like the module's generator.
using RandomSource = std::function<std::int32_t()>;

// Makes the three machines from the difficulty's entries, with `examples` rows each (held to 1 to 10).
// With no entries every machine adds 0 to nothing: no row, no division by the entry count.
std::array<Machine, kMachines> Generate(const std::vector<RuleEntry>& entries, int examples,
                                        const RandomSource& random);

}  // namespace function_machines
