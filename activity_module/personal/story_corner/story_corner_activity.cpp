/*
 * Runs a picture book over a host scene: messages arrive at OnMessage, whose handlers change
 * state_ and spread_ and send sprite requests through client_. OpenStory copies a story's table
 * into pages_, and drawing, turning and reading then work from that copy. spread_ is 0 on the
 * cover and otherwise the number, counted from 1, of the left page, so a spread covers the indexes
 * spread_ - 1 and spread_. OnStart serves two scenes, and printPending_ must be set before the
 * print scene is requested so that it takes the print path. While printing_ is set, pointer and
 * button messages are dropped until OnPrinted returns to the book.
 */
#include "personal/story_corner/story_corner_activity.h"

#include <algorithm>
#include <string>

#include "framework/scene_client/bounded_text.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/scene_classes.h"
#include "personal/hub/activity_data.h"
#include "personal/hub/personal_names.h"
#include "personal/hub/personal_space_hub.h"
#include "vellum/ferrule/ferrule.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"

namespace {
namespace hk = hostkey;

const NameAtom SCO_DATA = KoNameGet("SCO_DATA");
const NameAtom& StoryCorner = personal_names::StoryCorner;
const NameAtom PrintStoryCorner = KoNameGet("PrintStoryCorner");
const NameAtom& BackButton = personal_names::BackButton;
const NameAtom& PrintButton = personal_names::PrintButton;
const NameAtom ReadButton = KoNameGet("ReadButton");
const NameAtom LeftPage = KoNameGet("LeftPage");
const NameAtom RightPage = KoNameGet("RightPage");
const NameAtom& SPRITE = names::SPRITE;
const NameAtom& DATA = names::DATA;
const NameAtom SND = KoNameGet("SND");

const NameAtom kNumPages = KoNameGet("kNumPages");
const NameAtom kCoverPage_Picture = KoNameGet("kCoverPage_Picture");
const NameAtom kCoverPage_Text = KoNameGet("kCoverPage_Text");
const NameAtom kCoverPage_Sound = KoNameGet("kCoverPage_Sound");
const NameAtom kType = KoNameGet("kType");
const NameAtom kPicture = KoNameGet("kPicture");
const NameAtom kSound = KoNameGet("kSound");
const NameAtom knNumSentences = KoNameGet("knNumSentences");

const NameAtom TxREPageLeft = KoNameGet("TxREPageLeft");
const NameAtom TxREPageRight = KoNameGet("TxREPageRight");
const NameAtom TxREFullPageLeft = KoNameGet("TxREFullPageLeft");
const NameAtom TxREFullPageRight = KoNameGet("TxREFullPageRight");
const NameAtom TxRECoverPage = KoNameGet("TxRECoverPage");
const NameAtom TxREPageNumberLeft = KoNameGet("TxREPageNumberLeft");
const NameAtom TxREPageNumberRight = KoNameGet("TxREPageNumberRight");
const NameAtom BkGTheEnd = KoNameGet("BkGTheEnd");
const NameAtom SndTheEnd = KoNameGet("SndTheEnd");
const NameAtom SndStorySndFX = KoNameGet("SndStorySndFX");
const NameAtom SndStoryCornerDialog = KoNameGet("SndStoryCornerDialog");

const NameAtom ClickTitle = KoNameGet("ClickTitle");
const NameAtom PageTurn = KoNameGet("PageTurn");
const NameAtom& Intro = names::Intro;
const NameAtom& Idle = names::Idle;
const NameAtom& hilite = names::hilite;
const NameAtom& up = hostkey::up;
const NameAtom& Flash = names::Flash;
const NameAtom& Still = names::Still;

// The seven text sprites, in the order they are placed, with the layout values of each.
struct TextPlace {
    NameAtom sprite;
    // Index of the x value in layout_; the y value is the next entry, so one index places a
    // sprite.
    std::size_t x;
};

// The layout keys, in the order of the activity's table; the print twin of each is "kPrint_" + the
// key without its "k".
constexpr const char* kLayoutKeys[] = {
    "kCoverPagePicture_x",   "kCoverPagePicture_y",   "kCoverPageText_x",      "kCoverPageText_y",
    "kFullPicture_Left_x",   "kFullPicture_Left_y",   "kFullPicture_Right_x",  "kFullPicture_Right_y",
    "kHalfPicture_Left_x",   "kHalfPicture_Left_y",   "kHalfPicture_Right_x",  "kHalfPicture_Right_y",
    "kFullText_Left_x",      "kFullText_Left_y",      "kFullText_Right_x",     "kFullText_Right_y",
    "kHalfText_Left_x",      "kHalfText_Left_y",      "kHalfText_Right_x",     "kHalfText_Right_y",
    "kPageNumber_Left_x",    "kPageNumber_Left_y",    "kPageNumber_Right_x",   "kPageNumber_Right_y"};

// With the limit below, the spoken prompts fall on ticks 20, 40 and 60 after a title is clicked,
// and none follow.
constexpr std::int32_t kIdlePromptEvery = 20;
constexpr std::int32_t kLastIdlePrompt = 60;
constexpr std::int32_t kDepthUnchanged = -999;

// Belongs to the process and not to an activity object, so a second visit in the same run skips
// the Intro.
bool firstVisit = true;

// The sentence key "kText" followed by its number, 1 to 10.
NameAtom SentenceKey(std::int32_t number) {
    return KoNameGet(("kText" + std::to_string(number)).c_str());
}

}  // namespace

