/*
 * Checks the zoom-open effect from its geometry up: first the rectangles zoomSteps works out, then
 * zoomOpen drawing them one by one in an event loop of its own, then dialogs that run it from
 * show(). Expected counts come either from numbers worked out by hand or from zoomSteps itself, so
 * the first two tests underpin the later ones. The zoom flag is shared by the whole process: a
 * test that turns it off turns it on again at its end, and the others set it before they rely on
 * it. The widgets need a live QApplication.
 */
#include "ui/zoom_effect.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <ctime>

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
        // Equal growth on opposite sides keeps even the rounded integer centre in place, so the
        // effect does not drift by a pixel on the way.
        EXPECT_EQ(steps[i].center(), target.center());
    }
    // The last step's growth stops exactly at the target.
    EXPECT_EQ(steps.back(), target.adjusted(1, 1, -1, -1));
}

TEST(ZoomSteps, NarrowAndEmptyTargets) {
    EXPECT_TRUE(zoomSteps(QRect()).empty());
    // One shrink takes the height from 2 to 0, and growing back by 1 already reaches the target,
    // so a single step remains.
    const std::vector<QRect> thin = zoomSteps(QRect(0, 0, 500, 2));
    ASSERT_EQ(thin.size(), 1u);
    EXPECT_EQ(thin.front(), QRect(0, 0, 500, 2).adjusted(1, 1, -1, -1));
}

TEST(ZoomOpen, DrawsNothingWhileTheFlagIsOff) {
    setZoomEffectsEnabled(false);
    EXPECT_EQ(zoomOpen(QRect(0, 0, 200, 100)), 0);
    // The flag outlives the test, and a later one would otherwise draw nothing.
    setZoomEffectsEnabled(true);
}

TEST(ZoomOpen, DrawsEveryStepAndLeavesNoWindowBehind) {
    setZoomEffectsEnabled(true);
    const auto before = QApplication::topLevelWidgets().size();
    // A height of 80 takes 40 shrinks to reach 0; the steps then lie 40, 29, 18 and 7 pixels
    // inside the target.
    EXPECT_EQ(zoomOpen(QRect(10, 10, 120, 80)), 4);
    // The widget frame counts as a top-level widget while it lives, so an equal count shows that
    // zoomOpen destroyed it before returning.
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
}

// Processor time used by the calling thread alone, in milliseconds: 1 s and 500,000,000 ns give
// 1500. It stands still while the thread sleeps, which is what tells waiting on a timer from
// spinning.
double threadProcessorMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

TEST(ZoomOpen, KeepsItsTimingWhileTheProcessorSleepsBetweenTheSteps) {
    setZoomEffectsEnabled(true);
    const QRect target(0, 0, 1000, 800);
    const int expected = static_cast<int>(zoomSteps(target).size());
    // 800 pixels of height take 400 shrinks, and 400 / 11 rounded up is 37 steps, at least 185 ms
    // of waiting: long enough to compare the two clocks.
    ASSERT_GT(expected, 30);
    QElapsedTimer wall;
    // Read before the wall clock starts and again after it is read, so the processor's span
    // encloses the wall's and the comparison errs on the strict side.
    const double processorBefore = threadProcessorMs();
    wall.start();
    EXPECT_EQ(zoomOpen(target), expected);
    const double wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
    const double processorMs = threadProcessorMs() - processorBefore;
    // Every step lasts at least its wait; waiting on a timer costs the processor next to nothing.
    EXPECT_GE(wallMs, expected * kZoomStepMs);
    EXPECT_LT(processorMs, wallMs / 2) << "wall " << wallMs << " ms";
}

TEST(ZoomOpen, ShowsTheStepsRectanglesInTheirOrder) {
    setZoomEffectsEnabled(true);
    const QRect target(40, 30, 400, 300);
    const std::vector<QRect> steps = zoomSteps(target);
    // What shows on the screen while the effect runs, looked at between its steps.
    std::vector<QRect> seen;
    // This timer fires inside zoomOpen's own event loop, which holds back only user input. At 1 ms
    // it is due several times during a step of at least 5 ms.
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    QObject::connect(&look, &QTimer::timeout, [&seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Only the widget frame has a mask, which is in its own coordinates and is moved to
            // the screen's below. The X window is no QWidget, so the test needs a platform where
            // zoomOpen falls back to the widget.
            if (!w->isVisible() || w->mask().isEmpty()) continue;
            const QRect shown = w->mask().boundingRect().translated(w->geometry().topLeft());
            // Looking more often than the steps change sees the same rectangle repeatedly; it is
            // kept once.
            if (seen.empty() || seen.back() != shown) seen.push_back(shown);
        }
    });
    look.start(1);
    EXPECT_EQ(zoomOpen(target), static_cast<int>(steps.size()));
    look.stop();
    ASSERT_FALSE(seen.empty());
    // Every rectangle shown is one of the steps (the first, 0 pixels high, shows as a line), in order.
    std::size_t at = 0;
    // The search position never moves back, so a rectangle from an earlier step runs it off the
    // end and fails.
    for (const QRect& shown : seen) {
        while (at < steps.size() && shown != QRect(steps[at].topLeft(), steps[at].size().expandedTo(QSize(1, 1)))) ++at;
        ASSERT_LT(at, steps.size()) << "not a step, or out of order: " << shown.x() << "," << shown.y() << " "
                                    << shown.width() << "x" << shown.height();
    }
    EXPECT_EQ(seen.back(), steps.back());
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
    // With the flag off aboutToOpen returns before it stores anything, so the count keeps its
    // initial 0.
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
            // The dialog stores its target before running the effect, so the count can be
            // recomputed from it.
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
    // x is 100 + (400 - 200) / 2 = 200, and y is 100 + (300 - 100) / 2 = 200.
    EXPECT_EQ(centredOver(QRect(100, 100, 400, 300), QSize(200, 100), area), QPoint(200, 200));
    // Larger than the anchor: still centred on it.
    EXPECT_EQ(centredOver(QRect(100, 100, 100, 100), QSize(300, 300), area), QPoint(0, 0));
    // Centring alone gives (1080, 800), which would end at 1380 and 1100; moving back inside the
    // area gives 1280 - 300 = 980 and 1024 - 300 = 724.
    EXPECT_EQ(centredOver(QRect(1180, 900, 100, 100), QSize(300, 300), area), QPoint(980, 724));
    // Larger than the area: its top-left corner stays on the screen.
    EXPECT_EQ(centredOver(area, QSize(2000, 2000), area), QPoint(0, 0));
}

TEST(PlacedDialog, OpensCentredOverItsWindowWithOrWithoutTheZoom) {
    QWidget owner;
    owner.setGeometry(300, 200, 500, 400);
    owner.show();
    // Frame geometry is dependable only once the window is really on the screen, and the dialog is
    // placed from its owner's.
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
    // This hint switches off the default title-bar buttons, so those wanted must be asked for by
    // name.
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
