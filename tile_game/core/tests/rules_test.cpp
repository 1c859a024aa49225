// Turns, scores, two players, the end of a game and the aids.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_rules.h"
#include "core/sound_ids.h"
#include "fake_services.h"

namespace pairlane {
namespace {

using test_support::GameRig;

// Searches the whole record, so a text counts even when a later one has replaced it on the status
// line.
bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}
bool played(const GameRig& rig, int id) {
    return std::find(rig.sound.played.begin(), rig.sound.played.end(), id) != rig.sound.played.end();
}

// Misses with every tile until each is worth 5, then matches everything.
void playForMinimum(GameRig& rig) {
    // Each round picks one tile worth more than 5 and misses with it, which lowers its value. The
    // loop ends because values fall until they reach 5 and then stay there.
    for (;;) {
        const Board& b = rig.game.board();
        std::optional<Cell> dear;
        // The outer condition has to test dear too, or a later column would overwrite the tile
        // just found.
        for (int c = 0; c < b.side() && !dear; ++c) {
            for (int r = 0; r < b.side() && !dear; ++r) {
                if (b.at(c, r).points > 5) dear = Cell{c, r};
            }
        }
        if (!dear) break;
        rig.missOnce(*dear);
    }
    rig.matchAll();
}

TEST(Turn, AClickTurnsATileAndShowsItsValue) {
    GameRig rig;
    rig.settings.flipFlash = true;
    // This calls the game directly, because GameRig::click would let the waits pass and the state
    // during the flash could not be seen.
    rig.game.click(GameRig::xOf({1, 2}), GameRig::yOf({1, 2}));
    // The flip flash: the game waits 50 ms in the flip colour and takes nothing meanwhile.
    ASSERT_EQ(rig.game.pendingWait(), (Wait{50, PauseKind::Still}));
    EXPECT_EQ(rig.game.tilesTurned(), 0);
    rig.game.click(GameRig::xOf({2, 2}), GameRig::yOf({2, 2}));
    // The click made during the flash is dropped, not kept for later: after settling, one tile is
    // turned and not two.
    EXPECT_EQ(rig.game.board().at(2, 2).faceUp, 0);
    rig.settle();
    EXPECT_EQ(rig.waits.pauses, (std::vector<std::pair<int, PauseKind>>{{50, PauseKind::Still}, {30, PauseKind::Still}}));
    EXPECT_EQ(rig.game.board().at(1, 2).faceUp, 1);
    EXPECT_EQ(rig.game.tilesTurned(), 1);
    EXPECT_EQ(rig.view.status, "100 points");
    // One draw for each flash phase and a last one without flash, which shows the turned tile.
    ASSERT_EQ(rig.view.tileDraws.size(), 3u);
    EXPECT_EQ(rig.view.tileDraws[0].phase, FlashPhase::Bright);
    EXPECT_EQ(rig.view.tileDraws[1].phase, FlashPhase::Dim);
    EXPECT_EQ(rig.view.tileDraws[2].phase, FlashPhase::None);
    EXPECT_TRUE(rig.view.tileDraws[0].flash);
    EXPECT_EQ(rig.sound.played, std::vector<int>{sound::kTileTurned});
    EXPECT_TRUE(rig.game.clockStarted());
    EXPECT_FALSE(rig.game.titleShown());
}

TEST(Turn, AFaceUpTileIsAlreadyFlippedAndNotATurnsTile) {
    GameRig rig;
    rig.click({0, 0});
    // The second click must not count as the second tile of the turn, or the tile would be
    // compared with itself.
    rig.click({0, 0});
    EXPECT_EQ(rig.view.status, "That tile is already flipped.");
    EXPECT_EQ(rig.game.tilesTurned(), 1);
    EXPECT_EQ(rig.sound.played.back(), sound::kAlreadyFlipped);

    // A matched tile answers the same.
    GameRig matched;
    // matchNextPair starts from the same first face-down cell, so this cell has to be noted before
    // the pair is turned.
    const Cell first = *matched.firstFaceDown();
    matched.matchNextPair();
    ASSERT_EQ(matched.game.board().at(first).matched, 1);
    matched.click(first);
    EXPECT_EQ(matched.view.status, "That tile is already flipped.");
    EXPECT_EQ(matched.game.tilesTurned(), 0);
}

// The positions are plain pixels: the panel takes y 0 to 39, and four tiles of 48 end at x 191 and
// y 231. So 192 and 232 are the first positions outside.
TEST(Turn, ClicksOffTheBoardDoNothing) {
    GameRig rig;
    rig.game.click(10, 20);           // the panel
    rig.settle();
    rig.game.click(10, 40 + 4 * 48);  // the first pixel row below the board
    rig.settle();
    rig.game.click(4 * 48, 60);       // right of the board
    rig.settle();
    EXPECT_TRUE(rig.view.statuses.empty());
    // A click that hits no tile must not start the clock either, or the player would lose time
    // before the first move.
    EXPECT_FALSE(rig.game.clockStarted());
    EXPECT_TRUE(rig.game.titleShown());
}

TEST(Turn, AMissTurnsBothBackLowersThemAndPausesWithTheTickRunning) {
    GameRig rig;
    const Cell a{0, 0};
    const Cell b = *rig.otherPicture(a);
    rig.click(a);
    rig.click(b);
    // The rig's click has already let the pause pass, so this is the state after the tiles have
    // gone back.
    EXPECT_EQ(rig.game.board().at(a).faceUp, 0);
    EXPECT_EQ(rig.game.board().at(b).faceUp, 0);
    EXPECT_EQ(rig.game.board().at(a).points, 90);
    EXPECT_EQ(rig.game.board().at(b).points, 90);
    EXPECT_EQ(rig.view.status, "No match...");
    EXPECT_EQ(rig.sound.played.back(), sound::kMiss);
    // The rig turns the flip flash off, so the pause after the miss is the one wait recorded.
    ASSERT_EQ(rig.waits.pauses.size(), 1u);
    EXPECT_EQ(rig.waits.pauses[0].first, 800);
    EXPECT_EQ(rig.waits.pauses[0].second, PauseKind::KeepTicking);
    EXPECT_FALSE(rig.view.waitCursor);
    EXPECT_EQ(rig.game.tilesTurned(), 0);
    EXPECT_EQ(rig.game.score(0), 0);
}

TEST(Turn, AMatchAfterTwoMissesAddsOneHundredEighty) {
    GameRig rig;
    const Cell a{0, 0};
    // cellsWith skips face-up tiles, so the partner has to be looked up while the first tile still
    // lies face down.
    const auto same = rig.cellsWith(rig.game.board().at(a).picture);
    const Cell partner = same[0] == a ? same[1] : same[0];
    // Two misses take this tile from 100 to 90 to 80. missOnce picks a tile with another picture,
    // so the partner stays at 100 and the match brings 180.
    rig.missOnce(a);
    rig.missOnce(a);
    EXPECT_EQ(rig.game.board().at(a).points, 80);
    rig.click(a);
    rig.click(partner);
    EXPECT_EQ(rig.game.score(0), 180);
    EXPECT_EQ(rig.view.status, "Tiles match!");
    EXPECT_EQ(rig.game.board().at(a).matched, 1);
    EXPECT_EQ(rig.game.board().at(partner).matched, 1);
    EXPECT_EQ(rig.game.pairsFound(), 1);
    EXPECT_EQ(rig.sound.played.back(), sound::kMatch);
}

TEST(Turn, SoundOffPlaysNothing) {
    GameRig rig;
    rig.settings.sound = false;
    // With sound on, this pair would record the turning and matching sounds.
    rig.matchNextPair();
    EXPECT_TRUE(rig.sound.played.empty());
}

class ScoresBySide : public ::testing::TestWithParam<int> {};

TEST_P(ScoresBySide, APerfectGameScoresOneHundredPerTile) {
    const int n = GetParam();
    GameRig rig(n);
    rig.matchAll();
    EXPECT_TRUE(rig.game.gameOver());
    // Without a miss each tile keeps its 100 points: 1600 for side 4 and 10000 for side 10.
    EXPECT_EQ(rig.game.score(0), 100 * n * n);
    EXPECT_EQ(rig.view.statuses.back(), "GAME OVER");
    EXPECT_TRUE(contains(rig.view.statuses, "Your final score: " + std::to_string(100 * n * n)));
    EXPECT_EQ(rig.view.highScoreChecks, std::vector<int>{0});
}

TEST_P(ScoresBySide, TheLeastAFinishedGameScoresIsFivePerTile) {
    const int n = GetParam();
    GameRig rig(n);
    // After this the tiles are worth 5 each, so side 4 gives 80 and side 10 gives 500.
    playForMinimum(rig);
    EXPECT_TRUE(rig.game.gameOver());
    EXPECT_EQ(rig.game.score(0), 5 * n * n);
}

// The sides are even, since an odd one such as 7 gives 49 tiles and leaves one without a partner.
INSTANTIATE_TEST_SUITE_P(AllSides, ScoresBySide, ::testing::Values(4, 6, 8, 10));

TEST(Scores, EightByEightPerfectIsSixThousandFourHundred) {
    GameRig rig(8);
    rig.matchAll();
    EXPECT_EQ(rig.game.score(0), 6400);
}

TEST(EndOfGame, RunsItsStepsInOrderAndStopsTheClock) {
    GameRig rig;
    // Set before the first click, because the game measures its time from there.
    rig.clock.now = 50000;
    rig.matchNextPair();  // the clock starts at 50000
    rig.clock.now += 7000;
    const std::int64_t before = rig.clock.now;
    const std::size_t pausesBefore = rig.waits.pauses.size();
    rig.matchAll();
    const std::int64_t turnPauses = 800 * 7;  // seven more turns
    // In numbers: the first pair ends at 50800, the added time makes it 57800, and seven pauses
    // lead to 63400, so 13400 ms have elapsed. The pause after the last turn still counts; the
    // 2000 ms of the ending don't.
    EXPECT_EQ(rig.game.elapsedMs(), before + turnPauses - 50000);
    EXPECT_EQ(rig.waits.pauses.size(), pausesBefore + 7 + 1);
    EXPECT_EQ(rig.waits.pauses.back(), (std::pair{2000, PauseKind::Still}));
    EXPECT_EQ(rig.sound.played.back(), sound::kLastPair);
    // The clock shows the final time from now on.
    rig.clock.now += 60000;
    EXPECT_EQ(rig.game.clockMs(), rig.game.elapsedMs());
    // Clicks are ignored until the next deal.
    const auto statuses = rig.view.statuses.size();
    // During a game, a click on a face-up tile puts a text on the status line. An unchanged count
    // shows that the click is ignored altogether.
    rig.click({0, 0});
    EXPECT_EQ(rig.view.statuses.size(), statuses);
    rig.game.newGame();
    rig.settle();
    EXPECT_FALSE(rig.game.gameOver());
    EXPECT_EQ(rig.game.clockMs(), 0);
}

TEST(QuickPeek, ShowsEveryTileThenRestoresTheBoardWithOneTileStillUp) {
    GameRig rig(8);
    // The view answers No once its queue is empty, so a test that wants a Yes has to supply it
    // beforehand.
    rig.view.answers = {true};
    rig.click({2, 3});
    // A copy, not a reference: the peek changes the game's own board, and the comparison below
    // needs the state from before it.
    const Board before = rig.game.board();
    const int boardDraws = rig.view.boardDraws;
    rig.game.quickPeek();
    rig.settle();
    // One draw shows the pictures and one shows the board as it was.
    EXPECT_EQ(rig.view.boardDraws, boardDraws + 2);
    EXPECT_EQ(rig.waits.pauses.back(), (std::pair{2500, PauseKind::Still}));
    EXPECT_EQ(rig.game.board().tiles(), before.tiles());
    EXPECT_EQ(rig.game.board().at(2, 3).faceUp, 1);
    // The peek just notes its penalties. They are applied when the game ends.
    EXPECT_EQ(rig.game.timePenalty(0), 10);
    EXPECT_EQ(rig.game.pointPenalty(0), 200);
    ASSERT_EQ(rig.view.questions.size(), 1u);
    EXPECT_EQ(rig.view.questions[0],
              "This will allow you to take a quick peek at the pictures under the tiles.  However, you "
              "will be penalized ten seconds and 200 points for this.  Do you want to do this?");
}

TEST(QuickPeek, DeclinedCostsNothingAndTwoPlayersMayNot) {
    GameRig rig;
    rig.game.quickPeek();  // answered No
    rig.settle();
    EXPECT_EQ(rig.game.timePenalty(0), 0);
    EXPECT_EQ(rig.game.pointPenalty(0), 0);
    // No wait also means that the board was not shown: declining leaves before the peek begins.
    EXPECT_TRUE(rig.waits.pauses.empty());

    GameRig two(4, 2);
    two.game.quickPeek();
    two.settle();
    // The refusal comes before the question, so two players are never asked about a penalty that
    // can't apply.
    EXPECT_TRUE(two.view.questions.empty());
    EXPECT_EQ(two.view.informations,
              std::vector<std::string>{"QuickPeek is not available in two-player mode."});
}

TEST(QuickPeek, PenaltiesApplyAtTheEndAndTheScoreStopsAtZero) {
    GameRig rig;
    rig.view.answers = {true};
    rig.game.quickPeek();
    rig.settle();
    rig.matchAll();
    // A perfect 1600 less the 200 points of the peek.
    EXPECT_EQ(rig.game.score(0), 1400);
    EXPECT_TRUE(contains(rig.view.statuses, "Penalizing time: 10 seconds..."));
    EXPECT_TRUE(contains(rig.view.statuses, "Penalizing 200 points..."));
    EXPECT_TRUE(contains(rig.view.statuses, "Your final score: 1400"));
    // One for the time and one for the points, since each penalty is announced in a step of its
    // own.
    EXPECT_EQ(std::count(rig.sound.played.begin(), rig.sound.played.end(), sound::kPenalty), 2);

    GameRig poor;
    poor.view.answers = {true};
    poor.game.quickPeek();
    poor.settle();
    playForMinimum(poor);
    EXPECT_EQ(poor.game.score(0), 0);  // 80 less 200, floored
}

TEST(QuickPeek, TimePenaltyIsAddedToTheElapsedTime) {
    GameRig rig;
    rig.view.answers = {true};
    rig.matchNextPair();
    // The clock started with the first click, and the pause after the match has since moved the
    // time by 800.
    const std::int64_t started = rig.clock.now - 800;
    rig.game.quickPeek();
    rig.settle();
    rig.matchAll();
    const std::int64_t played = rig.clock.now - started;
    // played includes the end-of-game pauses after the clock stopped: 2000 + 2600 + 2600.
    EXPECT_EQ(rig.game.elapsedMs(), played - 2000 - 2600 - 2600 + 10000);
}

TEST(TwoPlayers, AMissPassesTheTurnAndAMatchKeepsIt) {
    GameRig rig(4, 2);
    rig.missOnce({0, 0});
    EXPECT_EQ(rig.game.currentPlayer(), 1);
    // Players are counted from 0 in the game and from 1 in the texts, so index 1 reads as #2.
    EXPECT_EQ(rig.view.status, "Player #2's turn...");
    const Cell next = *rig.firstFaceDown();  // (0, 0), worth 90 after the miss
    const auto same = rig.cellsWith(rig.game.board().at(next).picture);
    const int worth = rig.game.board().at(same[0]).points + rig.game.board().at(same[1]).points;
    // 90 for the tile missed with and 100 for its partner, which has not been turned yet.
    ASSERT_EQ(worth, 190);
    rig.matchNextPair();
    EXPECT_EQ(rig.game.currentPlayer(), 1);
    EXPECT_EQ(rig.view.status, "Player #2's turn...");
    EXPECT_EQ(rig.game.score(1), 190);
    EXPECT_EQ(rig.game.score(0), 0);
}

TEST(TwoPlayers, TheHigherScoreWinsAndTheFinalScoresAlternate) {
    GameRig rig(4, 2);
    rig.matchAll();  // player 1 matches everything
    EXPECT_TRUE(contains(rig.view.statuses, "Player 1 wins!"));
    EXPECT_TRUE(played(rig, sound::kWinner));
    // The high score is checked for both players, the loser with no points included.
    EXPECT_EQ(rig.view.highScoreChecks, (std::vector<int>{0, 1}));
    EXPECT_EQ(rig.view.statuses.back(), "GAME OVER");
    EXPECT_FALSE(contains(rig.view.statuses, "Your final score: 1600"));

    int flips = 0;
    int player = rig.game.currentPlayer();
    for (int t = 0; t < 80; ++t) {
        if (rig.game.tick()) {
            ++flips;
            // A true result from tick has to go with a real change of player, since the caller
            // learns from it that there is something new to show.
            EXPECT_NE(rig.game.currentPlayer(), player);
            player = rig.game.currentPlayer();
        }
    }
    EXPECT_EQ(flips, 4);  // every 20th tick: two seconds each
}

TEST(TwoPlayers, EqualScoresAreATie) {
    GameRig rig(4, 2);
    // The eight pairs by picture, each with its two cells.
    std::vector<std::vector<Cell>> pairs;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            const auto same = rig.cellsWith(rig.game.board().at(c, r).picture);
            // Each pair is met twice, once from each of its cells. Taking it just at the first
            // cell enters it once.
            if (same[0] == Cell{c, r}) pairs.push_back(same);
        }
    }
    ASSERT_EQ(pairs.size(), 8u);
    // Settles after both clicks, so the turn is fully over, with any change of player, before the
    // next one starts.
    auto turn = [&](Cell x, Cell y) {
        rig.click(x);
        rig.click(y);
    };
    // Plain enumerators convert to int, so the letters can index pairs and be listed in the loops
    // below.
    enum { A, B, C, D, E, F, G, H };
    turn(pairs[A][0], pairs[B][0]);  // player 1 misses: A and B lose 10 on one tile
    ASSERT_EQ(rig.game.currentPlayer(), 1);
    turn(pairs[C][0], pairs[E][0]);  // player 2 misses: C and E lose 10 on one tile
    ASSERT_EQ(rig.game.currentPlayer(), 0);
    // A match keeps the turn, so one player can take four pairs in a row. A, B and C each have one
    // tile at 90, D has none: 770 in all.
    for (int p : {A, B, C, D}) turn(pairs[p][0], pairs[p][1]);  // 190 + 190 + 190 + 200
    EXPECT_EQ(rig.view.status, "Player #1's turn...");
    turn(pairs[F][0], pairs[G][0]);                             // player 1 passes
    // F and G each lost 10 in the miss just above and E lost its 10 earlier, which brings this
    // player to the same 770.
    for (int p : {E, F, G, H}) turn(pairs[p][0], pairs[p][1]);  // 190 + 190 + 190 + 200
    ASSERT_TRUE(rig.game.gameOver());
    EXPECT_EQ(rig.game.score(0), 770);
    EXPECT_EQ(rig.game.score(1), 770);
    EXPECT_TRUE(contains(rig.view.statuses, "TIE GAME!"));
    // A tie has no winner, so the winner's sound must be absent although the game has ended
    // normally.
    EXPECT_FALSE(played(rig, sound::kWinner));
    EXPECT_EQ(rig.waits.pauses.back(), (std::pair{2000, PauseKind::Still}));
}

