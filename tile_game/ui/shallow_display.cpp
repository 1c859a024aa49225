/*
 * Runs a dialog off the screen and shows it through a raw X window when the screen is too shallow
 * for Qt. execDialog checks the display, then keeps a DialogMirror alive for the length of
 * QDialog::exec(), whose event loop drives it. Expose events and the dialog's own update requests
 * lead to draw(), which renders the dialog into an image, turns its colours into display pixels
 * and sends them in bands. Button and key events of the X window go back to the dialog as Qt
 * events, and a close request as reject().
 */
#include "ui/shallow_display.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace pairlane {
namespace {

constexpr int kShallowestQtDepth = 15;

template <typename T>
using XReply = std::unique_ptr<T, decltype(&std::free)>;

// Takes ownership of an xcb reply, which has to be released with free(). A failed request gives
// null, so callers test the result before using it.
template <typename T>
XReply<T> reply(T* r) {
    return XReply<T>(r, &std::free);
}

// Null when there is no application object or Qt is not running on X11.
xcb_connection_t* xConnection() {
    const auto* x11 = qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The 0 asks the server to create the atom if it does not exist yet. Each call waits for the
// server's answer.
xcb_atom_t atom(xcb_connection_t* x, const char* name) {
    const auto r = reply(xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Counts the zero bits below the mask: 0xE0 gives 5. An empty mask gives 0, so the loop ends for
// it too.
int lowestBit(std::uint32_t mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// The display's pixel for a colour: computed from the masks of a true-colour visual, else the
// nearest colour the colour map gives (cached; colours are first reduced to 6 levels a channel).
class PixelMap {
  public:
    PixelMap(xcb_connection_t* x, const xcb_screen_t& screen, const xcb_visualtype_t* visual)
        : x_(x), screen_(screen), visual_(visual) {}

    // Has to run on a picture before pixel() is asked about it, since pixel() only reads the
    // cache. Colours already in cells_ are skipped, so a redraw with the same colours asks the
    // server nothing.
    void prepare(const QImage& image) {
        if (trueColor()) return;
        std::vector<QRgb> wanted;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int px = 0; px < image.width(); ++px) {
                const QRgb key = reduced(line[px]);
                if (!cells_.contains(key) && std::find(wanted.begin(), wanted.end(), key) == wanted.end())
                    wanted.push_back(key);
            }
        }
        std::vector<xcb_alloc_color_cookie_t> cookies;
        // All requests go out before the first reply is read, which costs about one round trip
        // instead of one for each colour. The factor 257 widens 8 bits to 16, so 255 becomes
        // 65535.
        for (const QRgb c : wanted) {
            cookies.push_back(xcb_alloc_color(x_, screen_.default_colormap, static_cast<std::uint16_t>(qRed(c) * 257),
                                              static_cast<std::uint16_t>(qGreen(c) * 257),
                                              static_cast<std::uint16_t>(qBlue(c) * 257)));
        }
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            const auto r = reply(xcb_alloc_color_reply(x_, cookies[i], nullptr));
            // A full colour map: black or white, whichever is nearer.
            cells_.insert(wanted[i], r ? r->pixel
                                       : (qGray(wanted[i]) < 128 ? screen_.black_pixel : screen_.white_pixel));
        }
    }

    std::uint32_t pixel(QRgb c) const {
        if (trueColor()) {
            return channel(qRed(c), visual_->red_mask) | channel(qGreen(c), visual_->green_mask) |
                   channel(qBlue(c), visual_->blue_mask);
        }
        return cells_.value(reduced(c), screen_.black_pixel);
    }

  private:
    bool trueColor() const {
        return visual_ != nullptr &&
               (visual_->_class == XCB_VISUAL_CLASS_TRUE_COLOR || visual_->_class == XCB_VISUAL_CLASS_DIRECT_COLOR);
    }
    // Scales 0..255 to the range of the mask, rounded, and moves it into place. For mask 0xE0 the
    // top value is 7, so 128 gives (896 + 127) / 255 = 4, shifted by 5 to 0x80.
    static std::uint32_t channel(int value, std::uint32_t mask) {
        const int shift = lowestBit(mask);
        const std::uint32_t top = mask >> shift;
        return ((static_cast<std::uint32_t>(value) * top + 127) / 255) << shift;
    }
    // Rounds each channel to the nearest of 0, 51, 102, 153, 204 and 255: 100 gives (500 + 127) /
    // 255 = 2, so 102. At most 216 colours can then be asked for, which suits a small colour map.
    static QRgb reduced(QRgb c) {
        const auto level = [](int v) { return (v * 5 + 127) / 255 * 51; };
        return qRgb(level(qRed(c)), level(qGreen(c)), level(qBlue(c)));
    }

    xcb_connection_t* x_;
    const xcb_screen_t& screen_;
    const xcb_visualtype_t* visual_;
    QHash<QRgb, std::uint32_t> cells_;
};

// Searches every depth of the screen for the visual with the root's id. Without a match the null
// makes PixelMap use the colour map.
const xcb_visualtype_t* rootVisual(const xcb_screen_t& screen) {
    for (auto d = xcb_screen_allowed_depths_iterator(&screen); d.rem != 0; xcb_depth_next(&d)) {
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem != 0; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == screen.root_visual) return v.data;
        }
    }
    return nullptr;
}

