// Pictures of the window after a few turns, saved as test artefacts under build/<preset>/artifacts/
// (run under Xvfb by screenshot_xvfb.sh, offscreen otherwise). They are looked at, not compared.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>

#include "core/tests/fake_services.h"
#include "ui/about_box.h"
#include "ui/board_widget.h"
#include "ui/game_window.h"
#include "ui/high_score_dialog.h"
#include "ui/message_boxes.h"
#include "ui/name_dialog.h"
#include "ui/preferences_dialog.h"
#include "ui/zoom_effect.h"

namespace pairlane {
namespace {

// Answers at once and opens nothing; a real box would wait for a click that no one gives.
// Questions are answered with yes.
class SilentMessages : public MessageBoxes {
  public:
    bool question(QWidget*, const QString&) override { return true; }
    void information(QWidget*, const QString&) override {}
    void notice(QWidget*, const QString&, const QString&) override {}
};

// On X the picture is taken through the screen, so it shows what the server holds. On other
// platforms the widget renders itself. The wait runs the event loop, so timers and paint events
// are handled in the meantime.
QImage shotOf(QWidget& window) {
    QTest::qWait(150);  // let the window system show and paint it
    if (QGuiApplication::platformName() == "xcb" && window.screen() != nullptr) {
        return window.screen()->grabWindow(window.winId()).toImage();
    }
    return window.grab().toImage();
}

QString artifactPath(const QString& name) {
    QDir().mkpath(PAIRLANE_ARTIFACT_DIR);
    return QDir(PAIRLANE_ARTIFACT_DIR).filePath(name);
}

// A game window with its settings and fake services, shown by the constructor. Whether it was
// exposed is kept as a flag, because a GoogleTest ASSERT returns from its function and cannot be
// used in a constructor; tests that depend on it assert it themselves.
struct Shot {
    Shot(int side, int players) {
        settings.cells = side;
        settings.players = players;
        settings.flipFlash = false;
        window =
            std::make_unique<GameWindow>(settings, GameEnvironment{clock, waits, keys, sound, messages});
        window->show();
        exposed = QTest::qWaitForWindowExposed(window.get());
    }
    void click(Cell c) {
        // Aims at the middle of a 48-pixel tile: column 1, row 5 is hit at x = 48 + 24 = 72 and 5
        // * 48 + 24 = 264 pixels below the top of the board.
        QTest::mouseClick(window->board(), Qt::LeftButton, {},
                          QPoint(c.column * kTileSize + 24, kBoardTop + c.row * kTileSize + 24));
    }
    // The tiles with this picture that are still face down, column by column. Tiles already turned
    // are left out, so a found pair is not returned again.
    std::vector<Cell> with(int picture) const {
        std::vector<Cell> cells;
        const Board& b = window->game().board();
        for (int c = 0; c < b.side(); ++c) {
            for (int r = 0; r < b.side(); ++r) {
                if (b.at(c, r).picture == picture && !b.at(c, r).faceUp) cells.push_back({c, r});
            }
        }
        return cells;
    }

