#pragma once
// The scene client's text sprites, texts and fonts, text colours, reading texts back and edit fields
// (scene_client_text.cpp).
#include <cstddef>
#include <cstdint>

#include "framework/scene_client/scene_client_core.h"
#include "framework/scene_client/text_style.h"
#include "wire/edict.h"

class SceneClientText : public virtual SceneClientCore {
  public:
    // ---- Text sprites (30057), texts and fonts (30052) ----------------------------------------------
    // Texts and font names are the caller's: they must stay valid until the host has handled the
    // request, also when it is posted.
    // 30057 {NAME, TEXT, FONTSIZE, FONTNAME, FONTBOLD = 1, FG_RED, FG_GREEN, FG_BLUE}, sent.
    void CreateTextSprite(NameAtom port, NameAtom sprite, const char* text, const char* fontName,
                          std::int32_t size, std::int32_t r, std::int32_t g, std::int32_t b);
    // 30057 {NAME, TEXT, FONTSIZE, FONTNAME, FG_* = 0}, sent.
    void CreateBlackTextSprite(NameAtom port, NameAtom sprite, const char* text, std::int32_t size,
                               const char* fontName);
    void SetText(NameAtom port, NameAtom sprite, const char* text, std::int32_t delay);  // 0 sends
    void SetTextAndSize(NameAtom port, NameAtom sprite, std::int32_t size, const char* text,
                        std::int32_t delay);  // 0 sends
    void SetTextAndColor(NameAtom port, NameAtom sprite, const char* text, std::int32_t r, std::int32_t g,
                         std::int32_t b);  // sends
    // {NAME, TEXT, PARSER = PLAIN} to the scene port; 0 sends.
    void SetPlainText(NameAtom sprite, const char* text, std::int32_t delay);
    // {NAME, TEXT, FONTSTYLE = BOLD}; 0 sends.
    void SetBoldText(NameAtom port, NameAtom sprite, const char* text, std::int32_t delay);
    // One request from the style (its unset fields left out), TEXT last; 0 sends. FONTNAME points into
    // the style, which must stay valid until the host has handled the request.
    void SetTextStyled(NameAtom port, NameAtom sprite, const char* text, const TextStyle& style,
                       std::int32_t delay);
    void SetFontSize(NameAtom sprite, std::int32_t size, std::int32_t delay);      // scene port; -1 sends
    void SetFontName(NameAtom sprite, const char* fontName, std::int32_t delay);  // scene port; posts
    void SetTextInScene(NameAtom sprite, const char* text, std::int32_t delay) {
        SetText(scenePort_, sprite, text, delay);
    }
    void SetTextStyledInScene(NameAtom sprite, const char* text, const TextStyle& style, std::int32_t delay) {
        SetTextStyled(scenePort_, sprite, text, style, delay);
    }

    // ---- Text colours (30052) -----------------------------------------------------------------------
    // {NAME, FG_RED, FG_GREEN, FG_BLUE} to the scene port; posts (delay).
    void SetTextColor(NameAtom sprite, std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t delay);
    void SetTextColorNow(NameAtom port, NameAtom sprite, std::int16_t r, std::int16_t g, std::int16_t b);
    // Posts 2 x count colour changes at once, `interval` ms apart: the second colour at once, the first
    // one interval later, and so on; the text ends on the first colour.
    void FlashTextColor(NameAtom sprite, std::int32_t interval, std::int32_t count, std::int32_t r1,
                        std::int32_t g1, std::int32_t b1, std::int32_t r2, std::int32_t g2, std::int32_t b2);
    // INDEX left out when -1; 0 sends.
    void ColorTextAtIndex(NameAtom port, NameAtom sprite, std::int32_t index, std::int32_t delay,
                          std::int32_t r, std::int32_t g, std::int32_t b);
    // SENTENCE left out when -1; 0 sends.
    void ColorSentence(NameAtom port, NameAtom sprite, std::int32_t sentence, std::int32_t delay,
                       std::int32_t r, std::int32_t g, std::int32_t b);
    // REGION (a name) left out when 0; 0 sends.
    void ColorRegion(NameAtom port, NameAtom sprite, NameAtom region, std::int32_t delay, std::int32_t r,
                     std::int32_t g, std::int32_t b);
    // Back to black; INDEX left out when -1; posted with the delay, also when it is 0.
    void ResetTextColorAtIndex(NameAtom port, NameAtom sprite, std::int32_t index, std::int32_t delay);
    // Back to black; REGION left out when 0; 0 sends.
    void ResetRegionColor(NameAtom port, NameAtom sprite, NameAtom region, std::int32_t delay);
    // {NAME, LINE (only when above 0), BG_RED, BG_GREEN, BG_BLUE}; sends.
    void SetLineBackground(NameAtom port, NameAtom sprite, std::int32_t line, std::int16_t r, std::int16_t g,
                           std::int16_t b);

    // ---- Reading texts back (30011, sent) -----------------------------------------------------------
    // The address of the host's own text of the sprite ({INDEX = 1, NAME} to the scene port); null
    // when the host answers none.
    const char* GetTextPtr(NameAtom sprite);
    // {NAME, TEXT = buffer}: true when the reply has TEXT, which is copied into buffer (unless it is
    // buffer itself), at most capacity - 1 bytes and a NUL, cut where a character begins. The buffer's
    // last byte is made a NUL before the request goes, so that its text ends within it; no buffer (or a
    // capacity of 0) sends nothing and gives false.
    bool GetTextNow(NameAtom port, NameAtom sprite, char* buffer, std::size_t capacity);
    template <std::size_t N>
    bool GetTextNow(NameAtom port, NameAtom sprite, char (&buffer)[N]) {
        return GetTextNow(port, sprite, buffer, N);
    }
    // The width in pixels of line `line` (counted from 1) of the sprite's text: the reply's WIDTH.
    std::int32_t GetLineWidth(NameAtom sprite, std::int32_t line);

    // ---- Edit fields (30008) --------------------------------------------------------------------------
    // {NAME, TEXTSINGLELINE, TEXTWORDBREAK}; posts (delay).
    void SetEditStyle(NameAtom port, NameAtom sprite, bool singleLine, bool wordBreak, std::int32_t delay);
    // {NAME (unless 0), FOCUS = 1}: sent when wait, else posted (0).
    void SetEditFocus(NameAtom port, NameAtom sprite, bool wait);
    // {NAME, GET = 1}, sent. False, the buffer untouched, when the reply has no TEXT; else the text
    // without one closing line feed (and the carriage return before it) or carriage return, copied as
    // GetTextNow copies.
    bool GetEditText(NameAtom port, NameAtom sprite, char* buffer, std::size_t capacity);
    template <std::size_t N>
    bool GetEditText(NameAtom port, NameAtom sprite, char (&buffer)[N]) {
        return GetEditText(port, sprite, buffer, N);
    }
};
