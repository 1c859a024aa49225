#pragma once
// Counts and sums that stored records and content tables feed: a value read from a file or a data
// dictionary can be anything, so each step stops at the ends of the 32-bit range instead of wrapping.
#include <cstdint>
#include <limits>

constexpr std::int32_t ClampToInt32(std::int64_t value) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < kMin ? kMin : value > kMax ? kMax : value);
}

constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    return ClampToInt32(static_cast<std::int64_t>(a) + b);
}

constexpr std::int32_t SaturatingMultiply(std::int32_t a, std::int32_t b) {
    return ClampToInt32(static_cast<std::int64_t>(a) * b);
}
