#pragma once
// Addresses travel inside host records as 4-byte values; this is the one place that converts them.
#include <cstdint>

static_assert(sizeof(void*) == 4, "the host side is built for the host's 32-bit ABI (cmake/i386.cmake)");

inline std::uint32_t AddressToWire(const void* address) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
}

template <typename T>
inline T* WireToAddress(std::uint32_t wire) {
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(wire));
}
