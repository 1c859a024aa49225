#pragma once
// JsonInPlace: reads a JSON text in place and hands its values, one at a time, to a handler. Texts are
// unescaped where they stand and each is ended with a NUL, so the handler gets them without a copy;
// short integers come as their value, other numbers as their own text, for the handler to read exactly.
//
// The text must end with a NUL and hold no other (the caller checks; a std::string's buffer ends so).
// Its texts must be well-formed UTF-8, and any other byte past ASCII is no JSON. The reader recurses
// once per nesting level: the handler bounds the nesting by refusing a value nested too deep.
//
// The handler's functions return false to stop the reading:
//   Null(), Bool(bool), Integer(std::int32_t) for a number without fraction or exponent of at most 9
//   digits, LongInteger(std::int64_t, const char*, std::size_t) for one of 10 to 18 digits,
//   RawNumber(const char*, std::size_t) for any other number,
//   String(const char*, std::size_t, bool escaped), StartObject(), Key(const char*, std::size_t, bool
//   escaped), EndObject(), StartArray(), EndArray(). Only an escaped text can hold a NUL (\u0000).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "vellum/services/utf8_check.h"

namespace vellum {

class JsonInPlace {
  public:
    JsonInPlace(char* text, std::size_t size) : begin_(text), at_(text), end_(text + size) {}

    // True when the whole text is one JSON value and the handler took all of it. Otherwise `error` says
    // where the text is not JSON, or is empty when the handler stopped the reading.
    template <typename Handler>
    bool Read(Handler& handler) {
        SkipSpace();
        if (!Value(handler)) return false;
        SkipSpace();
        return at_ == end_ || Fail("text follows the end of the value");
    }

    std::string error;

  private:
    [[gnu::cold, gnu::noinline]] bool Fail(const char* why) {
        error = "parse error at byte " + std::to_string(at_ - begin_) + ": " + why;
        return false;
    }

    // What each byte is to the reader: white space, or an ASCII byte that a text holds as it stands.
    enum ByteClass : std::uint8_t { kOther = 0, kSpace = 1, kPlain = 2 };
    static constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
        std::array<std::uint8_t, 256> classes{};
        for (int c = 0x20; c < 0x80; ++c) classes[static_cast<std::size_t>(c)] = kPlain;
        classes['"'] = kOther;
        classes['\\'] = kOther;
        for (const char c : {' ', '\n', '\r', '\t'}) classes[static_cast<unsigned char>(c)] = kSpace;
        classes[' '] = kSpace | kPlain;
        return classes;
    }();

    static bool IsSpace(char c) { return (kByteClasses[static_cast<unsigned char>(c)] & kSpace) != 0; }
    static bool IsPlain(char c) { return (kByteClasses[static_cast<unsigned char>(c)] & kPlain) != 0; }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // The hot loops step a local pointer: a byte read through the member could be the member itself, so
    // the compiler would store it at every step.
    void SkipSpace() {
        char* at = at_;
        while (IsSpace(*at)) ++at;
        at_ = at;
    }

    template <typename Handler>
    bool Value(Handler& handler) {
        switch (*at_) {
            case '{': return Object(handler);
            case '[': return Array(handler);
            case '"': return String(handler);
            case 't': return Word("true") && handler.Bool(true);
            case 'f': return Word("false") && handler.Bool(false);
            case 'n': return Word("null") && handler.Null();
            default:
                if (*at_ == '-' || IsDigit(*at_)) return Number(handler);
                return Fail(at_ == end_ ? "the text ends where a value should be" : "a value is missing");
        }
    }

    template <typename Handler>
    bool String(Handler& handler) {
        const char* text = nullptr;
        std::size_t size = 0;
        bool escaped = false;
        return Text(text, size, escaped) && handler.String(text, size, escaped);
    }

    // Numbers and texts, most of a dictionary's values, are read without a call of Value.
    template <typename Handler>
    bool Element(Handler& handler) {
        if (*at_ == '"') return String(handler);
        if (IsDigit(*at_)) return Number(handler);
        return Value(handler);
    }

    template <typename Handler>
    bool Object(Handler& handler) {
        ++at_;
        if (!handler.StartObject()) return false;
        SkipSpace();
        if (*at_ == '}') {
            ++at_;
            return handler.EndObject();
        }
        for (;;) {
            if (*at_ != '"') return Fail("a key is missing");
            const char* key = nullptr;
            std::size_t size = 0;
            bool escaped = false;
            if (!Text(key, size, escaped) || !handler.Key(key, size, escaped)) return false;
            SkipSpace();
            if (*at_ != ':') return Fail("a colon is missing after a key");
            ++at_;
            SkipSpace();
            if (!Element(handler)) return false;
            SkipSpace();
            if (*at_ == ',') {
                ++at_;
                SkipSpace();
            } else if (*at_ == '}') {
                ++at_;
                return handler.EndObject();
            } else {
                return Fail("a comma or } is missing after an object member");
            }
        }
    }

    template <typename Handler>
    bool Array(Handler& handler) {
        ++at_;
        if (!handler.StartArray()) return false;
        SkipSpace();
        if (*at_ == ']') {
            ++at_;
            return handler.EndArray();
        }
        for (;;) {
            if (!Element(handler)) return false;
            SkipSpace();
            if (*at_ == ',') {
                ++at_;
                SkipSpace();
            } else if (*at_ == ']') {
                ++at_;
                return handler.EndArray();
            } else {
                return Fail("a comma or ] is missing after a list value");
            }
        }
    }

