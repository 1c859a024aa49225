// The game window: its size at each board size, clicks on tiles, a whole scripted game, the menu,
// and the pause after a turn (the tick runs on, clicks made meanwhile are lost).
#include "ui/game_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "core/sound_ids.h"
#include "core/tests/fake_services.h"
#include "dialog_test_support.h"
#include "ui/board_widget.h"
#include "ui/elided_text.h"
#include "ui/message_boxes.h"
#include "ui/qt_services.h"

namespace pairlane {
namespace {

using test_support::FakeClock;
using test_support::FakeKeys;
using test_support::FakeWaits;
using test_support::RecordingSound;
using test_support::ScriptedMessageBoxes;

// One QApplication for the whole run, made when the tests run (not when they are listed).
class QtApplication : public ::testing::Environment {
  public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    // Destroying the application here keeps it inside the test run instead of leaving it to the
    // environment's own destructor at exit.
    void TearDown() override { app_.reset(); }

  private:
    // QApplication takes argc by reference and goes on using argv, so both live here as members.
    // They are declared before app_ and so outlive it even if TearDown() never runs.
    int argc_ = 1;
    char name_[16] = "window_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};
// googletest takes ownership of the environment, hence the bare new. The constant exists to make
// the registration happen during static initialisation, before the tests start.
const auto* const kQtApplication = ::testing::AddGlobalTestEnvironment(new QtApplication);

// Adding 24, half of a 48-pixel tile, puts the point in the middle of the tile, well away from the
// edges. Cell {2, 1} gives x = 2 * 48 + 24 = 120.
QPoint centreOf(Cell c) {
    return {c.column * kTileSize + 24, kBoardTop + c.row * kTileSize + 24};
}

// Builds a shown window on top of fakes, which the tests then read to see what was played, asked
// or waited for. The fake wait timer records pauses, so most turns are over when click() returns.
struct WindowRig {
    // A non-null realWaits replaces just the wait timer; the clock, keys, sound and messages stay
    // fake. The timer belongs to the test, which declares it before the rig so that it outlives
    // the window.
    explicit WindowRig(int side = 8, int players = 1, WaitTimer* realWaits = nullptr, WindowHooks hooks = {}) {
        settings.cells = side;
        settings.players = players;
        window = std::make_unique<GameWindow>(
            settings,
            GameEnvironment{clock, realWaits != nullptr ? *realWaits : waits, keys, sound, messages},
            std::move(hooks));
        window->show();
    }

    const Game& game() const { return window->game(); }
    // Sends a real mouse event to the board widget, so the window's own mapping from pixels to
    // tiles is part of what is tested.
    void click(Cell c) { QTest::mouseClick(window->board(), Qt::LeftButton, {}, centreOf(c)); }
    void trigger(int id) { window->action(id)->trigger(); }
    // Scans column by column, in the same order as firstFaceDown(). The first cell returned for
    // that tile's picture is therefore that tile itself, and the second is its partner.
    std::vector<Cell> faceDownWith(int picture) const {
        std::vector<Cell> cells;
        for (int c = 0; c < game().side(); ++c) {
            for (int r = 0; r < game().side(); ++r) {
                const Tile& t = game().board().at(c, r);
                if (!t.faceUp && t.picture == picture) cells.push_back({c, r});
            }
        }
        return cells;
    }
    // The empty result marks a board with every tile face up, which is what ends the loops that
    // play whole games.
    std::optional<Cell> firstFaceDown() const {
        for (int c = 0; c < game().side(); ++c) {
            for (int r = 0; r < game().side(); ++r) {
                if (!game().board().at(c, r).faceUp) return Cell{c, r};
            }
        }
        return std::nullopt;
    }

