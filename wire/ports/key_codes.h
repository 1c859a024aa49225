#pragma once
// The key codes that KeyboardPort's key events (30024 pressed, 30065 released) carry under KEY.
#include <cstdint>

inline constexpr std::int32_t kEnterKey = 13;
inline constexpr std::int32_t kPauseKey = 19;
inline constexpr std::int32_t kSpaceKey = 32;
inline constexpr std::int32_t kLeftKey = 37;
inline constexpr std::int32_t kUpKey = 38;
inline constexpr std::int32_t kRightKey = 39;
inline constexpr std::int32_t kDownKey = 40;
