#pragma once
// TextStyle: how a text sprite is drawn, filled in by whoever styles a text (the help pages) and turned
// into one request by SceneClient::SetTextStyled. -2 marks a colour or size that is not given; of the
// three alignments at most one is on.
#include <cstdint>
#include <cstring>

struct TextStyle {
    static constexpr std::int16_t kUnset = -2;
    static constexpr std::size_t kFontNameLength = 30;

    std::int16_t fgRed = kUnset, fgGreen = kUnset, fgBlue = kUnset;
    std::int16_t bgRed = kUnset, bgGreen = kUnset, bgBlue = kUnset;
    std::uint8_t alignRight = 0;
    std::uint8_t alignLeft = 0;
    std::uint8_t bold = 0, italic = 0, underline = 0;
    std::uint8_t alignCenter = 0;
    std::uint8_t centerVertically = 0;
    std::uint8_t singleLine = 0;
    std::uint8_t hasFontName = 0;
    char fontName[kFontNameLength + 1] = {};
    std::int16_t fontSize = kUnset;

    void AlignLeft() { SetAlignment(1, 0, 0); }
    void AlignRight() { SetAlignment(0, 1, 0); }
    void AlignCenter() { SetAlignment(0, 0, 1); }
    // Keeps at most kFontNameLength bytes of `name`, cut where a character begins.
    void SetFontName(const char* name);

  private:
    void SetAlignment(std::uint8_t left, std::uint8_t right, std::uint8_t center) {
        alignLeft = left;
        alignRight = right;
        alignCenter = center;
    }
};
