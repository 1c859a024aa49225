#pragma once
// The questions of the measuring game: three items, one of which answers the question on the bag
// text. The settings of a problem row are made safe first (MeasureSettings::Safe), so that every draw
// ends and every item has a frame of its sprite, whatever the data holds.
#include <array>
#include <cstdint>

namespace woozerps {

// The environments in their order of play.
enum Environment : std::int32_t { kLength = 0, kWeight = 1, kTemperature = 2, kEnvironments = 3 };

// The question kinds (TYPE): a measure, the most, the least, more than, less than, between.
enum QuestionType : std::int32_t {
    kExactly = 0,
    kMost = 1,
    kLeast = 2,
    kMoreThan = 3,
    kLessThan = 4,
    kBetween = 5,
};

inline constexpr int kItems = 3;
// Still1 .. Still24: the frames an item sprite has.
inline constexpr std::int32_t kItemFrames = 24;
// Three different values, and one on each side of a target between them.
inline constexpr std::int32_t kMinMeasures = 3;

struct MeasureSettings {
    std::int32_t type = kExactly;  // TYPE
    std::int32_t multiplier = 1;   // MULTIPLIER: 10 shows tens; 1 and 10 show odd frames
    std::array<std::int32_t, kEnvironments> counts{6, 6, 6};  // MAXLEN, MAXLBS, MAXTEMP

    // The measures a frame can show: 12 with MULTIPLIER 1 or 10 (frames 2v + 1), else 24.
    std::int32_t MaxMeasures() const;
    // TYPE held to 0 to 5 and each count to kMinMeasures .. MaxMeasures(). `changed` (may be null) is
    // set when anything had to change.
    MeasureSettings Safe(bool* changed) const;
};

// The frame (0 to 23) that shows measure `value` of a safe setting.
std::int32_t ItemFrame(std::int32_t value, std::int32_t multiplier);

struct MeasureQuestion {
    std::array<std::int32_t, kItems> values{-1, -1, -1};  // 0-based measures; shown as value + 1
    std::int32_t target = 0;
    std::int32_t correctSlot = 0;
    std::int32_t gapA = 10;
    std::int32_t gapB = 10;
    std::array<char, 48> text{};  // the bag text
};

// The flag that alternates the side of the first distractor of a between question; true at load.
struct BetweenSide {
    bool above = true;
};

// Draws one question for environment `kind` from safe settings, from the module's random generator.
// Exactly one item answers it.
MeasureQuestion MakeQuestion(const MeasureSettings& settings, Environment kind, BetweenSide* side);

}  // namespace woozerps
