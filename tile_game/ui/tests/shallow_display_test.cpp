// The display-mode offer on an 8-bit X display (run under Xvfb at depth 8 by screenshot_xvfb.sh),
// seen and used from outside as a player would: the picture the display holds, and clicks sent
// to its window. Its picture is saved under build/<preset>/artifacts/.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <optional>

#include "ui/display_mode.h"
#include "ui/shallow_display.h"

namespace pairlane {
namespace {

// Global because a Qt message handler is a plain function with no data of its own. Each test sets
// it to 0 before it builds its dialog.
int paintFailures = 0;

// Recognises a failed paint by the text of Qt's own warning. It takes the place of the default
// handler, so Qt's messages are no longer printed once it is installed.
void countPaintFailures(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (message.contains(QStringLiteral("Paint device returned engine == 0"))) ++paintFailures;
    if (type == QtFatalMsg) std::abort();
}

// xcb hands out replies allocated with malloc and leaves them to the caller, so the deleter is
// free and not delete. A null reply stays null and can be tested as such.
template <typename T>
std::unique_ptr<T, decltype(&std::free)> reply(T* r) {
    return {r, &std::free};
}

// The display as another client sees it.
class Display {
  public:
    // A connection apart from Qt's, so the tests read what the server holds and not what Qt
    // believes it drew. x_ must be declared before screen_, whose initialiser uses it; screen_
    // points into the connection's memory and ends with it.
    Display() : x_(xcb_connect(nullptr, nullptr)), screen_(xcb_setup_roots_iterator(xcb_get_setup(x_)).data) {}
    ~Display() { xcb_disconnect(x_); }

    int depth() const { return screen_->root_depth; }

    // The top-level window with this title that was mapped last.
    std::optional<xcb_window_t> windowTitled(const QString& title) const {
        // Just the direct children of the root are searched. Under a window manager that puts
        // windows into frames of its own, the titled window would sit one level deeper and not be
        // found.
        const auto tree = reply(xcb_query_tree_reply(x_, xcb_query_tree(x_, screen_->root), nullptr));
        if (!tree) return std::nullopt;
        std::optional<xcb_window_t> found;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const auto attributes =
                reply(xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, children[i]), nullptr));
            // A window can vanish between the tree query and this one; its reply is then null and
            // it is skipped like an unmapped one.
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
            const auto name = reply(xcb_get_property_reply(
                x_, xcb_get_property(x_, 0, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 256), nullptr));
            if (!name) continue;
            const QString text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                                                   xcb_get_property_value_length(name.get()));
            // The server lists children from bottom to top, so the search goes on after a match:
            // the last one kept is the topmost.
            if (text == title) found = children[i];
        }
        return found;
    }

    // The window's picture in true colour, through the colour map.
    QImage picture(xcb_window_t window) const {
        const auto geometry = reply(xcb_get_geometry_reply(x_, xcb_get_geometry(x_, window), nullptr));
        if (!geometry) return {};
        // The server refuses this for a window that is unmapped or partly off the screen; the
        // reply is then null and the picture empty.
        const auto image = reply(xcb_get_image_reply(
            x_, xcb_get_image(x_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0u),
            nullptr));
        if (!image || image->depth != 8) return {};
        const std::uint8_t* data = xcb_get_image_data(image.get());
        // Rows may be padded, so the step from row to row comes from the data and not from the
        // width. With rows padded to 4 bytes, a width of 402 gives a stride of 404.
        const int stride = xcb_get_image_data_length(image.get()) / geometry->height;
        std::vector<std::uint32_t> pixels(256);
        // At depth 8 a pixel is an index into the colour map. Asking for entries 0 to 255 in order
        // lets the pixel value index the answer directly.
        for (std::uint32_t i = 0; i < 256; ++i) pixels[i] = i;
        const auto colours = reply(xcb_query_colors_reply(
            x_, xcb_query_colors(x_, screen_->default_colormap, 256, pixels.data()), nullptr));
        if (!colours) return {};
        const xcb_rgb_t* rgb = xcb_query_colors_colors(colours.get());
        QImage out(geometry->width, geometry->height, QImage::Format_RGB32);
        for (int y = 0; y < out.height(); ++y) {
            for (int x = 0; x < out.width(); ++x) {
                const xcb_rgb_t& c = rgb[data[y * stride + x]];
                // X gives 16 bits a channel and Qt wants 8, so 0xffff becomes 255.
                out.setPixel(x, y, qRgb(c.red >> 8, c.green >> 8, c.blue >> 8));
            }
        }
        return out;
    }

    // The events are sent to the window directly and the pointer does not move. A release has the
    // same layout as a press, so one struct serves both and only the type and the mask change.
    // `at` is relative to the window.
    void click(xcb_window_t window, QPoint at) const {
        for (const std::uint8_t type : {std::uint8_t{XCB_BUTTON_PRESS}, std::uint8_t{XCB_BUTTON_RELEASE}}) {
            xcb_button_press_event_t event{};
            event.response_type = type;
            event.detail = XCB_BUTTON_INDEX_1;
            event.root = screen_->root;
            event.event = window;
            event.event_x = static_cast<std::int16_t>(at.x());
            event.event_y = static_cast<std::int16_t>(at.y());
            event.same_screen = 1;
            const std::uint32_t mask = type == XCB_BUTTON_PRESS ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE;
            xcb_send_event(x_, 0, window, mask, reinterpret_cast<const char*>(&event));
        }
        // Without the flush both events could stay in xcb's buffer, since nothing here waits for a
        // reply.
        xcb_flush(x_);
    }

  private:
    xcb_connection_t* x_;
    xcb_screen_t* screen_;
};

