// The zoom's rectangle on a real X display (run under Xvfb by screenshot_xvfb.sh), seen from a
// connection of its own as the player's display shows it: where the rectangle stands, its colours,
// whether clicks pass through it, and that nothing of it stays.
#include <gtest/gtest.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QPalette>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ui/zoom_effect.h"
#include "ui/zoom_frame.h"

namespace pairlane {
namespace {

// Frees an xcb reply with free, as it was allocated with malloc. A failed request gives null,
// which callers must test before use.
template <typename T>
std::unique_ptr<T, decltype(&std::free)> reply(T* r) {
    return {r, &std::free};
}

// The one place that says which colour the inside of the frame should have. rgb() is fully opaque,
// so it can be compared with the pixels picture() returns.
QRgb face() {
    return QApplication::palette().color(QPalette::Inactive, QPalette::Button).rgb();
}

// The display as another client sees it (a 24-bit true-colour screen).
class Display {
  public:
    // x_ is declared first because root_ is read from its setup data.
    Display()
        : x_(xcb_connect(nullptr, nullptr)), root_(xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root) {}
    ~Display() { xcb_disconnect(x_); }
    // A copy would share the connection and close it a second time.
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The mapped override-redirect windows on the root, each with its place on the screen.
    std::vector<std::pair<xcb_window_t, QRect>> overlays() const {
        std::vector<std::pair<xcb_window_t, QRect>> found;
        const auto tree = reply(xcb_query_tree_reply(x_, xcb_query_tree(x_, root_), nullptr));
        if (!tree) return found;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const auto attributes = reply(
                xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, children[i]), nullptr));
            // Override-redirect windows are those a window manager leaves alone, as the zoom's
            // rectangle must be. Popups are of this kind too, so the first test compares with a
            // count taken beforehand.
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
                attributes->override_redirect == 0)
                continue;
            const auto g = reply(xcb_get_geometry_reply(x_, xcb_get_geometry(x_, children[i]), nullptr));
            // The geometry is relative to the parent, and here that is the root, so it is the
            // place on the screen.
            if (g) found.emplace_back(children[i], QRect(g->x, g->y, g->width, g->height));
        }
        return found;
    }

    // The window's picture, read from the display.
    QImage picture(xcb_window_t window, QSize size) const {
        const auto image =
            reply(xcb_get_image_reply(x_,
                                      xcb_get_image(x_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                                    static_cast<std::uint16_t>(size.width()),
                                                    static_cast<std::uint16_t>(size.height()), ~0u),
                                      nullptr));
        if (!image || image->depth != 24) return {};
        const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
        // Depth 24 is read as 4 bytes a pixel, and the stride is counted in pixels: a 40 by 30
        // picture of 4800 bytes gives 4800 / 4 / 30 = 40.
        const int stride = xcb_get_image_data_length(image.get()) / 4 / size.height();
        QImage out(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            // The top byte means nothing at depth 24. Setting it to ff makes the pixel opaque, so
            // it compares equal to a qRgb value.
            for (int x = 0; x < size.width(); ++x) out.setPixel(x, y, 0xff000000u | data[y * stride + x]);
        }
        return out;
    }

    // 0 means an empty input shape: clicks fall through to what lies below. A failed request gives
    // -1, so it cannot pass for that.
    int inputRectangles(xcb_window_t window) const {
        const auto r = reply(xcb_shape_get_rectangles_reply(
            x_, xcb_shape_get_rectangles(x_, window, XCB_SHAPE_SK_INPUT), nullptr));
        return r ? xcb_shape_get_rectangles_rectangles_length(r.get()) : -1;
    }

  private:
    xcb_connection_t* x_;
    xcb_window_t root_;
};

// The picture's pixels that are not the face (the frame is black, one pixel on the edge).
void expectFramedFace(const QImage& shown) {
    ASSERT_FALSE(shown.isNull());
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const bool edge = x == 0 || y == 0 || x == shown.width() - 1 || y == shown.height() - 1;
            // ASSERT leaves this function at the first wrong pixel, so a bad picture gives one
            // message and not thousands.
            ASSERT_EQ(shown.pixel(x, y), edge ? qRgb(0, 0, 0) : face()) << x << "," << y;
        }
    }
}