TEST(TwoPlayers, NoAlternationWhileTheGameRuns) {
    GameRig rig(4, 2);
    rig.matchNextPair();
    // Forty ticks are twice the interval at which a finished game switches players, so a switch
    // that ignored the state of the game would show.
    for (int t = 0; t < 40; ++t) EXPECT_FALSE(rig.game.tick());
    EXPECT_EQ(rig.game.currentPlayer(), 0);
}

TEST(HeadStart, OnePlayerFourByFourScoresHalfValuesAndCostsSeconds) {
    GameRig rig(4);
    // The deal takes its seed from the wall clock, so a second generator with the same seed can
    // foretell what the game will draw.
    rig.clock.wall = 777;
    LcgRandom probe(777);
    probe.below(kPictureCount);                         // the deal's draws: one start picture ...
    // Three passes over 16 tiles with two draws each make 96. The plan comes from the draw after
    // them, so a change in how many numbers the deal takes also shifts the plan expected here.
    for (int k = 0; k < 3 * 16 * 2; ++k) probe.next();  // ... and three shuffle passes
    const HeadStartPlan plan = headStartPlan(4, probe.next());
    rig.view.answers = {true};
    rig.game.newHeadStartGame();
    rig.settle();
    ASSERT_EQ(rig.view.questions.size(), 1u);
    EXPECT_EQ(rig.view.questions[0],
              "Getting a head start will reduce the point values for the tiles which are uncovered and "
              "penalize you " +
                  std::to_string(plan.seconds) + " seconds.  Do you want to do this?");
    EXPECT_EQ(rig.game.pairsFound(), plan.pairs);
    // An uncovered tile brings 50 instead of 100, so a pair brings 100.
    EXPECT_EQ(rig.game.score(0), 100 * plan.pairs);
    EXPECT_EQ(rig.game.timePenalty(0), plan.seconds);
    // Uncovering the tiles is no move of the player, so the clock still waits for the first click.
    EXPECT_FALSE(rig.game.clockStarted());
    EXPECT_FALSE(rig.game.titleShown());
    EXPECT_EQ(rig.view.status, "Initial tiles revealed - begin!");
    int matched = 0;
    for (const Tile& t : rig.game.board().tiles()) matched += t.matched;
    // The matched flag is a number, 0 or 1, so the sum counts tiles, two for each pair.
    EXPECT_EQ(matched, 2 * plan.pairs);
    EXPECT_EQ(std::count(rig.sound.played.begin(), rig.sound.played.end(), sound::kMatch), plan.pairs);

    rig.matchAll();
    // The pairs left bring 200 each. If three were uncovered, that would be 300 + 5 * 200 = 1300,
    // which is 1600 - 300.
    EXPECT_EQ(rig.game.score(0), 1600 - 100 * plan.pairs);
    EXPECT_TRUE(
        contains(rig.view.statuses, "Penalizing time: " + std::to_string(plan.seconds) + " seconds..."));
}

