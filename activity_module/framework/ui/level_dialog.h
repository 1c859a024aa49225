#pragma once
// LevelDialog: the choice of one of five levels of the current game. The main scene opens it when the
// toolbar's level button is clicked and gives it every message while it is open (LevelDialogLink).
// Choosing a new level stops scoring, sets the level through the score client and restarts the game
// from scratch as a new scene object; a scene that does not restart for a new level keeps its object
// and has its scoring started again. There is one, TheLevelDialog.
#include <array>
#include <cstdint>

#include "framework/scene/framework_links.h"
#include "wire/edict.h"

class LevelDialog final : public LevelDialogLink {
  public:
    static constexpr int kLevels = 5;

    LevelDialog();

    bool IsOpen() const override { return open_; }
    // Pauses the game, shows the dialog with the current level on its slider, and lets the game know
    // (msgLoadLevelDlg through its scheduler).
    void Open() override;
    // Acts on clicks: a level's spot, OK and Cancel.
    void OnMessage(EDict* msg) override;
    // Removes the dialog, lets the game know (msgUnloadLevelDlg) and resumes it.
    void Close();

    std::int32_t ChosenLevel() const { return chosenLevel_; }
    std::int32_t CurrentLevel() const { return currentLevel_; }

  private:
    void ShowOnSlider(std::int32_t level);
    void Choose();

    NameAtom dialogSprite_;
    NameAtom okButton_;
    NameAtom cancelButton_;
    std::array<NameAtom, kLevels> spots_;
    NameAtom slider_;
    NameAtom backgroundSpot_;
    bool open_ = false;
    std::int32_t chosenLevel_ = 0;
    std::int32_t currentLevel_ = 0;
};

// Makes a new object of the current scene's class and switches to it, when the scene restarts for a
// new level; otherwise starts the scene's scoring again. Either way the next game knows that the level
// changed only when it is a new object (the level-changed flag).
void RestartCurrentGame();

// The one level dialog, built when the module loads.
extern LevelDialog TheLevelDialog;
