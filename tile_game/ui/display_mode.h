// The start-up offer to switch a display of 15 bits per pixel or fewer to 16 bits, and the
// report of what came of it. An X or Wayland display cannot be switched by a program, so the
// change is asked of a DisplayModeChanger, whose default answers that it is not supported.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "ui/placed_dialog.h"

class QCheckBox;

namespace pairlane {

enum class DisplayChangeResult { Changed, RestartNeeded, NotSupported, Failed };

// Tries to switch the display to 16 bits per pixel.
using DisplayModeChanger = std::function<DisplayChangeResult()>;
DisplayModeChanger unsupportedDisplayModeChanger();

// The offer shows only when DetectMode is on and the display has 15 bits per pixel or fewer.
bool shouldOfferDisplayMode(bool detectMode, int bitsPerPixel);

// The message box text of a result; width and height fill "This system does not support %dx%d
// 16-bit color mode".
QString displayChangeMessage(DisplayChangeResult result, int screenWidth, int screenHeight);

// Dialog 189.
class DisplayModeOffer : public PlacedDialog {
    Q_OBJECT
  public:
    explicit DisplayModeOffer(QWidget* parent = nullptr,
                              DisplayModeChanger changer = unsupportedDisplayModeChanger());

    // 1 when "Do not show this message again" was checked, else 0 (also the dialog's result).
    bool doNotShowAgain() const;
    // The result of the last Yes, if any.
    std::optional<DisplayChangeResult> changeResult() const { return result_; }

  private:
    void onYes();

    DisplayModeChanger changer_;
    QCheckBox* doNotShow_ = nullptr;
    std::optional<DisplayChangeResult> result_;
};

// Runs the offer when it is due and gives the new DetectMode: false once the box was checked.
bool offerDisplayMode(QWidget* parent, bool detectMode, int bitsPerPixel,
                      DisplayModeChanger changer = unsupportedDisplayModeChanger());
// The same with the depth of the primary screen.
bool offerDisplayMode(QWidget* parent, bool detectMode);

}  // namespace pairlane
