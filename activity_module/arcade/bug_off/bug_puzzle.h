#pragma once
// BugPuzzle: the rules and the bugs of one BugOff puzzle, without the screen. Up to six circles stand on
// the screen, each with one to four hidden rules (an attribute kind and the value it must have); every
// bug is given attributes that satisfy exactly the rules of its own circle, or of the two overlapping
// circles it belongs to, and the player's task is to drop it where it belongs. The puzzle draws from the
// module's random generator, so a seeded generator makes the same puzzle again.
#include <array>
#include <cstdint>

namespace bug_off {

constexpr std::int32_t kMaxBugs = 100;
constexpr std::int32_t kMaxCircles = 6;
constexpr std::int32_t kMaxRules = 4;
// Attribute kinds: shape, colour, eyes, legs; each has the values 0 to 4.
constexpr std::int32_t kKinds = 4;
constexpr std::int32_t kValues = 5;
constexpr std::int32_t kNoKind = 4;
constexpr std::int32_t kNone = -1;
// The facings of a bug, which pick entry facing + 1 of its animation arrays.
constexpr std::int32_t kFacings = 8;

// The square root of dx * dx + dy * dy, truncated.
std::int32_t IntegerDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

struct BugCircle {
    std::array<std::int32_t, kMaxRules> kinds{kNoKind, kNoKind, kNoKind, kNoKind};
    std::array<std::int32_t, kMaxRules> values{kNone, kNone, kNone, kNone};
    // Preset kind of each rule (ATT1 to ATT4): 0 free, 1 shape, 2 colour, 3 eyes, 4 legs.
    std::array<std::int32_t, kMaxRules> presets{};
    std::int32_t ruleCount = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t radius = 0;

    void ResetRules();
    bool HasKind(std::int32_t kind) const;
    bool Contains(std::int32_t px, std::int32_t py) const { return IntegerDistance(px, py, x, y) < radius; }
};

struct BugAttributes {
    std::array<std::int32_t, kKinds> values{kNone, kNone, kNone, kNone};
};

struct BugPlace {
    std::int32_t firstCircle = kNone;
    std::int32_t secondCircle = kNone;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

class BugPuzzle {
  public:
    // The circles of the layout, with their centres, radii, presets and wanted rule counts (each held to
    // 1 to 4); more than six are cut to six.
    void SetCircles(const BugCircle* circles, std::int32_t count);
    // The number of bugs, held to 0 to 100.
    void SetBugCount(std::int32_t count);

    bool Overlap(std::int32_t a, std::int32_t b) const;
    // The one circle that `c` overlaps, or kNone when it overlaps none or several.
    std::int32_t SoleOverlap(std::int32_t c) const;

    // Draws the rules of every circle (all rules reset first), shares the bugs out among the circles and
    // gives each the values of its circles' rules.
    void DrawRules();
    std::int32_t PickRuleKind(std::int32_t c, std::int32_t r) const;
    void AssignBugs();
    // Gives every attribute still unset a value that no rule of that kind uses.
    void FillAttributes();

    // True when the bug satisfies every rule of circle c.
    bool Satisfies(std::int32_t bug, std::int32_t c) const;
    // Whether a bug at (x, y) is in its right place: inside its first circle and, with a second circle,
    // inside that one too; with none, inside exactly one circle.
    bool IsRightAt(std::int32_t bug, std::int32_t x, std::int32_t y) const;
    bool IsInsideAny(std::int32_t x, std::int32_t y) const;
    // Where the game puts the bug when it places it itself, the k-th one-circle bug of its circle in
    // this pass (k counted from 0).
    void PlaceFor(std::int32_t bug, std::int32_t k, std::int32_t* x, std::int32_t* y) const;

    std::int32_t circleCount() const { return circleCount_; }
    std::int32_t bugCount() const { return bugCount_; }
    const BugCircle& circle(std::int32_t c) const { return circles_[static_cast<std::size_t>(c)]; }
    BugCircle& circle(std::int32_t c) { return circles_[static_cast<std::size_t>(c)]; }
    const BugAttributes& attributes(std::int32_t bug) const { return attributes_[static_cast<std::size_t>(bug)]; }
    const BugPlace& place(std::int32_t bug) const { return places_[static_cast<std::size_t>(bug)]; }

  private:
    // The number of rules circle c may have: what it asks for, but never so many that a circle it
    // overlaps is left without a kind of its own.
    std::int32_t RulesFor(std::int32_t c) const;
    bool ValueTaken(std::int32_t c, std::int32_t kind, std::int32_t value) const;
    bool LeavesAFreeValue(std::int32_t kind, std::int32_t value) const;
    bool RuleUses(std::int32_t kind, std::int32_t value) const;
    void GiveRules(std::int32_t bug, std::int32_t c);

    std::array<BugCircle, kMaxCircles> circles_{};
    std::int32_t circleCount_ = 0;
    std::array<std::int32_t, kMaxCircles> wanted_{};
    std::array<BugAttributes, kMaxBugs> attributes_{};
    std::array<BugPlace, kMaxBugs> places_{};
    std::int32_t bugCount_ = 0;
};

// The facing toward (tx, ty) from (x, y), 0 to 7 by eighths of a turn counted anticlockwise from east.
std::int32_t FacingToward(std::int32_t x, std::int32_t y, std::int32_t tx, std::int32_t ty);

}  // namespace bug_off