    GameSettings settings;
    test_support::FakeClock clock;
    test_support::FakeWaits waits{clock};
    test_support::FakeKeys keys;
    test_support::RecordingSound sound;
    SilentMessages messages;
    // Declared after the services it is given, so it is destroyed before them.
    std::unique_ptr<GameWindow> window;
    bool exposed = false;
};

TEST(WindowScreenshot, EightByEightAfterAFewTurns) {
    Shot shot(8, 1);
    ASSERT_TRUE(shot.exposed);
    const Board& b = shot.window->game().board();
    // Three pairs found, one miss, and one tile turned for the next pair.
    for (const Cell start : {Cell{0, 0}, Cell{3, 4}, Cell{6, 1}}) {
        const Cell first = b.at(start).faceUp ? shot.with(b.at(7, 7).picture)[0] : start;
        // The partner is read from the board, so the two clicks make a pair however the tiles were
        // dealt.
        const auto pair = shot.with(b.at(first).picture);
        shot.click(pair[0]);
        shot.click(pair[1]);
    }
    shot.click({1, 5});
    // The second tile of the miss also depends on the deal: the first one in row 2 that is face
    // down and shows another picture than the tile just turned.
    for (int c = 0; c < 8; ++c) {
        if (!b.at(c, 2).faceUp && b.at(c, 2).picture != b.at(1, 5).picture) {
            shot.click({c, 2});
            break;
        }
    }
    shot.click({5, 6});
    shot.clock.now += 83000;  // the clock shows some play
    const QImage image = shotOf(*shot.window);
    ASSERT_FALSE(image.isNull());
    // Eight tiles of 48 pixels and 4 more make 388. A scaled screen may give a larger picture,
    // hence "at least".
    EXPECT_GE(image.width(), 8 * 48 + 4);
    EXPECT_TRUE(image.save(artifactPath("pairlane-8x8-turns.png")));
}

// Takes the picture while the quick peek shows every tile.
class PeekGrabber : public WaitTimer {
  public:
    // No wait takes real time here: `done` is called straight away. The picture has to come first,
    // because `done` lets the game go on to whatever follows the wait. Waits under a second are
    // passed over, and so are those that start before `window` is set.
    void start(const Wait& wait, std::function<void()> done) override {
        if (wait.ms >= 1000 && window != nullptr) image = shotOf(*window);
        done();
    }
    QWidget* window = nullptr;
    QImage image;
};

TEST(WindowScreenshot, TenByTenWithEveryPictureShown) {
    GameSettings settings;
    settings.cells = 10;
    test_support::FakeClock clock;
    test_support::FakeKeys keys;
    test_support::RecordingSound sound;
    SilentMessages messages;
    PeekGrabber grabber;
    GameWindow window(settings, GameEnvironment{clock, grabber, keys, sound, messages});
    // The grabber must exist before the window that uses it, so it learns of the window only
    // afterwards; until then its pointer is null and it takes no picture.
    grabber.window = &window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // As the grabber ends each wait inside start(), the picture is there when trigger() returns.
    window.action(command::kQuickPeek)->trigger();
    ASSERT_FALSE(grabber.image.isNull());
    EXPECT_TRUE(grabber.image.save(artifactPath("pairlane-10x10-pictures.png")));
}

TEST(WindowScreenshot, FourByFourTwoPlayersWithTheTitle) {
    Shot shot(4, 2);
    const QImage image = shotOf(*shot.window);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(artifactPath("pairlane-4x4-title.png")));
}

TEST(WindowScreenshot, FourByFourAfterAMenuWasOpenedAndClosed) {
    Shot shot(4, 1);
    ASSERT_TRUE(shot.exposed);
    // value(0) gives null when the list is empty, which the next line turns into a plain failure.
    QMenu* file = shot.window->menuBar()->findChildren<QMenu*>().value(0);
    ASSERT_NE(file, nullptr);
    file->popup(shot.window->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    // Highlights the item without choosing it, so no new game starts. The window shows the item's
    // help meanwhile, and the welcome text must be back once the menu is hidden.
    file->setActiveAction(shot.window->action(command::kNewHeadStartGame));
    const QImage during = shotOf(*shot.window);
    EXPECT_TRUE(during.save(artifactPath("pairlane-4x4-menu-help.png")));
    file->hide();
    const QImage after = shotOf(*shot.window);
    ASSERT_FALSE(after.isNull());
    EXPECT_EQ(shot.window->statusText(), "Welcome to Pair Lane v2.4");
    EXPECT_TRUE(after.save(artifactPath("pairlane-4x4-after-menu.png")));
}

// What window managers read to decide the buttons, as the X display holds it: a property of
// 32-bit words of the window (the Motif hints, the size hints). Empty when it is not set.
std::vector<std::uint32_t> windowProperty(const QWidget& window, const char* name, std::uint32_t length) {
    // Null on platforms other than X, and the result is then empty. The connection is Qt's own and
    // must not be closed here.
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return {};
    xcb_connection_t* x = x11->connection();
    // The 1 asks for an existing atom only. A name unknown to the server gives atom 0, the
    // property request then fails, and the result is empty as for a property that is not set.
    auto* atom = xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (atom == nullptr) return {};
    auto* value = xcb_get_property_reply(
        x, xcb_get_property(x, 0, static_cast<xcb_window_t>(window.winId()), atom->atom, XCB_ATOM_ANY, 0, length),
        nullptr);
    std::free(atom);
    if (value == nullptr) return {};
    const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(value));
    // The length is in bytes and a word has 4, so 20 bytes give 5 hints. They are copied before
    // the reply is freed.
    std::vector<std::uint32_t> hints(words, words + xcb_get_property_value_length(value) / 4);
    std::free(value);
    return hints;
}

std::vector<std::uint32_t> motifHints(const QWidget& window) {
    // Five words: the first holds the flags, the second the functions and the third the
    // decorations, which is how the test below indexes them.
    return windowProperty(window, "_MOTIF_WM_HINTS", 5);
}

// The size hints ask for one size only: their minimum and maximum are set and equal.
bool asksForOneSize(const QWidget& window) {
    // Word 0 holds the flags, words 5 and 6 the minimum width and height, 7 and 8 the maximum, so
    // at least 9 words are needed. A window fixed at 388 by 469 has 388, 469, 388, 469 there.
    // Without the two flags these numbers would not count.
    const auto hints = windowProperty(window, "WM_NORMAL_HINTS", 18);
    constexpr std::uint32_t kMinSize = 16;
    constexpr std::uint32_t kMaxSize = 32;
    return hints.size() >= 9 && (hints[0] & kMinSize) && (hints[0] & kMaxSize) && hints[5] == hints[7] &&
           hints[6] == hints[8];
}

constexpr std::uint32_t kMotifFunctions = 1u;  // the hints' flags: the functions field is set
// Functions and decorations number the same action differently: minimise is 8 in the functions
// word and 32 in the decorations word, so each constant fits only its own word.
constexpr std::uint32_t kMotifMinimize = 1u << 3;
constexpr std::uint32_t kMotifMaximize = 1u << 4;
// Decorations: the buttons themselves.
constexpr std::uint32_t kMotifMinimizeButton = 1u << 5;
constexpr std::uint32_t kMotifMaximizeButton = 1u << 6;

TEST(WindowScreenshot, WindowManagersAreAskedForNoMaximiseButton) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X display";
    Shot shot(8, 1);
    ASSERT_TRUE(shot.exposed);
    const auto game = motifHints(*shot.window);
    ASSERT_GE(game.size(), 2u);
    // Without this flag a window manager ignores the functions word, and the two checks after it
    // would mean nothing.
    EXPECT_TRUE(game[0] & kMotifFunctions);
    EXPECT_FALSE(game[1] & kMotifMaximize);
    EXPECT_TRUE(game[1] & kMotifMinimize);
    ASSERT_GE(game.size(), 3u);
    EXPECT_FALSE(game[2] & kMotifMaximizeButton);
    EXPECT_TRUE(asksForOneSize(*shot.window));

