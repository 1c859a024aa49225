// SceneClient: text sprites, their texts, fonts and colours, reading texts back, and edit fields.
#include <cstring>

#include "framework/scene_client/bounded_text.h"
#include "framework/scene_client/scene_client_text.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/scene_port_keys.h"
#include "wire/typed_entries.h"

namespace hk = hostkey;

namespace {

// {NAME, FG_RED, FG_GREEN, FG_BLUE}.
HostRequest TextColor(NameAtom sprite, std::int32_t r, std::int32_t g, std::int32_t b) {
    // Shared start of the text colour requests; callers add INDEX, SENTENCE or REGION to narrow
    // them. The three components go out as given, with no clamping here.
    HostRequest request(hostmsg::kSet);
    request.Name(hk::NAME, sprite).Long(hk::FG_RED, r).Long(hk::FG_GREEN, g).Long(hk::FG_BLUE, b);
    return request;
}

// 30057 {NAME, TEXT, FONTSIZE, FONTNAME}: the start of both text-sprite requests.
HostRequest TextSprite(NameAtom sprite, const char* text, std::int32_t size, const char* fontName) {
    // The two callers take size and fontName in opposite orders: CreateTextSprite has fontName
    // first, CreateBlackTextSprite has size first. This helper takes size first, so check the
    // order when changing either call.
    HostRequest request(hostmsg::kCreateText);
    request.Name(hk::NAME, sprite).Text(hk::TEXT, text).Long(hk::FONTSIZE, size).Text(hk::FONTNAME, fontName);
    return request;
}

}  // namespace

// sizeof needs fontName to stay an array member; with a pointer it would give the pointer's size.
void TextStyle::SetFontName(const char* name) {
    CopyTextBounded(fontName, sizeof fontName, name);
    // The flag is taken from the copy, not from `name`: if the copy comes out empty, the style
    // counts as having no font name and SetTextStyled leaves FONTNAME out. Setting fontName
    // directly would leave the flag behind.
    hasFontName = fontName[0] != '\0' ? 1 : 0;
}

// ---- Text sprites and texts -----------------------------------------------------------------------

void SceneClientText::CreateTextSprite(NameAtom port, NameAtom sprite, const char* text, const char* fontName,
                                   std::int32_t size, std::int32_t r, std::int32_t g, std::int32_t b) {
    // Bold is fixed here; CreateBlackTextSprite leaves FONTBOLD out.
    TextSprite(sprite, text, size, fontName)
        .Long(hk::FONTBOLD, 1)
        .Long(hk::FG_RED, r)
        .Long(hk::FG_GREEN, g)
        .Long(hk::FG_BLUE, b)
        .Send(port);
}

void SceneClientText::CreateBlackTextSprite(NameAtom port, NameAtom sprite, const char* text, std::int32_t size,
                                        const char* fontName) {
    TextSprite(sprite, text, size, fontName).Long(hk::FG_RED, 0).Long(hk::FG_GREEN, 0).Long(hk::FG_BLUE, 0).Send(port);
}

// With a delay other than 0 the request is posted and `text` is read after this call has returned,
// so a local buffer of the caller will not do.
void SceneClientText::SetText(NameAtom port, NameAtom sprite, const char* text, std::int32_t delay) {
    HostRequest(hostmsg::kSet).Name(hk::NAME, sprite).Text(hk::TEXT, text).SendAtZero(port, delay);
}

void SceneClientText::SetTextAndSize(NameAtom port, NameAtom sprite, std::int32_t size, const char* text,
                                 std::int32_t delay) {
    HostRequest(hostmsg::kSet)
        .Name(hk::NAME, sprite)
        .Text(hk::TEXT, text)
        .Long(hk::FONTSIZE, size)
        .SendAtZero(port, delay);
}

// Takes no delay: text and colour go in one sent request, so the new text and its colour reach the
// host together.
void SceneClientText::SetTextAndColor(NameAtom port, NameAtom sprite, const char* text, std::int32_t r,
                                  std::int32_t g, std::int32_t b) {
    HostRequest(hostmsg::kSet)
        .Name(hk::NAME, sprite)
        .Text(hk::TEXT, text)
        .Long(hk::FG_RED, r)
        .Long(hk::FG_GREEN, g)
        .Long(hk::FG_BLUE, b)
        .Send(port);
}