// Takes the dialog's update requests: Qt would paint into a backing store it has no format for;
// the mirror draws the dialog instead.
class UpdateRedirect final : public QObject {
  public:
    explicit UpdateRedirect(std::function<void()> redraw) : redraw_(std::move(redraw)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest && event->type() != QEvent::UpdateLater) return false;
        if (!pending_) {
            pending_ = true;
            // Several requests before the timer fires give one redraw. The flag is cleared before
            // redraw_(), so an update asked for during the drawing is scheduled again. With this
            // as the context, the timer does nothing once the object is gone.
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                redraw_();
            });
        }
        return true;
    }

  private:
    std::function<void()> redraw_;
    bool pending_ = false;
};

// One dialog shown through an X window of its own, for as long as this object lives.
class DialogMirror final : public QAbstractNativeEventFilter {
  public:
    DialogMirror(xcb_connection_t* x, QDialog& dialog, int scanlinePad)
        : x_(x), screen_(*xcb_setup_roots_iterator(xcb_get_setup(x)).data), dialog_(&dialog),
          pixels_(x, screen_, rootVisual(screen_)), padBytes_(std::max(1, scanlinePad / 8)) {
        // The layout must be settled before the size is read: size_ fixes the X window, the
        // picture and the centring for the mirror's whole life.
        dialog.ensurePolished();
        if (dialog.layout() != nullptr) dialog.layout()->activate();
        dialog.adjustSize();
        size_ = dialog.size();
        const QPoint at((screen_.width_in_pixels - size_.width()) / 2, (screen_.height_in_pixels - size_.height()) / 2);
        window_ = xcb_generate_id(x_);
        const std::uint32_t values[] = {screen_.white_pixel,
                                        XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                            XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_KEY_PRESS |
                                            XCB_EVENT_MASK_KEY_RELEASE};
        xcb_create_window(x_, XCB_COPY_FROM_PARENT, window_, screen_.root, static_cast<std::int16_t>(at.x()),
                          static_cast<std::int16_t>(at.y()), static_cast<std::uint16_t>(size_.width()),
                          static_cast<std::uint16_t>(size_.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen_.root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        const QByteArray title = dialog.windowTitle().toUtf8();
        xcb_change_property(x_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            static_cast<std::uint32_t>(title.size()), title.constData());
        xcb_change_property(x_, XCB_PROP_MODE_REPLACE, window_, atom(x_, "_NET_WM_NAME"), atom(x_, "UTF8_STRING"), 8,
                            static_cast<std::uint32_t>(title.size()), title.constData());
        deleteWindow_ = atom(x_, "WM_DELETE_WINDOW");
        // With this protocol announced, the window manager sends a message when the user closes
        // the window, instead of cutting off the program's X connection.
        xcb_change_property(x_, XCB_PROP_MODE_REPLACE, window_, atom(x_, "WM_PROTOCOLS"), XCB_ATOM_ATOM, 32, 1,
                            &deleteWindow_);
        // Fixed size, placed by us: the size hints' position, minimum and maximum size.
        std::uint32_t hints[18] = {};
        hints[0] = 1u | 4u | 16u | 32u;  // USPosition, PPosition, PMinSize, PMaxSize
        hints[1] = static_cast<std::uint32_t>(at.x());
        hints[2] = static_cast<std::uint32_t>(at.y());
        // Equal minimum and maximum sizes ask the window manager not to let the user resize the
        // window.
        hints[5] = hints[7] = static_cast<std::uint32_t>(size_.width());
        hints[6] = hints[8] = static_cast<std::uint32_t>(size_.height());
        xcb_change_property(x_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                            18, hints);
        readKeyboardMap();
        xcb_map_window(x_, window_);
        xcb_flush(x_);

        // Installed after the window is mapped without losing its first expose event, because
        // events are only dispatched once exec() runs the loop.
        qApp->installNativeEventFilter(this);
        dialog.installEventFilter(&updates_);
    }

    // The dialog is held by a QPointer and may already be gone. The filters are removed before the
    // window is destroyed, so no later event reaches this object.
    ~DialogMirror() override {
        if (!dialog_.isNull()) dialog_->removeEventFilter(&updates_);
        qApp->removeNativeEventFilter(this);
        xcb_destroy_window(x_, window_);
        xcb_flush(x_);
    }

    // Returning true keeps an event from Qt, which does not know this window. Events for other
    // windows return false and take Qt's normal path.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || dialog_.isNull()) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks events sent by another client, as the window manager's close message
        // is. Unless it is masked off, those would match no case.
        switch (event->response_type & 0x7f) {
            case XCB_EXPOSE: {
                const auto* e = reinterpret_cast<const xcb_expose_event_t*>(event);
                if (e->window != window_) return false;
                // A count above 0 means more expose events follow. The whole picture is drawn
                // anyway, so it waits for the last one.
                if (e->count == 0) draw();
                return true;
            }
            case XCB_BUTTON_PRESS:
            case XCB_BUTTON_RELEASE: {
                const auto* e = reinterpret_cast<const xcb_button_press_event_t*>(event);
                if (e->event != window_) return false;
                if (e->detail == XCB_BUTTON_INDEX_1) {
                    mouse((event->response_type & 0x7f) == XCB_BUTTON_PRESS, QPoint(e->event_x, e->event_y));
                }
                return true;
            }
            case XCB_KEY_PRESS:
            case XCB_KEY_RELEASE: {
                const auto* e = reinterpret_cast<const xcb_key_press_event_t*>(event);
                if (e->event != window_) return false;
                key((event->response_type & 0x7f) == XCB_KEY_PRESS, e->detail, e->state);
                return true;
            }
            case XCB_CLIENT_MESSAGE: {
                const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if (e->window != window_) return false;
                if (e->format == 32 && e->data.data32[0] == deleteWindow_) dialog_->reject();
                return true;
            }
            default:
                return false;
        }
    }

  private:
    void draw() {
        if (dialog_.isNull()) return;
        QImage picture(size_, QImage::Format_RGB32);
        picture.fill(dialog_->palette().color(QPalette::Window));
        dialog_->render(&picture);
        pixels_.prepare(picture);

        // One byte a pixel, lines padded to the display's scan-line unit, sent in bands that fit a request.
        const int width = size_.width();
        // Rounds the width up to whole pad units: 301 pixels with 4 bytes of padding give 304.
        const int stride = (width + padBytes_ - 1) / padBytes_ * padBytes_;
        // The limit comes in units of 4 bytes; 64 bytes are left for the request's header. A limit
        // of 65535 gives 262076 bytes, so 862 lines of 304 bytes fit in one band.
        const int maxBytes = static_cast<int>(xcb_get_maximum_request_length(x_)) * 4 - 64;
        const int band = std::max(1, maxBytes / stride);
        std::vector<std::uint8_t> data;
        for (int top = 0; top < size_.height(); top += band) {
            const int rows = std::min(band, size_.height() - top);
            data.assign(static_cast<std::size_t>(stride * rows), 0);
            for (int y = 0; y < rows; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(top + y));
                for (int px = 0; px < width; ++px) {
                    data[static_cast<std::size_t>(y * stride + px)] = static_cast<std::uint8_t>(pixels_.pixel(line[px]));
                }
            }
            if (gc_ == 0) {
                gc_ = xcb_generate_id(x_);
                xcb_create_gc(x_, gc_, window_, 0, nullptr);
            }
            // The image's depth must equal the window's. That holds because the window was created
            // with its parent's depth, the root's.
            xcb_put_image(x_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(top), 0, screen_.root_depth,
                          static_cast<std::uint32_t>(data.size()), data.data());
        }
        xcb_flush(x_);
    }

