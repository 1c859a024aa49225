/*
 * Builds sets of three number machines as plain data and formats their texts, taking its
 * randomness from the caller's RandomSource. Generate picks a rule entry for each machine, and
 * MakeMachine draws the operand, the inputs, the hidden-rule flag and the visible sides in that
 * order. Earlier operands are passed on in usedOperands so that later machines avoid them. The
 * order of draws matters: moving one changes the set that a given seed produces.
 */
#include "personal/function_machines/function_machines.h"

#include <algorithm>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <string>

namespace function_machines {

namespace {

// The span is computed in 64 bits because largest - smallest + 1 can overflow 32. For 1 to 5 the
// span is 5, and a random 12 gives 1 + 12 % 5 = 3. A reversed range gives its smallest without
// using a random number.
std::int32_t Draw(const RandomSource& random, std::int32_t smallest, std::int32_t largest) {
    if (largest < smallest) return smallest;
    const std::int64_t span = static_cast<std::int64_t>(largest) - smallest + 1;
    return static_cast<std::int32_t>(smallest + random() % span);
}

// A value within [smallest, largest] that `valid` accepts: drawn up to kMaxDraws times, then the valid
// value nearest the last draw; `fallback` when the range holds none.
template <typename Valid>
std::int32_t DrawValid(const RandomSource& random, std::int32_t smallest, std::int32_t largest, Valid valid,
                       std::int32_t fallback) {
    std::int32_t value = Draw(random, smallest, largest);
    // Counts from 1 because the first draw is already made above, which keeps the total at
    // kMaxDraws.
    for (int draw = 1; draw < kMaxDraws && !valid(value); ++draw) value = Draw(random, smallest, largest);
    if (valid(value)) return value;
    // For a reversed range the value is simply smallest; once that is refused there is nothing to
    // search.
    if (largest < smallest) return fallback;
    // Searches outwards from the last draw, trying the lower side first. In 7 to 9 with 7 and 8
    // used and a last draw of 8, distance 1 refuses 7 and returns 9. The 64-bit distance keeps
    // both sums from overflowing at the ends of the range.
    for (std::int64_t distance = 1; distance <= static_cast<std::int64_t>(largest) - smallest; ++distance) {
        const std::int64_t below = value - distance;
        const std::int64_t above = value + distance;
        if (below >= smallest && valid(static_cast<std::int32_t>(below))) return static_cast<std::int32_t>(below);
        if (above <= largest && valid(static_cast<std::int32_t>(above))) return static_cast<std::int32_t>(above);
    }
    return fallback;
}

std::string Column(const Machine& machine, const std::array<std::int32_t, kMaxExamples>& values,
                   const std::array<bool, kMaxExamples>& shown) {
    std::string text;
    for (int row = 0; row < machine.rows; ++row) {
        // The longest line, "-2147483648\n", takes 12 characters and a terminator.
        char line[16];
        if (shown[static_cast<std::size_t>(row)]) {
            std::snprintf(line, sizeof line, "%d\n", static_cast<int>(values[static_cast<std::size_t>(row)]));
        } else {
            std::snprintf(line, sizeof line, "\n");
        }
        // Stops at the first line that does not fit, even if a later blank one would. Seven-digit
        // values take 8 characters a line, so three make 24 and a fourth would make 32.
        if (text.size() + std::char_traits<char>::length(line) > kColumnTextLimit) break;
        text += line;
    }
    return text;
}

// Works in 64 bits and clamps, so 2147483647 + 1 stays at 2147483647 instead of overflowing.
std::int32_t Apply(Operation operation, std::int32_t input, std::int32_t operand) {
    const std::int64_t result = operation == Operation::Add ? static_cast<std::int64_t>(input) + operand
                                                            : static_cast<std::int64_t>(input) - operand;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(result, INT32_MIN, INT32_MAX));
}

// Needs examples between 1 and kMaxExamples: it indexes the fixed arrays and is the divisor of
// random() % examples. Generate clamps it first.
void MakeMachine(Machine& machine, const RuleEntry& entry, int examples, const RandomSource& random,
                 const std::vector<std::int32_t>& usedOperands) {
    machine.operation = entry.operation;
    const auto unused = [&](std::int32_t operand) {
        return std::find(usedOperands.begin(), usedOperands.end(), operand) == usedOperands.end();
    };
    // The fallback is an argument, so it is drawn before the search starts, whether or not it is
    // needed. It is used when every operand in the range is taken: a range of 3 to 3 gives all the
    // machines 3.
    machine.operand = DrawValid(random, entry.smallestOperand, entry.largestOperand, unused,
                                Draw(random, entry.smallestOperand, entry.largestOperand));
    machine.rows = examples;

    for (int row = 0; row < examples; ++row) {
        const auto notNegative = [&](std::int32_t input) { return Apply(machine.operation, input, machine.operand) >= 0; };
        const auto valid = [&](std::int32_t input) {
            if (!notNegative(input)) return false;
            for (int earlier = 0; earlier < row; ++earlier) {
                if (machine.inputs[static_cast<std::size_t>(earlier)] == input) return false;
            }
            return true;
        };
        // Without enough distinct inputs in the range a repeat is the nearest valid example; without any
        // input that keeps a difference from going below 0, the operand itself (an output of 0).
        std::int32_t input = DrawValid(random, entry.smallestInput, entry.largestInput, valid, INT32_MIN);
        // INT32_MIN signals that no new input was found, and the second search drops the demand
        // for distinct inputs. When subtracting 23 from inputs of 0 to 5 that fails too, so the
        // input becomes 23 and the output 0.
        if (input == INT32_MIN) {
            input = DrawValid(random, entry.smallestInput, entry.largestInput, notNegative,
                              machine.operation == Operation::Sub ? machine.operand : entry.smallestInput);
        }
        machine.inputs[static_cast<std::size_t>(row)] = input;
        machine.outputs[static_cast<std::size_t>(row)] = Apply(machine.operation, input, machine.operand);
    }

    machine.ruleHidden = random() % 100 < kHiddenBelow;

    // The first half of the rows shows inputs, the rest outputs; then each row swaps marks with a random one.
    std::array<bool, kMaxExamples> marks{};
    // Five rows give 5 / 2 = 2 input marks and three output marks; a single row shows its output.
    // The swaps below only move marks, so these counts hold.
    for (int row = 0; row < examples; ++row) marks[static_cast<std::size_t>(row)] = row < examples / 2;
    for (int row = 0; row < examples; ++row) {
        std::swap(marks[static_cast<std::size_t>(row)], marks[static_cast<std::size_t>(random() % examples)]);
    }
    for (int row = 0; row < examples; ++row) {
        machine.showInput[static_cast<std::size_t>(row)] = marks[static_cast<std::size_t>(row)];
        machine.showOutput[static_cast<std::size_t>(row)] = !marks[static_cast<std::size_t>(row)];
    }

    if (machine.ruleHidden) {
        // Three complete rows (all rows of a shorter machine) so that the rule can be found.
        std::array<int, 3> chosen{-1, -1, -1};
        const int complete = std::min(3, examples);
        for (int i = 0; i < complete; ++i) {
            // Looks only at the i rows already chosen, so the -1 placeholders are never compared.
            const auto taken = [&](int row) { return std::find(chosen.begin(), chosen.begin() + i, row) != chosen.begin() + i; };
            int row = i == 0 ? random() % examples : 0;
            for (int draw = 0; draw < kMaxDraws && taken(row); ++draw) row = random() % examples;
            while (taken(row)) row = (row + 1) % examples;  // a free row exists: fewer taken than rows
            chosen[static_cast<std::size_t>(i)] = row;
            // Adds the missing side to the split made above. Of five rows, three then show both
            // sides and the other two still show one.
            machine.showInput[static_cast<std::size_t>(row)] = true;
            machine.showOutput[static_cast<std::size_t>(row)] = true;
        }
    }
}

}  // namespace

