#pragma once
// Toolbar: the strip at the bottom of the game scenes, the arcade hub, the personal-space hub and the
// skills chart: a progress meter, the level button, the progress, help and collection buttons, a back or
// a stop button, the key and level texts, over two background pieces. The main scene acts on its
// buttons (through ToolbarLink); the toolbar draws itself in whichever scene called Init, keeps the key
// count and the completion flags in the student's records through the score client, and shows the
// level-completion message. There is one, TheToolbar, registered with the framework's links.
#include <array>
#include <cstdint>

#include "framework/scene/framework_links.h"
#include "wire/edict.h"

class Toolbar final : public ToolbarLink {
  public:
    // What CheckCompletion found and showed.
    enum Completion : std::int32_t {
        kNothing = 0,
        kLevelComplete = 1,
        kAllLevelsComplete = 2,
        kAllGamesComplete = 3,
    };
    static constexpr int kButtonCount = 8;
    static constexpr int kBackgroundCount = 2;
    static constexpr int kLevelButtons = 6;

    // Only the trading card is set; Init sets the rest.
    Toolbar();

    // Sets every name, shows the toolbar with the back button (showGoBack) or the stop button, and the
    // meter at 0. `meterMirror` shows the meter's frame too (0 = none).
    void Init(bool showGoBack, NameAtom meterMirror);
    // Loads the meter, its mirror, the buttons and texts (the back or the stop button), both
    // backgrounds and the trading card; the progress button is not clickable.
    void Show(bool showGoBack);
    // Slides the buttons and backgrounds in (show) or out of the screen; nothing when already so.
    void Slide(bool show);
    // The meter's frame for a round's percentage (0 to 100; below 0 shows as 0, above 100 as 100).
    void SetProgress(std::int32_t percent);
    std::int32_t GetProgress() const { return progress_; }
    void ShowProgressMeter(bool show);
    // One more key, earned in the active game scene; its trading card plays after `delay` ms. Returns
    // the new key count.
    std::int32_t AddKey(std::uint32_t delay);
    // Shows the current level on the level button (nothing below level 1).
    void ShowLevel();
    // After a check of an answer: shows the completion message that is due, once each; returns its kind.
    std::int32_t CheckCompletion();
    void ShowLevelDialog(std::int32_t kind);

    // ---- ToolbarLink ---------------------------------------------------------------------------------
    bool IsShown() const override { return shown_; }
    NameAtom LevelButton() const override { return levelButton_; }
    NameAtom DialogSound() const override { return dialogSound_; }
    void HideLevelDialog() override;
    // The trading card's effect ending asks nothing of the toolbar, and no other sprite is its own.
    void OnSpriteEvent(NameAtom /*sprite*/) override {}
    std::int32_t GetKeyCount() override;
    void SetKeyCount(std::int32_t count) override;
    void GoToLost() override;
    void UpdateLevelSprite() override;

    NameAtom MeterSprite() const { return meterSprite_; }
    // The eight button and text names in their order (the fifth is Go-Back), as Init set them.
    std::array<NameAtom, kButtonCount> Buttons() const {
        return {levelButton_, progressButton_, helpButton_, collectionButton_,
                goBackButton_, stopButton_,     keyText_,    levelText_};
    }
    static constexpr int kGoBackIndex = 4;
    NameAtom TradingCard() const { return tradingCard_; }

  private:
    // The score client's current level, or 0 while none is linked.
    static std::int32_t CurrentLevel();
    void PlayMeterFrame(NameAtom frame);

    NameAtom meterSprite_ = 0;
    NameAtom meterMirrorSprite_ = 0;
    // From levelButton_ to levelText_: the eight names that load, slide and show together.
    NameAtom levelButton_ = 0;
    NameAtom progressButton_ = 0;
    NameAtom helpButton_ = 0;
    NameAtom collectionButton_ = 0;
    NameAtom goBackButton_ = 0;
    NameAtom stopButton_ = 0;
    NameAtom keyText_ = 0;
    NameAtom levelText_ = 0;
    std::int32_t buttonCount_ = 0;
    std::array<NameAtom, kBackgroundCount> backgrounds_{};
    std::int32_t backgroundCount_ = 0;
    bool shown_ = false;
    NameAtom tradingCard_ = 0;
    NameAtom dialogSound_ = 0;
    std::int32_t progress_ = 0;
};

// The one toolbar, built when the module loads.
extern Toolbar TheToolbar;
