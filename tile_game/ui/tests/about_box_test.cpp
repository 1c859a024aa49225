/*
 * Tests the about box, its links, the desktop handler, the dialog pictures and the help texts.
 * Small helpers send mouse events straight to a link, and an injected opener records the target
 * instead of starting a program. Opening can fail in two ways, by the opener returning false or
 * later through the LinkFailed callback it is given, and both must end in a report. The desktop
 * handler tests replace PATH for a while, and the about box tests switch the zoom effects off, so
 * both put the old state back afterwards.
 */
#include "ui/about_box.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

#include "ui/help_menu.h"
#include "ui/zoom_effect.h"

namespace pairlane {
namespace {

// The event goes directly to the widget, so neither a real pointer nor a visible window is needed.
// The point (2, 2) lies inside the 200 by 20 link of the fixture.
void moveInside(HyperLink& link) {
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), link.mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&link, &move);
}

void leave(HyperLink& link) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&link, &event);
}

void clickOn(HyperLink& link) {
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, 2));
}

// The opener answers true, so a click counts as opened; a test that needs a failure sets another
// opener. Reports are collected in a list, which keeps message boxes out of the tests.
class HyperLinkTest : public ::testing::Test {
  protected:
    HyperLinkTest() : link(QStringLiteral("https://pairlane.example.org/")) {
        link.setOpener([this](const QString& target, const LinkFailed&) {
            opened.push_back(target);
            return true;
        });
        link.setFailureReport([this](QWidget*, const QString& target) { reported.push_back(target); });
        link.resize(200, 20);
    }
    HyperLink link;
    QStringList opened;
    QStringList reported;
};

TEST_F(HyperLinkTest, TurnsRedOverItAndBlueAgainWhenLeft) {
    EXPECT_EQ(link.currentColor(), QColor(0, 0, 255));
    moveInside(link);
    EXPECT_TRUE(link.hovering());
    EXPECT_EQ(link.currentColor(), QColor(255, 0, 0));
    leave(link);
    EXPECT_FALSE(link.hovering());
    EXPECT_EQ(link.currentColor(), QColor(0, 0, 255));
}

TEST_F(HyperLinkTest, AClickOpensTheTargetAndLeavesItPurple) {
    link.setTarget(QStringLiteral("mailto:someone@example.org"));
    moveInside(link);
    clickOn(link);
    EXPECT_TRUE(link.visited());
    EXPECT_EQ(link.currentColor(), QColor(127, 0, 127));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], "mailto:someone@example.org");
    // The click turned the link purple with the pointer still over it, and leaving does not bring
    // blue back. A new move shows red again, so hovering goes before visited.
    leave(link);
    EXPECT_EQ(link.currentColor(), QColor(127, 0, 127));
    moveInside(link);
    EXPECT_EQ(link.currentColor(), QColor(255, 0, 0));
}

TEST_F(HyperLinkTest, WithoutATargetItOpensItsOwnText) {
    clickOn(link);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], "https://pairlane.example.org/");
}

TEST(HyperLink, EmptyTextAndTargetOpenNothing) {
    HyperLink link(QString{});
    int calls = 0;
    // Returns true on each call, so only the count shows whether the opener was asked.
    link.setOpener([&calls](const QString&, const LinkFailed&) { return ++calls > 0; });
    link.resize(50, 20);
    clickOn(link);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(link.visited());
}

TEST(HyperLink, SwallowsTheContextMenu) {
    HyperLink link(QStringLiteral("x"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), link.mapToGlobal(QPoint(1, 1)));
    // A QEvent starts out accepted. Ignoring it first means that an accepted event afterwards is
    // the link's doing.
    event.ignore();
    QApplication::sendEvent(&link, &event);
    EXPECT_TRUE(event.isAccepted());
}

