// The help pages over the whole stand-in host: a page built from its help dictionary, its sound buttons
// locked while their clips play, the close button, and the pages that cannot be built.
#include "framework/ui/help_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/scene/framework_services.h"
#include "wire/ports/scene_port_keys.h"
#include "framework/ui/tests/ui_test_support.h"

namespace {

// Rows: a picture with its FX, two text boxes (one styled, one plain), two sound buttons and a close
// button, and the sound sprite the clips play on; the SoundButton list has a last button without its
// clip.
constexpr const char* kPage = R"({
  "TEMPLATE": ["SPRITE", "X", "Y", "FX", "WIDTH", "FONT", "BOLD", "ITALIC", "UNDERLINE", "SIZE", "ALIGN",
               "COLOR", "BGCOLOR"],
  "FORMS": [
    "SpHelpPicture", 40, 60, "Anim", 0, "", 0, 0, 0, 0, "", "", "",
    "text", 200, 80, "TitleText", 300, "Serif", 1, 0, 1, 18, "center", "Red", "Cream",
    "SpHelpSpeaker", 500, 90, "Still", 0, "", 0, 0, 0, 0, "", "", "",
    "text", 200, 140, "BodyText", 280, "FontNameThatIsFarLongerThanTheFontField", 0, 1, 0, 12, "right", "Blue", "None",
    "SpHelpSpeaker2", 500, 150, "Still", 0, "", 0, 0, 0, 0, "", "", "",
    "SpHelpClose", 580, 20, "", 0, "", 0, 0, 0, 0, "", "", "",
    "SndHelp", 0, 0, "", 0, "", 0, 0, 0, 0, "", "", ""
  ],
  "TextSprite": "TxtHelp",
  "CloseButton": "SpHelpClose",
  "SoundButton": ["SpHelpSpeaker", "HelpTalk1", "SpHelpSpeaker2", "HelpTalk2", "SpHelpPicture"],
  "Sound": "SndHelp",
  "TitleText": "How to play",
  "BodyText": "Pick a pit on your side.",
  "Red": [200, 0, 0],
  "Cream": [255, 250, 230],
  "Blue": [0, 0, 180]
})";

class HelpPagesTest : public UiFixture {
  protected:
    HelpPagesTest() {
        // A folder of each test's own: ctest runs the tests side by side, and a page being written while
        // another test reads it would be read cut short.
        root_ = std::filesystem::path(::testing::TempDir()) /
                ("help_pages_data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root_);
        std::ofstream(root_ / "hTest.dct") << kPage;
    }
    std::string DataRoot() const override { return root_.string(); }

    void SetUp() override {
        UiFixture::SetUp();
        TheHelpPages.Close();
        StartGame();
    }
    void TearDown() override {
        if (TheHelpPages.IsOpen()) TheHelpPages.Close();
        UiFixture::TearDown();
    }
    // A click as the host delivers it, well apart from the one before.
    void ClickLater(const char* sprite) {
        ferrule::RunFor(300);
        Click(sprite);
        ferrule::RunFor(100);
    }

    std::filesystem::path root_;
};

TEST_F(HelpPagesTest, APageShowsItsRowsAndPausesTheGame) {
    TheHelpPages.Show(N("hTest"));
    ferrule::RunFor(100);
    EXPECT_TRUE(TheHelpPages.IsOpen());
    EXPECT_TRUE(IsPaused());
    ASSERT_EQ(TheHelpPages.rowCount(), 7);
    // Text rows are copies of the text sprite, named after it and their row number.
    EXPECT_EQ(TheHelpPages.rowSprites()[1], N("TxtHelp1"));
    EXPECT_EQ(TheHelpPages.rowSprites()[3], N("TxtHelp3"));

    const vellum::SpriteState* picture = Sprite("SpHelpPicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->x, 40);
    EXPECT_EQ(picture->y, 60);
    EXPECT_TRUE(picture->visible);
    EXPECT_EQ(FxOf("SpHelpPicture"), N("Anim"));

    const vellum::SpriteState* title = Sprite("TxtHelp1");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->sprite, N("TxtHelp"));
    EXPECT_EQ(title->x, 200);
    EXPECT_EQ(title->y, 80);
    EXPECT_EQ(title->width, 300) << "the width request is kept";
    EXPECT_EQ(title->text.text, "How to play");
    EXPECT_EQ(title->text.font_name, "Serif");
    EXPECT_EQ(title->text.font_size, 18);
    EXPECT_TRUE(title->text.bold);
    EXPECT_FALSE(title->text.italic);
    EXPECT_TRUE(title->text.underline);
    EXPECT_EQ(title->text.alignment, scenekey::CENTER);
    EXPECT_EQ(title->text.fg, (vellum::Rgb{200, 0, 0}));
    EXPECT_EQ(title->text.bg, (vellum::Rgb{255, 250, 230}));
    EXPECT_FALSE(title->text.transparent);

    const vellum::SpriteState* body = Sprite("TxtHelp3");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->text.text, "Pick a pit on your side.");
    EXPECT_EQ(body->text.alignment, hostkey::RIGHT);
    EXPECT_TRUE(body->text.italic);
    EXPECT_EQ(body->text.fg, (vellum::Rgb{0, 0, 180}));
    EXPECT_TRUE(body->text.transparent) << "BGCOLOR names no list: no background";
    // A font name longer than the style's field is cut to the field.
    EXPECT_EQ(body->text.font_name, std::string("FontNameThatIsFarLongerThanTheFontField").substr(0, 30));
}

