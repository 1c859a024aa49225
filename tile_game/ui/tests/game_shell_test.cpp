// The dialogs and the settings file plugged into a real game window through its hooks.
#include "ui/game_shell.h"
#include "ui/help_menu.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "core/profile_file.h"
#include "core/sound_ids.h"
#include "core/tests/fake_services.h"
#include "core/tests/scratch_folder.h"
#include "dialog_test_support.h"
#include "ui/board_widget.h"
#include "ui/game_window.h"
#include "ui/zoom_effect.h"

namespace pairlane {
namespace {

using test_support::ModalScript;
using test_support::ScratchFolder;
using test_support::ScriptedMessageBoxes;

// The object name of a control is its number, so id 1 is looked up as "1".
void clickControl(QWidget& dialog, int id) {
    auto* button = dialog.findChild<QAbstractButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// A window with the shell around it, on a settings file in a scratch folder.
class ShellRig {
  public:
    // The depth is what the shell is told about the display; the default of 24 bits is deep enough
    // that no offer opens. The text, if there is one, becomes the settings file.
    explicit ShellRig(int depth = 24, const std::string& iniText = {}) {
        setZoomEffectsEnabled(false);
        // Must be written before loadSettings reads the file below. With an empty text no file is
        // made, and the start runs on the defaults.
        if (!iniText.empty()) test_support::writeWholeFile(iniPath(), iniText);
        shell = std::make_unique<GameShell>(iniPath(), messages,
                                            [this](const QString& target, const LinkFailed& failedLater) {
                                                opened.push_back(target);
                                                // The callback runs inside the opener here, before
                                                // it returns. Together with a true linkOpens this
                                                // gives a link that starts well and then fails.
                                                if (linkFailsLater) failedLater();
                                                return linkOpens;
                                            });
        shell->setDisplayDepth([depth] { return depth; });
        shell->setColorChooser([this](ColorValue, QWidget*) { return chosenColor; });
        const GameSettings loaded = loadSettings(iniPath(), 768);
        shell->start(loaded);
        // Set once more because start has been given the loaded settings, zoomEffects among them.
        // The window is to open without effects whatever the file says.
        setZoomEffectsEnabled(false);
        window = std::make_unique<GameWindow>(loaded, GameEnvironment{clock, waits, keys, sound, messages},
                                              shell->hooks());
        window->show();
        // The rest of the start runs on the event loop's first turn.
        QCoreApplication::processEvents();
    }
    // The window goes first, while the shell whose hooks it was given still exists and the effects
    // are still off. Only then are they turned on for later tests.
    ~ShellRig() {
        window.reset();
        setZoomEffectsEnabled(true);
    }

    std::filesystem::path iniPath() const { return dir.path() / "pairlane.ini"; }
    void trigger(int id) { window->action(id)->trigger(); }
    // Aims 24 pixels right of and below the tile's corner, with the rows starting at kBoardTop.
    // Tile (0, 0) is clicked at x 24 and y kBoardTop + 24.
    void clickTile(int column, int row) {
        QTest::mouseClick(window->board(), Qt::LeftButton, {},
                          QPoint(column * kTileSize + 24, kBoardTop + row * kTileSize + 24));
    }
    // A new deal has no open tile, so after one click this tells a game that was kept (1) from one
    // dealt anew (0).
    int faceUpCount() const {
        int n = 0;
        const Game& g = window->game();
        for (int c = 0; c < g.side(); ++c) {
            for (int r = 0; r < g.side(); ++r) n += g.board().at(c, r).faceUp ? 1 : 0;
        }
        return n;
    }

    // The order of the members matters. They are destroyed from the last to the first, so the
    // window and the shell go before the fakes and the folder they work with, and waits is built
    // on clock and must come after it.
    ScratchFolder dir;
    test_support::FakeClock clock;
    test_support::FakeWaits waits{clock};
    test_support::FakeKeys keys;
    test_support::RecordingSound sound;
    ScriptedMessageBoxes messages;
    // The answer of the colour chooser, empty until a test sets it.
    std::optional<ColorValue> chosenColor;
    QStringList opened;
    bool linkOpens = true;
    bool linkFailsLater = false;
    std::unique_ptr<GameShell> shell;
    std::unique_ptr<GameWindow> window;
};

TEST(GameShell, AFreshStartWritesEverySetting) {
    // There is no file yet, so the values read back are the defaults the start has written.
    ShellRig rig;
    const auto file = ProfileFile::load(rig.iniPath());
    EXPECT_EQ(file.value("Settings", "DetectMode"), "1");
    EXPECT_EQ(file.value("Settings", "Cells"), "8");
    EXPECT_EQ(file.value("Settings", "Duplicates"), "0");
    // The records reach the file at the first close.
    EXPECT_EQ(file.value("BestScores", "Name1"), std::nullopt);
    rig.window->close();
    EXPECT_EQ(ProfileFile::load(rig.iniPath()).value("BestScores", "Name1"), "<Your name here>");
}

TEST(GameShell, PreferencesOkWithTwoPlayersDealsAnew) {
    ShellRig rig;
    // One open tile marks the running game; it can only vanish if the tiles are dealt again.
    rig.clickTile(0, 0);
    ASSERT_EQ(rig.faceUpCount(), 1);
    ModalScript script;
    script.then([](QWidget& prefs) {
        clickControl(prefs, 1077);
        clickControl(prefs, 1);
    });
    rig.trigger(command::kPreferences);
    EXPECT_EQ(script.seen(), std::vector<std::string>{"Pair Lane Preferences"});
    EXPECT_EQ(rig.window->settings().players, 2);
    EXPECT_TRUE(rig.window->game().twoPlayers());
    EXPECT_EQ(rig.faceUpCount(), 0);
    EXPECT_EQ(rig.window->game().side(), 8);
}

TEST(GameShell, PreferencesOkWithoutSizeOrPlayersKeepsTheGame) {
    ShellRig rig;
    rig.clickTile(0, 0);
    ModalScript script;
    script.then([](QWidget& prefs) {
        // These two controls switch the flip flash and the zoom effects off. Neither setting needs
        // a new deal, so the open tile stays open.
        clickControl(prefs, 1088);
        clickControl(prefs, 1087);
        clickControl(prefs, 1);
    });
    rig.trigger(command::kPreferences);
    EXPECT_EQ(rig.faceUpCount(), 1);
    EXPECT_FALSE(rig.window->settings().flipFlash);
    EXPECT_FALSE(rig.window->settings().zoomEffects);
    EXPECT_FALSE(zoomEffectsEnabled());
}

// The chosen colour takes effect at once and outlasts Cancel, while the board keeps its 8 cells.
// After the close it is read back from the file, which shows that it was saved as well.
TEST(GameShell, AColourChangedThenCancelKeepsTheColourAndIsSavedAtClose) {
    ShellRig rig;
    rig.chosenColor = makeColorValue(1, 2, 3);
    ModalScript script;
    script.then([](QWidget& prefs) {
        clickControl(prefs, 1000);
        clickControl(prefs, 1072);
        clickControl(prefs, 2);
    });
    rig.trigger(command::kPreferences);
    EXPECT_EQ(rig.window->settings().revealColor, makeColorValue(1, 2, 3));
    EXPECT_EQ(rig.window->settings().cells, 8);
    rig.window->close();
    EXPECT_EQ(loadSettings(rig.iniPath(), 768).revealColor, makeColorValue(1, 2, 3));
}

TEST(GameShell, TheHighScoreTableShowsAStoredRecord) {
    // The keys ending in 3 fill the third row of the table. The time is in milliseconds: 125000 is
    // 125 seconds, shown as 02:05.
    ShellRig rig(24, "[BestScores]\nName3=Ann\nScore3=6100\nTime3=125000\nmm3=3\ndd3=9\nyy3=2024\n");
    ModalScript script;
    QString name;
    QString time;
    script.then([&](QWidget& table) {
        // The texts are copied while the table is open, as its labels may be gone once trigger
        // returns.
        name = table.findChild<QLabel*>(QStringLiteral("1006"))->text();
        time = table.findChild<QLabel*>(QStringLiteral("1034"))->text();
        table.close();
    });
    rig.trigger(command::kHighScores);
    EXPECT_EQ(name, "Ann");
    EXPECT_EQ(time, "02:05");
    EXPECT_EQ(rig.sound.played, std::vector<int>{sound::kHighScores});
}

TEST(GameShell, AWonGameStoresTheRecordAndWritesItAtOnce) {
    // Four cells a side make 16 tiles, or 8 pairs, which keeps the game short.
    ShellRig rig(24, "[Settings]\nCells=4\nFlipFlash=0\n");
    ModalScript script;
    script.then([](QWidget& name) {
        name.findChild<QLineEdit*>(QStringLiteral("2000"))->setText(QStringLiteral("Winner"));
        clickControl(name, 1);
    });
    // The table opens after the name has been entered, so its action comes second.
    script.then([](QWidget& table) { table.close(); });
    const Game& game = rig.window->game();
    // Each round opens one matching pair, so 8 rounds win the game. The guard ends the loop after
    // 64 rounds if the clicks no longer change the board.
    for (int guard = 0; guard < 64 && !game.gameOver(); ++guard) {
        // Turn a face-down tile and its partner.
        for (int c = 0, done = 0; c < 4 && !done; ++c) {
            for (int r = 0; r < 4 && !done; ++r) {
                const Tile& t = game.board().at(c, r);
                if (t.faceUp) continue;
                for (int c2 = 0; c2 < 4 && !done; ++c2) {
                    for (int r2 = 0; r2 < 4 && !done; ++r2) {
                        const Tile& u = game.board().at(c2, r2);
                        // The partner must be another tile, still face down, with the same
                        // picture; without the position check a tile would match itself.
                        if ((c2 != c || r2 != r) && !u.faceUp && u.picture == t.picture) {
                            rig.clickTile(c, r);
                            rig.clickTile(c2, r2);
                            // Ends all four loops, so the next round searches the changed board
                            // from its first tile.
                            done = 1;
                        }
                    }
                }
            }
        }
    }
    ASSERT_TRUE(game.gameOver());
    EXPECT_EQ(script.seen().front(), "New Best Score and Time!");
    // Read from the disk while the window is still open, so the record did not wait for the close.
    const HighScores onDisk = loadHighScores(rig.iniPath());
    EXPECT_EQ(onDisk.bestScores[0].name, "Winner");
    // Each pair was found at the first try, which gives the full 1600.
    EXPECT_EQ(onDisk.bestScores[0].score, 1600);
    EXPECT_EQ(onDisk.bestTimes[0].name, "Winner");
    const auto& played = rig.sound.played;
    EXPECT_NE(std::find(played.begin(), played.end(), sound::kNewRecord), played.end());
}

TEST(GameShell, ResetFromTheTableIsSilentWhenSoundIsOff) {
    ShellRig rig(24, "[BestTimes]\nName1=Old\nTime1=5000\n");
    // The command toggles the setting, and sound starts out on.
    rig.trigger(command::kSound);
    ASSERT_FALSE(rig.window->settings().sound);
    rig.messages.answerYes = true;
    ModalScript script;
    script.then([](QWidget& table) {
        // Reset asks for confirmation through the rig's message boxes, which answer yes without
        // opening a dialog. The script therefore needs no action for the question.
        clickControl(table, 18);
        table.close();
    });
    rig.trigger(command::kHighScores);
    EXPECT_TRUE(rig.sound.played.empty());
    // The file now loads as the default records, so the stored time of 5000 is gone.
    EXPECT_EQ(loadHighScores(rig.iniPath()), HighScores{});
}

TEST(GameShell, AnEightBitDisplayGetsTheOfferUntilItsBoxIsChecked) {
    {
        // The script must exist before the rig, because the offer opens while the rig is still
        // being built.
        ModalScript script;
        script.then([](QWidget& offer) { clickControl(offer, 2); });
        ShellRig rig(8);
        EXPECT_EQ(script.seen().size(), 1u);
        EXPECT_EQ(ProfileFile::load(rig.iniPath()).value("Settings", "DetectMode"), "1");
    }
    {
        ModalScript script;
        script.then([](QWidget& offer) {
            offer.findChild<QCheckBox*>(QStringLiteral("1082"))->setChecked(true);
            clickControl(offer, 2);
        });
        // This rig has a settings file of its own, so detect mode is on again and the offer
        // appears once more. This time the checked box must reach both the window's settings and
        // the file.
        ShellRig rig(8);
        EXPECT_EQ(script.seen().size(), 1u);
        EXPECT_FALSE(rig.window->settings().detectMode);
        EXPECT_EQ(ProfileFile::load(rig.iniPath()).value("Settings", "DetectMode"), "0");
    }
    ModalScript none;
    // At 16 bits the display is deep enough, so nothing opens even though detect mode is on.
    ShellRig deep(16);
    EXPECT_TRUE(none.seen().empty());
}

TEST(GameShell, HelpCommandsOpenTheInstructionsTheWebPageAndTheAboutBox) {
    ShellRig rig;
    ModalScript script;
    std::string instructions;
    script.then([&instructions](QWidget& box) {
        // Qt itself gives this object name to the text label of a QMessageBox.
        instructions = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text().toStdString();
        box.close();
    });
    rig.trigger(command::kHowToPlay);
    EXPECT_EQ(instructions.rfind("Pair Lane is a matching game", 0), 0u);

    rig.trigger(command::kWebPage);
    ASSERT_EQ(rig.opened.size(), 1);
    EXPECT_EQ(rig.opened[0].left(8), "https://");
    EXPECT_TRUE(rig.messages.shown.empty());

    // The first action is used up and the web page opened no dialog, so this one meets the about
    // box.
    script.then([](QWidget& about) { clickControl(about, 1); });
    rig.trigger(command::kAbout);
    EXPECT_EQ(script.seen().back(), "About Pair Lane");
}

// Both ways of failing must end in a single message. In the first round the opener returns false;
// in the second it calls the failure callback and returns true.
TEST(GameShell, AWebPageThatCannotBeOpenedIsToldWithItsAddress) {
    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce);
        ShellRig rig;
        rig.linkOpens = !atOnce;
        rig.linkFailsLater = !atOnce;
        rig.trigger(command::kWebPage);
        ASSERT_EQ(rig.messages.shown.size(), 1u);
        EXPECT_EQ(rig.messages.shown[0].kind, "information");
        EXPECT_NE(rig.messages.shown[0].text.find(kMakerWebAddress.toStdString()), std::string::npos);
    }
}

TEST(QtMessageBoxes, CarryTheProgramTitleTheirButtonsAndIcons) {
    struct Seen {
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    };
    std::vector<Seen> seen;
    ModalScript script;
    // Makes an action that notes the look of a message box and then clicks the given button. The
    // answer is captured by value because the action runs after this call has returned; seen lives
    // to the end of the test and can be a reference.
    const auto look = [&seen](QMessageBox::StandardButton answer) {
        return [&seen, answer](QWidget& w) {
            auto& box = dynamic_cast<QMessageBox&>(w);
            // Noted before the click, which closes the box.
            seen.push_back({box.windowTitle(), box.icon(), box.standardButtons()});
            box.button(answer)->click();
        };
    };
    script.then(look(QMessageBox::Yes));
    script.then(look(QMessageBox::No));
    script.then(look(QMessageBox::Ok));
    // The four answers are in the order of the calls below: two questions, the information and the
    // notice.
    script.then(look(QMessageBox::Ok));
    QtMessageBoxes boxes;
    EXPECT_TRUE(boxes.question(nullptr, QStringLiteral("Yes?")));
    EXPECT_FALSE(boxes.question(nullptr, QStringLiteral("No?")));
    boxes.information(nullptr, QStringLiteral("Told."));
    boxes.notice(nullptr, QStringLiteral("Perfect Score of 1600 !"), QStringLiteral("pairlane"));
    ASSERT_EQ(seen.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(seen[i].title, "Pair Lane v2.4");
        EXPECT_EQ(seen[i].icon, QMessageBox::Question);
        EXPECT_EQ(seen[i].buttons, QMessageBox::Yes | QMessageBox::No);
    }
    EXPECT_EQ(seen[2].title, "Pair Lane v2.4");
    EXPECT_EQ(seen[2].icon, QMessageBox::Information);
    EXPECT_EQ(seen[2].buttons, QMessageBox::Ok);
    // The notice shows the title it was given instead of the program's, and no icon.
    EXPECT_EQ(seen[3].title, "pairlane");
    EXPECT_EQ(seen[3].icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen[3].buttons, QMessageBox::Ok);
}

}  // namespace
}  // namespace pairlane
