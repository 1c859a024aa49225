/*
 * Measures a sprite's text by counting lines and characters instead of drawing them, and puts its
 * style into words. LineCount and TextLine agree on where lines end, and the width and height
 * functions multiply their results by the character width and line height of the font size.
 * Results are worked out afresh from the given state on every call.
 */
#include "vellum/services/text_state.h"

#include <algorithm>

#include "wire/record_text.h"

namespace vellum {

namespace {

std::int32_t SizeOrDefault(std::int32_t font_size) {
    return font_size > 0 ? font_size : kDefaultFontSize;
}

}  // namespace

// Whole-number division drops the fraction: size 12 gives 36 / 5 = 7. Size 1 would give 0 and is
// raised to 1.
std::int32_t CharacterWidth(std::int32_t font_size) {
    return std::max(1, SizeOrDefault(font_size) * 3 / 5);
}

// Size 12 gives 60 / 4 = 15, and size 14 gives 70 / 4 = 17.
std::int32_t LineHeight(std::int32_t font_size) {
    return std::max(1, SizeOrDefault(font_size) * 5 / 4);
}

std::int32_t CharacterCount(std::string_view line) {
    // Every byte that does not continue a UTF-8 sequence starts a character.
    return static_cast<std::int32_t>(
        std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A line feed at the very end closes a line without opening another: "a\nb" and "a\nb\n" both have
// 2 lines, and "\n" has 1.
std::int32_t LineCount(std::string_view text) {
    if (text.empty()) return 0;
    return static_cast<std::int32_t>(std::count(text.begin(), text.end(), '\n')) + (text.back() == '\n' ? 0 : 1);
}

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view TextLine(std::string_view text, std::int32_t line) {
    if (line < 1) return {};
    std::size_t start = 0;
    for (std::int32_t n = 1; n < line; ++n) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) return {};
        start = end + 1;
    }
    if (start >= text.size()) return {};
    std::string_view rest = text.substr(start);
    // Without a further line feed, find gives npos and the substr keeps everything that is left.
    rest = rest.substr(0, rest.find('\n'));
    if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    return rest;
}

std::int32_t LineWidth(const TextState& state, std::int32_t line) {
    if (line < 1 || line > LineCount(state.text)) return 0;
    return CharacterCount(TextLine(state.text, line)) * CharacterWidth(state.font_size);
}

std::int32_t TextWidth(const TextState& state) {
    std::int32_t widest = 0;
    for (std::int32_t line = 1; line <= LineCount(state.text); ++line) widest = std::max(widest, LineWidth(state, line));
    return widest;
}

std::int32_t TextHeight(const TextState& state) {
    // An empty text has no lines but still takes the height of one, 15 at the default size.
    return std::max<std::int32_t>(1, LineCount(state.text)) * LineHeight(state.font_size);
}

std::string DescribeColour(const Rgb& rgb) {
    return std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," + std::to_string(rgb[2]);
}

// A state left at its defaults gives "font default 12, colour 0,0,0, no background, aligned LEFT".
std::string DescribeTextStyle(const TextState& state) {
    std::string out = "font " + (state.font_name.empty() ? std::string("default") : QuoteText(state.font_name.c_str()));
    out += " " + std::to_string(SizeOrDefault(state.font_size));
    if (state.bold) out += " bold";
    if (state.italic) out += " italic";
    if (state.underline) out += " underlined";
    if (state.parser != 0) out += ", parser " + FormatName(state.parser);
    out += ", colour " + DescribeColour(state.fg);
    out += state.transparent ? ", no background" : ", background " + DescribeColour(state.bg);
    out += ", aligned " + (state.alignment != 0 ? FormatName(state.alignment) : std::string("LEFT"));
    if (state.center_vertically) out += ", centred vertically";
    if (state.single_line) out += ", one line";
    if (state.word_break) out += ", word break";
    return out;
}

}  // namespace vellum
