/*
 * Runs the rules of the game from the deal to the final score. Nothing here sleeps: waitThen()
 * stores a pause with the step to take next, and resume() runs that step, so longer sequences are
 * chains of functions that hand on a done step. While a wait is stored, clicks, new games, size
 * changes, peeks and hint switching are turned away. A turn goes through click(), turnTile(),
 * showTurned() and tileTurned(), then judgeTurn() and endTurn() for the second tile; the last pair
 * leads into endGame().
 */
#include "core/game_rules.h"

#include <algorithm>

#include "core/sound_ids.h"
#include "core/string_table.h"

namespace pairlane {

namespace {

std::string withNumber(std::string_view before, long long number, std::string_view after) {
    std::string text(before);
    text += std::to_string(number);
    text += after;
    return text;
}

constexpr std::string_view kQuickPeekTwoPlayers = "QuickPeek is not available in two-player mode.";
constexpr std::string_view kQuickPeekQuestion =
    "This will allow you to take a quick peek at the pictures under the tiles.  However, you will be "
    "penalized ten seconds and 200 points for this.  Do you want to do this?";
constexpr std::string_view kHeadStartBefore =
    "Getting a head start will reduce the point values for the tiles which are uncovered and penalize "
    "you ";
constexpr std::string_view kHeadStartAfter = " seconds.  Do you want to do this?";
constexpr std::string_view kHintOnQuestion =
    "You have turned hint mode on.  Hint mode allows you to see where a matching tile is hiding after "
    "you have flipped over the first one.  When hint mode is on your score and time cannot be "
    "considered for the high scores.\n\nDo you want to turn the hint mode on?";
constexpr std::string_view kHintOnInfo =
    "Hint mode is now on.  After you have flipped the first tile of a pair, the mouse pointer will "
    "change to an exclamation point when it is over the matching tile for the pair.";
constexpr std::string_view kHintOffInfo =
    "Hint mode is now off.  However, you must start a new game or change the board size to reset the "
    "ability to save a high score.";

}  // namespace

// Picks how many pairs to reveal and what they cost in seconds. On side 8 a random 7 gives 7 % 6 +
// 5 = 6 pairs and 48 seconds. Negative numbers count as 0, since % would keep their sign and push
// the number of pairs below its range.
HeadStartPlan headStartPlan(int side, int randomValue) {
    const int r = std::max(randomValue, 0);
    switch (side) {
        case 4: {
            const int b = r % 3 + 2;
            return {b, 3 * b};
        }
        case 6: {
            const int b = r % 4 + 3;
            return {b, 5 * b};
        }
        case 10: {
            const int b = r % 9 + 8;
            return {b, 10 * b};
        }
        default: {  // 8 x 8
            const int b = r % 6 + 5;
            return {b, 8 * b};
        }
    }
}

// Each comparison that holds adds 1.5 seconds: 1000 ms up to side 7, 2500 ms for 8 and 9, 4000 ms
// from 10.
int quickPeekMs(int side) {
    return 1000 + 1500 * ((side > 7 ? 1 : 0) + (side > 9 ? 1 : 0));
}

Game::Game(GameSettings& settings, GameServices services) : settings_(settings), services_(services) {}

// Resets the figures of one game but leaves clockStart_ and gameOver_ to its callers, newGame()
// and dealAnew(). Hint mode stays on across deals, while the mark that a hint was used is cleared.
void Game::deal() {
    board_.deal(settings_.cells, settings_.duplicates, services_.random, services_.keys);
    settings_.cells = board_.side();
    scores_ = {};
    currentPlayer_ = 0;
    tilesTurned_ = 0;
    pairsFound_ = 0;
    elapsedMs_ = 0;
    clockNotStarted_ = true;
    hintUsed_ = false;
    services_.view.titleChanged();
    pointPenalties_ = {};
    timePenalties_ = {};
}

void Game::newGame() {
    if (wait_) return;
    // Seeding comes before the deal, which is handed this generator. Two games begun in the same
    // second get the same seed.
    services_.random.seed(services_.clock.wallSeconds());
    gameOver_ = false;
    deal();
    resetClock();
    services_.view.drawBoard();
}

void Game::newHeadStartGame() {
    if (wait_) return;
    newGame();
    titleShown_ = false;
    services_.view.drawBoard();
    headStart([this] {
        resetClock();
        setStatus("Initial tiles revealed - begin!");
    });
}

// Records the pause and returns at once. There is one slot, so a second call before resume() would
// replace the first; a step that asks for a wait should end there.
void Game::waitThen(int ms, PauseKind kind, Step next) {
    wait_ = Wait{ms, kind};
    next_ = std::move(next);
}

void Game::resume() {
    if (!wait_) return;
    // Step and wait are cleared before the step runs, because the step may call waitThen() itself;
    // clearing afterwards would wipe out that new wait.
    const Step next = std::move(next_);
    next_ = nullptr;
    wait_.reset();
    if (next) next();
}

bool Game::setBoardSide(int side) {
    if (wait_ || !isPlayableSide(side) || side == board_.side()) return false;
    settings_.cells = side;
    dealAnew();
    return true;
}

// Unlike newGame(), this goes on with the generator's present state and does not call drawBoard().
void Game::dealAnew() {
    deal();
    resetClock();
    gameOver_ = false;
}

void Game::resetClock() {
    clockStart_ = 0;
    clockNotStarted_ = true;
    services_.view.drawPanel();
}

// A nonzero elapsedMs_ is the time frozen by endGame(), plus any penalties, and takes the place of
// the running clock. Before the first click of a game the result is 0.
std::int64_t Game::clockMs() const {
    if (elapsedMs_ != 0) return elapsedMs_;
    return clockStart_ != 0 ? services_.clock.nowMs() - clockStart_ : 0;
}

std::string Game::windowTitle() const {
    std::string title(kProgramTitle);
    if (hintMode_) title += " -- Hint Mode";
    return title;
}

void Game::playEffect(int soundId) {
    if (settings_.sound) services_.sound.play(soundId);
}

void Game::setStatus(const std::string& text) {
    services_.view.setStatusText(text);
}

void Game::click(int x, int y) {
    if (gameOver_ || wait_) return;
    const auto cell = board_.cellAt(x, y);
    if (!cell) return;
    setStatus("");
    if (titleShown_) {
        titleShown_ = false;
        services_.view.drawBoard();
    }
    if (clockNotStarted_) {
        // The clock starts with the first click of a game; 0 is kept for "not started".
        clockStart_ = std::max<std::int64_t>(services_.clock.nowMs(), 1);
        clockNotStarted_ = false;
    }
    setStatus(withNumber("", board_.at(*cell).points, " points"));
    turnTile(*cell);
}

void Game::turnTile(Cell cell) {
    Tile& tile = board_.at(cell);
    // Matched tiles and the first tile of a turn are face up too, so clicking one of them does not
    // count as the turn's second tile.
    if (tile.faceUp) {
        setStatus(std::string(stringResource(text::kAlreadyFlipped)));
        playEffect(sound::kAlreadyFlipped);
        return;
    }
    playEffect(sound::kTileTurned);
    tile.faceUp = 1;
    showTurned(cell, [this, cell] { tileTurned(cell); });
}

void Game::showTurned(Cell cell, Step next) {
    if (!settings_.flipFlash) {
        services_.view.drawTile(cell.column, cell.row, FlashPhase::None);
        next();
        return;
    }
    // The flip flash: 50 ms in the flip colour, 30 ms dimmed, then the picture.
    services_.view.drawTile(cell.column, cell.row, FlashPhase::Bright);
    // next is moved on from this wait to the following one, which the lambda can do because it is
    // mutable. Both waits keep clicks out, so no other tile can be turned during these 80 ms.
    waitThen(50, [this, cell, next = std::move(next)]() mutable {
        services_.view.drawTile(cell.column, cell.row, FlashPhase::Dim);
        waitThen(30, [this, cell, next = std::move(next)] {
            services_.view.drawTile(cell.column, cell.row, FlashPhase::None);
            next();
        });
    });
}

// tilesTurned_ goes from 0 to 1 to 2 and is put back to 0 when the turn ends. cursorAt() relies on
// 1 meaning that first_ is the open tile.
void Game::tileTurned(Cell cell) {
    const int turned = tilesTurned_;
    tilesTurned_ = turned + 1;
    if (turned == 0) {
        first_ = cell;
        return;
    }
    judgeTurn(cell);
}

void Game::judgeTurn(Cell second) {
    services_.view.setWaitCursor(true);
    waitThen(kTurnPauseMs, PauseKind::KeepTicking, [this, second] { endTurn(second); });
}

// A match scores the sum of both tiles' present values, for example 80 + 60 = 140. A miss turns
// both back and puts their values through valueAfterMiss(), which counts from the next time they
// are turned.
void Game::endTurn(Cell second) {
    Tile& a = board_.at(first_);
    Tile& b = board_.at(second);
    const bool match = a.picture == b.picture;
    if (match) {
        a.matched = 1;
        b.matched = 1;
        services_.view.drawTile(first_.column, first_.row, FlashPhase::None);
        services_.view.drawTile(second.column, second.row, FlashPhase::None);
        playEffect(sound::kMatch);
        addPoints(b.points + a.points);
        ++pairsFound_;
        setStatus(std::string(stringResource(text::kTilesMatch)));
    } else {
        a.faceUp = 0;
        b.faceUp = 0;
        playEffect(sound::kMiss);
        services_.view.drawTile(first_.column, first_.row, FlashPhase::None);
        services_.view.drawTile(second.column, second.row, FlashPhase::None);
        a.points = valueAfterMiss(a.points);
        b.points = valueAfterMiss(b.points);
        setStatus(std::string(stringResource(text::kNoMatch)));
    }
    services_.view.setWaitCursor(false);

    // pairsFound_ includes the pairs shown by a head start, so they shorten the game. tilesTurned_
    // stays at 2 until the closing sequence is done.
    if (pairsFound_ == board_.pairCount()) {
        endGame([this] { tilesTurned_ = 0; });
        return;
    }
    if (twoPlayers()) announceTurn(!match);
    tilesTurned_ = 0;
}

void Game::addPoints(int value) {
    int& score = scores_[playerSlot(currentPlayer_)];
    score = std::max(score + value, 0);
    services_.view.drawPanel();
}

void Game::announceTurn(bool pass) {
    if (pass) currentPlayer_ = 1 - currentPlayer_;
    setStatus("Player #" + std::to_string(currentPlayer_ + 1) + "'s turn...");
}

void Game::announceWinner() {
    if (scores_[0] == scores_[1]) {
        setStatus("TIE GAME!");
    } else {
        setStatus(withNumber("Player ", scores_[0] > scores_[1] ? 1 : 2, " wins!"));
        playEffect(sound::kWinner);
    }
}

void Game::endGame(Step done) {
    playEffect(sound::kLastPair);
    // The time is frozen before the closing pauses so that they do not count. From here
    // penalize(), penalizePoints() and finishPlayer() run for one player after another, until
    // penalize() finds no player left and calls finishGame().
    elapsedMs_ = clockStart_ != 0 ? services_.clock.nowMs() - clockStart_ : 0;
    waitThen(2000, [this, done = std::move(done)] { penalize(0, done); });
}

void Game::penalize(int player, Step done) {
    if (player >= playerCount()) {
        finishGame(std::move(done));
        return;
    }
    if (timePenalties_[player] > 0) {
        playEffect(sound::kPenalty);
        setStatus(withNumber("Penalizing time: ", timePenalties_[player], " seconds..."));
        elapsedMs_ += static_cast<std::int64_t>(timePenalties_[player]) * 1000;
        services_.view.drawPanel();
        waitThen(2600, [this, player, done = std::move(done)] { penalizePoints(player, done); });
        return;
    }
    penalizePoints(player, std::move(done));
}

void Game::penalizePoints(int player, Step done) {
    if (pointPenalties_[player] > 0) {
        playEffect(sound::kPenalty);
        setStatus(withNumber("Penalizing ", pointPenalties_[player], " points..."));
        // A score of 150 with a penalty of 200 ends at 0, not at -50.
        scores_[player] = std::max(scores_[player] - pointPenalties_[player], 0);
        services_.view.drawPanel();
        waitThen(2600, [this, player, done = std::move(done)] { finishPlayer(player, done); });
        return;
    }
    finishPlayer(player, std::move(done));
}

void Game::finishPlayer(int player, Step done) {
    if (!twoPlayers()) setStatus(withNumber("Your final score: ", scores_[player], ""));
    // Comes after both penalties have been taken, so the record check runs on the player's final
    // figures.
    services_.view.checkHighScore(player);
    penalize(player + 1, std::move(done));
}

void Game::finishGame(Step done) {
    const auto over = [this, done = std::move(done)] {
        setStatus("GAME OVER");
        gameOver_ = true;
        done();
    };
    if (twoPlayers()) {
        announceWinner();
        waitThen(2000, over);
        return;
    }
    over();
}

void Game::quickPeek() {
    if (wait_) return;
    if (twoPlayers()) {
        services_.view.showInformation(std::string(kQuickPeekTwoPlayers));
        return;
    }
    if (!services_.view.askQuestion(std::string(kQuickPeekQuestion))) return;

    // The copy keeps which tiles were face up. As tilesTurned_ and first_ are not touched either,
    // a turn with one tile open goes on after the peek.
    savedBoard_ = board_;
    for (int c = 0; c < board_.side(); ++c) {
        for (int r = 0; r < board_.side(); ++r) board_.at(c, r).faceUp = 1;
    }
    services_.view.drawBoard();
    waitThen(quickPeekMs(board_.side()), [this] {
        board_ = savedBoard_;
        services_.view.drawBoard();
        // Penalties are added up here and charged by penalize() and penalizePoints() when the game
        // ends, so the score does not drop yet.
        timePenalties_[playerSlot(currentPlayer_)] += kQuickPeekSeconds;
        pointPenalties_[playerSlot(currentPlayer_)] += kQuickPeekPoints;
        services_.view.drawPanel();
    });
}

void Game::revealForHeadStart(Cell cell) {
    playEffect(sound::kTileTurned);
    board_.at(cell).faceUp = 1;
    services_.view.drawTile(cell.column, cell.row, FlashPhase::None);
}

// A single player is told the cost first, and a No runs done at once without revealing anything.
// Two players get no question, no time penalty and, in headStartPair(), no points.
void Game::headStart(Step done) {
    const HeadStartPlan plan = headStartPlan(board_.side(), services_.random.next());
    if (!twoPlayers()) {
        const std::string question =
            std::string(kHeadStartBefore) + std::to_string(plan.seconds) + std::string(kHeadStartAfter);
        if (!services_.view.askQuestion(question)) {
            done();
            return;
        }
        timePenalties_[playerSlot(currentPlayer_)] += plan.seconds;
    }
    headStartPair(0, plan.pairs, std::move(done));
}

// Shows one pair, then calls itself for the next. The waits of 100, 250 and 800 ms add up to 1150
// ms a pair, so six pairs take about 6.9 seconds. A tile without a face-down partner uses up one
// of the pairs.
void Game::headStartPair(int pair, int pairs, Step done) {
    // Stop rather than search for ever when no face-down tile is left.
    if (pair >= pairs || board_.faceDownCount() == 0) {
        done();
        return;
    }
    Cell cell{};
    do {
        cell.column = services_.random.below(board_.side());
        cell.row = services_.random.below(board_.side());
    } while (board_.at(cell).faceUp);
    revealForHeadStart(cell);
    const auto nextPair = [this, pair, pairs, done] {
        waitThen(800, [this, pair, pairs, done] { headStartPair(pair + 1, pairs, done); });
    };
    waitThen(100, [this, cell, nextPair] {
        const auto partner = board_.findFaceDownPartner(board_.at(cell).picture);
        if (!partner) {
            nextPair();
            return;
        }
        revealForHeadStart(*partner);
        waitThen(250, [this, cell, partner = *partner, nextPair] {
            ++pairsFound_;
            playEffect(sound::kMatch);
            Tile& tile = board_.at(cell);
            Tile& other = board_.at(partner);
            // A revealed pair earns half the usual sum, rounded down: 80 and 55 give 67.
            if (!twoPlayers()) addPoints((other.points + tile.points) / 2);
            tile.matched = 1;
            other.matched = 1;
            services_.view.drawTile(cell.column, cell.row, FlashPhase::None);
            services_.view.drawTile(partner.column, partner.row, FlashPhase::None);
            nextPair();
        });
    });
}

void Game::toggleHintMode() {
    if (wait_) return;
    // The mode is switched before the question and taken back on a No, so the title is refreshed
    // at the end with the settled state.
    hintMode_ = !hintMode_;
    if (hintMode_) {
        if (!services_.view.askQuestion(std::string(kHintOnQuestion))) {
            hintMode_ = false;
        } else {
            services_.view.showInformation(std::string(kHintOnInfo));
        }
    } else if (hintUsed_) {
        services_.view.showInformation(std::string(kHintOffInfo));
    }
    services_.view.titleChanged();
}

BoardCursor Game::cursorAt(int x, int y) {
    const auto cell = board_.cellAt(x, y);
    if (!cell) return BoardCursor::Default;
    if (hintMode_ && tilesTurned_ == 1 && !(*cell == first_)) {
        if (board_.at(*cell).picture == board_.at(first_).picture) {
            // This is more than a query: returning the hint pointer is what counts as using a
            // hint, so call it for real pointer positions alone.
            hintUsed_ = true;
            return BoardCursor::Hint;
        }
        return BoardCursor::Arrow;
    }
    if (gameOver_) return BoardCursor::Default;
    return board_.at(*cell).faceUp ? BoardCursor::FaceUp : BoardCursor::FaceDown;
}

// Acts on each 20th call, which is two seconds at a 100-ms tick. After a two-player game in which
// somebody has points left, it swaps currentPlayer_ back and forth, and true tells the caller that
// it changed.
bool Game::tick() {
    tickCount_ = (tickCount_ + 1) % 20;
    if (tickCount_ != 0) return false;
    if (gameOver_ && twoPlayers() && (scores_[0] > 0 || scores_[1] > 0)) {
        currentPlayer_ = 1 - currentPlayer_;
        return true;
    }
    return false;
}

}  // namespace pairlane
