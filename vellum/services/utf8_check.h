#pragma once
// Whether a text is well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no
// surrogates, nothing past U+10FFFF. The record reader checks a whole text with it once, a text of
// ASCII alone a word at a time; the dictionary reader checks each sequence as it meets one in a text.
#include <string_view>

namespace vellum {

bool IsUtf8(std::string_view text);

// The length of the well-formed UTF-8 sequence that starts at `at` (1 for an ASCII byte), or 0 when the
// bytes from there to `end` do not start one.
int Utf8SequenceLength(const unsigned char* at, const unsigned char* end);

}  // namespace vellum
