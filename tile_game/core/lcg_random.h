#pragma once
// The game's own random numbers: state = state * 214013 + 2531011 (mod 2^32), value = bits 16-30.

#include <cstdint>

namespace pairlane {

class LcgRandom {
  public:
    static constexpr int kMaxValue = 32767;

    explicit LcgRandom(std::uint32_t seed = 1) : state_(seed) {}

    void seed(std::uint32_t seed) { state_ = seed; }
    std::uint32_t state() const { return state_; }

    // The next value, 0 to 32767.
    int next();
    // A choice among n things (the next value modulo n); 0 when n is not positive.
    int below(int n);

  private:
    std::uint32_t state_;
};

}  // namespace pairlane
