#pragma once
// The story corner of the personal space (scene "StoryCorner"), a small picture-book reader. A shelf
// shows the stories' titles (resting on one speaks it); a click opens the book on its cover. The book
// shows as a spread of two pages (full text, full picture, or half picture and half text), turned two
// pages at a time; the read button reads the spread aloud page by page, the text being read drawn red
// and switched at each cue of the recording; the print button prints the spread in the print scene
// "PrintStoryCorner", laid out with its own coordinates, and comes back to it. Every story ends with a
// page of the activity's own, the end picture with its sound.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/scene_client/older_scene_client.h"
#include "wire/edict.h"
#include "personal/hub/personal_activity.h"

// Limits of a story: sentences a page, the bytes of a page's text and of the cover text.
inline constexpr std::int32_t kStoryMaxSentences = 10;
inline constexpr std::size_t kStoryTextBytes = 800;

class StoryCornerActivity final : public PersonalActivity {
  public:
    enum State : std::int32_t { kShelf = 0, kCover = 1, kSpread = 2, kReading = 3 };
    enum PageType : std::int32_t { kFullText = 0, kFullPicture = 1, kHalfPicture = 2, kEndPage = 3 };

    struct Page {
        std::int32_t type = kFullText;
        NameAtom picture = 0;
        NameAtom sound = 0;
        std::vector<std::string> sentences;  // at most kStoryMaxSentences
        // The sentences joined with single blanks, within kStoryTextBytes; "" for none.
        std::string text;
    };

    // Asks the host for the scene, reads the buttons of SCO_DATA and loads the two sound sprites.
    StoryCornerActivity();
    bool OnMessage(EDict* msg) override;
    bool Done() const override { return done_; }

    // Opens the story dictionary on its cover.
    void OpenStory(NameAtom story);
    void ShowShelf();
    void ShowSpread();
    void ClearSpread();
    void TurnPage(bool forward);
    // Starts reading the cover or the spread aloud, or (start false) stops a reading.
    void Read(bool start);

    std::int32_t state() const { return state_; }
    std::int32_t spread() const { return spread_; }
    std::int32_t pageCount() const { return pageCount_; }
    const std::vector<Page>& pages() const { return pages_; }
    bool printing() const { return printing_; }
    bool reading() const { return reading_; }
    bool readingLeft() const { return readingLeft_ != 0; }
    bool highlighted() const { return highlighted_ != 0; }
    std::int32_t sentenceCues() const { return sentenceCues_; }
    NameAtom pageSound() const { return pageSound_; }
    NameAtom titleSound() const { return titleSound_; }

  private:
    enum Layout : std::size_t {
        kCoverPictureX, kCoverPictureY, kCoverTextX, kCoverTextY,
        kFullPictureLeftX, kFullPictureLeftY, kFullPictureRightX, kFullPictureRightY,
        kHalfPictureLeftX, kHalfPictureLeftY, kHalfPictureRightX, kHalfPictureRightY,
        kFullTextLeftX, kFullTextLeftY, kFullTextRightX, kFullTextRightY,
        kHalfTextLeftX, kHalfTextLeftY, kHalfTextRightX, kHalfTextRightY,
        kPageNumberLeftX, kPageNumberLeftY, kPageNumberRightX, kPageNumberRightY,
        kLayoutValues
    };

    void OnStart();
    void OnRollOver(const EDict* msg);
    void OnCue(const EDict* msg);
    void OnFinished(const EDict* msg);
    void OnClick(const EDict* msg);
    void OnTick();
    void OnPrinted();
    void ReadLayout(bool print);
    void PlaceTextSprites();
    void ShowCover();
    void ClearCover();
    void ShowSide(bool left, std::int32_t page);
    // The page being read drawn red or black on its text sprite.
    void DrawReadPage(bool left, bool red);
    void ReadPage(bool left);
    void FinishReading();
    bool HasText(std::int32_t page) const;
    std::int32_t TypeOf(std::int32_t page) const;
    NameAtom TextSpriteOf(bool left, std::int32_t page) const;
    void SetPageButtons(bool leftShown, bool rightShown);

    std::unique_ptr<older::SceneClient> client_;
    NameAtom backButton_ = 0, printButton_ = 0, readButton_ = 0, leftPage_ = 0, rightPage_ = 0;
    NameAtom story_ = 0;
    bool done_ = false, printing_ = false, buttonHeld_ = false, hovering_ = false;
    std::vector<Page> pages_;
    std::int32_t state_ = kShelf;
    std::int32_t printPending_ = 0;
    std::int32_t spread_ = 0;
    std::int32_t savedSpread_ = 0;
    std::int32_t leftType_ = -1, rightType_ = -1;
    std::int32_t highlighted_ = 0;
    std::int32_t readingLeft_ = 0;
    std::int32_t sentenceCues_ = 0;
    bool stopped_ = false, reading_ = false;
    NameAtom pageSound_ = 0;
    NameAtom coverPicture_ = 0;
    std::string coverText_;
    NameAtom coverSound_ = 0;
    std::int32_t pageCount_ = 0;
    std::array<std::int32_t, kLayoutValues> layout_{};
    NameAtom halfPictureLeft_ = 0, halfPictureRight_ = 0, fullPictureLeft_ = 0, fullPictureRight_ = 0;
    std::int32_t hoverTicks_ = 0, idleTicks_ = 100, hoveredRow_ = -1;
    NameAtom titleSound_ = 0;
};

std::unique_ptr<PersonalActivity> MakeStoryCorner();
// Registers the story corner with the personal-space hub.
void RegisterStoryCorner();
// The first visit of the run says "Intro"; a fresh run of the tests starts it again.
void ResetStoryCornerFirstVisit();
