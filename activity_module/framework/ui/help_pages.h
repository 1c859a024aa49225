#pragma once
// HelpPages: the help page of the current problem, laid over the game: the rows of a help dictionary
// become sprites and styled text boxes, buttons that play recorded explanations on a sound sprite, and
// a close button. The game is paused while a page is open, and the main scene gives the page every
// message first (HelpPagesLink). Every game shows its pages through the one instance, TheHelpPages;
// the help dictionary's format is in data/README.md.
#include <cstdint>
#include <vector>

#include "framework/scene/framework_links.h"
#include "wire/edict.h"

class HelpPages final : public HelpPagesLink {
  public:
    HelpPages() = default;

    bool IsOpen() const override { return open_; }
    // Pauses the game and builds the page of `dictionary` (its file "<name>.dct" first, else the
    // dictionary of that name). A dictionary that opens neither way closes the page at once.
    void Show(NameAtom dictionary) override;
    // Clicks on the close and sound buttons, and the ends of the clips that unlock their buttons.
    void OnMessage(EDict* msg) override;
    // Removes the page's sprites and resumes the game.
    void Close();

    NameAtom textSprite() const { return textSprite_; }
    NameAtom closeButton() const { return closeButton_; }
    NameAtom soundSprite() const { return soundSprite_; }
    // The (button, clip) pairs of the page's SoundButton list, button first.
    const std::vector<NameAtom>& soundButtons() const { return soundButtons_; }
    const std::vector<NameAtom>& rowSprites() const { return rowSprites_; }
    std::int32_t rowCount() const { return static_cast<std::int32_t>(rowSprites_.size()); }

  private:
    void OnClick(NameAtom sprite);
    void OnClipDone(NameAtom clip);

    bool open_ = false;
    NameAtom textSprite_ = 0;
    NameAtom closeButton_ = 0;
    std::vector<NameAtom> soundButtons_;
    // One flag per pair: its clip is playing, so its button takes no click.
    std::vector<std::uint8_t> playing_;
    NameAtom soundSprite_ = 0;
    std::vector<NameAtom> rowSprites_;
};

// The one help-page viewer, built when the module loads.
extern HelpPages TheHelpPages;

// Posted to pScene when the player closes a help page.
extern const NameAtom msgCloseHelp;
