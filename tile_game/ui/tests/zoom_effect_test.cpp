#include "ui/zoom_effect.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace pairlane {
namespace {

TEST(ZoomSteps, GrowFromTheCentreElevenPixelsAStepToTheTarget) {
    const QRect target(100, 50, 300, 200);
    const std::vector<QRect> steps = zoomSteps(target);
    // 100 shrinks make the height 0; 11 pixels a step back out take 10 steps.
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps.front(), target.adjusted(100, 100, -100, -100));
    EXPECT_EQ(steps.front().height(), 0);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i], steps[i - 1].adjusted(-11, -11, 11, 11)) << i;
        EXPECT_EQ(steps[i].center(), target.center());
    }
    // The last step's growth stops exactly at the target.
    EXPECT_EQ(steps.back(), target.adjusted(1, 1, -1, -1));
}

TEST(ZoomSteps, NarrowAndEmptyTargets) {
    EXPECT_TRUE(zoomSteps(QRect()).empty());
    const std::vector<QRect> thin = zoomSteps(QRect(0, 0, 500, 2));
    ASSERT_EQ(thin.size(), 1u);
    EXPECT_EQ(thin.front(), QRect(0, 0, 500, 2).adjusted(1, 1, -1, -1));
}

TEST(ZoomOpen, DrawsNothingWhileTheFlagIsOff) {
    setZoomEffectsEnabled(false);
    EXPECT_EQ(zoomOpen(QRect(0, 0, 200, 100)), 0);
    setZoomEffectsEnabled(true);
}

TEST(ZoomOpen, DrawsEveryStepAndLeavesNoWindowBehind) {
    setZoomEffectsEnabled(true);
    const auto before = QApplication::topLevelWidgets().size();
    EXPECT_EQ(zoomOpen(QRect(10, 10, 120, 80)), 4);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
}

TEST(ZoomOpenDialog, ZoomsOnlyOnItsFirstShowAndOnlyWithTheFlag) {
    setZoomEffectsEnabled(true);
    ZoomOpenDialog dialog;
    dialog.resize(200, 120);
    dialog.show();
    const int first = dialog.zoomStepsShown();
    EXPECT_GT(first, 0);
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.zoomStepsShown(), first);
    dialog.hide();

    setZoomEffectsEnabled(false);
    ZoomOpenDialog plain;
    plain.resize(200, 120);
    plain.show();
    EXPECT_EQ(plain.zoomStepsShown(), 0);
    setZoomEffectsEnabled(true);
}

TEST(ZoomOpenDialog, GrowsToTheSizeItIsLaidOutAtAndShowsAtThatSize) {
    for (const bool zoom : {false, true}) {
        SCOPED_TRACE(zoom);
        setZoomEffectsEnabled(zoom);
        ZoomOpenDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("A line of text wide enough to size the dialog"), &dialog));
        layout->addWidget(new QLabel(QStringLiteral("one\ntwo\nthree"), &dialog));
        dialog.show();
        EXPECT_EQ(dialog.size(), dialog.sizeHint());
        if (zoom) {
            EXPECT_EQ(dialog.zoomTarget().size(), dialog.size());
            EXPECT_EQ(dialog.zoomStepsShown(), static_cast<int>(zoomSteps(dialog.zoomTarget()).size()));
            EXPECT_GT(dialog.zoomStepsShown(), 0);
        } else {
            EXPECT_TRUE(dialog.zoomTarget().isEmpty());
            EXPECT_EQ(dialog.zoomStepsShown(), 0);
        }
    }
    setZoomEffectsEnabled(true);
}

TEST(CentredOver, CentresOnTheAnchorAndStaysInsideTheArea) {
    const QRect area(0, 0, 1280, 1024);
    EXPECT_EQ(centredOver(QRect(100, 100, 400, 300), QSize(200, 100), area), QPoint(200, 200));
    // Larger than the anchor: still centred on it.
    EXPECT_EQ(centredOver(QRect(100, 100, 100, 100), QSize(300, 300), area), QPoint(0, 0));
    EXPECT_EQ(centredOver(QRect(1180, 900, 100, 100), QSize(300, 300), area), QPoint(980, 724));
    // Larger than the area: its top-left corner stays on the screen.
    EXPECT_EQ(centredOver(area, QSize(2000, 2000), area), QPoint(0, 0));
}

TEST(PlacedDialog, OpensCentredOverItsWindowWithOrWithoutTheZoom) {
    QWidget owner;
    owner.setGeometry(300, 200, 500, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    for (const bool zoom : {false, true}) {
        SCOPED_TRACE(zoom);
        setZoomEffectsEnabled(zoom);
        ZoomOpenDialog dialog(&owner);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("Centred over the game"), &dialog));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Within the few pixels of the frame that the offscreen platform adds on its own.
        EXPECT_LE((dialog.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 6);
        if (zoom) {
            EXPECT_EQ(dialog.zoomTarget().size(), dialog.frameGeometry().size());
            EXPECT_LE((dialog.zoomTarget().center() - dialog.frameGeometry().center()).manhattanLength(), 4);
        }
    }
    setZoomEffectsEnabled(true);
}

TEST(PlacedDialog, HasAFixedSizeAndOnlyACloseButton) {
    ZoomOpenDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Fixed"), &dialog));
    setZoomEffectsEnabled(false);
    dialog.show();
    setZoomEffectsEnabled(true);
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    for (const Qt::WindowType none : {Qt::WindowMaximizeButtonHint, Qt::WindowMinimizeButtonHint,
                                      Qt::WindowContextHelpButtonHint}) {
        EXPECT_FALSE(flags.testFlag(none)) << none;
    }
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
}

}  // namespace
}  // namespace pairlane
