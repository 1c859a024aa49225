#pragma once
// RestartDialog: the play-again dialog that arcade games hold as a member (a panel, an OK and a Cancel
// button and a text), together with the key-box hint: a sprite that, when clicked, says that the game
// is played without the mouse. The game acts on the clicks on the two buttons itself.
#include <cstdint>

#include "wire/edict.h"

class RestartDialog {
  public:
    enum State : std::int32_t { kNothingShown = 0, kKeyBoxLoaded = 1, kDialogShown = 2 };

    RestartDialog();

    // Keeps the key box and the sprite that speaks its hint, then LoadKeyBox.
    void SetKeyBox(NameAtom sprite, NameAtom sound);
    // Loads the key box (sent) and its sound (posted, delay 0); state 1.
    void LoadKeyBox();
    // Removes the key box (posted, delay 0); state 0.
    void RemoveKeyBox();
    // The state becomes `show` (1 or 0); the key box is made visible or invisible (posted, delay 0) and,
    // when hidden, its sound is stopped.
    void ShowKeyBox(bool show);
    // Shows the dialog (its four sprites loaded at once, started after `delay` ms; state 2) or hides
    // it (removed after `delay` ms; state 0).
    void Show(bool show, std::uint32_t delay);
    // A click on the key box says NoMouse.
    void OnMessage(const EDict* msg);
    // NoMouse on the key box's sound, only while nobody talks.
    void SayNoMouse();

    std::int32_t state() const { return state_; }
    NameAtom okButton() const { return okButton_; }
    NameAtom cancelButton() const { return cancelButton_; }
    NameAtom keyBoxSprite() const { return keyBoxSprite_; }

  private:
    std::int32_t state_ = kNothingShown;
    NameAtom okButton_;
    NameAtom cancelButton_;
    NameAtom keyBoxSprite_ = 0;
    NameAtom keyBoxSound_ = 0;
    NameAtom panel_;
    NameAtom text_;
};
