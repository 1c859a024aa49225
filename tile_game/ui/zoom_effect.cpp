#include "ui/zoom_effect.h"

#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "ui/zoom_frame.h"

namespace pairlane {
namespace {

bool zoomFlag = true;

// The growing rectangle where the display server cannot draw it: a frameless window filled with
// the button-face colour, framed black. It covers the whole target from the start and shows only
// the step's rectangle (its mask), so the window is never resized and its image is made once.
class WidgetZoomFrame final : public QWidget, public ZoomFrame {
  public:
    explicit WidgetZoomFrame(const QRect& target)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(target);
    }

    void showStep(const QRect& step) override {
        step_ = QRect(step.topLeft() - geometry().topLeft(),
                      QSize(std::max(step.width(), 1), std::max(step.height(), 1)));
        setMask(QRegion(step_));
        if (!isVisible()) show();
        repaint(step_);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(step_, palette().color(QPalette::Button));
        p.setPen(Qt::black);
        p.drawRect(step_.adjusted(0, 0, -1, -1));
    }

  private:
    QRect step_;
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
    std::unique_ptr<ZoomFrame> frame =
        makeXZoomFrame(QApplication::palette().color(QPalette::Inactive, QPalette::Button));
    if (!frame) frame = std::make_unique<WidgetZoomFrame>(screenRect);
    // Each step waits on a timer in a loop of its own, as the game's pauses wait on timers, so the
    // processor sleeps between the frames; the player's input waits until the effect has run.
    QEventLoop loop;
    QTimer wait;
    wait.setSingleShot(true);
    wait.setTimerType(Qt::PreciseTimer);
    std::size_t next = 0;
    const auto drawNext = [&] {
        if (next == steps.size()) {
            loop.quit();
            return;
        }
        frame->showStep(steps[next++]);
        // The wait runs from the end of the drawing: a step lasts its drawing and kZoomStepMs.
        wait.start(kZoomStepMs);
    };
    QObject::connect(&wait, &QTimer::timeout, &loop, drawNext);
    drawNext();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    frame.reset();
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
