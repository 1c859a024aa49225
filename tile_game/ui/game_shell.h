// GameShell: what surrounds the game window: the settings file and the records kept in it, the
// display-mode offer at start, the preferences, the high-score table and the record check, the
// instructions, the web page and the About box. It plugs into the window through its hooks.
#pragma once

#include <filesystem>
#include <functional>

#include "core/settings.h"
#include "ui/display_mode.h"
#include "ui/high_score_keeper.h"
#include "ui/hyperlink.h"
#include "ui/message_boxes.h"
#include "ui/preferences_dialog.h"
#include "ui/window_hooks.h"

namespace pairlane {

class GameShell {
  public:
    GameShell(std::filesystem::path iniPath, MessageBoxes& boxes, LinkOpener opener = openWithDesktopHandler);

    // After the settings were loaded: sets the zoom flag from them and loads the records.
    void start(const GameSettings& loaded);
    // The window's hooks; the shell must outlive the window.
    WindowHooks hooks();

    HighScoreKeeper& keeper() { return keeper_; }
    const std::filesystem::path& iniPath() const { return iniPath_; }

    // For tests: the colour dialog, the display depth and what a display change gives.
    void setColorChooser(ColorChooser chooser) { chooser_ = std::move(chooser); }
    void setDisplayDepth(std::function<int()> depth) { depth_ = std::move(depth); }
    void setDisplayModeChanger(DisplayModeChanger changer) { changer_ = std::move(changer); }

  private:
    std::filesystem::path iniPath_;
    MessageBoxes& boxes_;
    LinkOpener opener_;
    HighScoreKeeper keeper_;
    ColorChooser chooser_ = standardColorChooser();
    std::function<int()> depth_;
    DisplayModeChanger changer_ = unsupportedDisplayModeChanger();
};

}  // namespace pairlane
