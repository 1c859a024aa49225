#pragma once
// The race settings of one level (dSsSettings: FREQ, INC, DEC, MINSPEED, STARTSPEED by level row;
// SLOWTRIG, NORMALTRIG, FASTTRIG for every level) and the sum settings of one problem (MAXSUM,
// FIRSTOP, SECONDOP, TYPE, MISSING in the problem's dictionary row). A value that is missing keeps its
// default, so a damaged dictionary still gives a race that runs.
#include <cstdint>

#include "arcade/gnat_race/race_sums.h"
#include "vellum/ferrule/ferrule.h"

namespace gnat_race {

struct RaceSettings {
    std::int32_t spawnDistance = 120;
    float rightChange = 0.5f;
    float wrongChange = -0.5f;
    std::int32_t minSpeed = 2;
    std::int32_t startSpeed = 6;
    std::int32_t slowLimit = 5;
    std::int32_t normalLimit = 9;
    std::int32_t topLimit = 12;
};

// Reads dSsSettings at row `levelIndex`.
RaceSettings ReadRaceSettings(std::int32_t levelIndex);
// Reads the problem's settings dictionary at `row`.
SumSettings ReadSumSettings(NameAtom dictionary, std::int32_t row);

}  // namespace gnat_race