// Clicks go to the top-level window, so the point is mapped to that window and not to the
// control's parent.
QPoint centreOf(const QWidget& control) {
    return control.mapTo(control.window(), control.rect().center());
}

// Share of pixels within a colour step of the offscreen picture of the same dialog.
double likeness(const QImage& shown, const QImage& drawn) {
    // A picture that could not be read is empty, so it scores 0 against the drawn dialog and the
    // polling goes on.
    if (shown.size() != drawn.size()) return 0;
    int close = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = drawn.pixel(x, y);
            // The slack of 40 a channel absorbs the rounding to the display's few colours: 200
            // shown as 170 still counts, 200 shown as 150 does not.
            if (std::abs(qRed(a) - qRed(b)) <= 40 && std::abs(qGreen(a) - qGreen(b)) <= 40 &&
                std::abs(qBlue(a) - qBlue(b)) <= 40) {
                ++close;
            }
        }
    }
    return static_cast<double>(close) / (shown.width() * shown.height());
}

TEST(ShallowDisplay, TheOfferShowsItsTextBoxAndButtonsAndTakesClicks) {
    const Display display;
    // Both are preconditions: with more colours, or where Qt can paint by itself, passing would
    // say nothing about a shallow display.
    ASSERT_EQ(display.depth(), 8);
    ASSERT_TRUE(qtCannotPaintOnThisDisplay());
    paintFailures = 0;

    DisplayModeOffer offer;
    QImage shown;
    QImage drawn;
    bool checkedBeforeNo = false;
    // The display is read until it shows the whole dialog (a busy machine draws later), for 5 s at most.
    QTimer poll;
    int polls = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const auto window = display.windowTitled(QStringLiteral("Pair Lane v2.4"));
        if (!window.has_value() && ++polls < 50) return;
        ASSERT_TRUE(window.has_value());
        drawn = QImage(offer.size(), QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it gets the window colour before the dialog is
        // rendered over it.
        drawn.fill(offer.palette().color(QPalette::Window));
        offer.render(&drawn);
        shown = display.picture(*window);
        // Each tick without a match counts, and 50 ticks of 100 ms make the 5 s. At the 50th the
        // code goes on with the picture it has, and the likeness check after the dialog reports
        // it.
        if (likeness(shown, drawn) <= 0.97 && ++polls < 50) return;
        // Stopped before the click, because another tick would click the box a second time and
        // uncheck it.
        poll.stop();
        auto* box = offer.findChild<QCheckBox*>(QStringLiteral("1082"));
        display.click(*window, centreOf(*box));
        // The click goes through the server and back into Qt's event loop, so the box is read 200
        // ms later and before "No" closes the dialog. `window` and `box` are captured by value
        // because they are locals of a slot that has returned by then.
        QTimer::singleShot(200, [&, window, box] {
            checkedBeforeNo = box->isChecked();
            display.click(*window, centreOf(*offer.findChild<QPushButton*>(QStringLiteral("2"))));
        });
    });
    // Started before execDialog, since the polling and the clicks have to happen while that call
    // is running.
    poll.start(100);
    QTimer::singleShot(10000, &offer, &QDialog::reject);  // never hang
    const int result = execDialog(offer);

    ASSERT_FALSE(shown.isNull());
    QDir().mkpath(PAIRLANE_ARTIFACT_DIR);
    EXPECT_TRUE(shown.save(QDir(PAIRLANE_ARTIFACT_DIR).filePath(QStringLiteral("pairlane-8bit-offer.png"))));
    // What the display holds is the dialog, in the display's colours; not an empty black box.
    EXPECT_GT(likeness(shown, drawn), 0.97);
    // Likeness alone would also hold for two black pictures. Text and frames may be dark, but
    // pixels below grey 64 must stay under a fifth of the whole.
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) dark += qGray(shown.pixel(x, y)) < 64 ? 1 : 0;
    }
    EXPECT_LT(dark, shown.width() * shown.height() / 5);
    EXPECT_TRUE(checkedBeforeNo);
    EXPECT_EQ(result, 1);  // "No" with the box checked
    EXPECT_EQ(paintFailures, 0);
    // The window is gone with the dialog.
    EXPECT_FALSE(display.windowTitled(QStringLiteral("Pair Lane v2.4")).has_value());
}