TEST(HeadStart, DeclinedLeavesTheNewBoardAndTwoPlayersScoreNothing) {
    GameRig rig(6);
    rig.game.newHeadStartGame();  // answered No
    rig.settle();
    EXPECT_EQ(rig.game.pairsFound(), 0);
    EXPECT_EQ(rig.game.timePenalty(0), 0);
    // The message comes after a No as well, although no pair was uncovered.
    EXPECT_EQ(rig.view.status, "Initial tiles revealed - begin!");

    GameRig two(6, 2);
    two.game.newHeadStartGame();
    two.settle();
    // Two players are not asked, because for them the head start costs neither points nor time.
    EXPECT_TRUE(two.view.questions.empty());
    EXPECT_GE(two.game.pairsFound(), 3);
    EXPECT_LE(two.game.pairsFound(), 6);
    EXPECT_EQ(two.game.score(0), 0);
    EXPECT_EQ(two.game.timePenalty(0), 0);
}

TEST(HintMode, AsksBeforeTurningOnAndMarksThePartner) {
    GameRig rig;
    rig.game.toggleHintMode();  // answered No
    rig.settle();
    EXPECT_FALSE(rig.game.hintMode());
    EXPECT_EQ(rig.game.windowTitle(), "Pair Lane v2.4");
    ASSERT_EQ(rig.view.questions.size(), 1u);
    EXPECT_NE(rig.view.questions[0].find("cannot be considered for the high scores.\n\nDo you want to turn "
                                         "the hint mode on?"),
              std::string::npos);

    rig.view.answers = {true};
    rig.game.toggleHintMode();
    rig.settle();
    EXPECT_TRUE(rig.game.hintMode());
    EXPECT_EQ(rig.game.windowTitle(), "Pair Lane v2.4 -- Hint Mode");
    EXPECT_EQ(rig.view.informations.size(), 1u);

    const Cell a{0, 0};
    const auto same = rig.cellsWith(rig.game.board().at(a).picture);
    const Cell partner = same[0] == a ? same[1] : same[0];
    const Cell other = *rig.otherPicture(a);
    // With no tile turned there is nothing to match, so even in hint mode the partner looks like
    // any other face-down tile.
    EXPECT_EQ(rig.game.cursorAt(GameRig::xOf(partner), GameRig::yOf(partner)), BoardCursor::FaceDown);
    EXPECT_FALSE(rig.game.hintUsed());

    rig.click(a);
    EXPECT_EQ(rig.game.cursorAt(GameRig::xOf(a), GameRig::yOf(a)), BoardCursor::FaceUp);
    // With one tile up, a face-down tile that doesn't match shows the arrow, and giving that
    // answer does not yet count as a hint.
    EXPECT_EQ(rig.game.cursorAt(GameRig::xOf(other), GameRig::yOf(other)), BoardCursor::Arrow);
    EXPECT_FALSE(rig.game.hintUsed());
    // Asking for the cursor changes the game here: giving the hint sets hintUsed. The check that
    // it is still false therefore has to come before this call.
    EXPECT_EQ(rig.game.cursorAt(GameRig::xOf(partner), GameRig::yOf(partner)), BoardCursor::Hint);
    EXPECT_TRUE(rig.game.hintUsed());

    rig.game.toggleHintMode();
    rig.settle();
    EXPECT_FALSE(rig.game.hintMode());
    EXPECT_EQ(rig.view.informations.back(),
              "Hint mode is now off.  However, you must start a new game or change the board size to reset "
              "the ability to save a high score.");
    // Turning the mode off doesn't undo a hint already given. It takes the new game below to clear
    // it.
    EXPECT_TRUE(rig.game.hintUsed());
    rig.game.newGame();
    rig.settle();
    EXPECT_FALSE(rig.game.hintUsed());
}