StoryCornerActivity::StoryCornerActivity() : client_(std::make_unique<older::SceneClient>()) {
    // The hub has left its scene already: nothing of this client's to cut or pause yet.
    client_->LoadScene(StoryCorner, older::SceneClient::kSendNow);
    // The data names the button sprites, so OnClick compares against these members instead of
    // fixed names.
    backButton_ = client_->GetDictName(SCO_DATA, BackButton, 1);
    printButton_ = client_->GetDictName(SCO_DATA, PrintButton, 1);
    readButton_ = client_->GetDictName(SCO_DATA, ReadButton, 1);
    leftPage_ = client_->GetDictName(SCO_DATA, LeftPage, 1);
    rightPage_ = client_->GetDictName(SCO_DATA, RightPage, 1);
    // Both sound sprites are loaded up front because effects such as Intro and PageTurn are later
    // played on them by name.
    client_->LoadSpriteInactiveInScene(SndStorySndFX, 0);
    client_->LoadSpriteInactiveInScene(SndStoryCornerDialog, 0);
}

// ---- Layout ---------------------------------------------------------------------------------------

void StoryCornerActivity::ReadLayout(bool print) {
    // The order of kLayoutKeys must match the Layout enum, since the other methods index layout_
    // by the enum alone. A key added to one needs its partner at the same place in the other.
    for (std::size_t i = 0; i < kLayoutValues; ++i) {
        // The + 1 steps over the leading k, so "kHalfText_Left_x" becomes "kPrint_HalfText_Left_x"
        // for the print scene.
        const std::string key = print ? std::string("kPrint_") + (kLayoutKeys[i] + 1) : std::string(kLayoutKeys[i]);
        layout_[i] = client_->GetDictInt(SCO_DATA, KoNameGet(key.c_str()), 1);
    }
}

// Needs layout_ filled first. Pictures are not handled here, as they get their position when
// ShowCover or ShowSide loads them.
void StoryCornerActivity::PlaceTextSprites() {
    const TextPlace places[] = {{TxREPageLeft, kHalfTextLeftX},        {TxREPageRight, kHalfTextRightX},
                                {TxREFullPageLeft, kFullTextLeftX},    {TxREFullPageRight, kFullTextRightX},
                                {TxRECoverPage, kCoverTextX},          {TxREPageNumberLeft, kPageNumberLeftX},
                                {TxREPageNumberRight, kPageNumberRightX}};
    for (const TextPlace& place : places) {
        client_->MoveSpriteInScene(place.sprite, layout_[place.x], layout_[place.x + 1], kDepthUnchanged);
    }
}

// ---- Scene start ----------------------------------------------------------------------------------

