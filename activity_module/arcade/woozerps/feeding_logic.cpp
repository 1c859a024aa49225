/*
 * Keeps the numbers of the feeding arcade apart from the scene: it clamps settings, prices throws
 * and catches, and moves a walk from row to row. The draws count on settings that went through
 * FeedSettings::Safe. A walk begins at row 0 with SendOut; WoozerpWalk::Step then uses up the
 * loops that EnterRow drew before it enters the next row.
 */
#include "arcade/woozerps/feeding_logic.h"

#include <algorithm>

#include "framework/scene_client/module_random.h"

namespace woozerps {

FeedSettings FeedSettings::Safe(std::int32_t zerps, bool* changed) const {
    FeedSettings safe = *this;
    // The inner max keeps the upper bound at 1 or more; std::clamp is undefined when its upper
    // bound is below its lower one.
    safe.maxZerps = std::clamp(maxZerps, 1, std::max(zerps, 1));
    // At most 4, so that the extra 0 or 1 drawn in EnterRow cannot pass kMaxPause.
    safe.loopBase = std::clamp(loopBase, 0, kMaxPause - 1);
    safe.percOpen = std::clamp(percOpen, 0, 100);
    safe.zerpFreq = std::max(zerpFreq, 0);
    safe.shotSpeed = std::max(shotSpeed, kMinShotSpeed);
    safe.foodCost = std::max(foodCost, 1);
    if (changed != nullptr) {
        *changed = safe.maxZerps != maxZerps || safe.loopBase != loopBase || safe.percOpen != percOpen ||
                   safe.zerpFreq != zerpFreq || safe.shotSpeed != shotSpeed || safe.foodCost != foodCost;
    }
    return safe;
}

std::int32_t CatchPoints(std::int32_t pause) {
    // No pause pays 50 * 6 = 300, five pauses pay 50 * 1 = 50.
    return 50 * (6 - std::clamp(pause, 0, kMaxPause));
}

std::int32_t MeterAfterThrow(std::int32_t meter, std::int32_t foodCost) {
    return std::max(0, meter - foodCost);
}

bool ThrowTuning::OnKey(std::int32_t key) {
    switch (key) {
        case 'N':
            shotSpeed = std::max(shotSpeed - 10, kMinShotSpeed);
            return true;
        case 'M':
            shotSpeed += 10;
            return true;
        case 'K':
            spreadDelay = std::max(spreadDelay - 5, 0);
            return true;
        case 'L':
            spreadDelay += 5;
            return true;
        case 'O':
            extraShots = std::max(extraShots - 1, 0);
            return true;
        case 'P':
            extraShots = std::min(extraShots + 1, kMaxExtraShots);
            return true;
        default:
            return false;
    }
}

void WoozerpWalk::SendOut(const PathRow& first) {
    loops = 0;
    step = 0;
    row = first;
    // Row 0 draws nothing: without a CLOSE clip the OPEN clip plays, yet the mouth still counts as
    // closed.
    clip = first.close != 0 ? first.close : first.open;
    out = true;
    mouthOpen = false;
    full = false;
}

void EnterRow(WoozerpWalk* walk, const PathRow& row, const FeedSettings& settings) {
    walk->row = row;
    if (row.open != 0 && row.close != 0) {
        const bool open = ModuleRandom() % 100 < settings.percOpen;
        walk->clip = open ? row.open : row.close;
        walk->mouthOpen = open;
    } else if (row.open != 0) {
        walk->clip = row.open;
        walk->mouthOpen = true;
    } else {
        walk->clip = row.close;
        walk->mouthOpen = false;
    }
    walk->loops = row.eat != 0 ? settings.loopBase + ModuleRandom() % 2 : 0;
    // Step counts loops down to 0, so pause keeps the number drawn.
    walk->pause = walk->loops;
}

}  // namespace woozerps