void SceneClientText::SetPlainText(NameAtom sprite, const char* text, std::int32_t delay) {
    HostRequest(hostmsg::kSet)
        .Name(hk::NAME, sprite)
        .Text(hk::TEXT, text)
        .Name(scenekey::PARSER, scenekey::PLAIN)
        .SendAtZero(scenePort_, delay);
}

void SceneClientText::SetBoldText(NameAtom port, NameAtom sprite, const char* text, std::int32_t delay) {
    HostRequest(hostmsg::kSet)
        .Name(hk::NAME, sprite)
        .Text(hk::TEXT, text)
        .Name(scenekey::FONTSTYLE, scenekey::BOLD)
        .SendAtZero(port, delay);
}

// Builds the request entry by entry from the style. The on/off fields count only when they are
// exactly 1: 0 and unset both send nothing, so a style can switch bold, italic or underline on but
// never off.
void SceneClientText::SetTextStyled(NameAtom port, NameAtom sprite, const char* text, const TextStyle& style,
                                std::int32_t delay) {
    HostRequest request(hostmsg::kSet);
    request.Name(hk::NAME, sprite);
    // Red alone decides for the whole colour. With fgRed unset, green and blue are ignored; with
    // fgRed set, all three are sent, so a style must fill in all three or leave red unset. The
    // background follows the same rule with bgRed.
    if (style.fgRed != TextStyle::kUnset) {
        request.Long(hk::FG_RED, style.fgRed).Long(hk::FG_GREEN, style.fgGreen).Long(hk::FG_BLUE, style.fgBlue);
    }
    if (style.bgRed != TextStyle::kUnset) {
        request.Long(hk::TRANSPARENTTEXT, 0)
            .Long(hk::BG_RED, style.bgRed)
            .Long(hk::BG_GREEN, style.bgGreen)
            .Long(hk::BG_BLUE, style.bgBlue);
    } else {
        // An unset background is not simply left out: the request says outright that the text is
        // transparent. Styling a text without a background therefore differs from not mentioning
        // it.
        request.Long(hk::TRANSPARENTTEXT, 1);
    }
    if (style.bold == 1) request.Long(hk::FONTBOLD, 1);
    if (style.italic == 1) request.Long(hk::FONTITALIC, 1);
    if (style.underline == 1) request.Long(hk::FONTUNDERLINE, 1);
    if (style.hasFontName != 0) request.Text(hk::FONTNAME, style.fontName);
    request.LongUnless(hk::FONTSIZE, style.fontSize, TextStyle::kUnset);
    // Each alignment goes out twice, as a flag of its own and as a name under ALIGNMENT. The three
    // tests are independent, so keep at most one of them at 1: with two, both flags are sent and
    // ALIGNMENT is written twice.
    if (style.alignLeft == 1) request.Long(hk::TEXTLEFT, 1).Name(scenekey::ALIGNMENT, hk::LEFT);
    if (style.alignRight == 1) request.Long(hk::TEXTRIGHT, 1).Name(scenekey::ALIGNMENT, hk::RIGHT);
    if (style.alignCenter == 1) request.Long(hk::TEXTCENTER, 1).Name(scenekey::ALIGNMENT, scenekey::CENTER);
    if (style.centerVertically == 1) request.Long(hk::TEXTVCENTER, 1);
    if (style.singleLine == 1) request.Long(hk::TEXTSINGLELINE, 1);
    request.Text(hk::TEXT, text).SendAtZero(port, delay);
}

// Here -1 sends and 0 posts, unlike SetText and its neighbours, where 0 sends.
void SceneClientText::SetFontSize(NameAtom sprite, std::int32_t size, std::int32_t delay) {
    HostRequest(hostmsg::kSet).Name(hk::NAME, sprite).Long(hk::FONTSIZE, size).SendAtMinusOne(scenePort_, delay);
}

// Posted whatever the delay, so fontName must outlive this call even with a delay of 0.
void SceneClientText::SetFontName(NameAtom sprite, const char* fontName, std::int32_t delay) {
    HostRequest(hostmsg::kSet).Name(hk::NAME, sprite).Text(hk::FONTNAME, fontName).Post(scenePort_, delay);
}

