// Texts and edit fields against the whole stand-in host: the host keeps each sprite's text and style,
// answers reads with texts of its own, measures lines with its fixed-pitch font, and traces each text
// set. The module's copies into its buffers never pass the buffer and never split a character.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "framework/scene_client/bounded_text.h"
#include "framework/scene_client/scene_client.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/host_runtime.h"
#include "vellum/services/input_script.h"

namespace {

const NameAtom ScTexts = KoNameGet("ScTexts");
const NameAtom TxtTitle = KoNameGet("TxtTitle");
const NameAtom EdName = KoNameGet("EdName");
const NameAtom SpMissing = KoNameGet("SpMissing");

// Each test gets its own host with the scene ScTexts already loaded, and a trace the test can
// search. The client's calls go through the real request path, so a check on the host's model
// shows what arrived and not what was meant.
class SceneTextHost : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        vellum::HostOptions options;
        options.file_root = std::filesystem::temp_directory_path() / "scene_text_host_files";
        options.trace = &trace_;
        host_ = std::make_unique<vellum::HostRuntime>(options);
        client_.LoadScene(ScTexts, -1);
        // Gives the load a turn to be handled without moving the clock on.
        ferrule::RunFor(0);
    }
    // Takes things down against the order of SetUp: the client forgets what it cached while the
    // host still exists, then the host goes, then the message loop it ran on.
    void TearDown() override {
        client_.ResetCache();
        host_.reset();
        ferrule::Reset();
    }

    // Points into the host's own model, not at a copy, so a pointer taken once shows later changes
    // too. It is null for a sprite the host does not know.
    const vellum::SpriteState* Sprite(NameAtom sprite) const {
        return host_->scene_model().FindSprite(ScTexts, sprite);
    }
    // Searches everything traced since SetUp, so a line from an earlier step matches as well. Look
    // for a text that only the step under test can have written.
    bool TraceHas(const std::string& text) const { return trace_.str().find(text) != std::string::npos; }

    std::ostringstream trace_;
    std::unique_ptr<vellum::HostRuntime> host_;
    SceneClient client_;
};

TEST_F(SceneTextHost, TextSpriteKeepsItsTextFontColourAndSize) {
    client_.CreateTextSprite(ScTexts, TxtTitle, "Hello", "Sans", 20, 200, 10, 0);
    const vellum::SpriteState* sprite = Sprite(TxtTitle);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->text.text, "Hello");
    EXPECT_EQ(sprite->text.font_name, "Sans");
    EXPECT_EQ(sprite->text.font_size, 20);
    // No argument asks for bold; CreateTextSprite turns it on by itself.
    EXPECT_TRUE(sprite->text.bold);
    EXPECT_EQ(sprite->text.fg, (vellum::Rgb{200, 10, 0}));
    // Fixed pitch: 20 * 3 / 5 = 12 pixels a character, 25 a line.
    EXPECT_EQ(sprite->width, 5 * 12);
    EXPECT_EQ(sprite->height, 25);
    EXPECT_TRUE(TraceHas("note ScTexts: TxtTitle text \"Hello\""));

    client_.SetText(ScTexts, TxtTitle, "Good morning\nfriends", 0);
    // The longest line sets the width: "Good morning" has 12 characters, so 12 * 12 = 144, and
    // "friends" does not count. Each line adds 25 to the height.
    EXPECT_EQ(sprite->width, 12 * 12);
    EXPECT_EQ(sprite->height, 2 * 25);
    // The trace writes a line break as a backslash and an n, so that one text stays on one trace
    // line.
    EXPECT_TRUE(TraceHas("note ScTexts: TxtTitle text \"Good morning\\nfriends\""));
}

