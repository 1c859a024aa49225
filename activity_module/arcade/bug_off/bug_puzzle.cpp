/*
 * Builds a puzzle in steps that depend on each other: SetCircles and SetBugCount store the
 * request, DrawRules draws rules circle by circle and then deals out the bugs, and FillAttributes
 * completes the attributes the rules left open. Two guarantees carry the design: no two circles
 * share a kind and value, and each kind keeps one value that no rule uses. FillAttributes draws on
 * that spare value, so a filler attribute never meets a rule by chance. The position tests and
 * PlaceFor go by the circles dealt to a bug, not by its attributes.
 */
#include "arcade/bug_off/bug_puzzle.h"

#include <algorithm>
#include <cmath>

#include "framework/scene_client/module_random.h"

namespace bug_off {

std::int32_t IntegerDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    return static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy));
}

// Screen y grows downward, so y - ty makes up positive. The added degree makes good what 6.28 and
// truncation lose: straight down gives -1.5708 + 6.28, which is 269 degrees, and 270 / 45 is 6
// where 269 / 45 would be 5. A target on the spot itself gives 0.
std::int32_t FacingToward(std::int32_t x, std::int32_t y, std::int32_t tx, std::int32_t ty) {
    double angle = std::atan2(static_cast<double>(y - ty), static_cast<double>(tx - x));
    if (angle < 0) angle += 6.28;
    const auto degrees = static_cast<std::int32_t>(angle * 57.29578);
    // Just below a whole turn the rule gives 8, which is east again.
    return ((degrees + 1) / 45) % kFacings;
}

void BugCircle::ResetRules() {
    kinds.fill(kNoKind);
    values.fill(kNone);
}

bool BugCircle::HasKind(std::int32_t kind) const {
    for (std::int32_t r = 0; r < kMaxRules; ++r) {
        if (kinds[static_cast<std::size_t>(r)] == kind) return true;
    }
    return false;
}

// The incoming ruleCount is a request. It is kept in wanted_, because DrawRules overwrites
// ruleCount with the number really made; a request of 9 becomes 4 and one of 0 becomes 1.
void BugPuzzle::SetCircles(const BugCircle* circles, std::int32_t count) {
    circleCount_ = std::clamp(count, 0, kMaxCircles);
    for (std::int32_t c = 0; c < circleCount_; ++c) {
        circles_[static_cast<std::size_t>(c)] = circles[c];
        wanted_[static_cast<std::size_t>(c)] = std::clamp(circles[c].ruleCount, 1, kMaxRules);
        circles_[static_cast<std::size_t>(c)].ResetRules();
    }
}

void BugPuzzle::SetBugCount(std::int32_t count) {
    bugCount_ = std::clamp(count, 0, kMaxBugs);
}

// A circle does not overlap itself, or its own kinds would count as a neighbour's. Circles that
// just touch do not overlap either.
bool BugPuzzle::Overlap(std::int32_t a, std::int32_t b) const {
    if (a == b) return false;
    const BugCircle& p = circle(a);
    const BugCircle& q = circle(b);
    return IntegerDistance(p.x, p.y, q.x, q.y) < p.radius + q.radius;
}

std::int32_t BugPuzzle::SoleOverlap(std::int32_t c) const {
    std::int32_t found = kNone;
    for (std::int32_t d = 0; d < circleCount_; ++d) {
        if (!Overlap(c, d)) continue;
        if (found != kNone) return kNone;
        found = d;
    }
    return found;
}

// Relies on circles before c having their rules and those from c on being empty. Each kind held by
// an overlapping earlier circle is lost once, and each overlapping later circle reserves one more.
// Two overlapping circles that both want four get 4 - 1 = 3 and then 4 - 3 = 1.
std::int32_t BugPuzzle::RulesFor(std::int32_t c) const {
    std::int32_t free = kKinds;
    for (std::int32_t k = 0; k < kKinds; ++k) {
        for (std::int32_t d = 0; d < c; ++d) {
            if (Overlap(c, d) && circle(d).HasKind(k)) {
                --free;
                break;
            }
        }
    }
    for (std::int32_t d = c + 1; d < circleCount_; ++d) {
        if (Overlap(c, d)) --free;
    }
    // Every kind keeps one value that no rule uses, so a kind offers kValues - 1 rules in all; each later
    // circle keeps one of what is left.
    std::int32_t slots = 0;
    // With six separate circles wanting four each, the 16 slots go out as 4, 4, 4, 2, 1 and 1.
    for (std::int32_t k = 0; k < kKinds; ++k) {
        std::int32_t used = 0;
        for (std::int32_t v = 0; v < kValues; ++v) used += RuleUses(k, v) ? 1 : 0;
        slots += kValues - 1 - used;
    }
    const std::int32_t later = circleCount_ - c - 1;
    return std::clamp(std::min({wanted_[static_cast<std::size_t>(c)], free, slots - later}), 0, kMaxRules);
}