    setZoomEffectsEnabled(false);
    AboutBox box(shot.window.get(), [](const QString&, const LinkFailed&) { return true; });
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const auto about = motifHints(box);
    ASSERT_GE(about.size(), 3u);
    EXPECT_TRUE(about[0] & kMotifFunctions);
    // The game window may be minimised, but the dialog offers neither button.
    EXPECT_FALSE(about[1] & (kMotifMaximize | kMotifMinimize));
    EXPECT_FALSE(about[2] & (kMotifMaximizeButton | kMotifMinimizeButton));
    EXPECT_TRUE(asksForOneSize(box));
    box.close();
    setZoomEffectsEnabled(true);
}

// The dialogs open with the zoom effect, as in play, and must then show at their laid-out size,
// centred over the game window (there is no window manager on this display to place them).
void shootDialog(QDialog& dialog, const QString& name) {
    setZoomEffectsEnabled(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QImage image = shotOf(dialog);
    // The size hint raised to the minimum, each direction by itself: a hint of 300 by 200 with a
    // minimum of 320 by 180 gives 320 by 200. A zoom that left the dialog at one of its steps
    // would differ from this.
    const QSize laidOut = dialog.sizeHint().expandedTo(dialog.minimumSize());
    EXPECT_EQ(dialog.size(), laidOut);
    if (const QWidget* owner = dialog.parentWidget(); owner != nullptr) {
        const QPoint off = dialog.frameGeometry().center() - owner->window()->frameGeometry().center();
        // The centre is in whole pixels, so halving odd and even sizes can shift it by one in each
        // direction; 2 allows for both.
        EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
    }
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), laidOut.width());
    EXPECT_GE(image.height(), laidOut.height());
    EXPECT_TRUE(image.save(artifactPath(name)));
    dialog.close();
}

TEST(WindowScreenshot, PreferencesDialog) {
    Shot shot(8, 1);
    // This chooser gives no colour and opens no window.
    PreferencesDialog dialog(shot.window->settings(), 768, shot.window.get(),
                             [](ColorValue, QWidget*) { return std::optional<ColorValue>{}; });
    shootDialog(dialog, QStringLiteral("pairlane-preferences.png"));
}

TEST(WindowScreenshot, AboutBox) {
    Shot shot(8, 1);
    AboutBox box(shot.window.get(), [](const QString&, const LinkFailed&) { return true; });
    shootDialog(box, QStringLiteral("pairlane-about.png"));
}

TEST(WindowScreenshot, HighScoreTableAndNameDialog) {
    Shot shot(8, 1);
    HighScores scores;
    scores.bestScores[2] = ScoreRecord{"Ann", 6100, 125000, 3, 9, 2024};
    scores.bestTimes[2] = ScoreRecord{"Bo", 5200, 98000, 4, 1, 2025};
    HighScoreTable table(scores, {}, shot.messages, shot.window.get());
    shootDialog(table, QStringLiteral("pairlane-high-scores.png"));
    // shootDialog has closed the table by now, so it does not cover this second dialog.
    NameEntryDialog name(3, -1, shot.window.get());
    shootDialog(name, QStringLiteral("pairlane-name.png"));
}

}  // namespace
}  // namespace pairlane

int main(int argc, char** argv) {
    // Listing the tests at build time runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
