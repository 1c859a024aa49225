/*
 * Tests when the display mode offer appears, what it returns and which message follows. The rule
 * and the message texts are checked as plain functions, the rule from a table of cases. The dialog
 * is opened for real, so a ModalScript with its answers must be ready before offerDisplayMode is
 * called. The returned value is detect mode as it should be from now on: false if it was off
 * already or if the box was checked.
 */
#include "ui/display_mode.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <ostream>

#include "dialog_test_support.h"

namespace pairlane {
namespace {

using test_support::ModalScript;

struct OfferCase {
    bool detectMode;
    int depth;
    bool shows;
};

// GoogleTest finds this overload by the argument's namespace and names a failing case with it, for
// example "detect 8 bits".
void PrintTo(const OfferCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << (c.detectMode ? "detect " : "no detect ") << c.depth << " bits";
}

class OfferRuleTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(OfferRuleTest, ShowsOnlyOnShallowDisplaysWhileDetectModeIsOn) {
    EXPECT_EQ(shouldOfferDisplayMode(GetParam().detectMode, GetParam().depth), GetParam().shows);
}

// The limit lies between 15 and 16 bits: 15 still shows the offer and 16 does not. With detect
// mode off, even 4 and 8 bits show nothing.
INSTANTIATE_TEST_SUITE_P(Cases, OfferRuleTest,
                         ::testing::Values(OfferCase{true, 8, true}, OfferCase{true, 15, true},
                                           OfferCase{true, 16, false}, OfferCase{true, 24, false},
                                           OfferCase{true, 32, false}, OfferCase{false, 8, false},
                                           OfferCase{false, 4, false}));

TEST(DisplayChangeMessage, NamesEachResult) {
    EXPECT_EQ(displayChangeMessage(DisplayChangeResult::Changed, 1, 2), "Mode change successful");
    EXPECT_EQ(displayChangeMessage(DisplayChangeResult::RestartNeeded, 1, 2),
              "The computer must be restarted in order for the graphics mode to work.");
    // Here the size becomes part of the text; the other three messages do not contain it.
    EXPECT_EQ(displayChangeMessage(DisplayChangeResult::NotSupported, 1024, 768),
              "This system does not support 1024x768 16-bit color mode");
    EXPECT_EQ(displayChangeMessage(DisplayChangeResult::Failed, 1, 2), "unknown error");
}

// ASSERT_NE needs a function returning void and leaves only this helper, so the calling action
// goes on after a missing button.
void click(QWidget& dialog, const char* id) {
    auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

TEST(OfferDisplayMode, DeepDisplayShowsNothing) {
    ModalScript script;
    EXPECT_TRUE(offerDisplayMode(nullptr, true, 24));
    EXPECT_FALSE(offerDisplayMode(nullptr, false, 8));
    EXPECT_TRUE(script.seen().empty());
}

TEST(OfferDisplayMode, NoWithTheBoxCheckedTurnsDetectModeOff) {
    ModalScript script;
    script.then([](QWidget& offer) {
        // The box is set before the button is clicked, as the click ends the dialog.
        offer.findChild<QCheckBox*>(QStringLiteral("1082"))->setChecked(true);
        click(offer, "2");
    });
    EXPECT_FALSE(offerDisplayMode(nullptr, true, 8));
    ASSERT_EQ(script.seen().size(), 1u);
    EXPECT_EQ(script.seen()[0], "Pair Lane v2.4");
}

TEST(OfferDisplayMode, NoWithoutTheBoxOffersAgainNextTime) {
    ModalScript script;
    script.then([](QWidget& offer) { click(offer, "2"); });
    EXPECT_TRUE(offerDisplayMode(nullptr, true, 8));
}

TEST(OfferDisplayMode, YesReportsPlainlyThatTheModeCannotBeChanged) {
    ModalScript script;
    std::string report;
    script.then([](QWidget& offer) { click(offer, "1"); });
    // Yes closes the offer and a second modal dialog follows, hence a second action.
    script.then([&report](QWidget& box) {
        auto* message = qobject_cast<QMessageBox*>(&box);
        ASSERT_NE(message, nullptr);
        report = message->text().toStdString();
        EXPECT_EQ(message->icon(), QMessageBox::Warning);
        message->accept();
    });
    EXPECT_TRUE(offerDisplayMode(nullptr, true, 8));
    // rfind from position 0 can match only at the start, which makes this a prefix test. The size
    // between the two checked parts is left open.
    EXPECT_EQ(report.rfind("This system does not support ", 0), 0u) << report;
    EXPECT_NE(report.find(" 16-bit color mode"), std::string::npos);
}

TEST(OfferDisplayMode, ASuccessfulChangeIsReportedToo) {
    ModalScript script;
    std::string report;
    script.then([](QWidget& offer) {
        offer.findChild<QCheckBox*>(QStringLiteral("1082"))->setChecked(true);
        click(offer, "1");
    });
    script.then([&report](QWidget& box) {
        report = qobject_cast<QMessageBox*>(&box)->text().toStdString();
        box.close();
    });
    // The function passed last takes the place of the real mode change. The checked box turns
    // detect mode off after Yes as well, so the result is false.
    EXPECT_FALSE(offerDisplayMode(nullptr, true, 8, [] { return DisplayChangeResult::Changed; }));
    EXPECT_EQ(report, "Mode change successful");
}

}  // namespace
}  // namespace pairlane
