// The zoom-open effect: before a dialog shows, a frameless rectangle grows from its centre to
// its full size. Only while the program-wide zoom flag (the ZoomEffects setting) is on.
#pragma once

#include <QRect>
#include <vector>

#include "ui/placed_dialog.h"

namespace pairlane {

// The program-wide zoom flag, a copy of the ZoomEffects setting.
void setZoomEffectsEnabled(bool on);
bool zoomEffectsEnabled();

// The rectangles the effect draws, one a step: from the target shrunk by 1 pixel on every side
// until its width or height is 0 or less, growing 11 pixels on every side per step (the last
// step stops at the target, which itself is not drawn).
std::vector<QRect> zoomSteps(const QRect& target);

constexpr int kZoomStepMs = 5;

// Runs the effect for the rectangle of a window that is about to be shown; returns the number of
// steps drawn (0 when the flag is off). Returns when the last step has shown, as the effect always
// has; in between, the steps wait on timers and the program's other events (not input) go on.
int zoomOpen(const QRect& screenRect);
// The same for a widget about to be shown (its frame on the screen).
int zoomOpen(const QWidget& window);

// A dialog that zooms open the first time it is shown: laid out and placed first, so that the
// rectangle grows to where the dialog then appears, before the dialog itself shows.
class ZoomOpenDialog : public PlacedDialog {
    Q_OBJECT
  public:
    using PlacedDialog::PlacedDialog;

    // The steps drawn when it opened (0 with the zoom flag off, or before it opened).
    int zoomStepsShown() const { return zoomStepsShown_; }
    // The rectangle the effect grew to (empty before it opened or with the flag off).
    QRect zoomTarget() const { return zoomTarget_; }

  protected:
    void aboutToOpen() override;

  private:
    int zoomStepsShown_ = 0;
    QRect zoomTarget_;
};

}  // namespace pairlane
