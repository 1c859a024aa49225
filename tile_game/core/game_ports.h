#pragma once
// What the rules take from outside: time, pauses, keys, sound and the window they draw on.

#include <cstdint>
#include <string>

namespace pairlane {

// Monotonic milliseconds for the play clock and wall seconds for seeding the deal.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0;
    virtual std::uint32_t wallSeconds() const = 0;
};

enum class PauseKind {
    KeepTicking,  // the pause after a turn's second tile: the 100-ms tick goes on
    Still,        // every other pause: nothing but painting
};

// A pause takes no input; clicks made during it are lost.
class Pauser {
  public:
    virtual ~Pauser() = default;
    virtual void pause(int ms, PauseKind kind) = 0;
};

// Whether Shift and Ctrl are both held down right now (the same-picture deal).
class KeyState {
  public:
    virtual ~KeyState() = default;
    virtual bool shiftAndCtrlHeld() const = 0;
};

// Plays a wave sound by its resource id; each sound cuts off the one before.
class SoundSink {
  public:
    virtual ~SoundSink() = default;
    virtual void play(int soundId) = 0;
    // Cuts off the sound that plays, if any.
    virtual void stop() {}
};

// The window the rules draw on and talk through.
class GameView {
  public:
    virtual ~GameView() = default;
    virtual void drawTile(int column, int row, bool flash) = 0;
    // Every used tile and the panel (also clears the title letters once they are gone).
    virtual void drawBoard() = 0;
    virtual void drawPanel() = 0;
    virtual void titleChanged() = 0;
    virtual void setStatusText(const std::string& text) = 0;
    virtual void setWaitCursor(bool on) = 0;
    // A Yes/No question; true for Yes.
    virtual bool askQuestion(const std::string& text) = 0;
    virtual void showInformation(const std::string& text) = 0;
    // The end-of-game record check for one player (0 or 1).
    virtual void checkHighScore(int player) = 0;
};

}  // namespace pairlane
