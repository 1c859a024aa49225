#pragma once
// The Qt side of the rules' ports: the monotonic clock, pauses that keep painting but take no
// input, and the keyboard state.

#include "core/game_ports.h"

namespace pairlane {

class QtClock : public Clock {
  public:
    std::int64_t nowMs() const override;
    std::uint32_t wallSeconds() const override;
};

// Runs the event loop for the pause with every input event dropped, so the window keeps painting
// and its timers keep running, and clicks made meanwhile are lost.
class QtPauser : public Pauser {
  public:
    void pause(int ms, PauseKind kind) override;
};

class QtKeyState : public KeyState {
  public:
    bool shiftAndCtrlHeld() const override;
};

}  // namespace pairlane
