#include "ui/qt_services.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

namespace pairlane {

namespace {

class InputSwallower : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
                return true;
            default:
                return QObject::eventFilter(watched, event);
        }
    }
};

}  // namespace

std::int64_t QtClock::nowMs() const {
    // Milliseconds of the monotonic clock since its reference point (never 0 once the system
    // runs): the moment the timer started, counted from that point, plus the time since.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.msecsSinceReference() + timer.elapsed();
}

std::uint32_t QtClock::wallSeconds() const {
    return static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch());
}

void QtPauser::pause(int ms, PauseKind /*kind*/) {
    if (ms <= 0 || QCoreApplication::instance() == nullptr) return;
    InputSwallower swallower;
    QCoreApplication::instance()->installEventFilter(&swallower);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    loop.exec();
    QCoreApplication::instance()->removeEventFilter(&swallower);
}

bool QtKeyState::shiftAndCtrlHeld() const {
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    return held.testFlag(Qt::ShiftModifier) && held.testFlag(Qt::ControlModifier);
}

}  // namespace pairlane