void StoryCornerActivity::OnStart() {
    // Both scenes announce themselves with the same start message; printPending_, set by the print
    // click, tells them apart.
    const bool print = printPending_ != 0;
    if (!print) {
        if (PersonalSpaceHub* hub = CurrentHub()) hub->ShowToolbar(client_->GetScenePort());
    } else {
        // In the print scene the text sprites are loaded here, before the steps below move and
        // fill them.
        for (const NameAtom sprite : {TxREPageLeft, TxREPageRight, TxREFullPageLeft, TxREFullPageRight, TxRECoverPage,
                                      TxREPageNumberLeft, TxREPageNumberRight}) {
            client_->LoadSpriteNowInScene(sprite, 0);
        }
    }
    ReadLayout(print);
    PlaceTextSprites();
    if (!print) {
        if (firstVisit) {
            firstVisit = false;
            client_->PlayFxInScene(0, SndStoryCornerDialog, Intro);
        }
        ShowShelf();
        return;
    }
    // The print scene's start: the book again, at the spread it was left on, then the page printed.
    OpenStory(story_);
    // OpenStory has shown the cover and put spread_ back to 0, so the place in the book comes from
    // savedSpread_. When that is 0, the cover itself is what gets printed.
    if (savedSpread_ != 0) {
        ClearCover();
        spread_ = savedSpread_;
        state_ = kSpread;
        ShowSpread();
    }
    // The capture is requested last, after the sprites of the page have been placed and filled.
    client_->PrintScreen();
}

// ---- The shelf and the book -----------------------------------------------------------------------

void StoryCornerActivity::ShowShelf() {
    state_ = kShelf;
    const std::int32_t rows = client_->GetTableRowCount(SCO_DATA, 1);
    for (std::int32_t row = 0; row < rows; ++row) {
        client_->SetVisibleInScene(client_->GetTableName(SCO_DATA, SPRITE, row, 1), true, 0);
    }
    // Reading and printing need an open story, so both buttons are off on the shelf; a title click
    // turns them on again.
    client_->SetInteractiveInScene(readButton_, false, 0);
    client_->SetInteractiveInScene(printButton_, false, 0);
}

// Reads the whole story into pages_, adds the end page, then shows the cover and the forward
// button. The print scene's start calls it again with the story already open, which is why pages_
// is emptied first.
void StoryCornerActivity::OpenStory(NameAtom story) {
    story_ = story;
    pages_.clear();
    // The pages the story declares, held to the rows its table has.
    const std::int32_t rows = std::max(0, client_->GetTableRowCount(story, 1));
    // A story that declares 9 pages but has two rows gets 2; one that declares fewer pages than it
    // has rows shows just those declared.
    const std::int32_t declared = std::clamp(client_->GetDictInt(story, kNumPages, 1), 0, rows);
    coverPicture_ = client_->GetDictName(story, kCoverPage_Picture, 1);
    // A longer cover text is cut to this buffer: 900 characters come out as 799 and the
    // terminator.
    char cover[kStoryTextBytes];
    client_->GetDictString(story, kCoverPage_Text, cover, sizeof cover, 1);
    coverText_ = cover;
    coverSound_ = client_->GetDictName(story, kCoverPage_Sound, 1);
    pages_.reserve(static_cast<std::size_t>(declared) + 1);
    for (std::int32_t row = 0; row < declared; ++row) {
        Page page;
        page.type = client_->GetTableInt(story, kType, row, 1);
        page.picture = client_->GetTableName(story, kPicture, row, 1);
        page.sound = client_->GetTableName(story, kSound, row, 1);
        // Held to the sentence keys that exist: a row declaring 25 sentences is read as 10, a
        // negative count as none.
        const std::int32_t count = std::clamp(client_->GetTableInt(story, knNumSentences, row, 1), 0, kStoryMaxSentences);
        for (std::int32_t n = 1; n <= count; ++n) {
            const std::string sentence = client_->GetTableStringPtr2(story, SentenceKey(n), row, 1);
            // A page's text keeps to its buffer: a sentence that would pass it is left off with the rest.
            const std::string joint = page.text.empty() ? sentence : " " + sentence;
            // The joining blank counts too: seven sentences of 100 characters make 706 bytes, and
            // an eighth would make 807. A sentence enters the list after its text was accepted, so
            // sentences and text stay in step.
            if (!AppendTextBounded(page.text, kStoryTextBytes, joint)) break;
            page.sentences.push_back(sentence);
        }
        pages_.push_back(std::move(page));
    }
    // Added even to a story without rows, so an open book has at least one page for the first
    // forward turn.
    Page end;
    end.type = kEndPage;
    end.sound = SndTheEnd;
    pages_.push_back(std::move(end));
    // Equals pages_.size(), with the end page counted: four table rows give 5.
    pageCount_ = declared + 1;
    ShowCover();
    client_->SetVisibleInScene(rightPage_, true, 0);
    client_->SetInteractiveInScene(rightPage_, true, 0);
}