    // What the window was built with; it keeps a copy of its own (window->settings()).
    GameSettings settings;
    // Must stay above waits, whose initialiser takes this clock.
    FakeClock clock;
    FakeWaits waits{clock};
    FakeKeys keys;
    RecordingSound sound;
    ScriptedMessageBoxes messages;
    // Declared last so that it is destroyed first, while the fakes it was given still exist.
    std::unique_ptr<GameWindow> window;
};

class WindowSize : public ::testing::TestWithParam<int> {};

// For n = 4 the board is 196 wide and 240 plus the line's height tall. The line starts at y = 238
// and leaves 2 pixels free beneath it; once it is hidden the height drops to 192 + 44 = 236.
TEST_P(WindowSize, ClientAreaFitsTheBoardWithAndWithoutTheStatusLine) {
    const int n = GetParam();
    WindowRig rig(n);
    QLabel* status = rig.window->findChild<QLabel*>("1068");
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(status->isVisible());
    EXPECT_EQ(rig.window->board()->size(), QSize(48 * n + 4, 48 * n + status->height() + 48));
    EXPECT_EQ(status->geometry(), QRect(1, 48 * n + 46, 48 * n + 2, status->height()));
    EXPECT_EQ(rig.window->centralWidget(), rig.window->board());

    rig.trigger(command::kStatusBar);
    EXPECT_FALSE(status->isVisible());
    EXPECT_EQ(rig.window->board()->size(), QSize(48 * n + 4, 48 * n + 44));
    EXPECT_FALSE(rig.window->statusLineShown());
}

INSTANTIATE_TEST_SUITE_P(AllSides, WindowSize, ::testing::Values(4, 6, 8, 10));

TEST(GameWindow, OpensWithTheWelcomeTitleAndNumberedCommands) {
    WindowRig rig;
    EXPECT_EQ(rig.window->windowTitle(), "Pair Lane v2.4");
    EXPECT_EQ(rig.window->statusText(), "Welcome to Pair Lane v2.4");
    EXPECT_EQ(rig.window->objectName(), "102");
    for (int id : {32771, 32772, 32773, 32774, 32778, 32779, 32780, 32781, 32784, 32786, 32787, 32788, 20000,
                   20001, 20002, 20003}) {
        // The command number in decimal is also the action's object name, and both ways of looking
        // it up must lead to the same action.
        QAction* a = rig.window->findChild<QAction*>(QString::number(id));
        ASSERT_NE(a, nullptr) << id;
        EXPECT_EQ(a, rig.window->action(id));
    }
    // 20002 is the 8 x 8 command, checked because the rig opens with a side of 8.
    EXPECT_TRUE(rig.window->action(20002)->isChecked());
    EXPECT_TRUE(rig.window->action(command::kSound)->isChecked());
    // Commands whose dialogs are not plugged in are shown disabled.
    EXPECT_FALSE(rig.window->action(command::kPreferences)->isEnabled());
}

TEST(GameWindow, HoveringAMenuItemShowsItsHelp) {
    WindowRig rig;
    // Emitting the signal directly stands in for the mouse, so no menu has to be opened for the
    // help text to change.
    emit rig.window->action(command::kQuickPeek)->hovered();
    EXPECT_EQ(rig.window->statusText(), "Quick peek at all the tiles!");
    emit rig.window->action(20001)->hovered();
    EXPECT_EQ(rig.window->statusText(), "Set playfield size to 6 x 6 squares");
}

TEST(GameWindow, MenuHelpShowsWhileAMenuIsOpenAndIsShortenedAtAWord) {
    WindowRig rig(4);
    // value(0) yields a null pointer when the list is empty, so a menu bar without menus fails the
    // assertion below and does not crash.
    QMenu* file = rig.window->menuBar()->findChildren<QMenu*>().value(0);
    ASSERT_NE(file, nullptr);
    file->popup(rig.window->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    file->setActiveAction(rig.window->action(command::kNewHeadStartGame));
    // statusText() keeps the full sentence. The shortening shows up in the label's own text, which
    // is why the two are checked separately.
    EXPECT_EQ(rig.window->statusText(), "Start a new game with pieces flipped");

    // The 4 x 4 status line is too narrow: whole words and "...", never a cut word.
    const ElidedLabel* line = rig.window->board()->statusLine();
    const QString shown = line->text();
    ASSERT_TRUE(shown.endsWith("...")) << shown.toStdString();
    const QString kept = shown.chopped(3);
    // The added space proves that the cut fell at the end of a word: "Start a new " is a prefix of
    // the sentence, while "Start a ne " is not.
    EXPECT_TRUE(QString("Start a new game with pieces flipped").startsWith(kept + ' ')) << shown.toStdString();
    EXPECT_LE(line->fontMetrics().horizontalAdvance(shown), line->contentsRect().width());

    file->hide();
    // Runs the event loop briefly so that whatever follows from hiding the menu is handled before
    // the text is read.
    QTest::qWait(20);
    EXPECT_EQ(rig.window->statusText(), "Welcome to Pair Lane v2.4");
    EXPECT_EQ(line->text(), "Welcome to Pair Lane v2.4");
}

// Every width comes from the same metrics that elideText() is given, so the expectations do not
// depend on which font the machine has.
TEST(ElideText, KeepsWholeWordsAndCutsOnlyAWordTooLongForTheLine) {
    const QFontMetrics metrics(QApplication::font());
    const QString text = QStringLiteral("Set playfield size to 4 x 4 squares");
    EXPECT_EQ(elideText(text, metrics, metrics.horizontalAdvance(text)), text);
    const int upToFour = metrics.horizontalAdvance(QStringLiteral("Set playfield size to 4..."));
    EXPECT_EQ(elideText(text, metrics, upToFour), "Set playfield size to 4...");
    // One spare pixel is not enough for another word, so the result stays the same as at the exact
    // width.
    EXPECT_EQ(elideText(text, metrics, upToFour + 1), "Set playfield size to 4...");
    EXPECT_EQ(elideText(text, metrics, metrics.horizontalAdvance(QStringLiteral("Set...")) + 1), "Set...");
    const QString longWord = QStringLiteral("Supercalifragilistic");
    // With a single word there is no earlier word end to fall back on, so letters are dropped
    // until the rest and the dots fit.
    const QString cut = elideText(longWord, metrics, metrics.horizontalAdvance(QStringLiteral("Super...")));
    EXPECT_EQ(cut, "Super...");
    // One pixel cannot hold even the dots, and the result is then empty, not a text that
    // overflows.
    EXPECT_EQ(elideText(text, metrics, 1), QString());
}

TEST(GameWindow, ShowsItsFirstFrameBeforeTheZoomRunsAndZoomsOnce) {
    int zooms = 0;
    bool painted = false;
    bool paintedBeforeZoom = false;
    WindowHooks hooks;
    // Copies the paint flag at the moment the zoom runs. Looking at the flag after the wait would
    // not tell which of the two came first.
    hooks.zoomOpen = [&](QWidget&) {
        ++zooms;
        paintedBeforeZoom = painted;
    };
    WindowRig rig(8, 1, nullptr, hooks);
    // The connection comes after the rig has already called show(). It still catches the first
    // frame because painting waits for the event loop, which has not run yet.
    QObject::connect(rig.window->board(), &BoardWidget::painted, [&painted] { painted = true; });
    EXPECT_EQ(zooms, 0);  // nothing blocks before the window shows
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rig.window.get()));
    QTest::qWait(50);
    EXPECT_EQ(zooms, 1);
    EXPECT_TRUE(paintedBeforeZoom);
    // repaint() paints at once, so this is a later frame that must not start a second zoom.
    rig.window->board()->repaint();
    QTest::qWait(20);
    EXPECT_EQ(zooms, 1);
}

TEST(GameWindow, AsksForNoMaximiseButton) {
    WindowRig rig;
    const Qt::WindowFlags flags = rig.window->windowFlags();
    // This hint switches off the default title bar buttons, so the ones that are wanted have to be
    // asked for by name, as the checks below do.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    // Equal minimum and maximum sizes fix the window's size, so the user cannot drag it away from
    // the board's.
    EXPECT_EQ(rig.window->minimumSize(), rig.window->maximumSize());
}

TEST(GameWindow, AClickTurnsATileWithItsFlash) {
    WindowRig rig;
    rig.click({2, 1});
    EXPECT_EQ(rig.game().board().at(2, 1).faceUp, 1);
    EXPECT_EQ(rig.window->statusText(), "100 points");
    EXPECT_EQ(rig.sound.played, std::vector<int>{sound::kTileTurned});
    // The flip flash: 50 ms in the flip colour, 30 ms dimmed, with the tick held.
    ASSERT_EQ(rig.waits.pauses.size(), 2u);
    // The outer parentheses keep the macro from splitting the braced pair at its comma.
    EXPECT_EQ(rig.waits.pauses[0], (std::pair{50, PauseKind::Still}));
    EXPECT_EQ(rig.waits.pauses[1], (std::pair{30, PauseKind::Still}));

    rig.click({2, 1});
    EXPECT_EQ(rig.window->statusText(), "That tile is already flipped.");
    // The panel and the row below the board take no clicks.
    QTest::mouseClick(rig.window->board(), Qt::LeftButton, {}, QPoint(30, 20));
    // y = 40 + 384 = 424 lies just past the eighth row. An unchanged status text shows that
    // neither click was taken as a turn.
    QTest::mouseClick(rig.window->board(), Qt::LeftButton, {}, QPoint(30, 40 + 8 * 48));
    EXPECT_EQ(rig.window->statusText(), "That tile is already flipped.");
}

TEST(GameWindow, AScriptedFourByFourGameEndsWithAPerfectScore) {
    WindowRig rig(4);
    // Changes the window's own copy of the settings. Writing to rig.settings would have no effect
    // once the window is built.
    rig.window->settings().flipFlash = false;
    // Each round reads the picture of a face-down tile straight from the board and turns it with
    // its partner, so there is never a miss. The loop ends when no tile is left face down; if
    // clicks stopped turning tiles it would run forever.
    while (const auto next = rig.firstFaceDown()) {
        const auto pair = rig.faceDownWith(rig.game().board().at(*next).picture);
        rig.click(pair[0]);
        rig.click(pair[1]);
    }
    EXPECT_TRUE(rig.game().gameOver());
    // Sixteen tiles at their full 100 points make 1600.
    EXPECT_EQ(rig.game().score(0), 1600);
    // With FlipFlash off no tile flashes: no 50-ms pause in the flip colour.
    EXPECT_EQ(std::count_if(rig.waits.pauses.begin(), rig.waits.pauses.end(),
                            [](const auto& p) { return p.first == 50; }),
              0);
    const auto notice = std::find_if(rig.messages.shown.begin(), rig.messages.shown.end(),
                                     [](const auto& s) { return s.kind == "notice"; });
    ASSERT_NE(notice, rig.messages.shown.end());
    EXPECT_EQ(notice->text, "Perfect Score of 1600 !");
    EXPECT_EQ(rig.window->statusText(), "GAME OVER");
    // Brings the enabled states in line with the finished game before the action is looked at.
    rig.window->updateMenu();
    EXPECT_FALSE(rig.window->action(command::kQuickPeek)->isEnabled());

    // A new game can be played at once.
    rig.trigger(command::kNewGame);
    EXPECT_FALSE(rig.game().gameOver());
    rig.click({0, 0});
    EXPECT_EQ(rig.game().board().at(0, 0).faceUp, 1);
}

TEST(GameWindow, BoardSizeCommandsDealAndRefitOnlyOnAChange) {
    WindowRig rig(8);
    // The turned tile serves as a marker: it stays face up if the board is kept and is face down
    // again after a new deal.
    rig.click({0, 0});
    rig.trigger(20002);  // 8 x 8 again: nothing happens
    EXPECT_EQ(rig.game().board().at(0, 0).faceUp, 1);
    rig.trigger(20000);
    EXPECT_EQ(rig.game().side(), 4);
    EXPECT_EQ(rig.window->settings().cells, 4);
    EXPECT_EQ(rig.window->board()->width(), 4 * 48 + 4);
    EXPECT_EQ(rig.game().board().at(0, 0).faceUp, 0);
    EXPECT_TRUE(rig.window->action(20000)->isChecked());
}

TEST(GameWindow, SoundAndHintModeCommands) {
    WindowRig rig;
    rig.trigger(command::kSound);
    EXPECT_FALSE(rig.window->settings().sound);
    rig.click({0, 0});
    EXPECT_TRUE(rig.sound.played.empty());

    // Set before the command runs, so that a question it asks is answered with yes.
    rig.messages.answerYes = true;
    rig.trigger(command::kHintMode);
    EXPECT_TRUE(rig.game().hintMode());
    EXPECT_EQ(rig.window->windowTitle(), "Pair Lane v2.4 -- Hint Mode");
    EXPECT_TRUE(rig.window->action(command::kHintMode)->isChecked());
}

TEST(GameWindow, PluggedInCommandsRunTheirHooks) {
    int preferences = 0;
    int highScores = 0;
    WindowHooks hooks;
    hooks.preferences = [&](GameWindow&) { ++preferences; };
    hooks.highScores = [&](GameWindow&) { ++highScores; };
    WindowRig rig(4, 1, nullptr, hooks);
    GameWindow& window = *rig.window;
    window.updateMenu();
    ASSERT_TRUE(window.action(command::kPreferences)->isEnabled());
    window.action(command::kPreferences)->trigger();
    window.action(command::kHighScores)->trigger();
    EXPECT_EQ(preferences, 1);
    EXPECT_EQ(highScores, 1);
    // Comparing the whole list also shows that the preferences command made no sound.
    EXPECT_EQ(rig.sound.played, std::vector<int>{sound::kHighScores});

    // The change is made on a copy and reaches the window through takeOverSettings(), which is
    // what turns the game into one for two players.
    GameSettings chosen = window.settings();
    chosen.players = 2;
    window.takeOverSettings(chosen);
    EXPECT_TRUE(window.game().twoPlayers());
    EXPECT_EQ(window.game().tilesTurned(), 0);
}

TEST(GameWindow, TheRecordCheckHookRunsForEachPlayerAtTheEnd) {
    std::vector<int> checked;
    WindowHooks hooks;
    hooks.checkHighScore = [&](GameWindow&, int player) { checked.push_back(player); };
    WindowRig rig(4, 2, nullptr, hooks);
    rig.window->settings().flipFlash = false;
    while (const auto next = rig.firstFaceDown()) {
        const auto pair = rig.faceDownWith(rig.game().board().at(*next).picture);
        rig.click(pair[0]);
        rig.click(pair[1]);
    }
    // Both players are reported, once each and in order, whatever share of the pairs either of
    // them took.
    EXPECT_EQ(checked, (std::vector<int>{0, 1}));
    EXPECT_EQ(rig.window->statusText(), "GAME OVER");
}

// Three tiles of the 4 x 4 board: a, and b and c whose pictures differ from a's and each other's.
struct MissingTurn {
    explicit MissingTurn(const Game& game) {
        // The scan stops as soon as c is found. If column 0 holds pictures 5, 5, 2, 2 and column 1
        // starts with 7, then a is {0, 0}, b becomes {0, 2}, {0, 3} is passed over because it
        // matches b, and c becomes {1, 0}.
        for (int col = 0; col < 4 && !c; ++col) {
            for (int row = 0; row < 4 && !c; ++row) {
                const Tile& t = game.board().at(col, row);
                // Passes over a itself as well as its partner.
                if (t.picture == game.board().at(a).picture) continue;
                if (!b) {
                    b = Cell{col, row};
                } else if (t.picture != game.board().at(*b).picture) {
                    c = Cell{col, row};
                }
            }
        }
    }
    Cell a{0, 0};
    std::optional<Cell> b;
    std::optional<Cell> c;
};

// Gives up after 300 rounds of 10 ms, about 3 seconds, and then returns false so that a stuck
// pause fails the test and does not hang it. qWait() runs the event loop, without which the
// pause's timer could not fire.
bool waitUntilTheGameGoesOn(const GameWindow& window) {
    for (int i = 0; i < 300 && window.gameWaits(); ++i) QTest::qWait(10);
    return !window.gameWaits();
}

TEST(GameWindow, TheTurnPauseKeepsTickingAndLosesItsClicks) {
    QtWaitTimer realWaits;
    WindowRig rig(4, 1, &realWaits);
    rig.window->settings().flipFlash = false;
    const MissingTurn turn(rig.game());
    ASSERT_TRUE(turn.b && turn.c);
    rig.click(turn.a);
    // Taken before the second click, so that the ticks counted later are those that ran from the
    // pause on.
    const int ticks = rig.window->ticksRun();
    rig.click(*turn.b);
    // The 800-ms pause runs on the window's timer; the click has returned and the window paints.
    ASSERT_TRUE(rig.window->gameWaits());
    // The verdict comes after the pause; until then the line keeps the text from the turn.
    EXPECT_EQ(rig.window->statusText(), "100 points");
    QTest::qWait(300);
    rig.click(*turn.c);
    rig.trigger(command::kNewGame);  // the menu takes nothing either
    ASSERT_TRUE(waitUntilTheGameGoesOn(*rig.window));
    // A low bound that a slow machine can still reach, yet one that a tick held for the whole
    // pause would miss.
    EXPECT_GE(rig.window->ticksRun() - ticks, 5);
    EXPECT_EQ(rig.game().board().at(*turn.c).faceUp, 0);
    EXPECT_EQ(rig.game().board().at(turn.a).faceUp, 0);
    // The tile started at 100 and lost 10 for the miss. A new deal would have put it back to 100,
    // and a second judging would have taken it below 90.
    EXPECT_EQ(rig.game().board().at(turn.a).points, 90);  // the same deal, judged once
    EXPECT_EQ(rig.game().tilesTurned(), 0);
    EXPECT_EQ(rig.window->statusText(), "No match...");
    // After the pause clicks count again.
    rig.click(*turn.c);
    EXPECT_EQ(rig.game().board().at(*turn.c).faceUp, 1);
}

TEST(GameWindow, OtherPausesHoldTheTickButKeepPainting) {
    QtWaitTimer realWaits;
    WindowRig rig(4, 1, &realWaits);
    rig.messages.answerYes = true;
    rig.trigger(command::kQuickPeek);
    ASSERT_TRUE(rig.window->gameWaits());
    const int ticks = rig.window->ticksRun();
    int paints = 0;
    QObject::connect(rig.window->board(), &BoardWidget::painted, [&paints] { ++paints; });
    // Asks for a frame that can be drawn only if the event loop still runs during the pause.
    rig.window->board()->update();
    QTest::qWait(400);
    // In contrast to the pause after a turn, 400 ms of real time must not add a single tick here.
    EXPECT_EQ(rig.window->ticksRun(), ticks);
    EXPECT_GT(paints, 0);
    ASSERT_TRUE(waitUntilTheGameGoesOn(*rig.window));
    EXPECT_EQ(rig.game().timePenalty(0), 10);
}

TEST(GameWindow, AClosingDuringAPauseClosesAtOnceAndKeepsTheTurn) {
    QtWaitTimer realWaits;
    int closings = 0;
    WindowHooks hooks;
    hooks.closing = [&closings](GameWindow&) { ++closings; };
    WindowRig rig(4, 1, &realWaits, hooks);
    rig.window->settings().flipFlash = false;
    const MissingTurn turn(rig.game());
    ASSERT_TRUE(turn.b);
    rig.click(turn.a);
    rig.click(*turn.b);
    ASSERT_TRUE(rig.window->gameWaits());
    EXPECT_TRUE(rig.window->close());
    EXPECT_FALSE(rig.window->isVisible());
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(rig.window->gameWaits());
    // Closing settles the missed pair straight away, so the 10 points are already gone although
    // the 800 ms have not passed.
    EXPECT_EQ(rig.game().board().at(turn.a).points, 90);
    // Nothing of the pause is left to run, and input is taken again.
    QTest::qWait(1000);
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(rig.game().board().at(turn.a).points, 90);
    // A widget outside the game window, since a filter left on the application would swallow its
    // clicks as well.
    QPushButton other(QStringLiteral("other"));
    int clicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&clicks] { ++clicks; });
    other.show();
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);  // no filter left behind to drop it
}