std::string Machine::RuleText() const {
    if (ruleHidden) return "";
    char text[16];
    std::snprintf(text, sizeof text, operation == Operation::Add ? "+%d" : "-%d", static_cast<int>(operand));
    return text;
}

std::string Machine::InputText() const {
    return Column(*this, inputs, showInput);
}

std::string Machine::OutputText() const {
    return Column(*this, outputs, showOutput);
}

std::array<Machine, kMachines> Generate(const std::vector<RuleEntry>& entries, int examples,
                                        const RandomSource& random) {
    std::array<Machine, kMachines> machines{};
    if (entries.empty()) return machines;
    // 40 becomes 10 and 0 becomes 1, which meets MakeMachine's precondition.
    examples = std::clamp(examples, 1, kMaxExamples);
    std::vector<std::int32_t> usedOperands;
    for (Machine& machine : machines) {
        // Entries may repeat within a set; only the operands are kept apart.
        const RuleEntry& entry = entries[static_cast<std::size_t>(random() % static_cast<std::int32_t>(entries.size()))];
        MakeMachine(machine, entry, examples, random, usedOperands);
        // Recorded without its operation, so +3 and -3 count as the same operand.
        usedOperands.push_back(machine.operand);
    }
    return machines;
}

}  // namespace function_machines
