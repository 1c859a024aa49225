// The story corner against the stand-in host and the project's data (SCO_DATA, its two stories and the
// two scene files), and against a copy of the data with a damaged story: the shelf and the spoken
// titles, turning pages, reading aloud with the cues of the recordings, printing and coming back, and
// what is held to its table.
#include "personal/story_corner/story_corner_activity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "test_support/host_recorder.h"
#include "test_support/personal_activity_fixture.h"

namespace {

// Lets the tests compare with the NameAtom values the activity and the records hold.
NameAtom N(const char* text) {
    return KoNameGet(text);
}

const char* const kScene = "StoryCorner";
// The page texts as OpenStory should join them, with one blank between sentences.
const std::string kMoon1 = "Mia packed a basket with apples, bread and a jar of honey. She wanted to have a picnic on the moon.";
const std::string kMoon3 =
    "Her cardboard rocket shook and rumbled. Three, two, one, up it went, past the clouds and the sleepy birds. "
    "The stars winked at her as she flew by.";
const std::string kMoon4 =
    "On the moon, Mia shared her honey bread with a shy little moon rabbit. Then they watched the Earth rise, round "
    "and blue, before she flew home for supper.";

// Plays scripted pointer actions against a StoryCornerActivity and looks at the sprites its scene
// ends up with. Shown gives null for a sprite that is not loaded, which lets a test tell an
// unloaded picture from a hidden one.
class StoryCornerActivityTest : public ActivityHostTest<StoryCornerActivity> {
  protected:
    void SetUp() override {
        ActivityHostTest::SetUp();
        // The first-visit flag outlives the activity, so without the reset the Intro would depend
        // on which tests ran earlier in the process.
        ResetStoryCornerFirstVisit();
    }
    void Start() {
        ActivityHostTest::Start();
        // A failed ASSERT here leaves this helper and not the calling test, which would go on to
        // its next line.
        ASSERT_TRUE(SceneLoaded(kScene));
    }
    const vellum::SpriteState* Shown(const char* sprite) const { return Sprite(kScene, sprite); }
    // False both for a hidden sprite and for one that is not loaded; where the difference matters
    // the tests ask Shown for null.
    bool Visible(const char* sprite) const {
        const vellum::SpriteState* s = Shown(sprite);
        return s != nullptr && s->visible;
    }
    std::string TextOf(const char* sprite) const {
        const vellum::SpriteState* s = Shown(sprite);
        // A marker instead of an empty string, so a missing sprite cannot pass for one with no
        // text.
        return s == nullptr ? "<none>" : s->text.text;
    }
    // The colour of the sprite's text as "r,g,b".
    std::string ColourOf(const char* sprite) const {
        const vellum::SpriteState* s = Shown(sprite);
        if (s == nullptr) return "<none>";
        return std::to_string(s->text.fg[0]) + "," + std::to_string(s->text.fg[1]) + "," + std::to_string(s->text.fg[2]);
    }
    void OpenMoon() {
        // Stops at the cover, so a test needs one more click on the right page to reach spread 1.
        Play("click SpScTitleMoon\nwait 100\n");
        ASSERT_EQ(activity->state(), StoryCornerActivity::kCover);
    }
    // The page numbers and the text of every visible page text sprite, left page first.
    std::string Spread() const {
        // Empty when no page text or number is up, as on the shelf, on the cover, or on a spread
        // holding the end page alone. A full-picture page adds just its number.
        std::string out;
        for (const char* sprite : {"TxREPageNumberLeft", "TxREFullPageLeft", "TxREPageLeft", "TxREPageNumberRight",
                                   "TxREFullPageRight", "TxREPageRight"}) {
            if (Visible(sprite)) out += std::string(sprite) + "=" + TextOf(sprite) + "|";
        }
        return out;
    }
};

TEST_F(StoryCornerActivityTest, TheShelfShowsTheTitlesPlacesTheTextSpritesAndSaysIntroOnce) {
    // Created before Start, because the Intro is requested while the scene starts.
    HostRecorder recorder;
    Start();
    EXPECT_EQ(activity->state(), StoryCornerActivity::kShelf);
    EXPECT_TRUE(Visible("SpScTitleMoon"));
    EXPECT_TRUE(Visible("SpScTitleMitten"));
    EXPECT_FALSE(Shown("SpScRead")->interactive);
    EXPECT_FALSE(Shown("SpScPrint")->interactive);
    // These positions come from the screen layout in SCO_DATA, by way of ReadLayout and
    // PlaceTextSprites.
    EXPECT_EQ(Shown("TxRECoverPage")->x, 200);
    EXPECT_EQ(Shown("TxRECoverPage")->y, 330);
    EXPECT_EQ(Shown("TxREPageNumberRight")->x, 440);
    int intros = 0;
    for (const RecordedRecord& r : recorder.Requests(hostmsg::kPlay)) {
        // The comparison adds 1 for a play request whose effect is Intro and 0 for any other.
        intros += EDictGetName(&r.record, hostkey::FX) == N("Intro");
    }
    EXPECT_EQ(intros, 1);
}

TEST_F(StoryCornerActivityTest, ATitleUnderThePointerIsSpokenOneTickLaterOnceAndItsEndUnloadsIt) {
    Start();
    HostRecorder recorder;
    // Long enough for a tick to arrive, and short enough that the title is still being spoken.
    Play("in SpScTitleMoon\nwait 1000\n");
    EXPECT_EQ(activity->titleSound(), N("SndScTitleMoon"));
    // The pointer stays on the title while more ticks pass and the recording ends. The count below
    // must still be 1, since OnTick cleared hovering_ when it spoke.
    Play("wait 3000\n");
    int loads = 0;
    for (const RecordedRecord& r : recorder.Requests(hostmsg::kLoad)) {
        loads += EDictGetName(&r.record, hostkey::SPRITENAME) == N("SndScTitleMoon");
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(activity->titleSound(), 0);
    // Null and not merely hidden: the end of the recording unloads its sprite.
    EXPECT_EQ(Shown("SndScTitleMoon"), nullptr);
    // Leaving before the tick says nothing.
    Play("in SpScTitleMitten\nwait 10\nout SpScTitleMitten\nwait 2000\n");
    EXPECT_EQ(Shown("SndScTitleMitten"), nullptr);
}

TEST_F(StoryCornerActivityTest, AFourPageStoryHasSpreadsOneThreeAndFiveWithTheEndPictureOnTheLeftOfTheLast) {
    Start();
    OpenMoon();
    // Four table rows and the end page that OpenStory adds.
    EXPECT_EQ(activity->pageCount(), 5);
    EXPECT_FALSE(Visible("SpScTitleMoon"));
    EXPECT_TRUE(Visible("TxRECoverPage"));
    EXPECT_EQ(TextOf("TxRECoverPage"), "Mia's Moon Picnic");
    ASSERT_NE(Shown("PicMoonCover"), nullptr);
    EXPECT_EQ(Shown("PicMoonCover")->x, 170);
    EXPECT_TRUE(Visible("SpScRightPage"));
    EXPECT_TRUE(Shown("SpScRead")->interactive);

    Play("click SpScRightPage\nwait 100\n");
    EXPECT_EQ(activity->spread(), 1);
    EXPECT_FALSE(Visible("TxRECoverPage"));
    EXPECT_EQ(Shown("PicMoonCover"), nullptr);
    // Page 1 is half picture and half text; page 2 is a full picture, so the right side
    // contributes a number without a text.
    EXPECT_EQ(Spread(), "TxREPageNumberLeft=1|TxREPageLeft=" + kMoon1 + "|TxREPageNumberRight=2|");
    EXPECT_NE(Shown("PicMoon1"), nullptr);
    EXPECT_EQ(Shown("PicMoon2")->x, 330);  // the full picture on the right
    EXPECT_TRUE(Visible("SpScLeftPage"));

    Play("click SpScRightPage\nwait 100\n");
    EXPECT_EQ(activity->spread(), 3);
    EXPECT_EQ(Spread(), "TxREPageNumberLeft=3|TxREFullPageLeft=" + kMoon3 + "|TxREPageNumberRight=4|TxREPageRight=" + kMoon4 + "|");
    // A turn unloads the pictures of the spread it leaves.
    EXPECT_EQ(Shown("PicMoon1"), nullptr);
    EXPECT_TRUE(Visible("SpScRightPage"));

    Play("click SpScRightPage\nwait 100\n");
    EXPECT_EQ(activity->spread(), 5);
    // The left side is index 4, the end page, which has neither text nor number; index 5 does not
    // exist, so the right side is empty.
    EXPECT_EQ(Spread(), "");
    ASSERT_NE(Shown("BkGTheEnd"), nullptr);
    // The left full-picture place; on the right the same kind of picture stands at 330.
    EXPECT_EQ(Shown("BkGTheEnd")->x, 40);
    EXPECT_FALSE(Visible("SpScRightPage"));
    // Forward from the last spread does nothing.
    activity->TurnPage(true);
    Play("wait 100\n");
    EXPECT_EQ(activity->spread(), 5);

    // Back to the cover: 3, 1, then the cover with the left button hidden.
    Play("click SpScLeftPage\nwait 100\nclick SpScLeftPage\nwait 100\n");
    // Two turns back from 5, by way of 3.
    EXPECT_EQ(activity->spread(), 1);
    EXPECT_TRUE(Visible("SpScRightPage"));
    Play("click SpScLeftPage\nwait 100\n");
    EXPECT_EQ(activity->state(), StoryCornerActivity::kCover);
    EXPECT_EQ(activity->spread(), 0);
    EXPECT_FALSE(Visible("SpScLeftPage"));
    EXPECT_TRUE(Visible("TxRECoverPage"));
    EXPECT_NE(Shown("PicMoonCover"), nullptr);
    EXPECT_EQ(Spread(), "");
}

TEST_F(StoryCornerActivityTest, AThreePageStoryEndsOnSpreadThreeWithTheEndPictureOnTheRight) {
    Start();
    Play("click SpScTitleMitten\nwait 100\nclick SpScRightPage\nwait 100\nclick SpScRightPage\nwait 100\n");
    // Three rows and the end page. At spread 3 the end page is index 3, the right side, and 3 + 1
    // >= 4 hides the forward button.
    EXPECT_EQ(activity->pageCount(), 4);
    EXPECT_EQ(activity->spread(), 3);
    ASSERT_NE(Shown("BkGTheEnd"), nullptr);
    EXPECT_EQ(Shown("BkGTheEnd")->x, 330);
    // The end page has no number, while page 3 beside it keeps its own.
    EXPECT_FALSE(Visible("TxREPageNumberRight"));
    EXPECT_EQ(TextOf("TxREPageNumberLeft"), "3");
    EXPECT_FALSE(Visible("SpScRightPage"));
}

TEST_F(StoryCornerActivityTest, ReadingASpreadDrawsThePageRedSwitchesAtEachCueAndReadsTheNextTextPage) {
    Start();
    OpenMoon();
    // Spread 1: the left page is read, the full picture on the right is not.
    Play("click SpScRightPage\nwait 100\nclick SpScRead\nwait 100\n");
    EXPECT_EQ(activity->state(), StoryCornerActivity::kReading);
    EXPECT_TRUE(activity->readingLeft());
    EXPECT_EQ(activity->pageSound(), N("SndMoon1"));
    EXPECT_EQ(ColourOf("TxREPageLeft"), "255,0,0");
    // The read button is off during a reading and comes back when it ends.
    EXPECT_FALSE(Shown("SpScRead")->interactive);
    Play("wait 3250\n");  // the first cue: black
    EXPECT_EQ(ColourOf("TxREPageLeft"), "0,0,0");
    Play("wait 200\n");  // the second: red again, the second sentence
    EXPECT_EQ(ColourOf("TxREPageLeft"), "255,0,0");
    // Counting starts at 1 with the first sentence, and the return to red made it 2.
    EXPECT_EQ(activity->sentenceCues(), 2);
    Play("wait 3000\n");  // the recording ends: black, and the reading is done
    EXPECT_EQ(ColourOf("TxREPageLeft"), "0,0,0");
    EXPECT_EQ(activity->state(), StoryCornerActivity::kSpread);
    EXPECT_TRUE(Shown("SpScRead")->interactive);

    // Spread 3: the left page, then the right.
    Play("click SpScRightPage\nwait 100\nclick SpScRead\nwait 100\n");
    EXPECT_EQ(activity->pageSound(), N("SndMoon3"));
    EXPECT_EQ(ColourOf("TxREFullPageLeft"), "255,0,0");
    // Long enough for the recording of page 3 to end. OnFinished then goes on to page 4 without
    // another click.
    Play("wait 9000\n");
    EXPECT_EQ(ColourOf("TxREFullPageLeft"), "0,0,0");
    EXPECT_EQ(activity->pageSound(), N("SndMoon4"));
    EXPECT_FALSE(activity->readingLeft());
    EXPECT_EQ(ColourOf("TxREPageRight"), "255,0,0");
    Play("wait 9100\n");
    EXPECT_EQ(ColourOf("TxREPageRight"), "0,0,0");
    EXPECT_EQ(activity->state(), StoryCornerActivity::kSpread);
}

TEST_F(StoryCornerActivityTest, ASpreadWhoseLeftPageIsAPictureReadsOnlyTheRightAndATurnStopsTheReading) {
    Start();
    Play("click SpScTitleMitten\nwait 100\nclick SpScRightPage\nwait 100\nclick SpScRead\nwait 100\n");
    // Page 1 of this story is a full picture, so Read passes the left side over and starts on the
    // right.
    EXPECT_FALSE(activity->readingLeft());
    EXPECT_EQ(activity->pageSound(), N("SndMitten2"));
    EXPECT_EQ(ColourOf("TxREFullPageRight"), "255,0,0");
    Play("click SpScRightPage\nwait 100\n");
    EXPECT_FALSE(activity->reading());
    // The turn itself unloads the recording through Read(false), without waiting for its end.
    EXPECT_EQ(Shown("SndMitten2"), nullptr);
    EXPECT_EQ(activity->state(), StoryCornerActivity::kSpread);
    // A spread of pictures only is not read: the last spread's left page has text, so it is.
    Play("click SpScRead\nwait 100\n");
    EXPECT_EQ(activity->pageSound(), N("SndMitten3"));
}

TEST_F(StoryCornerActivityTest, ThePrintShowsTheSpreadWithThePrintLayoutAndTheBookComesBackToIt) {
    Start();
    OpenMoon();
    // Covers the whole trip: the start of the print scene, the capture and the return to the book.
    Play("click SpScPrint\nwait 1500\n");
    std::vector<std::string> pages = Printed();
    ASSERT_EQ(pages.size(), 1u);
    // Printed from the cover, where savedSpread_ is 0, so the cover text is all the page holds.
    EXPECT_EQ(pages[0], "job Screen Capture\nscene PrintStoryCorner\n\nMia's Moon Picnic\n");
    EXPECT_FALSE(activity->printing());
    EXPECT_EQ(activity->state(), StoryCornerActivity::kCover);
    EXPECT_FALSE(SceneLoaded("PrintStoryCorner"));

    // A shorter wait that stops in the middle of the print, while the print scene can still be
    // looked at.
    Play("click SpScRightPage\nwait 100\nclick SpScRightPage\nwait 100\nclick SpScPrint\nwait 250\n");
    EXPECT_TRUE(activity->printing());
    const vellum::SpriteState* number = Sprite("PrintStoryCorner", "TxREPageNumberRight");
    ASSERT_NE(number, nullptr);
    // The print layout's place for the right page number; the book's own is 440, checked again
    // after the return.
    EXPECT_EQ(number->x, 570);
    Play("wait 1500\n");
    pages = Printed();
    // The list still holds the first print, so the spread is the second entry.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1], "job Screen Capture\nscene PrintStoryCorner\n\n" + kMoon3 + "\n\n" + kMoon4 + "\n\n3\n\n4\n");
    EXPECT_EQ(activity->spread(), 3);
    EXPECT_EQ(activity->state(), StoryCornerActivity::kSpread);
    EXPECT_EQ(Shown("TxREPageNumberRight")->x, 440);
    EXPECT_EQ(Spread(), "TxREPageNumberLeft=3|TxREFullPageLeft=" + kMoon3 + "|TxREPageNumberRight=4|TxREPageRight=" + kMoon4 + "|");
    // The print click set the waiting cursor, and OnPrinted has to put the arrow back.
    EXPECT_EQ(runtime_->scene_model().FindScene(N(kScene))->cursor, hostkey::CURSORARROW);
}

TEST_F(StoryCornerActivityTest, PagesSentencesAndTextsBeyondTheirTablesAreHeldToThem) {
    // Nine pages declared and two there; 25 sentences declared, ten keys, and too much text for a page.
    const std::string sentence(99, 's');
    // The values follow the TEMPLATE below: type 0 is a full text page, with no picture, a sound
    // and 25 declared sentences.
    std::string row1 = "0, 0, \"SndMitten2\", 25";
    // Each sentence is 99 letters and a digit, 100 characters in all; ten are written because
    // there are ten keys.
    for (int i = 0; i < 10; ++i) row1 += ", \"" + sentence + std::to_string(i % 10) + "\"";
    // Type 2 is half picture and half text. Twelve sentences are declared and ten given, short
    // enough that the text limit plays no part.
    std::string row2 = "2, \"PicMitten3\", \"SndMitten3\", 12, \"One.\", \"Two.\", \"Three.\", \"Four.\", \"Five.\", "
                       "\"Six.\", \"Seven.\", \"Eight.\", \"Nine.\", \"Ten.\"";
    // Written before Start, so that the activity meets the damaged story from the beginning. Its
    // cover text of 900 characters is longer than the buffer OpenStory reads it into.
    Write("scoLostMitten.dct",
          "{\"kNumPages\": 9, \"kCoverPage_Picture\": \"PicMittenCover\", \"kCoverPage_Text\": \"" + std::string(900, 'c') +
              "\", \"kCoverPage_Sound\": \"SndMittenCover\", \"TEMPLATE\": [\"kType\", \"kPicture\", \"kSound\", "
              "\"knNumSentences\", \"kText1\", \"kText2\", \"kText3\", \"kText4\", \"kText5\", \"kText6\", \"kText7\", "
              "\"kText8\", \"kText9\", \"kText10\"], \"FORMS\": [" + row1 + ", " + row2 + "]}");
    Start();
    Play("click SpScTitleMitten\nwait 100\n");
    // Nine declared pages are held to the two rows, and the end page makes three.
    EXPECT_EQ(activity->pageCount(), 3);
    ASSERT_EQ(activity->pages().size(), 3u);
    const auto& first = activity->pages()[0];
    EXPECT_EQ(first.sentences.size(), 7u);  // seven of 100 characters and their blanks fit below 800 bytes
    EXPECT_LT(first.text.size(), kStoryTextBytes);
    // Twelve declared sentences are held to kStoryMaxSentences.
    EXPECT_EQ(activity->pages()[1].sentences.size(), 10u);
    EXPECT_EQ(activity->pages()[1].text, "One. Two. Three. Four. Five. Six. Seven. Eight. Nine. Ten.");
    EXPECT_EQ(activity->pages()[2].type, StoryCornerActivity::kEndPage);
    // One byte of the buffer goes to the terminator, which leaves 799 characters.
    EXPECT_EQ(TextOf("TxRECoverPage").size(), kStoryTextBytes - 1);
    // The book turns to its end and no further.
    Play("click SpScRightPage\nwait 100\n");
    EXPECT_EQ(activity->spread(), 1);
    EXPECT_EQ(TextOf("TxREFullPageLeft"), first.text);
    // Spread 1 shows two of three pages: 1 + 1 >= 3 fails, so the forward button stays.
    EXPECT_TRUE(Visible("SpScRightPage"));
    Play("click SpScRightPage\nwait 100\n");
    // 1 + 2 <= 3 allows one more turn, and the end page, index 2, lies on the left.
    EXPECT_EQ(activity->spread(), 3);
    EXPECT_NE(Shown("BkGTheEnd"), nullptr);
    EXPECT_FALSE(Visible("SpScRightPage"));
}

TEST_F(StoryCornerActivityTest, BackClosesTheBookToTheShelfAndFromTheShelfLeavesForThePersonalSpace) {
    Start();
    OpenMoon();
    // Back is clicked in the middle of a reading, so the recording, the spread and the page
    // buttons all have to go at once.
    Play("click SpScRightPage\nwait 100\nclick SpScRead\nwait 100\nclick SpUsGoBack\nwait 100\n");
    EXPECT_EQ(activity->state(), StoryCornerActivity::kShelf);
    EXPECT_FALSE(activity->reading());
    EXPECT_EQ(Spread(), "");
    EXPECT_FALSE(Visible("SpScLeftPage"));
    EXPECT_FALSE(Visible("SpScRightPage"));
    EXPECT_TRUE(Visible("SpScTitleMoon"));
    // The first Back closes just the book; the activity reports done after the second, made from
    // the shelf.
    EXPECT_FALSE(activity->Done());
    // Recording starts here, so that the scene request made at the start is not in the list.
    HostRecorder recorder;
    Play("click SpUsGoBack\nwait 50\n");
    EXPECT_TRUE(activity->Done());
    // The order matters: this scene is unloaded before the personal space is loaded, as OnClick
    // sends them.
    EXPECT_EQ(AppSceneRequests(recorder), (std::vector<std::string>{"30059 StoryCorner", "30013 PersonalSpace"}));
}

}  // namespace
