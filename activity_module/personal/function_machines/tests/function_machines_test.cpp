// The function machines' sets without the screen: operands, inputs, outputs, the rows that show, hidden
// rules, the column texts, and data that cannot give what a draw asks for.
#include "personal/function_machines/function_machines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "framework/scene_client/module_random.h"

namespace {

using namespace function_machines;

// A std::function can be copied, so the engine sits behind a shared_ptr and all copies advance one
// sequence. The modulo keeps numbers within the 0 to 32767 that RandomSource promises, and a fixed
// seed repeats the same set.
RandomSource Seeded(std::uint32_t seed) {
    auto engine = std::make_shared<std::minstd_rand>(seed);
    return [engine] { return static_cast<std::int32_t>((*engine)() % 32768); };
}

// Counts the machine's own rows only, not the unused tail of the fixed array.
int Count(const std::array<bool, kMaxExamples>& flags, int rows) {
    return static_cast<int>(std::count(flags.begin(), flags.begin() + rows, true));
}

// Each entry is operation, operand range, input range. Subtraction cannot go below 0 in either
// list (5 - 4 = 1 and 60 - 50 = 10), and every range has enough values for three different
// operands and five different inputs. The strict checks below rely on that.
const std::vector<RuleEntry> kEasy = {{Operation::Add, 1, 5, 0, 10}, {Operation::Sub, 1, 4, 5, 12}};
const std::vector<RuleEntry> kHard = {{Operation::Add, 15, 40, 20, 60}, {Operation::Sub, 25, 50, 60, 99}};

TEST(FunctionMachines, OperandsDifferInputsDifferAndNoDifferenceIsNegative) {
    for (const auto* entries : {&kEasy, &kHard}) {
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            const auto machines = Generate(*entries, 5, Seeded(seed));
            std::set<std::int32_t> operands;
            for (const Machine& m : machines) {
                operands.insert(m.operand);
                ASSERT_EQ(m.rows, 5);
                // A set drops duplicates, so a size of 5 proves that the five inputs differ.
                std::set<std::int32_t> inputs(m.inputs.begin(), m.inputs.begin() + m.rows);
                EXPECT_EQ(inputs.size(), 5u) << seed;
                for (int row = 0; row < m.rows; ++row) {
                    const std::int32_t in = m.inputs[static_cast<std::size_t>(row)];
                    const std::int32_t out = m.outputs[static_cast<std::size_t>(row)];
                    EXPECT_EQ(out, m.operation == Operation::Add ? in + m.operand : in - m.operand);
                    EXPECT_GE(out, 0) << seed;
                }
            }
            // Operands must differ across the whole set, even between an adding and a subtracting
            // machine.
            EXPECT_EQ(operands.size(), 3u) << seed;
        }
    }
}

TEST(FunctionMachines, TwoRowsShowInputsAndThreeOutputsAndAHiddenRuleShowsThreeWholeRows) {
    int hidden = 0;
    int machines = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        for (const Machine& m : Generate(kEasy, 5, Seeded(seed))) {
            ++machines;
            int both = 0;
            for (int row = 0; row < m.rows; ++row) {
                const auto i = static_cast<std::size_t>(row);
                EXPECT_TRUE(m.showInput[i] || m.showOutput[i]);
                // Adds 1 for a row with both sides visible, which should happen only when the rule
                // is hidden.
                both += m.showInput[i] && m.showOutput[i];
            }
            if (m.ruleHidden) {
                ++hidden;
                EXPECT_EQ(m.RuleText(), "");
                // Exactly three whatever the split was, because completing a row leaves the sides
                // that already show in place.
                EXPECT_EQ(both, 3);
            } else {
                EXPECT_EQ(both, 0);
                EXPECT_EQ(Count(m.showInput, m.rows), 2);
                EXPECT_EQ(Count(m.showOutput, m.rows), 3);
                EXPECT_EQ(m.RuleText(), (m.operation == Operation::Add ? "+" : "-") + std::to_string(m.operand));
            }
        }
    }
    // About one rule in four is hidden.
    EXPECT_GT(hidden * 100 / machines, 15);
    // 300 seeds make 900 machines, and at 26 in 100 about 234 hidden rules are expected. With
    // integer division the two bounds accept 144 to 314.
    EXPECT_LT(hidden * 100 / machines, 35);
}