// Sets spread_ and state_ besides drawing, so a caller that wants another spread must assign both
// afterwards, as OnStart does for the print scene.
void StoryCornerActivity::ShowCover() {
    client_->LoadSpriteAtInScene(coverPicture_, 0, layout_[kCoverPictureX], layout_[kCoverPictureY], 0, 0);
    client_->SetTextInScene(TxRECoverPage, coverText_.c_str(), 0);
    client_->SetVisibleInScene(TxRECoverPage, true, 0);
    spread_ = 0;
    state_ = kCover;
}

// The picture is unloaded because ShowCover loads it anew; the text sprite stays loaded and is
// hidden.
void StoryCornerActivity::ClearCover() {
    client_->UnloadSpriteInScene(coverPicture_, 0);
    client_->SetVisibleInScene(TxRECoverPage, false, 0);
}

// Answers -1 for an index outside the story, so callers may ask about a right page that is not
// there. With pageCount_ 5 and spread_ 5, index 4 is the end page and index 5 gives -1.
std::int32_t StoryCornerActivity::TypeOf(std::int32_t page) const {
    if (page < 0 || page >= pageCount_ || page >= static_cast<std::int32_t>(pages_.size())) return -1;
    return pages_[static_cast<std::size_t>(page)].type;
}

// The type is tested first: that rules out -1, and pages_ is indexed only after it.
bool StoryCornerActivity::HasText(std::int32_t page) const {
    const std::int32_t type = TypeOf(page);
    return (type == kFullText || type == kHalfPicture) && !pages_[static_cast<std::size_t>(page)].text.empty();
}

// Gives 0 for a page that has no text sprite, which DrawReadPage takes as nothing to draw.
NameAtom StoryCornerActivity::TextSpriteOf(bool left, std::int32_t page) const {
    switch (TypeOf(page)) {
        case kFullText: return left ? TxREFullPageLeft : TxREFullPageRight;
        case kHalfPicture: return left ? TxREPageLeft : TxREPageRight;
        default: return 0;
    }
}

// Draws the page with a zero-based index on one side. A picture is remembered in the member for
// its side and size, because ClearSpread unloads by those members.
void StoryCornerActivity::ShowSide(bool left, std::int32_t index) {
    const std::int32_t type = TypeOf(index);
    (left ? leftType_ : rightType_) = type;
    if (type < 0) return;
    const Page& page = pages_[static_cast<std::size_t>(index)];
    const std::size_t full = left ? kFullPictureLeftX : kFullPictureRightX;
    const std::size_t half = left ? kHalfPictureLeftX : kHalfPictureRightX;
    switch (type) {
        case kFullPicture:
            client_->LoadSpriteAtInScene(page.picture, 0, layout_[full], layout_[full + 1], 0, 0);
            (left ? fullPictureLeft_ : fullPictureRight_) = page.picture;
            break;
        case kHalfPicture:
            client_->LoadSpriteAtInScene(page.picture, 0, layout_[half], layout_[half + 1], 0, 0);
            (left ? halfPictureLeft_ : halfPictureRight_) = page.picture;
            // A half-picture page carries text as well, so it goes on into the text case.
            [[fallthrough]];
        case kFullText: {
            const NameAtom sprite = TextSpriteOf(left, index);
            // Black is set together with the text, which also wipes the red left by a reading that
            // was broken off before the page is shown again.
            client_->SetTextAndColorInScene(sprite, page.text.c_str(), 0, 0, 0);
            client_->SetVisibleInScene(sprite, true, 0);
            break;
        }
        case kEndPage:
            // The end picture takes the place of a full picture and is recorded as one, so
            // ClearSpread removes it like any other.
            client_->LoadSpriteAtInScene(BkGTheEnd, 0, layout_[full], layout_[full + 1], 0, 0);
            (left ? fullPictureLeft_ : fullPictureRight_) = BkGTheEnd;
            break;
        default:
            break;
    }
    // The end page carries no number. For the others index + 1 turns the position into the printed
    // number: index 2 shows 3.
    if (type != kEndPage) {
        const NameAtom number = left ? TxREPageNumberLeft : TxREPageNumberRight;
        client_->SetTextInScene(number, std::to_string(index + 1).c_str(), 0);
        client_->SetVisibleInScene(number, true, 0);
    }
}