TEST(XZoomFrame, ShowsEachStepWhereItIsAsTheFaceFramedBlackAndLetsClicksThrough) {
    const Display display;
    const auto before = display.overlays().size();
    {
        const std::unique_ptr<ZoomFrame> frame = makeXZoomFrame(QColor(face()));
        ASSERT_NE(frame, nullptr) << "a 24-bit X display without a frame drawn by the server";
        // The steps grow around the same centre, (320, 215): from the first to the second, each
        // side moves out by 11, so 40 by 30 becomes 62 by 52. Each size must be painted anew, with
        // the old frame line gone from the inside.
        for (const QRect& step :
             {QRect(300, 200, 40, 30), QRect(289, 189, 62, 52), QRect(250, 150, 140, 130)}) {
            SCOPED_TRACE(step.width());
            frame->showStep(step);
            const auto shown = display.overlays();
            // One window more than before at every step, so no earlier step is left standing.
            ASSERT_EQ(shown.size(), before + 1);
            EXPECT_EQ(shown.back().second, step);
            expectFramedFace(display.picture(shown.back().first, step.size()));
            EXPECT_EQ(display.inputRectangles(shown.back().first), 0);
        }
        // The first step of a zoom is 0 pixels high: a line.
        frame->showStep(QRect(100, 100, 50, 0));
        ASSERT_EQ(display.overlays().size(), before + 1);
        // An X window cannot be 0 pixels high, so the line is shown with a height of 1.
        EXPECT_EQ(display.overlays().back().second, QRect(100, 100, 50, 1));
    }
    // The block above destroyed the frame, and its window must have gone with it.
    EXPECT_EQ(display.overlays().size(), before);
}

TEST(XZoomFrame, TheEffectGrowsThroughItsStepsOnTheDisplayWithNoWindowOfQtsOwn) {
    setZoomEffectsEnabled(true);
    const Display display;
    const QRect target(200, 100, 388, 469);
    const std::vector<QRect> steps = zoomSteps(target);
    // Counted beforehand, so that the check on each tick would notice a widget made for the zoom.
    const auto widgets = QApplication::topLevelWidgets().size();
    std::vector<QRect> seen;
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    // Fires only if zoomOpen lets the event loop run between steps. A place seen on several ticks
    // in a row is recorded once.
    QObject::connect(&look, &QTimer::timeout, [&] {
        EXPECT_EQ(QApplication::topLevelWidgets().size(), widgets);
        for (const auto& [window, place] : display.overlays()) {
            if (seen.empty() || seen.back() != place) seen.push_back(place);
        }
    });
    look.start(1);
    EXPECT_EQ(zoomOpen(target), static_cast<int>(steps.size()));
    look.stop();
    // A busy machine can miss steps between two looks, so half of them is enough: with 11 steps, 5
    // places.
    ASSERT_GE(seen.size(), steps.size() / 2);
    std::size_t at = 0;
    for (const QRect& place : seen) {
        // `at` only moves forward, so each place must match a step no earlier than the one before
        // it; skipped steps are allowed, a wrong order is not. Steps are compared with a height
        // and width of at least 1, as the display shows them.
        while (at < steps.size() &&
               place != QRect(steps[at].topLeft(), steps[at].size().expandedTo(QSize(1, 1))))
            ++at;
        ASSERT_LT(at, steps.size()) << "not a step, or out of order: " << place.x() << "," << place.y() << " "
                                    << place.width() << "x" << place.height();
    }
    // The last step may not be among the missed ones, and after it no rectangle may remain.
    EXPECT_EQ(seen.back(), steps.back());
    EXPECT_TRUE(display.overlays().empty());
}

}  // namespace
}  // namespace pairlane

// There is no offscreen fallback here, since the tests open an X connection themselves and need a
// real display.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
