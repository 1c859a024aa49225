#pragma once
// The hash of a text for the host's open-addressing tables: four bytes at a time, then mixed so that
// its low bits, which pick the slot, depend on every byte.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ferrule {

inline std::uint32_t HashText(std::string_view text) {
    constexpr std::uint32_t kMultiplier = 0x9E3779B1u;
    std::uint32_t hash = static_cast<std::uint32_t>(text.size()) * kMultiplier;
    const char* at = text.data();
    std::size_t left = text.size();
    for (; left >= 4; left -= 4, at += 4) {
        std::uint32_t word;
        std::memcpy(&word, at, 4);
        hash = ((hash ^ word) * kMultiplier);
        hash ^= hash >> 15;
    }
    const auto byte = [at](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(at[i])); };
    std::uint32_t tail = 0;
    switch (left) {
        case 3: tail |= byte(2) << 16; [[fallthrough]];
        case 2: tail |= byte(1) << 8; [[fallthrough]];
        case 1: tail |= byte(0); break;
        default: break;
    }
    hash = (hash ^ tail) * 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    hash ^= hash >> 16;
    return hash;
}

}  // namespace ferrule