void StoryCornerActivity::ShowSpread() {
    // Spread 3 draws indexes 2 and 3, which are pages 3 and 4. If the left page is the last one,
    // the right side gets -1 and stays empty.
    ShowSide(true, spread_ - 1);
    ShowSide(false, spread_ < pageCount_ ? spread_ : -1);
}

// Takes down whatever the book shows, cover or pages, but leaves spread_ and state_ for the caller
// to set.
void StoryCornerActivity::ClearSpread() {
    if (state_ == kCover) ClearCover();
    client_->SetVisibleInScene(TxREPageNumberLeft, false, 0);
    client_->SetVisibleInScene(TxREPageNumberRight, false, 0);
    for (NameAtom* picture : {&halfPictureLeft_, &halfPictureRight_, &fullPictureLeft_, &fullPictureRight_}) {
        // 0 marks an empty place; the reset after the unload keeps a second call from unloading
        // the same picture again.
        if (*picture != 0) client_->UnloadSpriteInScene(*picture, 0);
        *picture = 0;
    }
    for (const NameAtom sprite : {TxREPageLeft, TxREPageRight, TxREFullPageLeft, TxREFullPageRight}) {
        client_->SetVisibleInScene(sprite, false, 0);
    }
    leftType_ = rightType_ = -1;
}

void StoryCornerActivity::SetPageButtons(bool leftShown, bool rightShown) {
    client_->SetInteractiveInScene(leftPage_, leftShown, 0);
    client_->SetVisibleInScene(leftPage_, leftShown, 0);
    client_->SetInteractiveInScene(rightPage_, rightShown, 0);
    client_->SetVisibleInScene(rightPage_, rightShown, 0);
}

// Moves two pages at a time, so past the cover spread_ is 1, 3, 5 and so on. When the spread
// changes, the new pages are drawn first and Read(false) follows, which stops a reading and takes
// state_ from kReading back to kSpread.
void StoryCornerActivity::TurnPage(bool forward) {
    client_->PlayFxInScene(0, SndStorySndFX, PageTurn);
    if (forward) {
        if (spread_ == 0) {
            ClearCover();
            state_ = kSpread;
            spread_ = 1;
            client_->SetInteractiveInScene(leftPage_, true, 0);
            client_->SetVisibleInScene(leftPage_, true, 0);
            ShowSpread();
            if (printPending_ == 0) Read(false);
        } else if (spread_ + 2 <= pageCount_) {
            // In a book of 5 pages 1 leads to 3 and 3 to 5; from 5 the test is 7 <= 5, so the
            // spread stays and the page-turn sound is all that happens.
            ClearSpread();
            spread_ += 2;
            ShowSpread();
            Read(false);
        }
        // Nothing lies beyond the last spread, the first one of a one-page story included.
        if (spread_ + 1 >= pageCount_) {
            client_->SetInteractiveInScene(rightPage_, false, 0);
            client_->SetVisibleInScene(rightPage_, false, 0);
        }
        return;
    }
    // Spread 3 or later goes back one spread, and spread 1 goes to the cover. On the cover itself
    // neither branch applies.
    if (spread_ - 2 >= 1) {
        ClearSpread();
        spread_ -= 2;
        ShowSpread();
        Read(false);
        if (spread_ + 2 <= pageCount_) {
            client_->SetInteractiveInScene(rightPage_, true, 0);
            client_->SetVisibleInScene(rightPage_, true, 0);
        }
    } else if (spread_ != 0) {
        client_->SetInteractiveInScene(leftPage_, false, 0);
        client_->SetVisibleInScene(leftPage_, false, 0);
        // Must run before ShowCover: it looks at state_, and once that says kCover it would take
        // the new cover down again.
        ClearSpread();
        ShowCover();
        // The cover always leads on, also from a story whose first spread was its last.
        client_->SetInteractiveInScene(rightPage_, true, 0);
        client_->SetVisibleInScene(rightPage_, true, 0);
        Read(false);
    }
}

