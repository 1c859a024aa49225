#include "ui/hyperlink.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>

#include "artwork/art_ids.h"
#include "ui/art_resources.h"
#include "ui/dialog_art.h"

namespace pairlane {
namespace {

constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

}  // namespace

bool openWithDesktopHandler(const QString& target) {
    if (target.isEmpty()) return false;
    return QProcess::startDetached(QStringLiteral("xdg-open"), QStringList{target});
}

HyperLink::HyperLink(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setMouseTracking(true);
    setCursor(artCursor(art::kCursorFaceDown));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QFont HyperLink::linkFont() const {
    QFont f = font();
    f.setUnderline(true);
    return f;
}

QSize HyperLink::sizeHint() const {
    const QFontMetrics metrics(linkFont());
    return metrics.boundingRect(QRect(0, 0, 240, 1000), kTextFlags, text_).size();
}

int HyperLink::heightForWidth(int width) const {
    const QFontMetrics metrics(linkFont());
    return metrics.boundingRect(QRect(0, 0, std::max(width, 1), 100000), kTextFlags, text_).height();
}

void HyperLink::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setFont(linkFont());
    p.setPen(current_);
    p.drawText(rect(), kTextFlags, text_);
}

void HyperLink::setHovering(bool on) {
    if (hovering_ == on) return;
    hovering_ = on;
    current_ = on ? kHoverColor : (visited_ ? kVisitedColor : kNormalColor);
    update();
}

void HyperLink::mouseMoveEvent(QMouseEvent* event) {
    if (!hovering_) {
        setHovering(true);
    } else if (!rect().contains(event->position().toPoint())) {
        setHovering(false);
    }
}

void HyperLink::leaveEvent(QEvent*) {
    setHovering(false);
}

void HyperLink::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    visited_ = true;
    current_ = kVisitedColor;
    repaint();
    const QString what = target_.isEmpty() ? text_ : target_;
    if (what.isEmpty() || !opener_) return;
    QApplication::setOverrideCursor(dialog_art::openingCursor());
    opener_(what);
    QApplication::restoreOverrideCursor();
}

void HyperLink::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

}  // namespace pairlane
