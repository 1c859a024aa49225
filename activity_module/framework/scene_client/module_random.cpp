#include "framework/scene_client/module_random.h"

namespace {

std::uint32_t RandomState = 1;

}  // namespace

void SeedModuleRandom(std::uint32_t seed) {
    RandomState = seed;
}

std::int32_t ModuleRandom() {
    RandomState = RandomState * 214013u + 2531011u;
    return static_cast<std::int32_t>((RandomState >> 16) & 0x7FFFu);
}

void ShuffleInts(std::int32_t* values, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t j = ModuleRandom() % count;
        const std::int32_t swap = values[i];
        values[i] = values[j];
        values[j] = swap;
    }
}