// ---- Reading aloud --------------------------------------------------------------------------------

void StoryCornerActivity::DrawReadPage(bool left, bool red) {
    // The text has to be sent again to change its colour. The end page has no text sprite and is
    // passed over here, while its sound can still be played.
    const std::int32_t index = left ? spread_ - 1 : spread_;
    const NameAtom sprite = TextSpriteOf(left, index);
    if (sprite == 0) return;
    client_->SetTextAndColorInScene(sprite, pages_[static_cast<std::size_t>(index)].text.c_str(), red ? 255 : 0, 0, 0);
}

// Indexes pages_ without a check, so the caller must know that the page exists. The page starts
// red with highlighted_ at 1, and the cues and the end of its recording come back through
// OnMessage under the name kept in pageSound_.
void StoryCornerActivity::ReadPage(bool left) {
    readingLeft_ = left ? 1 : 0;
    DrawReadPage(left, true);
    highlighted_ = 1;
    reading_ = true;
    if (pageSound_ != 0) client_->UnloadSpriteNowInScene(pageSound_, 0);
    const std::int32_t index = left ? spread_ - 1 : spread_;
    pageSound_ = pages_[static_cast<std::size_t>(index)].sound;
    if (pageSound_ != 0) client_->LoadSpriteInScene(pageSound_, 0);
}

void StoryCornerActivity::Read(bool start) {
    if (!start) {
        // Stopping with no reading set is harmless, so page turns, Back and print can ask for it
        // without looking first.
        if (!reading_) return;
        if (pageSound_ != 0) client_->UnloadSpriteNowInScene(pageSound_, 0);
        stopped_ = true;
        reading_ = false;
        readingLeft_ = 1;
        // A cover reading leaves state_ at kCover, and it must stay so: ClearSpread relies on it
        // to know that the cover has to go.
        if (state_ == kReading) state_ = kSpread;
        client_->SetInteractiveInScene(readButton_, true, 0);
        return;
    }
    if (state_ == kShelf) return;
    // The cover is read with state_ still at kCover. OnCue therefore ignores its cues, the text is
    // not reddened, and OnFinished just frees the read button.
    if (spread_ == 0) {
        reading_ = true;
        stopped_ = false;
        if (pageSound_ != 0) client_->UnloadSpriteNowInScene(pageSound_, 0);
        pageSound_ = coverSound_;
        if (pageSound_ != 0) client_->LoadSpriteInScene(pageSound_, 0);
        return;
    }
    const bool leftText = HasText(spread_ - 1);
    const bool rightText = HasText(spread_);
    // Nothing is read on a spread of pictures, nor on one that holds the end page alone.
    if (!leftText && !rightText) return;
    state_ = kReading;
    sentenceCues_ = 1;
    stopped_ = false;
    // Starts on the left unless that is a full picture. In that case the test above has made sure
    // that the right page has text, so ReadPage gets a valid index.
    ReadPage(TypeOf(spread_ - 1) != kFullPicture);
}

void StoryCornerActivity::FinishReading() {
    client_->SetInteractiveInScene(readButton_, true, 0);
    state_ = kSpread;
}

// ---- The handler ----------------------------------------------------------------------------------

bool StoryCornerActivity::OnMessage(EDict* msg) {
    if (msg == nullptr) return false;
    switch (EDictGetMsg(msg)) {
        case hostmsg::kRollOver:
            OnRollOver(msg);
            break;
        case hostmsg::kCue:
            OnCue(msg);
            break;
        case hostmsg::kStart:
            OnStart();
            break;
        case hostmsg::kFinished:
            OnFinished(msg);
            break;
        case hostmsg::kClick:
            OnClick(msg);
            break;
        case hostmsg::kButtonDown:
            // Set from press to click; in between OnRollOver ignores the pointer.
            if (!printing_) buttonHeld_ = true;
            break;
        case hostmsg::kTick:
            OnTick();
            break;
        case hostmsg::kPrintDone:
            // Outside a print this message is ignored, as OnPrinted would put the book back to
            // savedSpread_.
            if (printing_) OnPrinted();
            break;
        default:
            break;
    }
    return false;
}