// A preset of 1 to 4 means kind 0 to 3 and uses up no random number. It is only a starting point:
// preset 3 starts at kind 2 and, if that is taken, goes on to 3, 0 and 1.
std::int32_t BugPuzzle::PickRuleKind(std::int32_t c, std::int32_t r) const {
    const std::int32_t preset = circle(c).presets[static_cast<std::size_t>(r)];
    std::int32_t k = preset >= 1 && preset <= kKinds ? preset - 1 : ModuleRandom() % kKinds;
    // At most one turn through the kinds: when every kind is taken there is none to pick.
    for (std::int32_t tries = 0; tries < kKinds; ++tries, k = (k + 1) % kKinds) {
        bool taken = circle(c).HasKind(k);
        for (std::int32_t d = 0; d < circleCount_ && !taken; ++d) taken = Overlap(c, d) && circle(d).HasKind(k);
        if (!taken) return k;
    }
    return kNoKind;
}

// Empty slots hold kNoKind, so they never match a real kind.
bool BugPuzzle::ValueTaken(std::int32_t c, std::int32_t kind, std::int32_t value) const {
    for (std::int32_t d = 0; d < c; ++d) {
        const BugCircle& earlier = circle(d);
        for (std::int32_t r = 0; r < kMaxRules; ++r) {
            if (earlier.kinds[static_cast<std::size_t>(r)] == kind && earlier.values[static_cast<std::size_t>(r)] == value) {
                return true;
            }
        }
    }
    return false;
}

bool BugPuzzle::RuleUses(std::int32_t kind, std::int32_t value) const {
    for (std::int32_t d = 0; d < circleCount_; ++d) {
        const BugCircle& c = circle(d);
        for (std::int32_t r = 0; r < kMaxRules; ++r) {
            if (c.kinds[static_cast<std::size_t>(r)] == kind && c.values[static_cast<std::size_t>(r)] == value) return true;
        }
    }
    return false;
}

// The candidate is not stored yet, so it is excluded by hand. With values 0 to 2 in use, 3 is
// accepted because 4 stays free; with 0 to 3 in use, 4 is refused.
bool BugPuzzle::LeavesAFreeValue(std::int32_t kind, std::int32_t value) const {
    for (std::int32_t v = 0; v < kValues; ++v) {
        if (v != value && !RuleUses(kind, v)) return true;
    }
    return false;
}

void BugPuzzle::DrawRules() {
    // Every circle's rules go before any is drawn: the kind test looks at later overlapping circles too,
    // and a rule left from the last puzzle must not count.
    for (std::int32_t c = 0; c < kMaxCircles; ++c) circle(c).ResetRules();
    // Index order matters: RulesFor and ValueTaken treat lower circles as finished. The order of
    // the random draws also decides which puzzle a seed gives.
    for (std::int32_t c = 0; c < circleCount_; ++c) {
        BugCircle& target = circle(c);
        const std::int32_t rules = RulesFor(c);
        std::int32_t made = 0;
        for (std::int32_t r = 0; r < rules; ++r) {
            const std::int32_t first = PickRuleKind(c, r);
            if (first == kNoKind) break;
            // The kind picked first, then the other free kinds, until one has a value to give: a value
            // that no earlier circle uses with that kind, and that leaves the kind a value no rule uses.
            bool placed = false;
            for (std::int32_t t = 0; t < kKinds && !placed; ++t) {
                const std::int32_t kind = (first + t) % kKinds;
                bool free = !target.HasKind(kind);
                for (std::int32_t d = 0; d < circleCount_ && free; ++d) free = !(Overlap(c, d) && circle(d).HasKind(kind));
                if (!free) continue;
                std::int32_t v = ModuleRandom() % kValues;
                for (std::int32_t tries = 0; tries < kValues; ++tries) {
                    // The step comes before the test, so a draw of 4 tries 0, 1, 2, 3 and then 4;
                    // all five values get a turn.
                    v = (v + 1) % kValues;
                    if (!ValueTaken(c, kind, v) && LeavesAFreeValue(kind, v)) {
                        target.kinds[static_cast<std::size_t>(made)] = kind;
                        target.values[static_cast<std::size_t>(made)] = v;
                        ++made;
                        placed = true;
                        break;
                    }
                }
            }
            // No kind had a value to give, so a further rule would fail too. Stopping here also
            // keeps r and made equal, so presets and rule slots stay in step.
            if (!placed) break;
        }
        target.ruleCount = made;
    }
    AssignBugs();
}

// A second circle cannot overwrite the first one's values, because overlapping circles never hold
// the same kind.
void BugPuzzle::GiveRules(std::int32_t bug, std::int32_t c) {
    if (c == kNone) return;
    const BugCircle& rules = circle(c);
    for (std::int32_t r = 0; r < rules.ruleCount; ++r) {
        attributes_[static_cast<std::size_t>(bug)].values[static_cast<std::size_t>(rules.kinds[static_cast<std::size_t>(r)])] =
            rules.values[static_cast<std::size_t>(r)];
    }
}

