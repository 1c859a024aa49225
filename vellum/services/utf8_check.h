#pragma once
// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates, nothing
// past U+10FFFF. The JSON reader checks each sequence past ASCII as it meets one in a text.
namespace vellum {

// The length of the well-formed UTF-8 sequence that starts at `at` (1 for an ASCII byte), or 0 when the
// bytes from there to `end` do not start one.
int Utf8SequenceLength(const unsigned char* at, const unsigned char* end);

}  // namespace vellum
