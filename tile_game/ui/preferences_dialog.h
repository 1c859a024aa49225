// PreferencesDialog (dialog 134): tile colours, board size, clock, sound, players and the misc
// switches. The colour swatches change the window's colours at once; everything else is taken
// over only after OK.
#pragma once

#include <QPushButton>
#include <array>
#include <functional>
#include <optional>

#include "core/settings.h"
#include "ui/zoom_effect.h"

class QAbstractButton;
class QCheckBox;
class QRadioButton;

namespace pairlane {

// The values exchanged with the window.
struct PreferenceValues {
    bool useTimer = true;
    bool sound = true;
    bool zoomEffects = true;
    bool flipFlash = true;
    bool duplicates = false;
    int side = kDefaultBoardSide;
    int players = 1;

    bool operator==(const PreferenceValues&) const = default;
};

PreferenceValues preferenceValuesOf(const GameSettings& settings);
// Copies the values into the settings (and the zoom flag); true when the board side or the
// number of players changed, so that a new game is to be dealt.
bool takeOverPreferences(GameSettings& settings, const PreferenceValues& values);

// Asks for a colour, starting from the given one; nothing when the player cancels.
using ColorChooser = std::function<std::optional<ColorValue>(ColorValue initial, QWidget* parent)>;
// The standard colour dialog.
ColorChooser standardColorChooser();

// A push button that shows one of the window's tile colours and changes it through the chooser.
class ColorSwatch : public QPushButton {
    Q_OBJECT
  public:
    ColorSwatch(ColorValue& color, ColorChooser chooser, QWidget* parent = nullptr);

    ColorValue color() const { return color_; }
    // What a click does: ask for a colour, and take it at once.
    void chooseColor();

    QSize sizeHint() const override { return {48, 20}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ColorValue& color_;
    ColorChooser chooser_;
};

class PreferencesDialog : public ZoomOpenDialog {
    Q_OBJECT
  public:
    // The colours of settings change at once when a swatch is used; the other values only come
    // back through values(). screenHeight decides whether 10 x 10 can be chosen.
    PreferencesDialog(GameSettings& settings, int screenHeight, QWidget* parent = nullptr,
                      ColorChooser chooser = standardColorChooser());

    // The values as the controls show them (what OK gives).
    PreferenceValues values() const;

  private:
    void applyTimerRule();

    std::array<QRadioButton*, 4> sizes_{};
    QCheckBox* timer_ = nullptr;
    QCheckBox* sound_ = nullptr;
    QRadioButton* one_ = nullptr;
    QRadioButton* two_ = nullptr;
    QCheckBox* zoom_ = nullptr;
    QCheckBox* flip_ = nullptr;
    QCheckBox* duplicates_ = nullptr;
};

}  // namespace pairlane