TEST_F(HyperLinkTest, ALinkThatCannotBeOpenedIsToldWithItsAddress) {
    EXPECT_TRUE(reported.isEmpty());
    // Keeps the callback past the click, as for a handler that starts well and fails afterwards.
    // The opener returns true, so the click itself reports nothing and the one report comes from
    // calling later().
    LinkFailed later;
    link.setOpener([&later](const QString&, const LinkFailed& failed) {
        later = failed;
        return true;
    });
    clickOn(link);
    EXPECT_TRUE(reported.isEmpty());
    ASSERT_TRUE(later);
    later();  // the handler ended with an error
    EXPECT_EQ(reported, QStringList{"https://pairlane.example.org/"});

    // A false return is reported during the click, which brings the list to two.
    link.setOpener([](const QString&, const LinkFailed&) { return false; });
    clickOn(link);
    EXPECT_EQ(reported.size(), 2);
    // The busy pointer is gone before the player is told.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The two kinds of address are shown differently: the web address keeps its https scheme, and the
// mail address loses mailto:.
TEST(LinkNotOpened, TheMessageShowsTheAddressWithoutItsScheme) {
    const QString web = linkNotOpenedText(QStringLiteral("https://pairlane.example.org/"));
    EXPECT_TRUE(web.contains(QStringLiteral("https://pairlane.example.org/")));
    EXPECT_TRUE(web.contains(QStringLiteral("could not be opened")));
    const QString mail = linkNotOpenedText(QStringLiteral("mailto:pairlane@example.org"));
    EXPECT_TRUE(mail.contains(QStringLiteral("pairlane@example.org")));
    EXPECT_FALSE(mail.contains(QStringLiteral("mailto:")));
}

// A folder on PATH holding a stand-in for the desktop's URL handler that ends with this status.
class HandlerOnPath {
  public:
    // With a status, the folder gets an executable xdg-open that ends with it, such as "exit 3";
    // with nullopt it stays empty. PATH then names this folder alone, so the desktop's own handler
    // is not found. The script gives /bin/sh by its full path and does not depend on PATH.
    explicit HandlerOnPath(std::optional<int> exitStatus) : oldPath_(qgetenv("PATH")) {
        if (exitStatus) {
            QFile script(dir_.filePath(QStringLiteral("xdg-open")));
            EXPECT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(*exitStatus).toUtf8());
            // Closing writes out what is still buffered, so the script is complete before it can
            // be started.
            script.close();
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        qputenv("PATH", dir_.path().toLocal8Bit());
    }
    // Puts PATH back before dir_ removes the folder, as members are destroyed after this body has
    // run.
    ~HandlerOnPath() { qputenv("PATH", oldPath_); }

  private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
};

TEST(DesktopHandler, RefusesAnEmptyTargetAndFailsWithoutAHandler) {
    EXPECT_FALSE(openWithDesktopHandler(QString{}));
    // From here the search finds an empty folder, so the second refusal comes from the missing
    // handler and not from the target.
    const HandlerOnPath none(std::nullopt);
    EXPECT_FALSE(openWithDesktopHandler(QStringLiteral("https://pairlane.example.org/")));
}

TEST(DesktopHandler, AHandlerEndingWithAnErrorIsReportedAndOneEndingWellIsNot) {
    for (const int status : {3, 0}) {
        SCOPED_TRACE(status);
        // Made anew in each round, so PATH is restored between status 3 and status 0.
        const HandlerOnPath handler(status);
        int failures = 0;
        bool done = false;
        // Starting succeeds in both rounds. The exit status is known only once the script has
        // ended, so it comes through the callback and not through the return value.
        ASSERT_TRUE(openWithDesktopHandler(QStringLiteral("https://pairlane.example.org/"), [&] { ++failures; }));
        // The handler is reaped from the event loop; give it time to run and end.
        QTimer::singleShot(1500, [&] { done = true; });
        while (!done) QTest::qWait(20);
        // Status 3 gives exactly one failure and status 0 none. Waiting the full 1500 ms would
        // also show a second call arriving in that time.
        EXPECT_EQ(failures, status != 0 ? 1 : 0);
    }
}

class AboutBoxTest : public ::testing::Test {
  protected:
    // The switch is not part of a box and outlasts it, so the destructor turns it on again for the
    // tests that follow.
    AboutBoxTest() { setZoomEffectsEnabled(false); }
    ~AboutBoxTest() override { setZoomEffectsEnabled(true); }
};

TEST_F(AboutBoxTest, IconAnimatesEvery320Milliseconds) {
    AboutBox box(nullptr, [](const QString&, const LinkFailed&) { return true; });
    EXPECT_EQ(box.windowTitle(), "About Pair Lane");
    EXPECT_TRUE(box.animationTimer().isActive());
    EXPECT_EQ(box.animationTimer().interval(), 320);
    auto* icon = box.findChild<QLabel*>(QStringLiteral("1083"));
    ASSERT_NE(icon, nullptr);
    const QImage first = icon->pixmap().toImage();
    box.show();
    // 400 ms has room for the tick at 320 but not for the one at 640, so the index is 1. The three
    // steps by hand then go 2, 3, 0.
    QTest::qWait(400);
    EXPECT_EQ(box.iconIndex(), 1);
    EXPECT_NE(icon->pixmap().toImage(), first);
    // Four frames, then the first again.
    for (int i = 0; i < 3; ++i) box.nextFrame();
    EXPECT_EQ(box.iconIndex(), 0);
    EXPECT_EQ(icon->pixmap().toImage(), first);
}

TEST_F(AboutBoxTest, ClosingStopsTheAnimation) {
    // Both ways of closing must stop the timer, the OK button and the Escape key.
    for (const bool viaOk : {true, false}) {
        AboutBox box(nullptr, [](const QString&, const LinkFailed&) { return true; });
        box.show();
        if (viaOk) {
            box.findChild<QPushButton*>(QStringLiteral("1"))->click();
        } else {
            QTest::keyClick(&box, Qt::Key_Escape);
        }
        EXPECT_FALSE(box.isVisible());
        EXPECT_FALSE(box.animationTimer().isActive());
    }
}

TEST_F(AboutBoxTest, LinksPointToTheWebPageAndTheMailAddress) {
    QStringList opened;
    AboutBox box(nullptr, [&opened](const QString& target, const LinkFailed&) {
        opened.push_back(target);
        return true;
    });
    box.show();
    // Controls are found by object name, which is their number as text.
    HyperLink* web = box.findChild<HyperLink*>(QStringLiteral("1084"));
    HyperLink* mail = box.findChild<HyperLink*>(QStringLiteral("1086"));
    ASSERT_NE(web, nullptr);
    ASSERT_NE(mail, nullptr);
    EXPECT_FALSE(web->toolTip().isEmpty());
    EXPECT_FALSE(mail->toolTip().isEmpty());
    moveInside(*web);
    EXPECT_EQ(web->currentColor(), QColor(255, 0, 0));
    clickOn(*web);
    leave(*web);
    EXPECT_EQ(web->currentColor(), QColor(127, 0, 127));
    clickOn(*mail);
    ASSERT_EQ(opened.size(), 2);
    // The list follows the order of the clicks. The web target is the bare address, the mail
    // target has mailto: in front.
    EXPECT_EQ(opened[0], kMakerWebAddress);
    EXPECT_EQ(opened[1], QStringLiteral("mailto:") + kMakerMailAddress);
}

TEST(DialogArt, EveryDialogPictureIsDrawnAndOthersAreNot) {
    using namespace dialog_art;
    for (const int id : {kSoundIcon, kColorsIcon, kTimerIcon, kHighScoreTitle, kAboutPicture, kSizeIcon,
                         kTrophyIcon, kTwoPlayersIcon, kOnePlayerIcon, 191, 192, 193, 194}) {
        EXPECT_FALSE(picture(id).isNull()) << id;
    }
    EXPECT_TRUE(picture(190).isNull());
    EXPECT_TRUE(picture(195).isNull());
    // The four animation frames differ from one another.
    for (int a = 191; a <= 194; ++a) {
        for (int b = a + 1; b <= 194; ++b)
            EXPECT_NE(picture(a).toImage(), picture(b).toImage()) << a << " " << b;
    }
}

TEST(HelpMenu, InstructionsHaveSixParagraphsAndTheWebPageOpensOurAddress) {
    // Paragraphs are parted by an empty line, so a lost or added one changes the count.
    const QStringList paragraphs = howToPlayText().split(QStringLiteral("\n\n"));
    ASSERT_EQ(paragraphs.size(), 6);
    EXPECT_TRUE(paragraphs[0].startsWith("Pair Lane is a matching game, similar in nature to memory games."));
    EXPECT_TRUE(paragraphs[1].endsWith("(the minimum would be 320)."));
    QString opened;
    QString reported;
    const auto report = [&reported](QWidget*, const QString& target) { reported = target; };
    openMakerWebPage(
        [&opened](const QString& target, const LinkFailed&) {
            opened = target;
            return true;
        },
        nullptr, report);
    EXPECT_EQ(opened, kMakerWebAddress);
    EXPECT_TRUE(reported.isEmpty());
    // This opener refuses, so the same address now goes to the report, which the successful call
    // before left empty.
    openMakerWebPage([](const QString&, const LinkFailed&) { return false; }, nullptr, report);
    EXPECT_EQ(reported, kMakerWebAddress);
}

}  // namespace
}  // namespace pairlane