    // The widget under the press also gets the release, wherever the pointer is by then, as with
    // Qt's own mouse grab. So a button can tell a click from a press that was dragged away. If
    // that widget is deleted in between, the dialog gets the release.
    void mouse(bool press, QPoint at) {
        if (press) {
            QWidget* child = dialog_->childAt(at);
            pressed_ = child != nullptr ? child : dialog_.data();
        }
        QWidget* target = pressed_.isNull() ? dialog_.data() : pressed_.data();
        const QPoint local = target->mapFrom(dialog_.data(), at);
        QMouseEvent event(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, QPointF(local),
                          QPointF(dialog_->mapToGlobal(at)), Qt::LeftButton, press ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        if (!press) pressed_.clear();
    }

    // The Shift state only selects the symbol; the Qt event itself carries no modifiers. Symbols
    // that are neither named here nor printable ASCII are dropped.
    void key(bool press, std::uint8_t code, std::uint16_t state) {
        const std::uint32_t sym = keysym(code, (state & XCB_MOD_MASK_SHIFT) != 0);
        int qtKey = 0;
        QString text;
        switch (sym) {
            case 0xff1b: qtKey = Qt::Key_Escape; break;
            case 0xff0d: qtKey = Qt::Key_Return; break;
            case 0xff8d: qtKey = Qt::Key_Enter; break;
            case 0xff09: qtKey = Qt::Key_Tab; break;
            default:
                if (sym >= 0x20 && sym <= 0x7e) {
                    text = QChar(static_cast<char16_t>(sym));
                    // Printable ASCII symbols equal their character codes, and Qt names letter
                    // keys by the capital: 'a' (0x61) gives the text "a" and key 0x41, Qt::Key_A.
                    qtKey = text.toUpper().at(0).unicode();
                }
                break;
        }
        if (qtKey == 0) return;
        QWidget* target = dialog_->focusWidget() != nullptr ? dialog_->focusWidget() : dialog_.data();
        // Return, Enter and Escape are the dialog's own keys.
        if (qtKey == Qt::Key_Escape || qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) target = dialog_.data();
        QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(target, &event);
    }

    // Reads the whole table once. If the request fails, keysyms_ stays empty and keysym() answers
    // 0, so keys are ignored while the mouse still works.
    void readKeyboardMap() {
        const xcb_setup_t* setup = xcb_get_setup(x_);
        minKeycode_ = setup->min_keycode;
        const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        const auto r = reply(xcb_get_keyboard_mapping_reply(x_, xcb_get_keyboard_mapping(x_, minKeycode_, count), nullptr));
        if (!r) return;
        perKeycode_ = r->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r.get());
        keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(r.get()));
    }

    // The table holds perKeycode_ symbols for each key code in turn. With a first code of 8 and 7
    // symbols a key, code 38 starts at 30 * 7 = 210, and its shifted symbol is at 211.
    std::uint32_t keysym(std::uint8_t code, bool shift) const {
        const std::size_t base = static_cast<std::size_t>(code - minKeycode_) * static_cast<std::size_t>(perKeycode_);
        if (code < minKeycode_ || base >= keysyms_.size()) return 0;
        // A key without a shifted symbol keeps its plain one.
        const std::size_t index = base + (shift && perKeycode_ > 1 && keysyms_[base + 1] != 0 ? 1 : 0);
        return keysyms_[index];
    }

    xcb_connection_t* x_;
    // Declared before pixels_, whose construction already uses the screen.
    const xcb_screen_t& screen_;
    QPointer<QDialog> dialog_;
    PixelMap pixels_;
    int padBytes_;
    QSize size_;
    xcb_window_t window_ = 0;
    xcb_gcontext_t gc_ = 0;
    xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
    QPointer<QWidget> pressed_;
    UpdateRedirect updates_{[this] { draw(); }};
    std::uint8_t minKeycode_ = 8;
    int perKeycode_ = 1;
    std::vector<xcb_keysym_t> keysyms_;
};

