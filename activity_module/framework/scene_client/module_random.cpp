/*
 * Holds one 32-bit state that seeding replaces and each draw advances.
 */
#include "framework/scene_client/module_random.h"

namespace {

std::uint32_t RandomState = 1;

}  // namespace

void SeedModuleRandom(std::uint32_t seed) {
    RandomState = seed;
}

std::int32_t ModuleRandom() {
    // From state 1 the new state is 2745024, whose upper bits give 41.
    RandomState = RandomState * 214013u + 2531011u;
    return static_cast<std::int32_t>((RandomState >> 16) & 0x7FFFu);
}