void BugPuzzle::AssignBugs() {
    for (std::int32_t i = 0; i < kMaxBugs; ++i) {
        places_[static_cast<std::size_t>(i)] = BugPlace{};
        attributes_[static_cast<std::size_t>(i)] = BugAttributes{};
    }
    // Without a circle no bug has a place to go.
    if (circleCount_ == 0) {
        bugCount_ = 0;
        return;
    }
    // With 12 bugs and two overlapping circles each gets six, and those at index 1 and 4 belong to
    // both: bugs 1, 4, 7 and 10. With 8 bugs and three circles, bugs 6 and 7 are left over and go
    // to circles 0 and 1.
    const std::int32_t perCircle = bugCount_ / circleCount_;
    const auto assign = [this](std::int32_t bug, std::int32_t c, std::int32_t indexInCircle) {
        BugPlace& place = places_[static_cast<std::size_t>(bug)];
        place.firstCircle = c;
        const std::int32_t other = SoleOverlap(c);
        if (other != kNone && indexInCircle % 3 == 1) place.secondCircle = other;
    };
    std::int32_t bug = 0;
    for (std::int32_t c = 0; c < circleCount_; ++c) {
        for (std::int32_t i = 0; i < perCircle; ++i) assign(bug++, c, i);
    }
    // The bugs beyond an even share go one to a circle, in circle order, so that every bug has a place.
    for (std::int32_t k = 0; bug < bugCount_; ++k) assign(bug++, k % circleCount_, perCircle + k / circleCount_);
    for (std::int32_t i = 0; i < bugCount_; ++i) {
        GiveRules(i, places_[static_cast<std::size_t>(i)].firstCircle);
        GiveRules(i, places_[static_cast<std::size_t>(i)].secondCircle);
    }
}

// Must follow DrawRules, which leaves kNone where no rule applies. The value v runs on from one
// attribute to the next for variety: if rules use 0 and 1, a v of 0 moves to 2, and the next
// search starts at 3.
void BugPuzzle::FillAttributes() {
    std::int32_t v = ModuleRandom() % kValues;
    for (std::int32_t i = 0; i < bugCount_; ++i) {
        for (std::int32_t kind = 0; kind < kKinds; ++kind) {
            std::int32_t& value = attributes_[static_cast<std::size_t>(i)].values[static_cast<std::size_t>(kind)];
            if (value != kNone) continue;
            for (std::int32_t tries = 0; tries < kValues && RuleUses(kind, v); ++tries) v = (v + 1) % kValues;
            value = v;
            v = (v + 1) % kValues;
        }
    }
}

// A circle without rules is satisfied by every bug.
bool BugPuzzle::Satisfies(std::int32_t bug, std::int32_t c) const {
    const BugCircle& rules = circle(c);
    for (std::int32_t r = 0; r < rules.ruleCount; ++r) {
        const auto kind = static_cast<std::size_t>(rules.kinds[static_cast<std::size_t>(r)]);
        if (attributes(bug).values[kind] != rules.values[static_cast<std::size_t>(r)]) return false;
    }
    return true;
}

bool BugPuzzle::IsInsideAny(std::int32_t x, std::int32_t y) const {
    for (std::int32_t c = 0; c < circleCount_; ++c) {
        if (circle(c).Contains(x, y)) return true;
    }
    return false;
}

bool BugPuzzle::IsRightAt(std::int32_t bug, std::int32_t x, std::int32_t y) const {
    const BugPlace& p = place(bug);
    if (p.firstCircle == kNone || !circle(p.firstCircle).Contains(x, y)) return false;
    // No third circle needs testing: the second is the only one the first overlaps, so no point
    // inside the first can lie in another.
    if (p.secondCircle != kNone) return circle(p.secondCircle).Contains(x, y);
    std::int32_t inside = 0;
    for (std::int32_t c = 0; c < circleCount_; ++c) inside += circle(c).Contains(x, y) ? 1 : 0;
    return inside == 1;
}

// Leaves x and y untouched for a bug without a circle, so the caller should set them beforehand.
void BugPuzzle::PlaceFor(std::int32_t bug, std::int32_t k, std::int32_t* x, std::int32_t* y) const {
    const BugPlace& p = place(bug);
    if (p.firstCircle == kNone) return;
    const BugCircle& first = circle(p.firstCircle);
    if (p.secondCircle != kNone) {
        // The point between the centres, 35 higher: centres (220, 300) and (400, 300) give (310,
        // 265). Here k plays no part, so all bugs of the same pair get one point.
        const BugCircle& second = circle(p.secondCircle);
        *x = (first.x + second.x) / 2;
        *y = (first.y + second.y) / 2 - 35;
        return;
    }
    // Offsets for k from 0 to 3, clockwise from the upper left; any other k gives the centre. Each
    // corner is 49 whole units out, so the circle needs a radius of at least 50 to contain it.
    static const std::int32_t dx[] = {-35, 35, 35, -35};
    static const std::int32_t dy[] = {-35, -35, 35, 35};
    *x = first.x + (k >= 0 && k < 4 ? dx[k] : 0);
    *y = first.y + (k >= 0 && k < 4 ? dy[k] : 0);
}

}  // namespace bug_off