// The mirror writes one byte a pixel: it serves displays whose pixels are stored as bytes.
bool bytePixels(xcb_connection_t* x, std::uint8_t depth, int* scanlinePad) {
    // Leaves scanlinePad untouched unless the depth is found. A depth listed with another pixel
    // size, such as 1 bit, gives false.
    for (auto f = xcb_setup_pixmap_formats_iterator(xcb_get_setup(x)); f.rem != 0; xcb_format_next(&f)) {
        if (f.data->depth == depth) {
            *scanlinePad = f.data->scanline_pad;
            return f.data->bits_per_pixel == 8;
        }
    }
    return false;
}

}  // namespace

// Depths of 15 and more are left to Qt; 8 gives true. The last test guarantees execDialog a
// connection.
bool qtCannotPaintOnThisDisplay() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return QGuiApplication::platformName() == QLatin1String("xcb") && screen != nullptr &&
           screen->depth() < kShallowestQtDepth && xConnection() != nullptr;
}

int execDialog(QDialog& dialog) {
    if (!qtCannotPaintOnThisDisplay()) return dialog.exec();
    xcb_connection_t* x = xConnection();
    int pad = 32;
    if (!bytePixels(x, xcb_setup_roots_iterator(xcb_get_setup(x)).data->root_depth, &pad)) return dialog.exec();
    // The dialog runs as usual but off the screen; the mirror shows it.
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    // Built after the attribute is set and before exec(), so the dialog never appears by itself.
    // It lives until exec() has returned, and its destructor then takes the X window away.
    const DialogMirror mirror(x, dialog, pad);
    return dialog.exec();
}

}  // namespace pairlane
