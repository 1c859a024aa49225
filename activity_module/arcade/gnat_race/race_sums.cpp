/*
 * Makes the race's arithmetic: two operands are drawn, then shaped into a question text with its
 * answer, and wrong numbers are drawn to fly beside the right one. The functions keep no state of
 * their own; they rely on settings that went through Safe(), whose limits keep the random ranges
 * from being empty.
 */
#include "arcade/gnat_race/race_sums.h"

#include <algorithm>
#include <cstdio>

#include "framework/scene_client/module_random.h"

namespace gnat_race {

namespace {

// A bound of 0 or less gives 0 instead of a division by zero.
std::int32_t RandomBelow(std::int32_t bound) {
    return bound > 0 ? ModuleRandom() % bound : 0;
}

}  // namespace

SumSettings SumSettings::Safe() const {
    SumSettings safe = *this;
    safe.secondOp = std::max(secondOp, 1);
    // MAXSUM is raised before FIRSTOP is clamped to it, since the clamp needs an upper end of at
    // least 1. MAXSUM 2 with FIRSTOP 8 becomes 3 and 3.
    safe.maxSum = std::max(maxSum, kMinMaxSum);
    safe.firstOp = std::clamp(firstOp, 1, safe.maxSum);
    if (blank != Blank::kResult && blank != Blank::kFirst && blank != Blank::kSecond) safe.blank = Blank::kResult;
    if (type != SumType::kAdd && type != SumType::kSubtract) safe.type = SumType::kBoth;
    return safe;
}

// With FIRSTOP 8 and SECONDOP 5, a is 3 to 7 and b is 0 to 4. With FIRSTOP 2 and SECONDOP 5 the
// raw a is -3 to 1, held to 0 or 1.
void DrawOperands(const SumSettings& settings, std::int32_t* a, std::int32_t* b) {
    // A FIRSTOP below SECONDOP would give negative first numbers; a child's sum starts at 0.
    *a = std::max(0, (settings.firstOp - settings.secondOp) + RandomBelow(settings.secondOp));
    *b = RandomBelow(settings.secondOp);
}

Sum BuildSum(const SumSettings& settings, std::int32_t a, std::int32_t b) {
    const std::int32_t m = settings.maxSum;
    const std::int32_t s = settings.secondOp;
    SumType type = settings.type;
    if (type == SumType::kBoth) type = RandomBelow(2) == 0 ? SumType::kAdd : SumType::kSubtract;
    Sum sum;
    // Addition replaces the b it was given, so that a + b stays below MAXSUM. With MAXSUM 10 and
    // SECONDOP 5, a = 7 leaves b 0 to 2, while a = 4 leaves the full 0 to 4.
    if (type == SumType::kAdd) {
        // a stays below FIRSTOP, which is at most MAXSUM, so MAXSUM - a is at least 1.
        b = (m <= s || m - a < s) ? RandomBelow(m - a) : RandomBelow(s);
        // With an operand blank, the larger number stands as the sum: 7 and 3 give "_+3=7" with
        // answer 4, never a negative one.
        const std::int32_t p = std::min(a, b);
        const std::int32_t q = std::max(a, b);
        switch (settings.blank) {
            case Blank::kFirst:
                std::snprintf(sum.text, sizeof sum.text, "_+%i=%i", static_cast<int>(p), static_cast<int>(q));
                sum.answer = q - p;
                break;
            case Blank::kSecond:
                std::snprintf(sum.text, sizeof sum.text, "%i+_=%i", static_cast<int>(p), static_cast<int>(q));
                sum.answer = q - p;
                break;
            case Blank::kResult:
                std::snprintf(sum.text, sizeof sum.text, "%i+%i=", static_cast<int>(a), static_cast<int>(b));
                sum.answer = a + b;
                break;
        }
        return sum;
    }
    if (a - b > m) {
        b = a - m;
        if (b < s) b += RandomBelow(s - b);
    }
    // Ordering the pair keeps the difference at 0 or more: 2 and 4 become "4-2=".
    const std::int32_t high = std::max(a, b);
    const std::int32_t low = std::min(a, b);
    switch (settings.blank) {
        case Blank::kFirst:
            // The blank is the number subtracted from, so the answer is the sum and needs no
            // ordering: 4 and 3 give "_-4=3", answer 7.
            std::snprintf(sum.text, sizeof sum.text, "_-%i=%i", static_cast<int>(a), static_cast<int>(b));
            sum.answer = a + b;
            break;
        case Blank::kSecond:
            std::snprintf(sum.text, sizeof sum.text, "%i-_=%i", static_cast<int>(high), static_cast<int>(low));
            sum.answer = high - low;
            break;
        case Blank::kResult:
            std::snprintf(sum.text, sizeof sum.text, "%i-%i=", static_cast<int>(high), static_cast<int>(low));
            sum.answer = high - low;
            break;
    }
    return sum;
}

// The result is 0 to MAXSUM - 1; a lastWrong of -1 excludes nothing. If the draws run out, the
// closing loop takes at most two steps: with MAXSUM 3, answer 1 and last wrong number 2, a final
// draw of 1 goes to 2, then wraps to 0.
std::int32_t DrawWrongNumber(const SumSettings& settings, std::int32_t answer, std::int32_t lastWrong) {
    const std::int32_t m = std::max(settings.maxSum, SumSettings::kMinMaxSum);
    // With at least three numbers below MAXSUM a free one exists; the draws are bounded all the same,
    // and the last draw then steps to the next free number.
    constexpr int kDraws = 64;
    std::int32_t v = 0;
    for (int i = 0; i < kDraws; ++i) {
        v = RandomBelow(m);
        if (v != answer && v != lastWrong) return v;
    }
    while (v == answer || v == lastWrong) v = (v + 1) % m;
    return v;
}

}  // namespace gnat_race
