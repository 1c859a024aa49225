/*
 * Steps a 32-bit wrapping state once per draw, even when below() returns 0.
 */
#include "core/lcg_random.h"

namespace pairlane {

int LcgRandom::next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7fffu);
}

int LcgRandom::below(int n) {
    const int value = next();
    return n > 0 ? value % n : 0;
}

}  // namespace pairlane
