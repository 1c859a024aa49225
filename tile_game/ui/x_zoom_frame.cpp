#include <QtGui/qguiapplication_platform.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "ui/zoom_frame.h"

namespace pairlane {
namespace {

// The shallowest display Qt paints on; below it the widget frame keeps the program's old look.
constexpr int kShallowestQtDepth = 15;

const xcb_visualtype_t* rootVisual(const xcb_screen_t& screen) {
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem != 0;
         xcb_depth_next(&depths)) {
        for (auto v = xcb_depth_visuals_iterator(depths.data); v.rem != 0; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == screen.root_visual) return v.data;
        }
    }
    return nullptr;
}

// One 8-bit channel placed in a true-colour pixel by its mask.
std::uint32_t channel(int value, std::uint32_t mask) {
    const int bits = std::popcount(mask);
    const int shift = std::countr_zero(mask);
    const auto v = static_cast<std::uint32_t>(value);
    const std::uint32_t scaled = bits >= 8 ? v << (bits - 8) : v >> (8 - bits);
    return (scaled << shift) & mask;
}

class XZoomFrame final : public ZoomFrame {
  public:
    XZoomFrame(xcb_connection_t* x, const xcb_screen_t& screen, std::uint32_t facePixel)
        : x_(x), window_(xcb_generate_id(x)), gc_(xcb_generate_id(x)) {
        // Override-redirect, so no window manager frames or moves it; the background is the face,
        // which the server paints by itself whenever the window grows.
        const std::uint32_t values[] = {facePixel, 1};
        xcb_create_window(x_, XCB_COPY_FROM_PARENT, window_, screen.root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        // Clicks go through it to the window beneath, which gets them once the effect has run.
        xcb_shape_rectangles(x_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, window_, 0,
                             0, 0, nullptr);
        const std::uint32_t black[] = {screen.black_pixel, 0};
        xcb_create_gc(x_, gc_, window_, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, black);
    }

    ~XZoomFrame() override {
        xcb_free_gc(x_, gc_);
        xcb_destroy_window(x_, window_);
        xcb_flush(x_);
    }

    XZoomFrame(const XZoomFrame&) = delete;
    XZoomFrame& operator=(const XZoomFrame&) = delete;

    void showStep(const QRect& step) override {
        const auto width = static_cast<std::uint16_t>(std::clamp(step.width(), 1, 0xffff));
        const auto height = static_cast<std::uint16_t>(std::clamp(step.height(), 1, 0xffff));
        const std::uint32_t geometry[] = {static_cast<std::uint32_t>(step.x()),
                                          static_cast<std::uint32_t>(step.y()), width, height,
                                          XCB_STACK_MODE_ABOVE};
        xcb_configure_window(x_, window_,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_STACK_MODE,
                             geometry);
        if (!mapped_) {
            xcb_map_window(x_, window_);
            mapped_ = true;
        }
        // The resize has the server repaint the whole face first; the frame goes on its edge.
        const xcb_rectangle_t edge = {0, 0, static_cast<std::uint16_t>(width - 1),
                                      static_cast<std::uint16_t>(height - 1)};
        xcb_poly_rectangle(x_, window_, gc_, 1, &edge);
        xcb_flush(x_);
    }

  private:
    xcb_connection_t* x_;
    xcb_window_t window_;
    xcb_gcontext_t gc_;
    bool mapped_ = false;
};

}  // namespace

std::unique_ptr<ZoomFrame> makeXZoomFrame(const QColor& face) {
    const auto* x11 = qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* x = x11 != nullptr ? x11->connection() : nullptr;
    if (x == nullptr || xcb_connection_has_error(x) != 0) return nullptr;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->devicePixelRatio() != 1.0) return nullptr;
    // One X screen (all monitors on one root): Qt's screen coordinates are the root's.
    const xcb_setup_t* setup = xcb_get_setup(x);
    if (xcb_setup_roots_length(setup) != 1) return nullptr;
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(x, &xcb_shape_id);
    if (shape == nullptr || shape->present == 0) return nullptr;
    const xcb_screen_t& root = *xcb_setup_roots_iterator(setup).data;
    const xcb_visualtype_t* visual = rootVisual(root);
    if (visual == nullptr || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR ||
        root.root_depth < kShallowestQtDepth)
        return nullptr;
    const std::uint32_t pixel = channel(face.red(), visual->red_mask) |
                                channel(face.green(), visual->green_mask) |
                                channel(face.blue(), visual->blue_mask);
    return std::make_unique<XZoomFrame>(x, root, pixel);
}

}  // namespace pairlane
