#pragma once
// PointsPopup: the points of an answer as a number that rises from where the answer was (or sinks, for
// points lost) and fades out. Five text sprites take turns, so that quick answers do not overwrite each
// other. Arcade games hold one as a member.
#include <array>
#include <cstdint>

#include "wire/edict.h"

class PointsPopup {
  public:
    static constexpr int kInstances = 5;

    // Five fresh unique instance names.
    PointsPopup();

    // Loads five copies of `textSprite` (0: txtUsPrize) under the instance names (posted, delay 0).
    void Load(NameAtom textSprite);
    // Shows `points` on the next instance at (x - 50, y), moving 100 pixels up (points >= 0) or down,
    // fading from yellow (or from red) over a second, hidden after 1200 ms.
    void Show(std::int32_t points, std::int32_t x, std::int32_t y, bool yellow);

    NameAtom instance(int i) const { return instances_[static_cast<std::size_t>(i)]; }
    std::int32_t next() const { return next_; }

  private:
    std::array<NameAtom, kInstances> instances_{};
    std::int32_t next_ = 0;
    std::int32_t xOffset_ = -50;
};
