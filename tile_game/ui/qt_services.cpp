/*
 * Serves the game's clock, wait, input and keyboard ports from Qt. Blocking works by a filter on
 * the application object, so it reaches the events of every widget. A wait holds one callback at a
 * time, which runs from the event loop after start() has returned.
 */
#include "ui/qt_services.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <algorithm>

namespace pairlane {

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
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

// Repeating the current state does nothing, and without an application object the flag stays as it
// was.
void InputBlocker::setBlocking(bool on) {
    if (on == blocking_ || QCoreApplication::instance() == nullptr) return;
    blocking_ = on;
    if (on) {
        QCoreApplication::instance()->installEventFilter(this);
    } else {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

QtWaitTimer::QtWaitTimer() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // done may start the next wait.
        const std::function<void()> done = std::move(done_);
        // Emptied before the call: clearing it afterwards would wipe out a callback that done has
        // just stored through start().
        done_ = nullptr;
        if (done) done();
    });
}

void QtWaitTimer::start(const Wait& wait, std::function<void()> done) {
    done_ = std::move(done);
    // Restarting drops an earlier wait uncalled; a negative time becomes 0.
    timer_.start(std::max(wait.ms, 0));
}

void QtWaitTimer::cancel() {
    timer_.stop();
    done_ = nullptr;
}

std::int64_t QtClock::nowMs() const {
    // Milliseconds of the monotonic clock since its reference point (never 0 once the system
    // runs): the moment the timer started, counted from that point, plus the time since.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // With a start at 5000 ms and 20 ms elapsed this gives 5020.
    return timer.msecsSinceReference() + timer.elapsed();
}

std::uint32_t QtClock::wallSeconds() const {
    return static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch());
}

bool QtKeyState::shiftAndCtrlHeld() const {
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    return held.testFlag(Qt::ShiftModifier) && held.testFlag(Qt::ControlModifier);
}

}  // namespace pairlane