TEST_F(SceneTextHost, StyledTextSetsTheWholeStyleInOneRequest) {
    client_.CreateBlackTextSprite(ScTexts, TxtTitle, "", 12, "Sans");
    TextStyle style;
    style.fgRed = 1;
    style.fgGreen = 2;
    style.fgBlue = 3;
    style.bgRed = 250;
    style.bgGreen = 240;
    style.bgBlue = 230;
    style.italic = 1;
    style.SetFontName("Serif");
    style.fontSize = 30;
    style.AlignRight();
    client_.SetTextStyledInScene(TxtTitle, "Styled", style, 0);

    const vellum::TextState& text = Sprite(TxtTitle)->text;
    EXPECT_EQ(text.text, "Styled");
    EXPECT_EQ(text.font_name, "Serif");
    EXPECT_EQ(text.font_size, 30);
    EXPECT_TRUE(text.italic);
    // Giving a background colour is what makes the text opaque; the style has no separate switch
    // for it.
    EXPECT_FALSE(text.transparent);
    EXPECT_EQ(text.fg, (vellum::Rgb{1, 2, 3}));
    EXPECT_EQ(text.bg, (vellum::Rgb{250, 240, 230}));
    EXPECT_EQ(text.alignment, hostkey::RIGHT);
    EXPECT_TRUE(TraceHas("TxtTitle text style: font \"Serif\" 30 italic, colour 1,2,3, background 250,240,230, "
                         "aligned RIGHT"));

    // A fresh style clears the background.
    client_.SetTextStyledInScene(TxtTitle, "Plain", TextStyle{}, 0);
    // In TextStyle{} the three background values are -2, not given, and the host takes that as no
    // background rather than keeping 250,240,230 from the style before.
    EXPECT_TRUE(Sprite(TxtTitle)->text.transparent);
}

TEST_F(SceneTextHost, PartsOfATextAreColouredApart) {
    client_.CreateBlackTextSprite(ScTexts, TxtTitle, "One. Two.", 12, "Sans");
    client_.ColorTextAtIndex(ScTexts, TxtTitle, 2, 0, 255, 0, 0);
    client_.ColorSentence(ScTexts, TxtTitle, 1, 0, 0, 255, 0);
    client_.SetLineBackground(ScTexts, TxtTitle, 1, 9, 9, 9);
    client_.ResetTextColorAtIndex(ScTexts, TxtTitle, 2, 0);
    // Delivers whatever the calls above posted instead of sending at once, before the host's state
    // is read.
    ferrule::RunFor(0);
    const vellum::TextState& text = Sprite(TxtTitle)->text;
    // The reset stores the colour 0,0,0 for index 2; it does not remove the entry, so at(2) still
    // finds one.
    EXPECT_EQ(text.index_colours.at(2), (vellum::Rgb{0, 0, 0}));
    EXPECT_EQ(text.sentence_colours.at(1), (vellum::Rgb{0, 255, 0}));
    EXPECT_EQ(text.line_backgrounds.at(1), (vellum::Rgb{9, 9, 9}));
    EXPECT_EQ(text.fg, (vellum::Rgb{0, 0, 0}));  // the whole text keeps its colour
    // The red is gone from the model by now, but the trace keeps each step, so it still proves
    // that the first colour arrived.
    EXPECT_TRUE(TraceHas("TxtTitle colour 255,0,0 at index 2"));
}

TEST_F(SceneTextHost, ReadsGiveTheHostsOwnTextWhichStaysValid) {
    client_.CreateBlackTextSprite(ScTexts, TxtTitle, "First", 12, "Sans");
    const char* first = client_.GetTextPtr(TxtTitle);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "First");
    client_.SetText(ScTexts, TxtTitle, "Second", 0);
    EXPECT_STREQ(first, "First");  // an earlier answer is not overwritten
    EXPECT_STREQ(client_.GetTextPtr(TxtTitle), "Second");
    // A sprite that does not exist gives null, not an empty text, so callers have to test the
    // pointer before they read it.
    EXPECT_EQ(client_.GetTextPtr(SpMissing), nullptr);
}

TEST_F(SceneTextHost, GetTextNowCopiesNoMoreThanTheBufferHolds) {
    // "Grüße" is 7 bytes in UTF-8: G r ü(2) ß(2) e.
    client_.CreateBlackTextSprite(ScTexts, TxtTitle, "Gr\xC3\xBC\xC3\x9F" "e", 12, "Sans");
    char roomy[16] = {};
    ASSERT_TRUE(client_.GetTextNow(ScTexts, TxtTitle, roomy));
    EXPECT_STREQ(roomy, "Gr\xC3\xBC\xC3\x9F" "e");

    // Room for 3 bytes and the NUL: "Gr" and the first byte of ü would split it, so only "Gr".
    struct {
        char small[4];
        char guard[4];
    } area;
    // Fills both arrays with a known byte: a write past small would show in guard, and a missing
    // NUL could not pass for one that was there before.
    std::memset(&area, 'x', sizeof area);
    // A text that had to be cut still counts as read; the return value does not tell the caller
    // that the end is missing.
    ASSERT_TRUE(client_.GetTextNow(ScTexts, TxtTitle, area.small));
    EXPECT_STREQ(area.small, "Gr");
    EXPECT_EQ(std::string(area.guard, sizeof area.guard), "xxxx");

    char untouched[8] = "keep";
    // When there is no text to read, the caller's buffer keeps what it held, so a default put
    // there beforehand survives.
    EXPECT_FALSE(client_.GetTextNow(ScTexts, SpMissing, untouched));
    EXPECT_STREQ(untouched, "keep");
}

