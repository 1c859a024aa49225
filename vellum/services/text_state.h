#pragma once
// TextState: what the stand-in host keeps of a sprite's text: the text, its font and style, colours,
// alignment, the parts coloured apart, and, for an edit field, its style and focus. The host keeps a
// model, not pixels; a text is measured with a fixed-pitch font (text_measure below, documented in
// data/README.md), so that widths are the same on every machine.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "wire/edict.h"

namespace vellum {

using Rgb = std::array<std::int32_t, 3>;

struct TextState {
    bool has_text = false;  // a text was set or the sprite was made as a text sprite
    std::string text;
    std::string font_name;
    std::int32_t font_size = 0;  // 0: the host's default size
    bool bold = false, italic = false, underline = false;
    NameAtom parser = 0;  // PLAIN, or 0 for the default
    Rgb fg = {0, 0, 0};
    bool transparent = true;
    Rgb bg = {255, 255, 255};
    NameAtom alignment = 0;  // LEFT, RIGHT, CENTER; 0 for the default (left)
    bool center_vertically = false;
    bool single_line = false;
    bool word_break = false;
    // Colours given to parts of the text: by character index, sentence and region; line backgrounds by
    // line (counted from 1; 0 for the whole text).
    std::map<std::int32_t, Rgb> index_colours;
    std::map<std::int32_t, Rgb> sentence_colours;
    std::map<NameAtom, Rgb> region_colours;
    std::map<std::int32_t, Rgb> line_backgrounds;
    bool edit_field = false;  // 30008 made it one
};

// The fixed-pitch measure: a character (one UTF-8 sequence) is size * 3 / 5 pixels wide, a line
// size * 5 / 4 high, each at least 1; size 0 or less is the default size, 12.
inline constexpr std::int32_t kDefaultFontSize = 12;
std::int32_t CharacterWidth(std::int32_t font_size);
std::int32_t LineHeight(std::int32_t font_size);
// The number of characters of a line of text.
std::int32_t CharacterCount(std::string_view line);
// The lines of a text, split at line feeds (a carriage return before one belongs to the break).
std::int32_t LineCount(std::string_view text);
// Line `line` (from 1) of `text`; empty past the last line.
std::string_view TextLine(std::string_view text, std::int32_t line);
// The width of line `line`; 0 for a line that is not there.
std::int32_t LineWidth(const TextState& state, std::int32_t line);
// The width of the widest line and the height of all lines.
std::int32_t TextWidth(const TextState& state);
std::int32_t TextHeight(const TextState& state);

// "255,0,0", as the trace writes a colour.
std::string DescribeColour(const Rgb& rgb);
// A short account of a text's style for the trace: "font Sans 14 bold, colour 255,0,0, centred".
std::string DescribeTextStyle(const TextState& state);

}  // namespace vellum
