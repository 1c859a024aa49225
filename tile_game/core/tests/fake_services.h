#pragma once
// Test doubles for everything the rules take from outside: a virtual clock, waits that move it,
// fixed key state, a recording sound sink and a view that records what it is asked to show.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/game_ports.h"
#include "core/game_rules.h"

namespace pairlane::test_support {

class FakeClock : public Clock {
  public:
    std::int64_t nowMs() const override { return now; }
    std::uint32_t wallSeconds() const override { return wall; }
    std::int64_t now = 10000;
    std::uint32_t wall = 12345;
};

// Lets each wait pass at once on the virtual clock, and records it.
class FakeWaits : public WaitTimer {
  public:
    explicit FakeWaits(FakeClock& clock) : clock_(clock) {}
    void start(const Wait& wait, std::function<void()> done) override {
        pauses.emplace_back(wait.ms, wait.kind);
        clock_.now += wait.ms;
        done();
    }
    std::vector<std::pair<int, PauseKind>> pauses;

  private:
    FakeClock& clock_;
};

// Drives a game through its waits, as the window does, up to the end of the action.
inline void runWaits(Game& game, WaitTimer& waits) {
    while (const auto wait = game.pendingWait()) waits.start(*wait, [&game] { game.resume(); });
}

class FakeKeys : public KeyState {
  public:
    bool shiftAndCtrlHeld() const override { return held; }
    bool held = false;
};

class RecordingSound : public SoundSink {
  public:
    void play(int soundId) override { played.push_back(soundId); }
    std::vector<int> played;
};

class RecordingView : public GameView {
  public:
    void drawTile(int column, int row, FlashPhase flash) override {
        tileDraws.push_back({column, row, flash != FlashPhase::None, flash});
    }
    void drawBoard() override { ++boardDraws; }
    void drawPanel() override { ++panelDraws; }
    void titleChanged() override { ++titleChanges; }
    void setStatusText(const std::string& text) override {
        status = text;
        if (!text.empty()) statuses.push_back(text);
    }
    void setWaitCursor(bool on) override { waitCursor = on; }
    bool askQuestion(const std::string& text) override {
        questions.push_back(text);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showInformation(const std::string& text) override { informations.push_back(text); }
    void checkHighScore(int player) override { highScoreChecks.push_back(player); }

    struct TileDraw {
        int column, row;
        bool flash;
        FlashPhase phase;
    };
    std::vector<TileDraw> tileDraws;
    int boardDraws = 0;
    int panelDraws = 0;
    int titleChanges = 0;
    std::string status;
    std::vector<std::string> statuses;
    bool waitCursor = false;
    std::deque<bool> answers;  // Yes/No for the coming questions; No when empty
    std::vector<std::string> questions;
    std::vector<std::string> informations;
    std::vector<int> highScoreChecks;
};

// A game wired to the doubles above.
struct GameRig {
    explicit GameRig(int side = 4, int players = 1) {
        settings.cells = side;
        settings.players = players;
        // The flip flash's own waits are tested on their own.
        settings.flipFlash = false;
        random.seed(7);
        game.deal();
    }

    // Client coordinates of the centre of a tile.
    static int xOf(Cell c) { return c.column * kTileSize + kTileSize / 2; }
    static int yOf(Cell c) { return kBoardTop + c.row * kTileSize + kTileSize / 2; }
    void click(Cell c) {
        game.click(xOf(c), yOf(c));
        settle();
    }
    // Lets every wait of the action that ran pass.
    void settle() { runWaits(game, waits); }

    // Every unmatched, face-down cell with this picture.
    std::vector<Cell> cellsWith(int picture) const {
        std::vector<Cell> cells;
        const Board& b = game.board();
        for (int c = 0; c < b.side(); ++c) {
            for (int r = 0; r < b.side(); ++r) {
                if (b.at(c, r).picture == picture && !b.at(c, r).faceUp) cells.push_back({c, r});
            }
        }
        return cells;
    }
    // The first face-down cell, columns in order.
    std::optional<Cell> firstFaceDown() const {
        const Board& b = game.board();
        for (int c = 0; c < b.side(); ++c) {
            for (int r = 0; r < b.side(); ++r) {
                if (!b.at(c, r).faceUp) return Cell{c, r};
            }
        }
        return std::nullopt;
    }
    // A face-down cell whose picture differs from this one's.
    std::optional<Cell> otherPicture(Cell cell) const {
        const Board& b = game.board();
        for (int c = 0; c < b.side(); ++c) {
            for (int r = 0; r < b.side(); ++r) {
                const Tile& t = b.at(c, r);
                if (!t.faceUp && t.picture != b.at(cell).picture) return Cell{c, r};
            }
        }
        return std::nullopt;
    }
    // Turns a pair: the first face-down tile and its partner.
    void matchNextPair() {
        const Cell a = *firstFaceDown();
        const auto same = cellsWith(game.board().at(a).picture);
        click(same[0]);
        click(same[1]);
    }
    void matchAll() {
        while (firstFaceDown()) matchNextPair();
    }
    void missOnce(Cell a) {
        const Cell b = *otherPicture(a);
        click(a);
        click(b);
    }

    GameSettings settings;
    FakeClock clock;
    FakeWaits waits{clock};
    FakeKeys keys;
    RecordingSound sound;
    LcgRandom random;
    RecordingView view;
    Game game{settings, GameServices{clock, sound, keys, random, view}};
};

}  // namespace pairlane::test_support
