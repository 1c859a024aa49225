#pragma once
// What the rules take from outside: time, pauses, keys, sound and the window they draw on.

#include <cstdint>
#include <functional>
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

// A pause of the game: it takes no input (clicks made meanwhile are lost) and the window keeps
// painting. The game reports it and goes on when told to (Game::resume).
struct Wait {
    int ms = 0;
    PauseKind kind = PauseKind::Still;
    bool operator==(const Wait&) const = default;
};

// Lets a wait's time pass, then calls done; the program's runs from the event loop, a test's at once.
class WaitTimer {
  public:
    virtual ~WaitTimer() = default;
    virtual void start(const Wait& wait, std::function<void()> done) = 0;
    // Forgets the wait that runs, if any: done is not called.
    virtual void cancel() {}
};

// The steps of the flip flash in which a tile is drawn.
enum class FlashPhase { None, Bright, Dim };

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
    // The tile as it stands, or in a step of the flip flash.
    virtual void drawTile(int column, int row, FlashPhase flash) = 0;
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