TEST_F(SceneTextHost, LineWidthsFollowTheFixedPitchMeasure) {
    client_.CreateBlackTextSprite(ScTexts, TxtTitle, "abc\r\nabcdef\n\xC3\xA9t\xC3\xA9", 10, "Mono");
    // Size 10: 6 pixels a character.
    EXPECT_EQ(client_.GetLineWidth(TxtTitle, 1), 18);
    EXPECT_EQ(client_.GetLineWidth(TxtTitle, 2), 36);
    EXPECT_EQ(client_.GetLineWidth(TxtTitle, 3), 18);  // three characters, five bytes
    EXPECT_EQ(client_.GetLineWidth(TxtTitle, 4), 0);
    EXPECT_EQ(client_.GetLineWidth(TxtTitle, 0), 0);
    EXPECT_EQ(client_.GetLineWidth(SpMissing, 1), 0);
}

TEST_F(SceneTextHost, EditFieldsKeepStyleFocusAndText) {
    client_.CreateBlackTextSprite(ScTexts, EdName, "", 12, "Sans");
    client_.SetEditStyle(ScTexts, EdName, true, true, 0);
    client_.SetEditFocus(ScTexts, EdName, false);
    ferrule::RunFor(0);
    const vellum::SceneState* scene = host_->scene_model().FindScene(ScTexts);
    EXPECT_TRUE(Sprite(EdName)->text.edit_field);
    EXPECT_TRUE(Sprite(EdName)->text.single_line);
    EXPECT_TRUE(Sprite(EdName)->text.word_break);
    EXPECT_EQ(scene->focus, EdName);

    // One text as the host holds it, and what GetEditText should give back for it.
    struct Case {
        const char* field;
        const char* read;
    };
    // One line break at the end is taken off, whether it is "\n", "\r\n" or "\r"; a break inside
    // the text stays. A text that is only a break reads as empty.
    for (const Case& c : {Case{"Sam\n", "Sam"}, Case{"Sam\r\n", "Sam"}, Case{"Sam\r", "Sam"},
                          Case{"two\nlines", "two\nlines"}, Case{"\n", ""}, Case{"", ""}}) {
        client_.SetText(ScTexts, EdName, c.field, 0);
        // Starts with other text, so the cases that read as empty prove that the buffer was
        // written.
        char buffer[32] = "old";
        EXPECT_TRUE(client_.GetEditText(ScTexts, EdName, buffer)) << c.field;
        EXPECT_STREQ(buffer, c.read) << c.field;
    }
    char untouched[8] = "keep";
    EXPECT_FALSE(client_.GetEditText(ScTexts, SpMissing, untouched));
    EXPECT_STREQ(untouched, "keep");

    // The name 0 stands for no field, which takes the focus away from EdName.
    client_.SetEditFocus(ScTexts, 0, true);
    EXPECT_EQ(scene->focus, 0);
}

// Global because the port takes a plain function, which cannot carry a test's state; the test sets
// it back to 0 before it counts.
int keysHeard = 0;
bool CountKey(EDict*) {
    ++keysHeard;
    return true;
}

