// What the zoom-open effect draws on: the growing rectangle, one step at a time.
#pragma once

#include <QColor>
#include <QRect>
#include <memory>

namespace pairlane {

class ZoomFrame {
  public:
    virtual ~ZoomFrame() = default;
    // Shows the step (in screen coordinates) filled with the face colour and framed black, in place
    // of the step before; a window part cannot be 0 pixels wide or high, so the thinnest step shows
    // as a line.
    virtual void showStep(const QRect& step) = 0;
};

// The frame as a plain X window that the display server fills and frames itself, so that a step
// costs two small requests and no painting or image transfer of the program's own. Null where
// that cannot be: no X display, a display Qt cannot paint on, or Qt's coordinates scaled from
// the display's pixels.
std::unique_ptr<ZoomFrame> makeXZoomFrame(const QColor& face);

}  // namespace pairlane