TEST_F(HelpPagesTest, OnlyWholePairsOfTheSoundButtonListAreButtons) {
    TheHelpPages.Show(N("hTest"));
    ASSERT_EQ(TheHelpPages.soundButtons().size(), 4u);
    EXPECT_EQ(TheHelpPages.soundButtons()[2], N("SpHelpSpeaker2"));
    EXPECT_EQ(TheHelpPages.soundButtons()[3], N("HelpTalk2"));
    ferrule::RunFor(100);
    // The picture that stood last in the list alone is no button: a click on it plays nothing.
    ClickLater("SpHelpPicture");
    EXPECT_EQ(FxOf("SndHelp"), 0);
    EXPECT_TRUE(Sprite("SpHelpPicture")->interactive);
}

TEST_F(HelpPagesTest, ASoundButtonIsLockedUntilItsClipHasEnded) {
    TheHelpPages.Show(N("hTest"));
    ferrule::RunFor(100);
    HostRecorder recorder;
    ClickLater("SpHelpSpeaker");
    EXPECT_EQ(FxOf("SndHelp"), N("HelpTalk1"));
    EXPECT_FALSE(Sprite("SpHelpSpeaker")->interactive);
    // A second click before the clip ends (delivered to the page directly, as a host that reports it
    // anyway would) plays nothing more.
    EDict click;
    EDictInit(&click);
    EDictSetMsg(&click, hostmsg::kClick);
    EDictSetName(&click, hostkey::NAME, N("SpHelpSpeaker"));
    TheHelpPages.OnMessage(&click);
    int plays = 0;
    for (const auto& request : recorder.Requests(hostmsg::kPlay)) {
        plays += RequestText(request).find("NAME=SndHelp FX=HelpTalk1") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(plays, 1);

    // The clip's end unlocks the button (the host's clip length is its default effect time).
    ferrule::RunFor(1500);
    EXPECT_TRUE(Sprite("SpHelpSpeaker")->interactive);
    ClickLater("SpHelpSpeaker");
    EXPECT_EQ(FxOf("SndHelp"), N("HelpTalk1"));
}

TEST_F(HelpPagesTest, TheCloseButtonRemovesThePageAndResumesTheGame) {
    TheHelpPages.Show(N("hTest"));
    ferrule::RunFor(100);
    ClickLater("SpHelpClose");
    EXPECT_FALSE(TheHelpPages.IsOpen());
    EXPECT_FALSE(IsPaused());
    for (const char* sprite : {"SpHelpPicture", "TxtHelp1", "SpHelpSpeaker", "TxtHelp3", "SpHelpClose", "SndHelp"}) {
        EXPECT_EQ(Sprite(sprite), nullptr) << sprite;
    }
    EXPECT_TRUE(TraceHas("post pScene msgCloseHelp")) << trace_.str();
}

TEST_F(HelpPagesTest, APageWhoseDictionaryCannotBeOpenedClosesAtOnce) {
    for (const char* missing : {"hNoSuchPage", "null"}) {
        TheHelpPages.Show(N(missing));
        EXPECT_FALSE(TheHelpPages.IsOpen()) << missing;
        EXPECT_FALSE(IsPaused()) << missing;
        EXPECT_EQ(TheHelpPages.rowCount(), 0);
    }
}

// The toolbar's help button opens the current problem's page in a game that allows help.
TEST_F(HelpPagesTest, TheToolbarsHelpButtonOpensTheProblemsPage) {
    score_.helpDictionary = N("hTest");
    ClickLater("SpUsHelp");
    EXPECT_TRUE(TheHelpPages.IsOpen());
    EXPECT_NE(Sprite("TxtHelp1"), nullptr);
    TheHelpPages.Close();
}

}  // namespace