TEST_F(SceneTextHost, KeysTypedGoIntoTheFieldThatHasTheFocus) {
    keysHeard = 0;
    VlPortAttach(hostkey::KeyboardPort, &CountKey);
    vellum::InputPorts ports = vellum::DefaultInputPorts();
    // Connects typed keys to this fixture's host, whose model knows which field has the focus.
    ports.type_into_focus = [this](std::int32_t ascii) { return host_->scene_model().TypeIntoFocus(ascii); };
    const auto play = [&](const char* lines) {
        std::istringstream in(lines);
        // The loop ranges over a member of a temporary result; binding that member keeps the whole
        // result alive until the loop ends.
        for (const vellum::InputEvent& event : vellum::ParseInputScript(in).events) vellum::PlayInputEvent(event, ports);
    };
    play("key x\n");
    EXPECT_EQ(keysHeard, 1) << "no field has the focus: the key goes to the keyboard port";

    client_.CreateBlackTextSprite(ScTexts, EdName, "", 12, "Sans");
    client_.SetEditFocus(ScTexts, EdName, true);
    // Key 13 is return and 8 is backspace: the field grows to "Sam", a break and "o", then loses
    // the "o". It ends as "Sam" with a break, which GetEditText takes off.
    play("key S\nkey a\nkey m\nkey 13\nkey o\nkey 8\n");
    EXPECT_EQ(keysHeard, 1);
    char buffer[16];
    ASSERT_TRUE(client_.GetEditText(ScTexts, EdName, buffer));
    EXPECT_STREQ(buffer, "Sam") << "the line break typed last is not part of the answer";
    // This is the state between "o" and the backspace, so each key typed is traced, not just the
    // final text.
    EXPECT_TRUE(TraceHas("note ScTexts: EdName text \"Sam\\no\" (typed)"));

    client_.SetEditStyle(ScTexts, EdName, true, false, 0);
    ferrule::RunFor(0);
    client_.SetText(ScTexts, EdName, "\xC3\xA9", 0);
    // The first backspace removes both bytes of é, the second finds the field empty and changes
    // nothing, and 33 types "!".
    play("key 13\nkey 8\nkey 8\nkey 33\n");
    EXPECT_EQ(Sprite(EdName)->text.text, "!") << "one line: return adds nothing; backspace takes whole characters";
    VlPortDetach(hostkey::KeyboardPort, &CountKey);
}

TEST_F(SceneTextHost, RequestNoServiceTakesIsNotedAsUnanswered) {
    // Sent straight to the scene's port, past SceneClient. The note is there as soon as Send
    // returns, so no turn of the loop is needed.
    HostRequest(hostmsg::kDraw).Name(hostkey::NAME, TxtTitle).Send(ScTexts);
    EXPECT_TRUE(TraceHas("note ScTexts: no service for 30072, unanswered"));
}

// The capacity counts the NUL: "hello" needs 6, and with 5 only "hell" fits. A null text copies as
// an empty one.
TEST(BoundedText, CopiesAtMostTheCapacityAtACharacterBoundary) {
    struct Case {
        const char* text;
        std::size_t capacity;
        const char* copied;
    };
    const Case cases[] = {
        {"hello", 16, "hello"},       {"hello", 6, "hello"},
        {"hello", 5, "hell"},         {"hello", 1, ""},
        {"\xC3\xA9t\xC3\xA9", 3, "\xC3\xA9"},  // é t é: the second é does not fit whole
        {"\xC3\xA9", 2, ""},          {"\xE2\x82\xAC!", 4, "\xE2\x82\xAC"},
        {nullptr, 4, ""},
    };
    for (const Case& c : cases) {
        // Longer than the largest capacity in the table, 16, so the byte just after the capacity
        // can be checked in each case.
        char buffer[32];
        std::memset(buffer, 'x', sizeof buffer);
        const std::size_t copied = CopyTextBounded(buffer, c.capacity, c.text);
        EXPECT_STREQ(buffer, c.copied) << c.capacity;
        // The result counts the bytes copied without the NUL.
        EXPECT_EQ(copied, std::strlen(c.copied));
        EXPECT_EQ(buffer[c.capacity], 'x') << "wrote past the capacity";
    }
    char none[1] = {'x'};
    // With no capacity there is no room even for the NUL, so nothing may be written at all.
    EXPECT_EQ(CopyTextBounded(none, 0, "abc"), 0u);
    EXPECT_EQ(none[0], 'x');
}

TEST(TextStyleRecord, FreshStyleAndOneAlignmentAtATime) {
    TextStyle style;
    EXPECT_EQ(style.fgRed, -2);
    EXPECT_EQ(style.bgRed, -2);
    EXPECT_EQ(style.fontSize, -2);
    EXPECT_EQ(style.hasFontName, 0);
    style.AlignLeft();
    style.AlignCenter();
    EXPECT_EQ(style.alignLeft + style.alignRight + style.alignCenter, 1);
    EXPECT_EQ(style.alignCenter, 1);
    style.SetFontName("A font name that is far longer than thirty bytes");
    // The name has 48 bytes; the first 30, "A font name that is far longer", are kept. They are
    // ASCII, so no character is split.
    EXPECT_EQ(std::strlen(style.fontName), TextStyle::kFontNameLength);
    EXPECT_EQ(style.hasFontName, 1);
}

}  // namespace