// ---- Colours --------------------------------------------------------------------------------------

void SceneClientText::SetTextColor(NameAtom sprite, std::int32_t r, std::int32_t g, std::int32_t b,
                               std::int32_t delay) {
    TextColor(sprite, r, g, b).Post(scenePort_, delay);
}

void SceneClientText::SetTextColorNow(NameAtom port, NameAtom sprite, std::int16_t r, std::int16_t g,
                                  std::int16_t b) {
    TextColor(sprite, r, g, b).Send(port);
}

// With interval 200 and count 2 the posts are: second colour at 0, first at 200, second at 400,
// first at 600. The last change comes at (2 x count - 1) x interval, here 600. A count of 0 or
// less posts nothing and leaves the colour as it is.
void SceneClientText::FlashTextColor(NameAtom sprite, std::int32_t interval, std::int32_t count, std::int32_t r1,
                                 std::int32_t g1, std::int32_t b1, std::int32_t r2, std::int32_t g2,
                                 std::int32_t b2) {
    // `at` is the delay from now, not from the previous change, because the whole series is posted
    // in this one call. It is advanced once more after the last post, so 2 x count x interval must
    // fit in 32 bits.
    std::int32_t at = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        SetTextColor(sprite, r2, g2, b2, at);
        at += interval;
        SetTextColor(sprite, r1, g1, b1, at);
        at += interval;
    }
}

// Only -1 leaves INDEX out; an index of 0 is sent as INDEX = 0. Without INDEX the record is the
// same as that of SetTextColor.
void SceneClientText::ColorTextAtIndex(NameAtom port, NameAtom sprite, std::int32_t index, std::int32_t delay,
                                   std::int32_t r, std::int32_t g, std::int32_t b) {
    TextColor(sprite, r, g, b).LongUnless(hk::INDEX, index, -1).SendAtZero(port, delay);
}

void SceneClientText::ColorSentence(NameAtom port, NameAtom sprite, std::int32_t sentence, std::int32_t delay,
                                std::int32_t r, std::int32_t g, std::int32_t b) {
    TextColor(sprite, r, g, b).LongUnless(scenekey::SENTENCE, sentence, -1).SendAtZero(port, delay);
}

void SceneClientText::ColorRegion(NameAtom port, NameAtom sprite, NameAtom region, std::int32_t delay,
                              std::int32_t r, std::int32_t g, std::int32_t b) {
    TextColor(sprite, r, g, b).NameIfGiven(hk::REGION, region).SendAtZero(port, delay);
}

// Writes 0, 0, 0 outright: a text that had another colour before ColorTextAtIndex does not get it
// back, but turns black.
void SceneClientText::ResetTextColorAtIndex(NameAtom port, NameAtom sprite, std::int32_t index,
                                        std::int32_t delay) {
    TextColor(sprite, 0, 0, 0).LongUnless(hk::INDEX, index, -1).Post(port, delay);
}

void SceneClientText::ResetRegionColor(NameAtom port, NameAtom sprite, NameAtom region, std::int32_t delay) {
    TextColor(sprite, 0, 0, 0).NameIfGiven(hk::REGION, region).SendAtZero(port, delay);
}

void SceneClientText::SetLineBackground(NameAtom port, NameAtom sprite, std::int32_t line, std::int16_t r,
                                    std::int16_t g, std::int16_t b) {
    HostRequest request(hostmsg::kSet);
    request.Name(hk::NAME, sprite);
    // Lines count from 1, so 0 or a negative number means no particular line and LINE stays out.
    // TRANSPARENTTEXT is not touched here, whereas SetTextStyled sends it as 0 along with a
    // background.
    if (line > 0) request.Long(scenekey::LINE, line);
    request.Long(hk::BG_RED, r).Long(hk::BG_GREEN, g).Long(hk::BG_BLUE, b).Send(port);
}

// ---- Reading texts back ---------------------------------------------------------------------------

