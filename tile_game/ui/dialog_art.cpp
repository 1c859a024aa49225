/*
 * Draws the dialogs' pictures in code instead of loading them. picture passes an id to draw, whose
 * switch picks a drawing function; each of those starts from a transparent canvas, paints on it
 * and returns it by value. Nothing is kept between calls, so asking twice paints twice, and as
 * with any QPixmap the GUI application object must exist first.
 */
#include "ui/dialog_art.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace pairlane::dialog_art {
namespace {

constexpr int kIconSize = 32;

// A new QPixmap has undefined contents, so without the fill the parts left unpainted would show
// garbage instead of the dialog behind.
QPixmap canvas(int w, int h) {
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The pen and brush stay set on the painter afterwards, so a caller that goes on drawing has to
// choose its own.
void tile(QPainter& p, const QRectF& r, const QColor& face) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(face);
    p.drawRoundedRect(r, 3, 3);
}

QPixmap soundIcon() {
    QPixmap pm = canvas(kIconSize, kIconSize);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath speaker;
    speaker.moveTo(4, 12);
    speaker.lineTo(10, 12);
    speaker.lineTo(18, 5);
    speaker.lineTo(18, 27);
    speaker.lineTo(10, 20);
    speaker.lineTo(4, 20);
    speaker.closeSubpath();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(90, 90, 200));
    p.drawPath(speaker);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 30, 120), 2));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at -50 degrees and spanning 100 gives a wave that bulges to the right, away from the
    // speaker.
    p.drawArc(QRectF(14, 10, 10, 12), -50 * 16, 100 * 16);
    p.drawArc(QRectF(12, 6, 18, 20), -50 * 16, 100 * 16);
    return pm;
}

QPixmap colorsIcon() {
    QPixmap pm = canvas(kIconSize, kIconSize);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(230, 200, 150));
    p.drawEllipse(QRectF(2, 5, 28, 22));
    const QColor dabs[] = {Qt::red, Qt::yellow, Qt::green, Qt::blue};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(dabs[i]);
        // The dabs start at x 6, 12, 18 and 24, one pixel apart, and alternate between y 9 and 12.
        p.drawEllipse(QRectF(6 + 6 * i, 9 + (i % 2) * 3, 5, 5));
    }
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(12, 18, 6, 5));
    return pm;
}

QPixmap timerIcon() {
    QPixmap pm = canvas(kIconSize, kIconSize);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(3, 4, 26, 26));
    p.setBrush(Qt::black);
    p.drawRect(QRectF(14, 0, 4, 3));
    // Both hands start at (16, 17), the middle of the 26-pixel dial that begins at (3, 4).
    p.drawLine(QPointF(16, 17), QPointF(16, 8));
    p.setPen(QPen(Qt::red, 1.5));
    p.drawLine(QPointF(16, 17), QPointF(23, 20));
    return pm;
}

QPixmap sizeIcon() {
    QPixmap pm = canvas(kIconSize, kIconSize);
    QPainter p(&pm);
    // A step of 7.5 with squares of 6.5 leaves gaps of one pixel. The last square runs from 1 +
    // 22.5 = 23.5 to 30, still inside the icon.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r)
            tile(p, QRectF(1 + 7.5 * c, 1 + 7.5 * r, 6.5, 6.5), (c + r) % 2 ? Qt::yellow : Qt::lightGray);
    }
    return pm;
}

// Head and body are both centred on x + 8.5, so x = 7.5 puts a lone figure at 16, the middle of
// the icon. With x at 0 and 14 the bodies span 1 to 16 and 15 to 30, and the one drawn later
// overlaps the other slightly.
void person(QPainter& p, qreal x, const QColor& shirt) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(250, 210, 170));
    p.drawEllipse(QRectF(x + 4, 3, 9, 9));
    p.setBrush(shirt);
    p.drawRoundedRect(QRectF(x + 1, 13, 15, 17), 4, 4);
}

QPixmap onePlayerIcon() {
    QPixmap pm = canvas(kIconSize, kIconSize);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    person(p, 7.5, QColor(0, 0, 255));
    return pm;
}

QPixmap twoPlayersIcon() {
    QPixmap pm = canvas(kIconSize, kIconSize);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    person(p, 0, QColor(0, 0, 255));
    person(p, 14, QColor(255, 0, 255));
    return pm;
}