TEST(ShallowDisplay, YesShowsItsMessageThroughTheDisplayToo) {
    const Display display;
    paintFailures = 0;
    DisplayModeOffer offer;
    QSize messageSize;
    QTimer::singleShot(500, [&] {
        const auto window = display.windowTitled(QStringLiteral("Pair Lane v2.4"));
        ASSERT_TRUE(window.has_value());
        display.click(*window, centreOf(*offer.findChild<QPushButton*>(QStringLiteral("1"))));
        QTimer::singleShot(500, [&, window] {
            // The message, titled like the offer, is the window mapped last.
            const auto message = display.windowTitled(QStringLiteral("Pair Lane v2.4"));
            ASSERT_TRUE(message.has_value());
            // Both windows carry the same title, so only a different id proves that the message
            // has opened and that the offer was not found again.
            EXPECT_NE(*message, *window);
            const QImage shown = display.picture(*message);
            messageSize = shown.size();
            QDir().mkpath(PAIRLANE_ARTIFACT_DIR);
            EXPECT_TRUE(shown.save(QDir(PAIRLANE_ARTIFACT_DIR).filePath(QStringLiteral("pairlane-8bit-message.png"))));
            // The test holds no pointer to the message, so it is reached as the active modal
            // widget in order to find its button.
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            auto* ok = box->findChild<QPushButton*>();
            ASSERT_NE(ok, nullptr);
            display.click(*message, centreOf(*ok));
        });
    });
    QTimer::singleShot(5000, &offer, &QDialog::reject);  // never hang
    const int result = execDialog(offer);
    // The result tells only whether the box was checked, 1 in the test above and 0 here; the
    // outcome of "Yes" is in changeResult().
    EXPECT_EQ(result, 0);  // the box was left unchecked
    ASSERT_TRUE(offer.changeResult().has_value());
    EXPECT_EQ(*offer.changeResult(), DisplayChangeResult::NotSupported);
    EXPECT_FALSE(messageSize.isEmpty());
    EXPECT_EQ(paintFailures, 0);
}

}  // namespace
}  // namespace pairlane

int main(int argc, char** argv) {
    // With a DISPLAY set the choice is left to Qt, so the tests can meet the real X display. With
    // neither variable set, Qt would stop for want of a display even if the tests were only being
    // listed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Installed before the application object so that warnings from its start-up are counted too.
    qInstallMessageHandler(pairlane::countPaintFailures);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