TEST(FunctionMachines, TheModulesOwnGeneratorHidesAboutOneRuleInFour) {
    // ModuleRandom takes no source object, so it is seeded here to make the counts repeatable.
    SeedModuleRandom(5);
    int hidden = 0;
    for (int set = 0; set < 200; ++set) {
        for (const Machine& m : Generate(kHard, 5, [] { return ModuleRandom(); })) hidden += m.ruleHidden;
    }
    // 200 sets of three are 600 machines, so the count must lie between 91 and 209, with about 156
    // expected.
    EXPECT_GT(hidden, 600 * 15 / 100);
    EXPECT_LT(hidden, 600 * 35 / 100);
}

TEST(FunctionMachines, ColumnTextsHaveALineARowWithinTwentyNineCharacters) {
    Machine m;
    // Filled by hand, without Generate, to test the formatting alone. The second row's 17 is not
    // shown and leaves an empty line; showOutput keeps its default of false, so the output column
    // is three empty lines.
    m.rows = 3;
    m.inputs = {4, 17, 9};
    m.showInput = {true, false, true};
    EXPECT_EQ(m.InputText(), "4\n\n9\n");
    EXPECT_EQ(m.OutputText(), "\n\n\n");

    // Inputs and outputs both have seven digits, 8 characters with the line end. Five shown values
    // and five blank lines would need 45 characters, so the limit of 29 really cuts the text.
    const std::vector<RuleEntry> wide = {{Operation::Add, 1000000, 1000100, 1000000, 2000000}};
    for (const Machine& big : Generate(wide, 10, Seeded(3))) {
        for (const std::string& text : {big.InputText(), big.OutputText()}) {
            EXPECT_LE(text.size(), kColumnTextLimit);
            // The first line is at most 8 characters here and always fits, so an empty column
            // would be an error.
            ASSERT_FALSE(text.empty());
            EXPECT_EQ(text.back(), '\n');  // whole lines only
        }
    }
}

TEST(FunctionMachines, DataThatCannotGiveADrawEndsWithTheNearestValidExample) {
    struct Case {
        const char* label;
        std::vector<RuleEntry> entries;
        int examples;
        int expectedRows;
    };
    // The two numbers are the rows asked for and the rows expected after clamping: 40 becomes
    // kMaxExamples and 0 becomes 1.
    const Case cases[] = {
        // One operand for three machines: they cannot differ, and the draw still ends.
        {"one operand", {{Operation::Add, 3, 3, 0, 20}}, 5, 5},
        // Three usable inputs for five rows: repeats are the nearest valid examples.
        {"narrow inputs", {{Operation::Add, 1, 5, 7, 9}}, 5, 5},
        // Every input is below the operand: no difference would stay at 0 or more.
        {"inputs below the operand", {{Operation::Sub, 20, 30, 0, 5}}, 5, 5},
        // An upside-down range and more rows than a machine has.
        {"reversed range", {{Operation::Add, 9, 2, 8, 1}}, 40, kMaxExamples},
        {"no rows", {{Operation::Add, 1, 9, 0, 20}}, 0, 1},
        {"two rows, hidden or not", {{Operation::Add, 1, 9, 0, 20}}, 2, 2},
    };
    for (const Case& c : cases) {
        // Several seeds for each case, since one set may have no hidden rule and would then skip
        // the check on complete rows.
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            for (const Machine& m : Generate(c.entries, c.examples, Seeded(seed))) {
                ASSERT_EQ(m.rows, c.expectedRows) << c.label;
                for (int row = 0; row < m.rows; ++row) {
                    // Holds even when all inputs are below the operand, because the operand itself
                    // then serves as input and gives 0.
                    EXPECT_GE(m.outputs[static_cast<std::size_t>(row)], 0) << c.label;
                }
                if (m.ruleHidden) {
                    int both = 0;
                    for (int row = 0; row < m.rows; ++row) {
                        both += m.showInput[static_cast<std::size_t>(row)] && m.showOutput[static_cast<std::size_t>(row)];
                    }
                    // A machine with fewer than three rows can only complete those it has: one for
                    // "no rows", two for the last case.
                    EXPECT_EQ(both, std::min(3, m.rows)) << c.label;
                }
            }
        }
    }
}

TEST(FunctionMachines, NoEntriesMakeEmptyMachinesWithoutDividing) {
    // Generate must return before it picks an entry, since random() % 0 is undefined. The default
    // machines have no rows, so their column text is empty.
    for (const Machine& m : Generate({}, 5, Seeded(1))) {
        EXPECT_EQ(m.rows, 0);
        EXPECT_EQ(m.InputText(), "");
    }
}

}  // namespace
