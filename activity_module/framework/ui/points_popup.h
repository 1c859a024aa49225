#pragma once
// PointsPopup: the points of an answer shown as a number that rises from the place of the answer (or
// sinks, for lost points) and fades out, on five text sprites in turn so that quick answers do not
// overwrite each other. The arcade games that score points hold one as a member.
#include <array>
#include <cstdint>

#include "wire/edict.h"

class PointsPopup {
  public:
    static constexpr int kInstances = 5;

    // Five fresh unique instance names.
    PointsPopup();

    // Loads five copies of `textSprite` (0: txtUsPrize) under the instance names (posted).
    void Load(NameAtom textSprite);
    // Shows "%i" of `points` on the next copy at (x - 50, y), moving 100 pixels up (down for lost points)
    // and fading in 1000 ms from yellow, or from red, then hidden after 1200 ms.
    void Show(std::int32_t points, std::int32_t x, std::int32_t y, bool yellow);
    // Removes the five copies (posted).
    void Remove();

    NameAtom instance(int i) const { return instances_[static_cast<std::size_t>(i)]; }
    std::int32_t next() const { return next_; }

  private:
    std::array<NameAtom, kInstances> instances_{};
    std::int32_t next_ = 0;
    std::int32_t xOffset_ = -50;
    NameAtom textSprite_ = 0;
};