const char* SceneClientText::GetTextPtr(NameAtom sprite) {
    // The request carries no TEXT of its own, so what is read afterwards can only come from the
    // host. The text is the host's: do not free or change it, and use GetTextNow to get a copy.
    HostRequest request(hostmsg::kGet);
    request.Long(hk::INDEX, 1).Name(hk::NAME, sprite).Send(scenePort_);
    return StringEntry(&request.record(), hk::TEXT);
}

// The buffer is both input and output. Its present content travels with the request, and the bytes
// before the last are not cleared here.
bool SceneClientText::GetTextNow(NameAtom port, NameAtom sprite, char* buffer, std::size_t capacity) {
    if (buffer == nullptr || capacity == 0) return false;
    // The request carries the buffer as a text: whoever reads it finds its end within the buffer.
    buffer[capacity - 1] = '\0';
    HostRequest request(hostmsg::kGet);
    request.Name(hk::NAME, sprite).Text(hk::TEXT, buffer).Send(port);
    // The request itself put TEXT into this record, so false here means that the entry is gone
    // after the send. The buffer has then still had its last byte set to NUL.
    if (!EDictHas(&request.record(), hk::TEXT)) return false;
    const char* text = StringEntry(&request.record(), hk::TEXT);
    // The entry may still point at the caller's buffer, in which case the text is already in place
    // and copying it onto itself is skipped.
    if (text != buffer) CopyTextBounded(buffer, capacity, text);
    return true;
}

// The line number is passed on without a range check. A reply without WIDTH gives 0, the same as a
// line of no width.
std::int32_t SceneClientText::GetLineWidth(NameAtom sprite, std::int32_t line) {
    HostRequest request(hostmsg::kGet);
    request.Name(hk::NAME, sprite).Long(scenekey::LINE, line).Send(scenePort_);
    return EDictGetLong(&request.record(), hk::WIDTH);
}

// ---- Edit fields ----------------------------------------------------------------------------------

void SceneClientText::SetEditStyle(NameAtom port, NameAtom sprite, bool singleLine, bool wordBreak,
                               std::int32_t delay) {
    // Posted even when the delay is 0, unlike SetText, where 0 sends.
    HostRequest(hostmsg::kEditField)
        .Name(hk::NAME, sprite)
        .Flag(hk::TEXTSINGLELINE, singleLine)
        .Flag(hk::TEXTWORDBREAK, wordBreak)
        .Post(port, delay);
}

// `wait` changes only how the request leaves. The reply is not read in either case, so the caller
// does not learn whether the focus was set.
void SceneClientText::SetEditFocus(NameAtom port, NameAtom sprite, bool wait) {
    HostRequest request(hostmsg::kEditField);
    request.NameIfGiven(hk::NAME, sprite).Long(hk::FOCUS, 1);
    if (wait) {
        request.Send(port);
    } else {
        request.Post(port, 0);
    }
}

// Unlike GetTextNow, the request carries GET = 1 and not the buffer, so the buffer is written only
// by the copy at the end.
bool SceneClientText::GetEditText(NameAtom port, NameAtom sprite, char* buffer, std::size_t capacity) {
    HostRequest request(hostmsg::kEditField);
    request.Name(hk::NAME, sprite).Long(hk::GET, 1).Send(port);
    if (!EDictHas(&request.record(), hk::TEXT)) return false;
    const char* text = StringEntry(&request.record(), hk::TEXT);
    // TEXT can be present but null; it then counts as length 0, the trimming below is skipped and
    // the result is still true.
    std::size_t length = text == nullptr ? 0 : std::strlen(text);
    // One closing line break goes: a line feed with the carriage return before it, or a lone return.
    if (length > 0 && text[length - 1] == '\n') {
        // "abc\r\n" has length 5 and goes to 4, then to 3. "abc\n\n" goes to 4 only, as one break
        // is removed and the first line feed stays. The length is tested again because a text of
        // just "\n" is now at 0.
        --length;
        if (length > 0 && text[length - 1] == '\r') --length;
    } else if (length > 0 && text[length - 1] == '\r') {
        --length;
    }
    // The length is passed along because the host's text is not changed: the trimmed break is
    // still there, and copying up to the NUL would bring it back.
    CopyTextBounded(buffer, capacity, text, length);
    return true;
}
