/*
 * Drives the preferences dialog through its child widgets, found by numeric object name, and
 * checks what the controls show, what values() reports after clicks and what reaches the
 * GameSettings behind it. The fixture owns those settings and a fake colour dialog whose answer
 * and calls the test body can set and read. Colours take a shorter path than the rest: a chosen
 * colour goes into the settings at once, while the other values wait in the controls. The
 * parameterised cases at the end cover takeOverPreferences, which copies the values into the
 * settings and tells whether a new game is due.
 */
#include "ui/preferences_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <ostream>

#include "ui/zoom_effect.h"

namespace pairlane {
namespace {

template <typename T>
T* control(const QWidget& dialog, int id) {
    // Name and type must both match: id 1070 finds only a T whose object name is "1070". Otherwise
    // the expectation fails with the id in its message and null is returned.
    T* found = dialog.findChild<T*>(QString::number(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
}

class PreferencesTest : public ::testing::Test {
  protected:
    // The zoom switch belongs to the process and not to a dialog, so the destructor must turn it
    // on again for the tests that follow.
    PreferencesTest() { setZoomEffectsEnabled(false); }
    ~PreferencesTest() override { setZoomEffectsEnabled(true); }

    // A colour dialog that answers with `answer` and counts its calls.
    ColorChooser chooser() {
        // The lambda keeps `this`, so the fixture has to outlive the dialog. `answer` is read at
        // the time of the call; left empty, it stands for a colour dialog that was cancelled.
        return [this](ColorValue initial, QWidget*) -> std::optional<ColorValue> {
            asked.push_back(initial);
            return answer;
        };
    }

    GameSettings settings;
    std::optional<ColorValue> answer;
    std::vector<ColorValue> asked;
};

TEST_F(PreferencesTest, OpensWithTheCurrentValues) {
    // All three differ from the defaults (8 cells, sound on, duplicates off), so a dialog that
    // ignored its settings would fail here.
    settings.cells = 6;
    settings.sound = false;
    settings.duplicates = true;
    PreferencesDialog dialog(settings, 768, nullptr, chooser());
    EXPECT_EQ(dialog.windowTitle(), "Pair Lane Preferences");
    EXPECT_TRUE(control<QRadioButton>(dialog, 1070)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(dialog, 1076)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(dialog, 1003)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(dialog, 1089)->isChecked());
    EXPECT_EQ(dialog.values(), preferenceValuesOf(settings));
    EXPECT_EQ(control<QWidget>(dialog, 1000)->toolTip(), "Set the background color of the revealed tiles");
    EXPECT_EQ(control<QWidget>(dialog, 1081)->toolTip(), "Select two player game");
    EXPECT_EQ(control<QWidget>(dialog, 2)->toolTip(), "Cancel changes");
}

TEST_F(PreferencesTest, TwoPlayersDisableTheTimerAndKeepItsState) {
    PreferencesDialog dialog(settings, 768, nullptr, chooser());
    auto* timer = control<QCheckBox>(dialog, 1002);
    EXPECT_TRUE(timer->isEnabled());
    control<QRadioButton>(dialog, 1077)->click();
    EXPECT_FALSE(timer->isEnabled());
    // Two players only grey the box out. Its tick stays, so going back to one player brings the
    // earlier choice back.
    EXPECT_TRUE(timer->isChecked());
    control<QRadioButton>(dialog, 1076)->click();
    EXPECT_TRUE(timer->isEnabled());
}

TEST_F(PreferencesTest, IconsActAsTheirControls) {
    PreferencesDialog dialog(settings, 768, nullptr, chooser());
    dialog.show();
    QTest::mouseClick(control<QWidget>(dialog, 1079), Qt::LeftButton);
    EXPECT_FALSE(control<QCheckBox>(dialog, 1003)->isChecked());
    QTest::mouseClick(control<QWidget>(dialog, 1078), Qt::LeftButton);
    EXPECT_FALSE(control<QCheckBox>(dialog, 1002)->isChecked());
    QTest::mouseClick(control<QWidget>(dialog, 1081), Qt::LeftButton);
    EXPECT_TRUE(control<QRadioButton>(dialog, 1077)->isChecked());
    // The timer icon does nothing while its box is disabled.
    QTest::mouseClick(control<QWidget>(dialog, 1078), Qt::LeftButton);
    // The box was unchecked before two players disabled it, so a click that got through would
    // check it again and fail here.
    EXPECT_FALSE(control<QCheckBox>(dialog, 1002)->isChecked());
    QTest::mouseClick(control<QWidget>(dialog, 1080), Qt::LeftButton);
    EXPECT_TRUE(control<QRadioButton>(dialog, 1076)->isChecked());
}

TEST_F(PreferencesTest, TheLargestBoardIsRefusedOnASmallScreen) {
    // The second argument decides: 480 disables 1072, the board of side 10, and leaves 1071 alone,
    // while 600 is already enough for both.
    PreferencesDialog small(settings, 480, nullptr, chooser());
    EXPECT_FALSE(control<QRadioButton>(small, 1072)->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(small, 1071)->isEnabled());
    PreferencesDialog large(settings, 600, nullptr, chooser());
    EXPECT_TRUE(control<QRadioButton>(large, 1072)->isEnabled());
}

TEST_F(PreferencesTest, OkGivesTheControlsValues) {
    PreferencesDialog dialog(settings, 768, nullptr, chooser());
    control<QRadioButton>(dialog, 1072)->click();
    control<QRadioButton>(dialog, 1077)->click();
    control<QCheckBox>(dialog, 1087)->click();
    control<QCheckBox>(dialog, 1088)->click();
    control<QCheckBox>(dialog, 1089)->click();
    // Read without pressing OK, straight from the controls. The three boxes start on, on and off,
    // so one click each gives false, false and true; timer and sound were not touched and must
    // still be on.
    const PreferenceValues v = dialog.values();
    EXPECT_EQ(v.side, 10);
    EXPECT_EQ(v.players, 2);
    EXPECT_FALSE(v.zoomEffects);
    EXPECT_FALSE(v.flipFlash);
    EXPECT_TRUE(v.duplicates);
    EXPECT_TRUE(v.useTimer);
    EXPECT_TRUE(v.sound);
}

TEST_F(PreferencesTest, AColourChangedThenCancelKeepsTheColour) {
    answer = makeColorValue(10, 20, 30);
    {
        // The dialog is destroyed at the end of this block, so the checks below see only what it
        // left in the settings.
        PreferencesDialog dialog(settings, 768, nullptr, chooser());
        dialog.show();
        qobject_cast<QAbstractButton*>(control<QWidget>(dialog, 1001))->click();
        control<QRadioButton>(dialog, 1077)->click();
        qobject_cast<QAbstractButton*>(control<QWidget>(dialog, 2))->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    ASSERT_EQ(asked.size(), 1u);
    // The chooser is opened on the current colour, which was still the default at that moment.
    EXPECT_EQ(asked[0], kDefaultMatchColor);
    EXPECT_EQ(settings.matchColor, makeColorValue(10, 20, 30));
    EXPECT_EQ(settings.revealColor, kDefaultRevealColor);
    EXPECT_EQ(settings.players, 1);  // only the colour stands after Cancel
}

TEST_F(PreferencesTest, ACancelledColourDialogChangesNothing) {
    PreferencesDialog dialog(settings, 768, nullptr, chooser());
    qobject_cast<QAbstractButton*>(control<QWidget>(dialog, 1004))->click();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(settings.flipColor, kDefaultFlipColor);
}

TEST_F(PreferencesTest, TheSwatchPaintsTheColour) {
    settings.revealColor = makeColorValue(0, 128, 255);
    PreferencesDialog dialog(settings, 768, nullptr, chooser());
    auto* swatch = control<QWidget>(dialog, 1000);
    // The probed points follow from the layers of the swatch: a black line outermost at (0, 0), a
    // white one inside it at (1, 1), and the colour itself in the middle.
    swatch->resize(48, 20);
    const QImage image = swatch->grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(0, 128, 255));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 255, 255));
}

struct TakeOverCase {
    const char* what;
    PreferenceValues values;
    bool newGame;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const TakeOverCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << c.what;
}

class TakeOverTest : public ::testing::TestWithParam<TakeOverCase> {};

TEST_P(TakeOverTest, DealsAnewOnlyWhenTheSizeOrThePlayersChanged) {
    // Starts from the defaults, so "changed" means different from side 8 and one player.
    GameSettings s;
    EXPECT_EQ(takeOverPreferences(s, GetParam().values), GetParam().newGame);
    EXPECT_EQ(preferenceValuesOf(s), GetParam().values);
    EXPECT_EQ(zoomEffectsEnabled(), GetParam().values.zoomEffects);
    // The "switches" case has just turned the process-wide switch off.
    setZoomEffectsEnabled(true);
}

// The fifth flag is duplicates, followed by the side and the players. The first case equals the
// defaults; each later one changes the players, the side, the duplicates or the other four flags,
// and just the first two of these deal anew.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakeOverTest,
    ::testing::Values(TakeOverCase{"same", {true, true, true, true, false, 8, 1}, false},
                      TakeOverCase{"players", {true, true, true, true, false, 8, 2}, true},
                      TakeOverCase{"size", {true, true, true, true, false, 4, 1}, true},
                      TakeOverCase{"duplicates only", {true, true, true, true, true, 8, 1}, false},
                      TakeOverCase{"switches", {false, false, false, false, false, 8, 1}, false}));

}  // namespace
}  // namespace pairlane
