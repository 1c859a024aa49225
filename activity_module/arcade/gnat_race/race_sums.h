#pragma once
// The sums of the Gnat race: one addition or subtraction with one of its three numbers blank, built
// from a problem's settings. The settings are made safe first (SumSettings::Safe), so that no draw
// divides by zero and the draw of a wrong number always ends, whatever the data holds.
#include <cstdint>

namespace gnat_race {

enum class SumType : std::int32_t { kAdd = 0, kSubtract = 1, kBoth = 2 };
enum class Blank : std::int32_t { kResult = 0, kFirst = 1, kSecond = 2 };

struct SumSettings {
    std::int32_t maxSum = 10;    // MAXSUM: the largest sum, and the bound of wrong numbers
    std::int32_t firstOp = 5;    // FIRSTOP: the bound of the first operand
    std::int32_t secondOp = 5;   // SECONDOP: the range of both operands
    SumType type = SumType::kAdd;
    Blank blank = Blank::kResult;

    // The smallest MAXSUM with which a wrong number can differ from both the answer and the last
    // wrong number.
    static constexpr std::int32_t kMinMaxSum = 3;
    // SECONDOP at least 1, MAXSUM at least 3, FIRSTOP between 1 and MAXSUM; a blank outside 0 to 2
    // blanks the result.
    SumSettings Safe() const;
};

struct Sum {
    char text[32] = {};  // "7+3=", "_+3=7", "9-_=4" ...
    std::int32_t answer = 0;
};

// The first draw of a new question: a = (FIRSTOP - SECONDOP) + rand() % SECONDOP, held at 0 or more,
// and b = rand() % SECONDOP. `settings` must be safe.
void DrawOperands(const SumSettings& settings, std::int32_t* a, std::int32_t* b);

// The rest of the question from the drawn operands: the operation (a random one for "both"), a new b
// where the sum would pass MAXSUM, the text with its blank and the answer. `settings` must be safe.
Sum BuildSum(const SumSettings& settings, std::int32_t a, std::int32_t b);

// A wrong number below MAXSUM that differs from `answer` and from `lastWrong`. `settings` must be safe.
std::int32_t DrawWrongNumber(const SumSettings& settings, std::int32_t answer, std::int32_t lastWrong);

}  // namespace gnat_race
