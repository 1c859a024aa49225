#pragma once
// The Qt side of the rules' ports: the monotonic clock, the game's waits on a timer, the input
// that is dropped while the game waits, and the keyboard state.

#include <QObject>
#include <QTimer>

#include "core/game_ports.h"

namespace pairlane {

class QtClock : public Clock {
  public:
    std::int64_t nowMs() const override;
    std::uint32_t wallSeconds() const override;
};

// A wait on a single-shot timer of the event loop (no loop of its own).
class QtWaitTimer : public WaitTimer {
  public:
    QtWaitTimer();
    void start(const Wait& wait, std::function<void()> done) override;
    void cancel() override;

  private:
    QTimer timer_;
    std::function<void()> done_;
};

// While it is on, every click, key and wheel turn of the program is dropped; painting, timers
// and pointer moves go on.
class InputBlocker : public QObject {
  public:
    ~InputBlocker() override { setBlocking(false); }
    void setBlocking(bool on);
    bool blocking() const { return blocking_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool blocking_ = false;
};

class QtKeyState : public KeyState {
  public:
    bool shiftAndCtrlHeld() const override;
};

}  // namespace pairlane
