/*
 * Checks how a finished game becomes a stored record: the keeper judges the result, asks for a
 * name, writes the file and opens the table. The table and the name dialog are first tested alone,
 * then through the keeper. Controls are found by number, which is their object name. The keeper's
 * dialogs are modal and block the call that opens them, so a test must queue its ModalScript steps
 * before calling checkHighScore(); the steps are used up in order as dialogs appear.
 */
#include "ui/high_score_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/profile_file.h"
#include "core/sound_ids.h"
#include "core/tests/scratch_folder.h"
#include "dialog_test_support.h"
#include "ui/high_score_keeper.h"
#include "ui/name_dialog.h"
#include "ui/zoom_effect.h"

namespace pairlane {
namespace {

using test_support::ModalScript;
using test_support::ScratchFolder;
using test_support::ScriptedMessageBoxes;

// A missing label gives a text such as "<missing 1006>", so a failed comparison names the control
// and the test does not crash on a null pointer.
QString textOf(const QWidget& dialog, int id) {
    const auto* label = dialog.findChild<QLabel*>(QString::number(id));
    return label ? label->text() : QStringLiteral("<missing %1>").arg(id);
}

// The zoom switch is global, so the fixture turns it off for the length of a test and on again
// afterwards, even when the test fails.
class DialogTest : public ::testing::Test {
  protected:
    DialogTest() { setZoomEffectsEnabled(false); }
    ~DialogTest() override { setZoomEffectsEnabled(true); }
};

using HighScoreTableTest = DialogTest;

TEST_F(HighScoreTableTest, ShowsAStoredRecord) {
    HighScores scores;
    // Index 2 is the 8 x 8 board. The score rows come first, so this is row 2 of the table, and
    // its controls are 1004 + 2, 1020 + 2, 1032 + 2 and 1042 + 2.
    scores.bestScores[2] = ScoreRecord{"Ann", 6100, 125000, 3, 9, 2024};
    // The time rows follow the four score rows, so index 0 is row 4 and its name is control 1004 +
    // 4 = 1008.
    scores.bestTimes[0] = ScoreRecord{"Bo", -20, 61000, 12, 31, 1999};
    ScriptedMessageBoxes boxes;
    HighScoreTable table(scores, {}, boxes);
    EXPECT_EQ(table.windowTitle(), "Pair Lane v2.4");
    EXPECT_EQ(textOf(table, 1006), "Ann");
    EXPECT_EQ(textOf(table, 1022), "6100");
    // 125000 ms are 125 seconds, or 2 minutes and 5 seconds.
    EXPECT_EQ(textOf(table, 1034), "02:05");
    EXPECT_EQ(textOf(table, 1044), "03/09/2024");
    EXPECT_EQ(textOf(table, 1008), "Bo");
    EXPECT_EQ(textOf(table, 1024), "-20");
    EXPECT_EQ(textOf(table, 1036), "01:01");
    EXPECT_EQ(textOf(table, 1046), "12/31/1999");
    // A record nobody has set yet shows the placeholder name.
    EXPECT_EQ(textOf(table, 1004), "<Your name here>");
    EXPECT_EQ(textOf(table, 1053), "10 x 10");
    EXPECT_EQ(textOf(table, 1057), "10 x 10");
    EXPECT_EQ(textOf(table, 1058), "Grid Size");
    EXPECT_EQ(textOf(table, 1067), "Date");
}

TEST_F(HighScoreTableTest, HighlightWalksOverTheEightRowsEvery500Milliseconds) {
    const HighScores scores;
    ScriptedMessageBoxes boxes;
    HighScoreTable table(scores, {}, boxes);
    EXPECT_TRUE(table.highlightTimer().isActive());
    EXPECT_EQ(table.highlightTimer().interval(), 500);
    EXPECT_EQ(table.highlightedRow(), 0);
    // Returns the text and background colours of the row's name label, which stands for the whole
    // row in the checks below.
    const auto colorsOf = [&table](int row) {
        const QLabel* name = table.rowControls(row)[1];
        return std::pair{name->palette().color(QPalette::WindowText),
                         name->palette().color(QPalette::Window)};
    };
    EXPECT_EQ(colorsOf(0), (std::pair{QColor(255, 0, 0), QColor(255, 255, 0)}));
    EXPECT_NE(colorsOf(1).second, QColor(255, 255, 0));
    table.show();
    // Long enough for one step of 500 ms but too short for a second.
    QTest::qWait(600);
    EXPECT_EQ(table.highlightedRow(), 1);
    EXPECT_EQ(colorsOf(1), (std::pair{QColor(255, 0, 0), QColor(255, 255, 0)}));
    EXPECT_NE(colorsOf(0).second, QColor(255, 255, 0));
    // Seven steps on from row 1 make 8, which wraps round to row 0.
    for (int i = 0; i < 7; ++i) table.advanceHighlight();
    EXPECT_EQ(table.highlightedRow(), 0);
    // Headers are blue on cyan.
    const auto* header = table.findChild<QLabel*>(QStringLiteral("1063"));
    EXPECT_EQ(header->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(header->palette().color(QPalette::Window), QColor(0, 255, 255));
}

TEST_F(HighScoreTableTest, ResetAsksFirstAndOnYesShowsTheEmptyTables) {
    HighScores scores;
    scores.bestScores[3] = ScoreRecord{"Cy", 9000, 1000, 1, 1, 2025};
    ScriptedMessageBoxes boxes;
    int resets = 0;
    HighScoreTable table(
        scores,
        [&] {
            ++resets;
            // Empties the same object the table was built from.
            resetHighScores(scores);
        },
        boxes);
    // Two steps take the highlight to row 2, so a refused reset, which leaves it there, can be
    // told from an accepted one, which sends it back to row 0.
    table.advanceHighlight();
    table.advanceHighlight();

    boxes.answerYes = false;
    table.findChild<QPushButton*>(QStringLiteral("18"))->click();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(textOf(table, 1007), "Cy");
    EXPECT_EQ(table.highlightedRow(), 2);

    boxes.answerYes = true;
    table.findChild<QPushButton*>(QStringLiteral("18"))->click();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(textOf(table, 1007), "<Your name here>");
    EXPECT_EQ(table.highlightedRow(), 0);
    // Both presses asked the question, the refused one included.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, "Do you want to reset the high scores?");
}

TEST_F(HighScoreTableTest, KeepsItsWidthWhateverTheNamesAndShortensLongOnes) {
    ScriptedMessageBoxes boxes;
    HighScores shortNames;
    shortNames.bestScores[0].name = "Al";
    HighScores longNames;
    // The widest letter at the longest length the name dialog accepts, as the worst case for the
    // column.
    longNames.bestScores[0].name = std::string(31, 'W');
    longNames.bestTimes[3].name = "Maximilian Alexander Bartholomew";
    HighScoreTable a(shortNames, {}, boxes);
    HighScoreTable b(HighScores{}, {}, boxes);
    HighScoreTable c(longNames, {}, boxes);
    // Shown first so that the layout has run and the widths are the final ones.
    for (HighScoreTable* t : {&a, &b, &c}) t->show();
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(c.width(), b.width());
    const QString shown = textOf(c, 1004);
    EXPECT_TRUE(shown.endsWith("...")) << shown.toStdString();
    EXPECT_LT(shown.size(), 31);
    EXPECT_TRUE(textOf(c, 1011).startsWith("Maximilian"));
    EXPECT_EQ(textOf(b, 1004), "<Your name here>");
}

using NameEntryDialogTest = DialogTest;

TEST_F(NameEntryDialogTest, EscapeKeepsTheNameItOpenedWith) {
    NameEntryDialog dialog(1, -1, nullptr, "Ann");
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("2000"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "Ann");
    EXPECT_EQ(edit->selectedText(), "Ann");  // typing replaces it
    dialog.show();
    // Changes the field without confirming it, so name() must not pick this text up after Escape.
    edit->setText(QStringLiteral("Bob"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.name(), "Ann");
    EXPECT_EQ(NameEntryDialog(1, -1).name(), "<Your name here>");
}

TEST_F(NameEntryDialogTest, TitlesAndTheThirtyOneCharacterLimit) {
    // A first argument of 3 announces both score and time, and 1 the score alone. The second is a
    // player index from zero, so 1 reads "Player 2", while -1 leaves the player out.
    EXPECT_EQ(NameEntryDialog(3, -1).windowTitle(), "New Best Score and Time!");
    EXPECT_EQ(NameEntryDialog(1, 1).windowTitle(), "Player 2 - New Best Score");
    NameEntryDialog dialog(2, -1);
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("2000"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->maxLength(), 31);
    edit->setText(QString(40, QChar('z')));
    EXPECT_EQ(dialog.name(), std::string(31, 'z'));
    // Characters outside the basic plane take two edit units but are one character each.
    QString wide;
    // Each of these characters is a surrogate pair, so 20 of them take 40 units, more than 31 if
    // units were counted.
    for (int i = 0; i < 20; ++i) wide += QString::fromUcs4(U"\U0001F600", 1);
    // Lifts the field's own limit, which counts units and would cut the text, so that what remains
    // to be tested is the limit in name(): 20 characters are within 31 and come back whole.
    edit->setMaxLength(100);
    edit->setText(wide);
    EXPECT_EQ(QString::fromStdString(dialog.name()), wide);
}

class HighScoreKeeperTest : public DialogTest {
  protected:
    HighScoreKeeperTest()
        : keeper(dir.path() / "pairlane.ini", boxes, [this](int id) { played.push_back(id); }) {
        // A fixed date lets the stored records be compared exactly.
        keeper.setToday([] { return RecordDate{7, 4, 2025}; });
    }

    ScratchFolder dir;
    std::vector<int> played;
    ScriptedMessageBoxes boxes;
    // Declared last because it works with the folder, the boxes and the list of sounds, which have
    // to be there before it and outlast it.
    HighScoreKeeper keeper;
};

// Control 2000 is the name field and control 1 the button that accepts it.
void typeNameAndOk(QWidget& dialog, const QString& name) {
    dialog.findChild<QLineEdit*>(QStringLiteral("2000"))->setText(name);
    dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
}

TEST_F(HighScoreKeeperTest, ARecordIsAskedForStoredWrittenAndShown) {
    ModalScript script;
    QString shownName;
    script.then([](QWidget& d) { typeNameAndOk(d, QStringLiteral("Ann")); });
    script.then([&shownName](QWidget& table) {
        shownName = textOf(table, 1006);
        table.close();
    });
    // Returns once both scripted dialogs have closed. The fourth value lets the time count as a
    // best time, the fifth is hint mode, and -1 means no player is named.
    keeper.checkHighScore(nullptr, GameResult{8, 5000, 125000, true, false, -1});
    ASSERT_EQ(script.seen().size(), 2u);
    EXPECT_EQ(script.seen()[0], "New Best Score and Time!");
    EXPECT_EQ(script.seen()[1], "Pair Lane v2.4");
    EXPECT_EQ(shownName, "Ann");
    // The record's sound comes before the one for the table, matching the order of the two
    // dialogs.
    EXPECT_EQ(played, (std::vector<int>{sound::kNewRecord, sound::kHighScores}));
    // Written at once, without waiting for the window to close.
    const HighScores onDisk = loadHighScores(dir.path() / "pairlane.ini");
    EXPECT_EQ(onDisk.bestScores[2], (ScoreRecord{"Ann", 5000, 125000, 7, 4, 2025}));
    EXPECT_EQ(onDisk.bestTimes[2], (ScoreRecord{"Ann", 5000, 125000, 7, 4, 2025}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(HighScoreKeeperTest, EscapeStoresTheNameTheDialogOpenedWithNeverABlankOne) {
    ModalScript script;
    script.then([](QWidget& d) {
        d.findChild<QLineEdit*>(QStringLiteral("2000"))->setText(QStringLiteral("typed, then cancelled"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    script.then([](QWidget& table) { table.close(); });
    // The first time the dialog opens with the empty record's name ...
    keeper.checkHighScore(nullptr, GameResult{8, 5000, 125000, true, false, -1});
    // Escape refuses the typed text but not the record, which is stored all the same.
    EXPECT_EQ(keeper.scores().bestScores[2].name, "<Your name here>");

    script.then([](QWidget& d) { typeNameAndOk(d, QStringLiteral("Ann")); });
    script.then([](QWidget& table) { table.close(); });
    // 6000 beats the 5000 just stored and 120000 ms beats 125000, so the name dialog opens again.
    keeper.checkHighScore(nullptr, GameResult{8, 6000, 120000, true, false, -1});
    // ... and then with the name given last.
    QString offered;
    script.then([&offered](QWidget& d) {
        offered = d.findChild<QLineEdit*>(QStringLiteral("2000"))->text();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    script.then([](QWidget& table) { table.close(); });
    // Another board size, whose own record is still empty, so the offered name can come only from
    // the previous entry.
    keeper.checkHighScore(nullptr, GameResult{6, 3600, 30000, true, false, -1});
    EXPECT_EQ(offered, "Ann");
    EXPECT_EQ(keeper.scores().bestScores[1].name, "Ann");
    EXPECT_EQ(loadHighScores(dir.path() / "pairlane.ini").bestScores[1].name, "Ann");
}

TEST_F(HighScoreKeeperTest, SecondPlayerGetsTheirOwnTitle) {
    ModalScript script;
    script.then([](QWidget& d) { typeNameAndOk(d, QStringLiteral("Two")); });
    keeper.checkHighScore(nullptr, GameResult{6, 1500, 9000, false, false, 1});
    ASSERT_FALSE(script.seen().empty());
    EXPECT_EQ(script.seen()[0], "Player 2 - New Best Score");
    EXPECT_EQ(keeper.scores().bestScores[1].name, "Two");
    // The fourth value was false, so the 9 seconds are not stored even though the time table is
    // empty.
    EXPECT_EQ(keeper.scores().bestTimes[1], ScoreRecord{});
}

TEST_F(HighScoreKeeperTest, PerfectScoreIsCongratulatedFirst) {
    ModalScript script;
    script.then([](QWidget& d) { typeNameAndOk(d, QStringLiteral("Max")); });
    // 1600 is the full score for 4 x 4, 16 tiles at 100 points, and that is what sets off the
    // notice.
    keeper.checkHighScore(nullptr, GameResult{4, 1600, 30000, true, false, -1});
    ASSERT_GE(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "notice");
    EXPECT_EQ(boxes.shown[0].text, "Perfect Score of 1600 !");
    EXPECT_FALSE(boxes.shown[0].title.empty());
    EXPECT_EQ(keeper.scores().bestScores[0].name, "Max");
}

TEST_F(HighScoreKeeperTest, HintModeBarsTheRecord) {
    ModalScript script;
    // The result would beat the empty tables on both counts, so hint mode alone is what keeps it
    // out.
    keeper.checkHighScore(nullptr, GameResult{8, 5000, 1000, true, true, -1});
    EXPECT_TRUE(script.seen().empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "information");
    EXPECT_EQ(
        boxes.shown[0].text,
        "You would have attained a high score, but since hint mode was turned on your score does not count.");
    EXPECT_EQ(keeper.scores(), HighScores{});
    EXPECT_TRUE(played.empty());
}

TEST_F(HighScoreKeeperTest, NoRecordShowsNothing) {
    ModalScript script;
    // A score of 0 does not beat an empty record, and with the fourth value false the very short
    // time is not considered.
    keeper.checkHighScore(nullptr, GameResult{8, 0, 1000, false, false, -1});
    EXPECT_TRUE(script.seen().empty());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(played.empty());
}

TEST_F(HighScoreKeeperTest, ResetIsWrittenAtOnceWithItsSound) {
    const auto path = dir.path() / "pairlane.ini";
    HighScores stored;
    stored.bestTimes[3] = ScoreRecord{"Old", 1, 2, 3, 4, 2000};
    // The file is filled without the keeper's help, so load() has to fetch a record that the
    // keeper has not seen.
    ASSERT_TRUE(saveHighScores(path, stored));
    keeper.load();
    EXPECT_EQ(keeper.scores(), stored);
    keeper.reset(true);
    EXPECT_EQ(played, std::vector<int>{sound::kScoresReset});
    // The empty tables are read from the file, which shows that the reset reached the disk and not
    // just the keeper's memory.
    EXPECT_EQ(loadHighScores(path), HighScores{});
}

}  // namespace
}  // namespace pairlane
