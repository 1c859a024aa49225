#include "ui/zoom_effect.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QWidget>

namespace pairlane {
namespace {

bool zoomFlag = true;

// The growing rectangle: a frameless window filled with the button-face colour, framed black.
class ZoomFrame final : public QWidget {
  public:
    ZoomFrame()
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

}  // namespace

void setZoomEffectsEnabled(bool on) {
    zoomFlag = on;
}
bool zoomEffectsEnabled() {
    return zoomFlag;
}

std::vector<QRect> zoomSteps(const QRect& target) {
    std::vector<QRect> steps;
    if (target.width() <= 0 || target.height() <= 0) return steps;
    QRect r = target;
    while (r.width() > 0 && r.height() > 0) r.adjust(1, 1, -1, -1);
    while (r != target) {
        steps.push_back(r);
        r.adjust(-1, -1, 1, 1);
        for (int i = 0; i < 10 && r != target; ++i) r.adjust(-1, -1, 1, 1);
    }
    return steps;
}

int zoomOpen(const QRect& screenRect) {
    if (!zoomFlag) return 0;
    const std::vector<QRect> steps = zoomSteps(screenRect);
    if (steps.empty()) return 0;
    ZoomFrame frame;
    for (const QRect& step : steps) {
        // A window cannot be 0 pixels wide or high; the thinnest step shows as a line.
        frame.setGeometry(step.x(), step.y(), std::max(step.width(), 1), std::max(step.height(), 1));
        if (!frame.isVisible()) frame.show();
        frame.repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < kZoomStepMs) {
        }
    }
    frame.hide();
    return static_cast<int>(steps.size());
}

int zoomOpen(const QWidget& window) {
    return zoomOpen(window.frameGeometry());
}

void ZoomOpenDialog::aboutToOpen() {
    if (!zoomEffectsEnabled()) return;
    // Running the effect from inside the showing itself would leave the window at a wrong size.
    zoomTarget_ = openingFrame();
    zoomStepsShown_ = zoomOpen(zoomTarget_);
}

}  // namespace pairlane
