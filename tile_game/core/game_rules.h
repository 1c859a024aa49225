#pragma once
// The rules of one PairLane game: clicks and turns, tile values and scores, two players, the end
// of a game with its penalties, and the aids (quick peek, head start, hint mode) with their costs.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/game_ports.h"
#include "core/lcg_random.h"
#include "core/settings.h"
#include "core/tile_board.h"

namespace pairlane {

struct HeadStartPlan {
    int pairs = 0;
    int seconds = 0;
};
// The pairs a head start reveals and the seconds it costs, from one random value.
HeadStartPlan headStartPlan(int side, int randomValue);
// How long the quick peek shows the tiles: 1000 ms up to 6 x 6, 2500 on 8 x 8, 4000 on 10 x 10.
int quickPeekMs(int side);
constexpr int kQuickPeekSeconds = 10;
constexpr int kQuickPeekPoints = 200;
constexpr int kTurnPauseMs = 800;

// The pointer the board wants at a point.
enum class BoardCursor {
    Default,   // not over the board (or the game is over): leave it to the window
    FaceDown,  // 175
    FaceUp,    // 176
    Hint,      // 178: the partner of the turned tile in hint mode
    Arrow,     // the system arrow, over any other tile in hint mode
};

struct GameServices {
    const Clock& clock;
    SoundSink& sound;
    const KeyState& keys;
    LcgRandom& random;
    GameView& view;
};

// The game runs its pauses without blocking: an action that must wait stops there and reports
// the wait (pendingWait); whoever drives the game lets the time pass, taking no input meanwhile,
// and calls resume, until no wait is pending. While one is pending, actions do nothing.
class Game {
  public:
    // The settings are the window's; the game reads them at each use (Sound, Players ...) and
    // writes the board side when the size changes.
    Game(GameSettings& settings, GameServices services);

    // A fresh deal of the settings' board side; draws nothing.
    void deal();
    // A new game on the current settings (after a change of side or players); draws nothing.
    void dealAnew();
    // File > New Game: reseed, deal, reset the clock and redraw.
    void newGame();
    // File > New Head Start Game: a new game, then the head start.
    void newHeadStartGame();
    // Edit > Playfield Size: deals anew only when the side changes; false when nothing changed.
    bool setBoardSide(int side);
    void resetClock();

    void click(int x, int y);
    void quickPeek();
    void toggleHintMode();
    // The pointer over a point; in hint mode showing the hint pointer counts as using a hint.
    BoardCursor cursorAt(int x, int y);
    // The 100-ms tick; true when the panel must be redrawn because the shown player changed.
    bool tick();

    // The wait the game stopped at, if any.
    const std::optional<Wait>& pendingWait() const { return wait_; }
    // Goes on after the pending wait, up to the next wait or the end of the action.
    void resume();

    const Board& board() const { return board_; }
    int side() const { return board_.side(); }
    bool twoPlayers() const { return settings_.players == 2; }
    int playerCount() const { return twoPlayers() ? 2 : 1; }
    int currentPlayer() const { return currentPlayer_; }
    int score(int player) const { return scores_[playerSlot(player)]; }
    int pointPenalty(int player) const { return pointPenalties_[playerSlot(player)]; }
    int timePenalty(int player) const { return timePenalties_[playerSlot(player)]; }
    int pairsFound() const { return pairsFound_; }
    int tilesTurned() const { return tilesTurned_; }
    bool gameOver() const { return gameOver_; }
    bool titleShown() const { return titleShown_; }
    bool hintMode() const { return hintMode_; }
    bool hintUsed() const { return hintUsed_; }
    bool clockStarted() const { return clockStart_ != 0; }
    std::int64_t elapsedMs() const { return elapsedMs_; }
    // The time the panel shows: the final time once the game ended, else the running clock.
    std::int64_t clockMs() const;
    std::string windowTitle() const;
    const GameSettings& settings() const { return settings_; }

  private:
    using Step = std::function<void()>;

    static int playerSlot(int player) { return player == 1 ? 1 : 0; }
    // Stops the action here for the wait; next runs on resume.
    void waitThen(int ms, PauseKind kind, Step next);
    void waitThen(int ms, Step next) { waitThen(ms, PauseKind::Still, std::move(next)); }
    void turnTile(Cell cell);
    void showTurned(Cell cell, Step next);
    void tileTurned(Cell cell);
    void judgeTurn(Cell second);
    void endTurn(Cell second);
    void addPoints(int value);
    void announceTurn(bool pass);
    void announceWinner();
    void endGame(Step done);
    void penalize(int player, Step done);
    void penalizePoints(int player, Step done);
    void finishPlayer(int player, Step done);
    void finishGame(Step done);
    void headStart(Step done);
    void headStartPair(int pair, int pairs, Step done);
    void revealForHeadStart(Cell cell);
    void playEffect(int soundId);
    void setStatus(const std::string& text);

    GameSettings& settings_;
    GameServices services_;
    Board board_;
    Board savedBoard_;
    int tilesTurned_ = 0;
    Cell first_{};
    std::array<int, 2> scores_{};
    std::array<int, 2> pointPenalties_{};
    std::array<int, 2> timePenalties_{};
    int pairsFound_ = 0;
    int currentPlayer_ = 0;
    bool gameOver_ = false;
    bool clockNotStarted_ = true;
    bool hintMode_ = false;
    bool hintUsed_ = false;
    bool titleShown_ = true;
    std::int64_t clockStart_ = 0;  // 0 = not started
    std::int64_t elapsedMs_ = 0;   // 0 while the game runs
    int tickCount_ = 0;            // 0-19
    std::optional<Wait> wait_;
    Step next_;
};

}  // namespace pairlane