void StoryCornerActivity::OnRollOver(const EDict* msg) {
    if (printing_ || buttonHeld_) return;
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    const bool entering = EDictGetName(msg, hk::ACTION) == hk::BEGIN;
    if (sprite != hk::CURSOR && sprite != 0 && state_ != kShelf) {
        // With a book open, a sprite answers the pointer at once with hilite and up. On the shelf
        // the hover is only noted here, and OnTick speaks the title.
        client_->PlayFxNow(client_->GetScenePort(), sprite, entering ? hilite : up);
    }
    if (state_ != kShelf) return;
    const std::int32_t row = FindTableRowByName(*client_, SCO_DATA, SPRITE, sprite);
    if (row < 0) return;
    hovering_ = entering;
    if (entering) {
        // From 0 the next tick is number 1, the one on which OnTick speaks. Leaving before it
        // clears hovering_, and the title stays silent.
        hoverTicks_ = 0;
        hoveredRow_ = row;
    }
}

void StoryCornerActivity::OnCue(const EDict* msg) {
    // Lets through cues of the current recording during a spread reading; a late cue from one that
    // was stopped or replaced is dropped.
    if (pageSound_ == 0 || EDictGetName(msg, hk::NAME) != pageSound_ || state_ != kReading || !reading_) return;
    // The colour flips at each accepted cue: the page starts red, the first cue makes it black,
    // the second red again for the next sentence. sentenceCues_ starts at 1 and rises on the
    // return to red, so it is 2 after those two.
    const bool red = highlighted_ == 0;
    DrawReadPage(readingLeft_ != 0, red);
    highlighted_ = red ? 1 : 0;
    if (red) ++sentenceCues_;
}

void StoryCornerActivity::OnFinished(const EDict* msg) {
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    if (sprite == 0) return;
    if (sprite == titleSound_) {
        client_->UnloadSpriteInScene(titleSound_, 0);
        titleSound_ = 0;
        return;
    }
    if (sprite == SndStoryCornerDialog) {
        // OnTick sets the page buttons flashing together with the Idle prompt, and the end of that
        // prompt stills them.
        if (EDictGetName(msg, hk::FX) == Idle) {
            client_->PlayFxInScene(0, leftPage_, Still);
            client_->PlayFxInScene(0, rightPage_, Still);
        }
        return;
    }
    // Read(false) clears reading_, so the late end of a stopped recording goes no further and
    // cannot start the right page.
    if (sprite != pageSound_ || !reading_) return;
    if (state_ == kCover) {
        client_->SetInteractiveInScene(readButton_, true, 0);
        return;
    }
    if (state_ != kReading) return;
    if (readingLeft_ == 0) {
        if (highlighted_ != 0) DrawReadPage(false, false);
        highlighted_ = 0;
        FinishReading();
        return;
    }
    readingLeft_ = 0;
    if (highlighted_ != 0) DrawReadPage(true, false);
    highlighted_ = 0;
    const std::int32_t right = TypeOf(spread_);
    // The right page follows unless it is missing or a full picture. The end page counts as
    // readable here: to the right of page 3 in a three-page story it plays SndTheEnd, with no text
    // to redden.
    if (right >= 0 && right != kFullPicture && TypeOf(spread_ - 1) != kEndPage && !stopped_) {
        ReadPage(false);
    } else {
        FinishReading();
    }
}

