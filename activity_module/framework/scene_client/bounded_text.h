#pragma once
// Copying a text into a caller's buffer of known capacity: at most capacity - 1 bytes and the NUL,
// cut where a character begins (texts are UTF-8), so that a long reply can neither run past the buffer
// nor leave half a character at its end.
#include <cstddef>

// Copies `text` (null copies as "") into `dest`; returns the bytes copied without the NUL. A capacity
// of 0 writes nothing.
std::size_t CopyTextBounded(char* dest, std::size_t capacity, const char* text);
// The same for the first `length` bytes of `text`.
std::size_t CopyTextBounded(char* dest, std::size_t capacity, const char* text, std::size_t length);
