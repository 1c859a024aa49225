#pragma once
// RequestText: a text entry of a request, read with a bound, for the host's services. A text longer
// than the bound (or one without its terminating NUL within it) is taken as damaged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "wire/edict.h"
#include "wire/typed_entries.h"

namespace vellum {

inline constexpr std::size_t kMaxRequestText = 4096;

// The address of a text entry; null when the entry is absent or of another type, so that a number
// sent where a text belongs is never followed as an address.
inline const char* RequestTextAddress(const EDict& record, NameAtom key) {
    return StringEntry(&record, key);
}

inline std::optional<std::string_view> RequestText(const EDict& record, NameAtom key) {
    const char* text = RequestTextAddress(record, key);
    if (text == nullptr) return std::nullopt;
    const std::size_t length = strnlen(text, kMaxRequestText + 1);
    if (length > kMaxRequestText) return std::nullopt;
    return std::string_view(text, length);
}

}  // namespace vellum