    bool Word(const char* word) {
        for (; *word != '\0'; ++word, ++at_) {
            if (*at_ != *word) return Fail("a value is misspelt");
        }
        return true;
    }

    // A number as JSON writes it: a minus, digits without a leading zero, then a fraction, an exponent.
    template <typename Handler>
    bool Number(Handler& handler) {
        char* at = at_;
        const char* const start = at;
        const bool negative = *at == '-';
        if (negative) ++at;
        char* const digits = at;
        std::uint32_t value = 0;  // nine digits fit into 32 bits
        if (*at == '0') {
            ++at;
        } else if (IsDigit(*at)) {
            for (; IsDigit(*at) && at - digits < 9; ++at) value = value * 10 + static_cast<std::uint32_t>(*at - '0');
        } else {
            return Fail("a number has no digits");
        }
        // After a leading zero a digit is no part of the number (and the reader refuses it next).
        if (*at != '.' && *at != 'e' && *at != 'E' && (!IsDigit(*at) || *digits == '0')) {
            at_ = at;
            const auto integer = static_cast<std::int32_t>(value);
            return handler.Integer(negative ? -integer : integer);
        }
        return LongNumber(handler, start, digits);
    }

    // A number of more than nine digits, or with a fraction or an exponent, read again from its start.
    template <typename Handler>
    [[gnu::noinline]] bool LongNumber(Handler& handler, const char* start, char* digits) {
        char* at = digits;
        std::int64_t magnitude = 0;
        // Past the digits that fit into 64 bits the number is only read to its end.
        for (; IsDigit(*at); ++at) {
            if (at - digits < kMostIntegerDigits) magnitude = magnitude * 10 + (*at - '0');
        }
        at_ = at;
        if (*at_ != '.' && *at_ != 'e' && *at_ != 'E' && at - digits <= kMostIntegerDigits) {
            return handler.LongInteger(*start == '-' ? -magnitude : magnitude, start,
                                       static_cast<std::size_t>(at - start));
        }
        if (*at_ == '.') {
            ++at_;
            if (!IsDigit(*at_)) return Fail("a fraction has no digits");
            while (IsDigit(*at_)) ++at_;
        }
        if (*at_ == 'e' || *at_ == 'E') {
            ++at_;
            if (*at_ == '+' || *at_ == '-') ++at_;
            if (!IsDigit(*at_)) return Fail("an exponent has no digits");
            while (IsDigit(*at_)) ++at_;
        }
        return handler.RawNumber(start, static_cast<std::size_t>(at_ - start));
    }

    // Digits that always fit into 64 bits (the magnitude above overflows only past them).
    static constexpr std::ptrdiff_t kMostIntegerDigits = 18;

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Four hex digits after \u.
    bool Hex4(std::uint32_t& unit) {
        unit = 0;
        for (int i = 0; i < 4; ++i, ++at_) {
            const int digit = HexDigit(*at_);
            if (digit < 0) return Fail("a \\u escape needs four hex digits");
            unit = unit * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    // Writes the code point as UTF-8; never more bytes than its escape took.
    static char* PutUtf8(char* out, std::uint32_t code) {
        if (code < 0x80) {
            *out++ = static_cast<char>(code);
        } else if (code < 0x800) {
            *out++ = static_cast<char>(0xC0 | (code >> 6));
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (code >> 12));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (code >> 18));
            *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        }
        return out;
    }

    // The text of a quoted string, unescaped in place and ended with a NUL where its closing quote was
    // (or earlier).
    bool Text(const char*& text, std::size_t& size, bool& escaped) {
        char* const start = ++at_;
        // Most texts hold no escape: they are found where they stand.
        char* plain = start;
        while (IsPlain(*plain)) ++plain;
        at_ = plain;
        char* out = at_;
        escaped = false;
        while (*at_ != '"') {
            const auto c = static_cast<unsigned char>(*at_);
            if (c < 0x20) {
                return Fail(at_ == end_ ? "a text is not closed" : "a text holds a control character");
            }
            if (c >= 0x80) {
                const int length = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(at_),
                                                      reinterpret_cast<const unsigned char*>(end_));
                if (length == 0) return Fail("a text is not UTF-8");
                for (int i = 0; i < length; ++i) *out++ = *at_++;
                continue;
            }
            if (c != '\\') {
                *out++ = *at_++;
                continue;
            }
            escaped = true;
            ++at_;
            const char letter = *at_++;
            switch (letter) {
                case '"': *out++ = '"'; break;
                case '\\': *out++ = '\\'; break;
                case '/': *out++ = '/'; break;
                case 'b': *out++ = '\b'; break;
                case 'f': *out++ = '\f'; break;
                case 'n': *out++ = '\n'; break;
                case 'r': *out++ = '\r'; break;
                case 't': *out++ = '\t'; break;
                case 'u': {
                    std::uint32_t code = 0;
                    if (!Hex4(code)) return false;
                    if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a \\u escape is a lone low surrogate");
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (at_[0] != '\\' || at_[1] != 'u') return Fail("a high surrogate has no low one");
                        at_ += 2;
                        if (!Hex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return Fail("a high surrogate has no low one");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    out = PutUtf8(out, code);
                    break;
                }
                default:
                    --at_;
                    return Fail("a text holds an unknown escape");
            }
        }
        *out = '\0';
        ++at_;
        text = start;
        size = static_cast<std::size_t>(out - start);
        return true;
    }

    char* const begin_;
    char* at_;
    char* const end_;
};

}  // namespace vellum
