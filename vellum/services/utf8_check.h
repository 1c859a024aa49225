#pragma once
// Whether a text is well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no
// surrogates, nothing past U+10FFFF. The JSON readers check a whole text with it once, which is
// cheaper than checking each of its texts as the parser meets it; a text of ASCII alone is
// checked a word at a time.
#include <string_view>

namespace vellum {

bool IsUtf8(std::string_view text);

}  // namespace vellum
