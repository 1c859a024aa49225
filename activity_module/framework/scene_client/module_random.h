#pragma once
// The module's one random generator. Every random choice of the module draws from it; the C library's
// rand() is never used. The rule: state = state * 214013 + 2531011 (mod 2^32), value = bits 16 to 30
// of the new state, so values run from 0 to 32767.
#include <cstdint>

inline constexpr std::int32_t kModuleRandomMax = 32767;

// Starts the sequence again from `seed`; equal seeds give equal sequences.
void SeedModuleRandom(std::uint32_t seed);

// The next value of the sequence, 0 to kModuleRandomMax.
std::int32_t ModuleRandom();