void StoryCornerActivity::OnClick(const EDict* msg) {
    if (printing_) return;
    buttonHeld_ = false;
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    if (sprite == 0) return;
    if (sprite == backButton_) {
        if (state_ != kShelf) {
            SetPageButtons(false, false);
            // Read(false) turns the read button on, so it has to come before ShowShelf, which
            // turns it off.
            Read(false);
            ClearSpread();
            pages_.clear();
            pageCount_ = 0;
            ShowShelf();
        } else {
            done_ = true;
            client_->UnloadScene(StoryCorner, 0);
            client_->LoadScene(scene_names::PersonalSpace, 0);
        }
    } else if (sprite == printButton_ && state_ != kShelf) {
        printing_ = true;
        client_->SetCursor(client_->GetScenePort(), hk::CURSORWAIT, 0);
        // Must be set before the scene is requested, because OnStart decides by it which scene has
        // started.
        printPending_ = 1;
        Read(false);
        // Kept aside because OpenStory, run again for the print scene, sets spread_ to 0.
        savedSpread_ = spread_;
        client_->LoadScene(PrintStoryCorner, older::SceneClient::kSendNow);
    } else if (sprite == readButton_) {
        client_->StopSoundInScene(SndStoryCornerDialog);
        Read(true);
        client_->SetInteractiveInScene(readButton_, false, 0);
    } else if (sprite == leftPage_) {
        TurnPage(false);
    } else if (sprite == rightPage_) {
        // Any other sprite is looked up among the titles; a negative row means it is none of them,
        // and the click has no effect.
        TurnPage(true);
    } else if (const std::int32_t row = FindTableRowByName(*client_, SCO_DATA, SPRITE, sprite); row >= 0) {
        client_->SetInteractiveInScene(readButton_, true, 0);
        client_->SetInteractiveInScene(printButton_, true, 0);
        const std::int32_t rows = client_->GetTableRowCount(SCO_DATA, 1);
        for (std::int32_t r = 0; r < rows; ++r) {
            client_->SetVisibleInScene(client_->GetTableName(SCO_DATA, SPRITE, r, 1), false, 0);
        }
        client_->PlayFxInScene(0, SndStorySndFX, ClickTitle);
        OpenStory(client_->GetTableName(SCO_DATA, DATA, row, 1));
        // Starts the count for the idle prompts. Page turns do not restart it, so a book gets its
        // prompts at most once after being opened.
        idleTicks_ = 0;
    }
}

void StoryCornerActivity::OnTick() {
    ++hoverTicks_;
    if (hoverTicks_ == 1 && state_ == kShelf && hovering_) {
        // Cleared as the title is spoken, so a pointer resting on it hears it once.
        hovering_ = false;
        if (titleSound_ != 0) client_->UnloadSpriteInScene(titleSound_, 0);
        titleSound_ = client_->GetTableName(SCO_DATA, SND, hoveredRow_, 1);
        if (titleSound_ != 0) client_->LoadSpriteInScene(titleSound_, 0);
        // Cuts off the Intro or a prompt so that it does not talk over the title.
        client_->StopSoundInScene(SndStoryCornerDialog);
    }
    ++idleTicks_;
    // idleTicks_ begins at 100, past the last prompt, so nothing is said until a title click sets
    // it to 0.
    if (idleTicks_ % kIdlePromptEvery == 0 && idleTicks_ <= kLastIdlePrompt && state_ != kShelf && !reading_) {
        client_->PlayFxInScene(0, SndStoryCornerDialog, Idle);
        client_->PlayFxInScene(0, leftPage_, Flash);
        client_->PlayFxInScene(0, rightPage_, Flash);
    }
}

void StoryCornerActivity::OnPrinted() {
    printing_ = false;
    printPending_ = 0;
    client_->UnloadScene(PrintStoryCorner, 0);
    // The port goes back to the book's scene before the drawing below, which would otherwise still
    // be aimed at the print scene.
    client_->SetScenePort(StoryCorner);
    client_->SetCursor(StoryCorner, hk::CURSORARROW, 0);
    spread_ = savedSpread_;
    // layout_ still holds the print coordinates, and the pictures are placed by it. The text
    // sprites need no new placing: OnStart moved those of the print scene, not the book's own.
    ReadLayout(false);
    if (spread_ != 0) {
        state_ = kSpread;
        ShowSpread();
    } else {
        ShowCover();
    }
}

std::unique_ptr<PersonalActivity> MakeStoryCorner() {
    return std::make_unique<StoryCornerActivity>();
}

void RegisterStoryCorner() {
    // The hub gets the factory and not an object, as constructing the activity already asks the
    // host for its scene.
    RegisterPersonalActivity(StoryCorner, &MakeStoryCorner);
}

void ResetStoryCornerFirstVisit() {
    firstVisit = true;
}
