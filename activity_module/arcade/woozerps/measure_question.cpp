/*
 * Draws a measuring question: a target, two distractors and the bag text that singles the target
 * out. MakeQuestion picks the target from a range that leaves room for distractors on the side the
 * question type needs, then Accept filters the drawn values and records how near they come.
 * WriteText runs last, because it chooses its bounds from those gaps. Values are 0-based up to the
 * text, where the measure is the value plus 1.
 */
#include "arcade/woozerps/measure_question.h"

#include <algorithm>
#include <cstdio>

#include "framework/scene_client/module_random.h"

namespace woozerps {

namespace {

bool ShowsOddFrames(std::int32_t multiplier) {
    return multiplier == 1 || multiplier == 10;
}

std::int32_t Shown(std::int32_t number, std::int32_t multiplier) {
    return multiplier == 10 ? number * 10 : number;
}

const char* Units(std::int32_t number) {
    return number == 1 ? "unit" : "units";
}

// Whether a distractor value v may stand beside the target; updates the gaps and the side flag.
bool Accept(const MeasureSettings& settings, MeasureQuestion* q, BetweenSide* side, std::int32_t v) {
    const std::int32_t target = q->target;
    switch (settings.type) {
        case kMost:
        case kMoreThan:
            // Equality needs no test here, since MakeQuestion drops a value equal to the target
            // before it calls this.
            if (v > target) return false;
            // After both distractors the gap is the distance to the nearer one, or 10 if that is
            // smaller.
            q->gapA = std::min(q->gapA, target - v);
            return true;
        case kLeast:
        case kLessThan:
            if (v < target) return false;
            q->gapA = std::min(q->gapA, v - target);
            return true;
        case kBetween:
            // With the flag true a value below the target is wanted, otherwise one above. Each
            // acceptance flips the flag, so the two distractors of a question land on opposite
            // sides and the flag ends as it began.
            if (!side->above) {
                if (v > target) return false;
                q->gapB = std::min(q->gapB, target - v);
                side->above = true;
            } else {
                if (v < target) return false;
                q->gapA = std::min(q->gapA, v - target);
                side->above = false;
            }
            return true;
        default:
            return true;
    }
}

void WriteText(const MeasureSettings& settings, Environment kind, MeasureQuestion* q) {
    static constexpr const char* kMostTexts[kEnvironments] = {"longest", "heaviest", "warmest"};
    static constexpr const char* kLeastTexts[kEnvironments] = {"shortest", "lightest", "coldest"};
    const std::int32_t m = settings.multiplier;
    char* text = q->text.data();
    const std::size_t size = q->text.size();
    const std::int32_t measure = q->target + 1;
    switch (settings.type) {
        case kMost:
            std::snprintf(text, size, "%s", kMostTexts[kind]);
            break;
        case kLeast:
            std::snprintf(text, size, "%s", kLeastTexts[kind]);
            break;
        case kMoreThan: {
            // The bound lies under the target but not under the nearest distractor. With target 5
            // (measure 6) and nearest value 3 (measure 4) the gap is 2, so the bound is 5 or 4,
            // and measure 4 exceeds neither.
            const std::int32_t shown = measure - (ModuleRandom() % q->gapA + 1);
            std::snprintf(text, size, "__ &gt; %i %s", Shown(shown, m), Units(Shown(shown, m)));
            break;
        }
        case kLessThan: {
            const std::int32_t shown = measure + (ModuleRandom() % q->gapA + 1);
            std::snprintf(text, size, "__ &lt; %i %s", Shown(shown, m), Units(Shown(shown, m)));
            break;
        }
        case kBetween: {
            // Target 4 (measure 5) between values 2 and 7 gives gapB 2 and gapA 3. The lower bound
            // is then 4 or 3 and the upper one 6 to 8, which shuts out the distractors' measures 3
            // and 8.
            const std::int32_t a = ModuleRandom() % q->gapA;
            const std::int32_t b = ModuleRandom() % q->gapB + 1;
            std::snprintf(text, size, "%i &lt; __ &lt; %i", Shown(measure - b, m), Shown(q->target + a + 2, m));
            break;
        }
        default:
            std::snprintf(text, size, "%i %s", Shown(measure, m), Units(Shown(measure, m)));
            break;
    }
}

}  // namespace

std::int32_t MeasureSettings::MaxMeasures() const {
    return ShowsOddFrames(multiplier) ? kItemFrames / 2 : kItemFrames;
}

MeasureSettings MeasureSettings::Safe(bool* changed) const {
    MeasureSettings safe = *this;
    safe.type = std::clamp(type, static_cast<std::int32_t>(kExactly), static_cast<std::int32_t>(kBetween));
    // The minimum of 3 also guards the draws in MakeQuestion, which divide by count - 2.
    for (std::int32_t& count : safe.counts) count = std::clamp(count, kMinMeasures, safe.MaxMeasures());
    if (changed != nullptr) *changed = safe.type != type || safe.counts != counts;
    return safe;
}

std::int32_t ItemFrame(std::int32_t value, std::int32_t multiplier) {
    // With odd frames value 0 shows frame 1 and value 11 frame 23, the last one; a value of 12
    // would be clamped to the same picture as 11.
    const std::int32_t frame = ShowsOddFrames(multiplier) ? 2 * value + 1 : value;
    return std::clamp(frame, 0, kItemFrames - 1);
}

MeasureQuestion MakeQuestion(const MeasureSettings& settings, Environment kind, BetweenSide* side) {
    MeasureQuestion q;
    const std::int32_t count = settings.counts[kind];
    q.correctSlot = ModuleRandom() % kItems;
    switch (settings.type) {
        case kExactly:
            q.target = ModuleRandom() % count;
            break;
        case kMost:
        case kMoreThan:
            // Starting at 2 leaves two smaller values for the distractors: a count of 6 gives
            // targets 2 to 5.
            q.target = ModuleRandom() % (count - 2) + 2;
            break;
        case kLeast:
        case kLessThan:
            // Mirror case, with two greater values left: a count of 6 gives targets 0 to 3.
            q.target = ModuleRandom() % (count - 2);
            break;
        default:
            // Leaves a value on either side: a count of 6 gives targets 1 to 4.
            q.target = ModuleRandom() % (count - 2) + 1;
            break;
    }
    q.values[static_cast<std::size_t>(q.correctSlot)] = q.target;
    for (int slot = 0; slot < kItems; ++slot) {
        if (slot == q.correctSlot) continue;
        const std::int32_t drawn = ModuleRandom() % count;
        // The values after the drawn one are tried in turn, the drawn one last: with safe settings one
        // of them is always accepted, so the search ends within one round.
        std::int32_t v = drawn;
        for (std::int32_t step = 0; step < count; ++step) {
            v = (v + 1) % count;
            // The target is tested by itself because its slot may come after this one, outside the
            // range searched. The current slot is inside the range but still holds -1, which no
            // drawn value equals.
            const bool used = v == q.target || std::find(q.values.begin(), q.values.begin() + slot + 1, v) !=
                                                   q.values.begin() + slot + 1;
            if (!used && Accept(settings, &q, side, v)) break;
        }
        q.values[static_cast<std::size_t>(slot)] = v;
    }
    WriteText(settings, kind, &q);
    return q;
}

}  // namespace woozerps
