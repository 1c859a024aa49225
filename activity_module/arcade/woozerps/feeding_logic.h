#pragma once
// The feeding arcade's rules apart from the scene: its settings made safe, the walk of one woozerp
// along the rows of its path, the points of a catch, the food a throw costs and the tuning keys.
#include <cstdint>

#include "vellum/ferrule/ferrule.h"

namespace woozerps {

inline constexpr std::int32_t kWoozerps = 4;       // woozerps of a visit
inline constexpr std::int32_t kFoodRing = 50;      // food and splash sprites used in turn
inline constexpr std::int32_t kMaxPause = 5;       // pauses at an EAT row; 6 - pause is never below 1
inline constexpr std::int32_t kMinShotSpeed = 10;  // pixels per second: a throw always arrives
inline constexpr std::int32_t kMaxExtraShots = 10;

struct FeedSettings {
    std::int32_t zerpFreq = 3000;  // ZERPFREQ: ms between the first woozerps
    std::int32_t maxZerps = 2;     // MAXZERPS: woozerps walking at once
    std::int32_t loopBase = 1;     // LOOPBASE: pauses at an EAT row (plus 0 or 1)
    std::int32_t percOpen = 50;    // PERC_OPEN: per cent chance of an open mouth
    std::int32_t shotSpeed = 550;  // SHOOTSPEED
    std::int32_t foodCost = 5;     // FOODCOST

    // MAXZERPS 1 to `zerps`, LOOPBASE 0 to kMaxPause - 1, PERC_OPEN 0 to 100, ZERPFREQ 0 or more,
    // SHOOTSPEED at least kMinShotSpeed, FOODCOST at least 1. `changed` (may be null) is set when
    // anything had to change.
    FeedSettings Safe(std::int32_t zerps, bool* changed) const;
};

// Points of a catch by a woozerp that drew `pause` pauses at its row.
std::int32_t CatchPoints(std::int32_t pause);
// The meter after a throw.
std::int32_t MeterAfterThrow(std::int32_t meter, std::int32_t foodCost);

// The throw tuning of the keys N, M, K, L, O, P; a key that is none of them changes nothing. The speed
// stays at kMinShotSpeed or more, the spread delay at 0 or more, the extra shots from 0 to
// kMaxExtraShots.
struct ThrowTuning {
    std::int32_t shotSpeed = 550;
    std::int32_t spreadDelay = 25;
    std::int32_t extraShots = 0;
    bool OnKey(std::int32_t key);
};

// One row of a woozerp's path: the clips OPEN, CLOSE and EAT (0 for none, the name null included).
struct PathRow {
    NameAtom open = 0;
    NameAtom close = 0;
    NameAtom eat = 0;
};

// The walk of one woozerp; the scene plays `clip` after each step that says to.
struct WoozerpWalk {
    std::int32_t rows = 0;
    std::int32_t step = 0;
    bool mouthOpen = false;
    bool full = false;
    bool out = false;
    std::int32_t loops = 0;
    std::int32_t pause = 5;
    NameAtom clip = 0;
    PathRow row;  // the row being walked

    enum class Next { kRetire, kWait, kPlay, kPathEnd };
    // Sent out at row 0, whose CLOSE clip plays: the mouth is closed there.
    void SendOut(const PathRow& first);
    // The end of the woozerp's clip: what comes next; `nextRow` reads row `step` of the path.
    template <typename RowReader>
    Next Step(RowReader nextRow, const FeedSettings& settings);
};

// Draws the next row's clip, mouth and pauses (module random generator).
void EnterRow(WoozerpWalk* walk, const PathRow& row, const FeedSettings& settings);

template <typename RowReader>
WoozerpWalk::Next WoozerpWalk::Step(RowReader nextRow, const FeedSettings& settings) {
    if (full) {
        out = false;
        step = 0;
        loops = 0;
        return Next::kRetire;
    }
    if (!out) return Next::kWait;
    if (loops > 0) {
        --loops;
        return Next::kPlay;
    }
    ++step;
    if (step >= rows) {
        step = 0;
        out = false;
        return Next::kPathEnd;
    }
    EnterRow(this, nextRow(step), settings);
    return Next::kPlay;
}

// From index `start`, the first of up to six woozerps (wrapping at `count`) that is not out; -1 when
// all it looked at are out.
template <typename IsOut>
std::int32_t PickWaitingWoozerp(std::int32_t start, std::int32_t count, IsOut isOut) {
    if (count <= 0) return -1;
    for (std::int32_t k = 0; k < 6; ++k) {
        const std::int32_t i = (start + k) % count;
        if (!isOut(i)) return i;
    }
    return -1;
}

}  // namespace woozerps