QPixmap trophyIcon() {
    QPixmap pm = canvas(kIconSize, kIconSize);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 0), 1.2));
    p.setBrush(QColor(255, 200, 0));
    QPainterPath cup;
    cup.moveTo(7, 3);
    cup.lineTo(25, 3);
    cup.cubicTo(25, 16, 20, 19, 16, 19);
    cup.cubicTo(12, 19, 7, 16, 7, 3);
    p.drawPath(cup);
    p.setBrush(Qt::NoBrush);
    // Half circles for the handles: from 90 degrees through 180 for the left side, from -90
    // through 180 for the right, so both open towards the cup.
    p.drawArc(QRectF(2, 5, 8, 8), 90 * 16, 180 * 16);
    p.drawArc(QRectF(22, 5, 8, 8), -90 * 16, 180 * 16);
    p.setBrush(QColor(255, 200, 0));
    p.drawRect(QRectF(14, 19, 4, 6));
    p.drawRect(QRectF(9, 25, 14, 4));
    return pm;
}

QPixmap highScoreTitle() {
    QPixmap pm = canvas(200, 32);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f(QStringLiteral("Arial"), 18, QFont::Bold);
    p.setFont(f);
    const QRect r = pm.rect();
    // The grey copy goes first, since the blue text has to lie on top of its shadow.
    p.setPen(QColor(127, 127, 127));
    p.drawText(r.translated(2, 2), Qt::AlignCenter, QStringLiteral("Pair Lane"));
    p.setPen(QColor(0, 0, 255));
    p.drawText(r, Qt::AlignCenter, QStringLiteral("Pair Lane"));
    return pm;
}

QPixmap aboutPicture() {
    QPixmap pm = canvas(96, 64);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    tile(p, QRectF(6, 8, 40, 48), QColor(255, 255, 0));
    tile(p, QRectF(50, 8, 40, 48), QColor(0, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    // The hearts' x values are the centres of the two tiles: 6 + 20 = 26 and 50 + 20 = 70.
    for (const qreal x : {26.0, 70.0}) {
        QPainterPath heart;
        heart.moveTo(x, 44);
        heart.cubicTo(x - 16, 32, x - 10, 16, x, 26);
        heart.cubicTo(x + 10, 16, x + 16, 32, x, 44);
        p.drawPath(heart);
    }
    return pm;
}

// A tile turning round: full face, edge-on, back, edge-on.
QPixmap aboutFrame(int frame) {
    QPixmap pm = canvas(kIconSize, kIconSize);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The index must be 0 to 3, which the range test in draw ensures. Width 14 stands for the tile
    // seen at an angle; r stays centred on x 16, running from 9 to 23 then and from 3 to 29 at
    // full width.
    const qreal widths[kAboutFrameCount] = {26, 14, 26, 14};
    const qreal w = widths[frame];
    const QRectF r(16 - w / 2, 3, w, 26);
    const bool face = frame == 0 || frame == 1;
    tile(p, r, face ? QColor(255, 255, 0) : QColor(192, 192, 192));
    if (face) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 0, 0));
        // The horizontal radius follows the width, 6.5 or 3.5, so the spot narrows along with the
        // tile.
        p.drawEllipse(r.center(), w / 4, 6);
    } else {
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.drawLine(r.topLeft() + QPointF(3, 3), r.bottomRight() - QPointF(3, 3));
    }
    return pm;
}

QPixmap draw(int id) {
    switch (id) {
        case kSoundIcon:
            return soundIcon();
        case kColorsIcon:
            return colorsIcon();
        case kTimerIcon:
            return timerIcon();
        case kHighScoreTitle:
            return highScoreTitle();
        case kAboutPicture:
            return aboutPicture();
        case kSizeIcon:
            return sizeIcon();
        case kTrophyIcon:
            return trophyIcon();
        case kTwoPlayersIcon:
            return twoPlayersIcon();
        case kOnePlayerIcon:
            return onePlayerIcon();
        default:
            break;
    }
    // Id 194 gives frame 3, while 195 falls through to the null pixmap, as does kOpeningCursor,
    // which has no drawing here.
    if (id >= kFirstAboutFrame && id < kFirstAboutFrame + kAboutFrameCount)
        return aboutFrame(id - kFirstAboutFrame);
    return {};
}

}  // namespace

QPixmap picture(int id) {
    return draw(id);
}

// The system's own busy pointer serves as the wait while the URL handler starts.
QCursor openingCursor() {
    return QCursor(Qt::BusyCursor);
}

}  // namespace pairlane::dialog_art