TEST(QtClock, MovesOnWithTheTime) {
    const QtClock clock;
    const std::int64_t before = clock.nowMs();
    QTest::qSleep(60);
    const std::int64_t after = clock.nowMs();
    EXPECT_GT(before, 0);
    // The sleep is 60 ms, and the 10 ms of slack allow for a coarse clock. The upper bound catches
    // a wrong unit: in microseconds the difference would be about 60000.
    EXPECT_GE(after - before, 50);
    EXPECT_LT(after - before, 5000);
}

TEST(GameWindow, ThePlayClockRunsFromTheFirstClickOnTheRealClock) {
    const QtClock realClock;
    GameSettings settings;
    settings.flipFlash = false;
    // FakeWaits needs a clock to be built with. The window gets realClock, so this one plays no
    // part in the time measured.
    FakeClock unused;
    FakeWaits waits{unused};
    FakeKeys keys;
    RecordingSound sound;
    ScriptedMessageBoxes messages;
    GameWindow window(settings, GameEnvironment{realClock, waits, keys, sound, messages});
    window.show();
    QTest::mouseClick(window.board(), Qt::LeftButton, {}, centreOf({0, 0}));
    ASSERT_TRUE(window.game().clockStarted());
    // Waits 100 ms longer than the second that is checked, to leave room for timer jitter.
    QTest::qWait(1100);
    EXPECT_GE(window.game().clockMs(), 1000);
}

TEST(GameWindow, TheWindowIconCyclesThroughTheFramesThatExist) {
    WindowRig rig;
    QTest::qWait(350);
    // Reaching 3 from zero within 350 ms takes a step at least about every 117 ms.
    EXPECT_GE(rig.window->iconIndex(), 3);
    EXPECT_FALSE(rig.window->windowIcon().isNull());
}

}  // namespace
}  // namespace pairlane
