#include "framework/scene_client/bounded_text.h"

#include <cstring>

namespace {

// A byte that continues a UTF-8 character (10xxxxxx).
bool ContinuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::size_t CopyTextBounded(char* dest, std::size_t capacity, const char* text, std::size_t length) {
    if (dest == nullptr || capacity == 0) return 0;
    if (text == nullptr) length = 0;
    std::size_t count = length < capacity - 1 ? length : capacity - 1;
    // Cut before the character that would not fit whole.
    if (count < length) {
        while (count > 0 && ContinuesCharacter(text[count])) --count;
    }
    // memmove: the caller may pass a part of its own buffer.
    if (count > 0) std::memmove(dest, text, count);
    dest[count] = '\0';
    return count;
}

std::size_t CopyTextBounded(char* dest, std::size_t capacity, const char* text) {
    return CopyTextBounded(dest, capacity, text, text == nullptr ? 0 : std::strlen(text));
}

bool AppendTextBounded(std::string& dest, std::size_t capacity, std::string_view text) {
    if (dest.size() + text.size() + 1 > capacity) return false;
    dest.append(text);
    return true;
}