TEST(HintMode, TurningOffWithoutAHintSaysNothing) {
    GameRig rig;
    rig.view.answers = {true};
    rig.game.toggleHintMode();
    rig.settle();
    rig.game.toggleHintMode();
    rig.settle();
    // The one message is from turning the mode on. Without a hint used there is no lost high score
    // to warn about.
    EXPECT_EQ(rig.view.informations.size(), 1u);
}

TEST(Cursor, FaceDownAndFaceUpTilesAndOffTheBoard) {
    GameRig rig;
    // With the board starting at y 40, this point lies 5 pixels inside tile (0, 0). The next one,
    // at y 30, is still in the panel.
    EXPECT_EQ(rig.game.cursorAt(5, 45), BoardCursor::FaceDown);
    EXPECT_EQ(rig.game.cursorAt(5, 30), BoardCursor::Default);
    rig.click({0, 0});
    EXPECT_EQ(rig.game.cursorAt(5, 45), BoardCursor::FaceUp);
}

TEST(BoardSize, ChoosingTheSideInUseDealsNothing) {
    GameRig rig(6);
    rig.click({0, 0});
    EXPECT_FALSE(rig.game.setBoardSide(6));
    // The turned tile is still up, which shows that the game in progress was not dealt again.
    EXPECT_EQ(rig.game.board().at(0, 0).faceUp, 1);
    EXPECT_TRUE(rig.game.setBoardSide(10));
    EXPECT_EQ(rig.game.side(), 10);
    EXPECT_EQ(rig.settings.cells, 10);
    EXPECT_EQ(rig.game.board().at(0, 0).faceUp, 0);
    // A side that is not offered is refused with the same false as the side already in use.
    EXPECT_FALSE(rig.game.setBoardSide(7));
}

TEST(Clock, StartsWithTheFirstClickAndRuns) {
    GameRig rig;
    rig.clock.now = 20000;
    // The time on the clock service is already 20000, but without a click the game shows 0.
    EXPECT_EQ(rig.game.clockMs(), 0);
    rig.click({0, 0});
    // Moved by hand: turning one tile causes no wait in the rig, so the difference is exactly
    // 65500.
    rig.clock.now = 20000 + 65500;
    EXPECT_EQ(rig.game.clockMs(), 65500);
    rig.game.resetClock();
    EXPECT_EQ(rig.game.clockMs(), 0);
}

}  // namespace
}  // namespace pairlane
