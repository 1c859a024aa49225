#pragma once
// Copying a text into a caller's buffer of known capacity: at most capacity - 1 bytes and the NUL,
// cut where a character begins (texts are UTF-8), so that a long reply can neither run past the buffer
// nor leave half a character at its end.
#include <cstddef>
#include <string>
#include <string_view>

// Copies `text` (null copies as "") into `dest`; returns the bytes copied without the NUL. A capacity
// of 0 writes nothing.
std::size_t CopyTextBounded(char* dest, std::size_t capacity, const char* text);
// The same for the first `length` bytes of `text`.
std::size_t CopyTextBounded(char* dest, std::size_t capacity, const char* text, std::size_t length);

// Appends `text` to `dest` only when the whole of it fits a buffer of `capacity` bytes with its NUL;
// false, and `dest` unchanged, when it does not, so that a table of texts keeps whole entries.
bool AppendTextBounded(std::string& dest, std::size_t capacity, std::string_view text);
