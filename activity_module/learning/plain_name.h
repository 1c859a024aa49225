#pragma once
// Names that arrive in messages and become folder or file names: one plain name each, so that a
// message cannot steer a request into another folder. The host confines every path as well; this is
// the module's own check, made before any request is built.
#include <cstddef>
#include <cstring>

// Non-empty, at most `longest` characters, no separator, not "." or "..".
inline bool IsPlainName(const char* text, std::size_t longest) {
    if (text == nullptr || *text == '\0') return false;
    const std::size_t length = strnlen(text, longest + 1);
    if (length > longest) return false;
    if (std::strcmp(text, ".") == 0 || std::strcmp(text, "..") == 0) return false;
    return std::strpbrk(text, "/\\") == nullptr;
}
