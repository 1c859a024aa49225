/*
 * Paints tiles and the score panel from values handed in by the caller, keeping no state of its
 * own. paintTile works from the outside inwards, later fills covering the middle of earlier ones,
 * and returns early for a flashing or a face-up tile. paintPanel fills its background and lays the
 * texts over it. The painter's pen and font are left changed.
 */
#include "ui/board_painter.h"

#include <QPainter>

#include "ui/art_resources.h"

namespace pairlane {

namespace {

// A one-pixel 3-D rectangle: top and left in one colour, bottom and right in the other.
void bevel(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    // The top and left strips stop one pixel short and the other two start one pixel in. For r 48
    // wide at x 0 the top covers x 0 to 46 and the bottom 1 to 47; the last two fills give the two
    // open corners to bottomRight.
    p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    p.fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 1, 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, 1), bottomRight);
    p.fillRect(QRect(r.left(), r.bottom(), 1, 1), bottomRight);
}

void frame(QPainter& p, const QRect& r, const QColor& color) {
    bevel(p, r, color, color);
}

void drawShadowedText(QPainter& p, const QRect& r, int flags, const QString& text,
                      std::initializer_list<std::pair<QPoint, QColor>> layers) {
    // Layers are drawn in list order, so a shadow must come before the text lying on it.
    for (const auto& [offset, color] : layers) {
        p.setPen(color);
        p.drawText(r.translated(offset), flags, text);
    }
}

}  // namespace

QColor fromColorValue(ColorValue value) {
    return QColor(colorRed(value), colorGreen(value), colorBlue(value));
}

QColor dimmedFlipColor(ColorValue value) {
    // The shift acts on the whole value before it is split, so a low bit of one channel can move
    // into another; the channels are not halved separately.
    return fromColorValue(value >> 1);
}

void paintTile(QPainter& p, const Tile& tile, const BoardColors& colors, std::optional<int> titleLetter,
               FlashPhase flash) {
    const QRect full(tile.left, tile.top, tile.right - tile.left, tile.bottom - tile.top);
    frame(p, full, Qt::black);
    const QRect bevelled = full.adjusted(1, 1, -1, -1);
    bevel(p, bevelled, colors.highlight, colors.shadow);
    bevel(p, bevelled.adjusted(1, 1, -1, -1), colors.highlight, colors.shadow);
    p.fillRect(bevelled.adjusted(2, 2, -2, -2), colors.face);

    // With a 48-pixel tile the insets of 6 and 7 leave 36 and 34 pixels, and one pixel more off
    // each side leaves the 32 that pictures are scaled to.
    const QRect inner = full.adjusted(6, 6, -6, -6);
    if (tile.faceUp) {
        bevel(p, inner, colors.shadow, colors.highlight);
    } else {
        bevel(p, inner, colors.highlight, colors.shadow);
    }

    const QRect well = full.adjusted(7, 7, -7, -7);
    if (flash != FlashPhase::None) {
        // The flash covers the bevel just drawn as well, and the return keeps the picture and
        // title letter hidden meanwhile.
        p.fillRect(inner, flash == FlashPhase::Bright ? colors.flip : colors.flipDim);
        return;
    }
    if (tile.faceUp) {
        const QColor ground = tile.matched ? colors.matched : colors.revealed;
        frame(p, well, ground);
        const QRect picture = well.adjusted(1, 1, -1, -1);
        p.fillRect(picture, ground);
        p.drawPixmap(picture.topLeft(), artIcon(kFirstPictureIcon + tile.picture).scaled(32, 32));
        return;
    }
    p.fillRect(well, colors.face);
    if (titleLetter) p.drawPixmap(well.topLeft() + QPoint(1, 1), artIcon(*titleLetter).scaled(32, 32));
}

void paintPanel(QPainter& p, const QRect& panel, const PanelContent& content, const QFont& panelFont,
                const QFont& plainFont, const BoardColors& colors) {
    p.fillRect(panel, colors.face);
    p.setFont(panelFont);
    const int left = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    drawShadowedText(p, panel, left, content.score,
                     {{QPoint(2, 2), QColor(127, 127, 127)},
                      {QPoint(-1, -1), QColor(255, 255, 0)},
                      {QPoint(0, 0), content.secondPlayer ? QColor(255, 0, 255) : QColor(0, 0, 255)}});
    const int right = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
    if (!content.clock.isEmpty()) {
        drawShadowedText(p, panel.adjusted(0, 0, -4, 0), right, content.clock,
                         {{QPoint(2, 2), colors.shadow},
                          {QPoint(-1, -1), colors.highlight},
                          {QPoint(0, 0), QColor(255, 0, 0)}});
    }
    if (!content.player.isEmpty()) {
        p.setFont(plainFont);
        drawShadowedText(p, panel, right, content.player,
                         {{QPoint(1, 1), QColor(127, 127, 127)}, {QPoint(0, 0), QColor(255, 0, 0)}});
    }
}

}  // namespace pairlane
