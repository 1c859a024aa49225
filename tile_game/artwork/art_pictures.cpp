/*
 * Builds outlines as painter paths and paints them on small transparent images. The shapes are
 * laid out in a 32 x 32 square around (16, 16); the icon and animation functions move and scale
 * the painter to put the star on a tile. The drawing functions share no changing state and can run
 * in any order, but titleLetter() needs a QGuiApplication for its font. Y grows downwards, so an
 * angle of -pi / 2 points up.
 */
#include "art_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>
#include <numbers>

namespace pairlane::art {

namespace {

// shapePath() has cases 0 to 18 and its default serves 19, so this count must grow with a new
// case. It should also share no factor with the three hues: with 21 shapes, picture 21 would look
// like picture 0.
constexpr int kShapeCount = 20;

QImage blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so this fill is what makes the ground transparent.
    image.fill(Qt::transparent);
    return image;
}

QPainterPath polygonPath(const QList<QPointF>& points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    // addPolygon() leaves the outline open; closing it lets the pen stroke the last edge and join
    // it to the first.
    path.closeSubpath();
    return path;
}

// Puts the corners on a circle around (16, 16), with turn as the angle of the first. An
// innerRadius above 0 doubles the points and pulls the odd ones inwards, which gives a star:
// regular(5, 14, 6, -pi / 2) walks 10 points, 36 degrees apart, from the top at (16, 2) to the
// next at radius 6. With innerRadius 0 the result is a plain polygon.
QPainterPath regular(int corners, double radius, double innerRadius, double turn) {
    QList<QPointF> points;
    const int count = innerRadius > 0 ? corners * 2 : corners;
    for (int i = 0; i < count; ++i) {
        const double r = (innerRadius > 0 && i % 2 == 1) ? innerRadius : radius;
        const double a = turn + 2 * std::numbers::pi * i / count;
        points.append({16 + r * std::cos(a), 16 + r * std::sin(a)});
    }
    return polygonPath(points);
}

QPainterPath heartPath() {
    QPainterPath path;
    path.moveTo(16, 28);
    path.cubicTo(2, 18, 2, 6, 9, 5);
    path.cubicTo(13, 4.5, 15, 7, 16, 10);
    path.cubicTo(17, 7, 19, 4.5, 23, 5);
    path.cubicTo(30, 6, 30, 18, 16, 28);
    return path;
}

// The outline of shape s in a 32 x 32 square.
QPainterPath shapePath(int s) {
    QPainterPath path;
    const double pi = std::numbers::pi;
    switch (s) {
        case 0:
            path.addEllipse(QRectF(4, 4, 24, 24));
            break;
        case 1:
            path.addRoundedRect(QRectF(5, 5, 22, 22), 4, 4);
            break;
        case 2:
            path = polygonPath({{16, 3}, {29, 27}, {3, 27}});
            break;
        case 3:
            path = polygonPath({{16, 2}, {29, 16}, {16, 30}, {3, 16}});
            break;
        case 4:
            path = regular(5, 14, 6, -pi / 2);
            break;
        case 5:
            path = heartPath();
            break;
        case 6:
            path = polygonPath({{12, 3},
                                {20, 3},
                                {20, 12},
                                {29, 12},
                                {29, 20},
                                {20, 20},
                                {20, 29},
                                {12, 29},
                                {12, 20},
                                {3, 20},
                                {3, 12},
                                {12, 12}});
            break;
        case 7:
            path = regular(6, 13.5, 0, 0);
            break;
        case 8:  // ring
            path.addEllipse(QRectF(3, 3, 26, 26));
            // The path's default odd-even rule counts the inner circle as outside, which leaves
            // the hole; winding fill would close it.
            path.addEllipse(QRectF(10, 10, 12, 12));
            break;
        case 9: {  // crescent
            QPainterPath outer;
            outer.addEllipse(QRectF(3, 3, 26, 26));
            QPainterPath bite;
            bite.addEllipse(QRectF(11, 0, 24, 24));
            path = outer.subtracted(bite);
            break;
        }
        case 10:
            path = polygonPath({{19, 2}, {7, 18}, {15, 18}, {11, 30}, {25, 12}, {17, 12}, {22, 2}});
            break;
        case 11:
            path = polygonPath({{16, 2}, {29, 15}, {21, 15}, {21, 29}, {11, 29}, {11, 15}, {3, 15}});
            break;
        case 12:  // flower
            for (int i = 0; i < 5; ++i) {
                const double a = -pi / 2 + 2 * pi * i / 5;
                path.addEllipse(QPointF(16 + 8 * std::cos(a), 16 + 8 * std::sin(a)), 6.5, 6.5);
            }
            path.addEllipse(QPointF(16, 16), 5, 5);
            // Under the odd-even rule the overlaps of the petals would turn into holes. Winding
            // fill keeps them solid, and simplified() then merges the circles into one outline, so
            // the pen draws no lines inside the flower.
            path.setFillRule(Qt::WindingFill);
            path = path.simplified();
            break;
        case 13:  // sun
            path = regular(12, 15, 9.5, 0);
            path.addEllipse(QPointF(16, 16), 7.5, 7.5);
            path.setFillRule(Qt::WindingFill);
            path = path.simplified();
            break;
        case 14:  // drop
            path.moveTo(16, 2);
            path.cubicTo(20, 10, 27, 15, 27, 20);
            // The negative sweep runs clockwise from the right-hand side, so the arc passes along
            // the bottom to the left.
            path.arcTo(QRectF(5, 9, 22, 21), 0, -180);
            path.cubicTo(5, 15, 12, 10, 16, 2);
            break;
        case 15:
            path = polygonPath({{16, 3}, {29, 15}, {25, 15}, {25, 29}, {7, 29}, {7, 15}, {3, 15}});
            break;
        case 16:  // tree
            path = polygonPath({{16, 2},
                                {27, 14},
                                {22, 14},
                                {29, 23},
                                {19, 23},
                                {19, 30},
                                {13, 30},
                                {13, 23},
                                {3, 23},
                                {10, 14},
                                {5, 14}});
            break;
        case 17: {  // fish
            path.addEllipse(QRectF(3, 8, 20, 16));
            path.addPath(polygonPath({{19, 16}, {30, 7}, {30, 25}}));
            path.setFillRule(Qt::WindingFill);
            path = path.simplified();
            QPainterPath eye;
            eye.addEllipse(QPointF(9, 14), 2, 2);
            // The eye is cut out after body and tail were merged; added as one more circle under
            // winding fill, it would be filled in.
            path = path.subtracted(eye);
            break;
        }
        case 18:  // X
            path = polygonPath({{6, 3},
                                {16, 12},
                                {26, 3},
                                {29, 6},
                                {20, 16},
                                {29, 26},
                                {26, 29},
                                {16, 20},
                                {6, 29},
                                {3, 26},
                                {12, 16},
                                {3, 6}});
            break;
        default: {  // club
            path.addEllipse(QPointF(16, 9), 6.5, 6.5);
            path.addEllipse(QPointF(9, 18), 6.5, 6.5);
            path.addEllipse(QPointF(23, 18), 6.5, 6.5);
            path.addPath(polygonPath({{14, 16}, {18, 16}, {21, 30}, {11, 30}}));
            path.setFillRule(Qt::WindingFill);
            path = path.simplified();
            break;
        }
    }
    return path;
}

struct Hue {
    QColor light;
    QColor dark;
};
// Red, blue and purple all stand out on the yellow and green grounds of turned tiles.
const Hue kHues[] = {
    {QColor(255, 110, 90), QColor(170, 20, 20)},
    {QColor(110, 170, 255), QColor(20, 50, 170)},
    {QColor(210, 130, 255), QColor(100, 20, 150)},
};

void fillShaded(QPainter& p, const QPainterPath& path, const Hue& hue) {
    // The gradient's centre lies up and left of the middle, so shapes look lit from there.
    // Gradient and pen width are in the painter's own units and so scale with the shape on the
    // icons.
    QRadialGradient shade(QPointF(11, 9), 24);
    shade.setColorAt(0, hue.light.lighter(125));
    shade.setColorAt(0.45, hue.light);
    shade.setColorAt(1, hue.dark);
    p.setPen(QPen(QColor(30, 20, 40), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(shade);
    p.drawPath(path);
}

QPainterPath handPath() {
    // A pointing hand: the index finger up, the fist below.
    QPainterPath path;
    path.addRoundedRect(QRectF(8, 1, 5, 17), 2.5, 2.5);
    path.addRoundedRect(QRectF(6, 12, 17, 14), 4, 4);
    path.addRoundedRect(QRectF(13, 10, 4.5, 8), 2.2, 2.2);
    path.addRoundedRect(QRectF(17.5, 11, 4.5, 8), 2.2, 2.2);
    path.addPath(polygonPath({{6, 16}, {2, 12}, {4, 10}, {9, 14}}));
    // The parts overlap, so they are merged into one outline without seams. The fingertip
    // surrounds (10, 2), the hot spot listed for both hand pointers, and has to stay there if the
    // hand is redrawn.
    path.setFillRule(Qt::WindingFill);
    return path.simplified();
}

}  // namespace

QImage tilePicture(int index) {
    QImage image = blank(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Wraps any index into 0-57, negative ones too: -1 % 58 is -1 in C++, and adding 58 gives 57.
    // Picture 20 has shape 0 like picture 0, but hue 20 % 3 = 2 instead of 0.
    const int i = ((index % 58) + 58) % 58;
    // Neighbouring pictures (a deal uses a run of them) differ in shape and colour; 20 and 3 share no
    // factor, so every picture 0-57 is its own pair of shape and colour.
    fillShaded(p, shapePath(i % kShapeCount), kHues[i % 3]);
    return image;
}

QImage titleLetter(int index) {
    static const char kLetters[] = "PAIRLANE";
    // Colours go by position, not by letter, so the two A's at 1 and 5 differ.
    static const QColor kColors[] = {QColor(220, 40, 40), QColor(240, 150, 0),  QColor(40, 160, 40),
                                     QColor(30, 90, 220), QColor(150, 40, 200), QColor(220, 40, 120),
                                     QColor(0, 150, 170), QColor(230, 110, 20)};
    const int i = ((index % 8) + 8) % 8;
    QImage image = blank(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font("DejaVu Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(28);
    QPainterPath glyph;
    glyph.addText(0, 0, font, QString(QChar(kLetters[i])));
    // Text is placed by its baseline and letters differ in width, so the glyph's real bounds are
    // measured and their middle is moved to (16, 16).
    const QRectF box = glyph.boundingRect();
    glyph.translate(16 - box.center().x(), 16 - box.center().y());
    p.setPen(QPen(QColor(20, 20, 30), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient shade(0, 2, 0, 30);
    shade.setColorAt(0, kColors[i].lighter(150));
    shade.setColorAt(1, kColors[i]);
    p.setBrush(shade);
    p.drawPath(glyph);
    return image;
}

namespace {

void drawTileFace(QPainter& p, const QRectF& r, bool turned) {
    p.setPen(QPen(QColor(20, 20, 20), std::max(1.0, r.width() / 24)));
    if (turned) {
        p.setBrush(QColor(255, 240, 60));
    } else {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor(235, 235, 235));
        g.setColorAt(1, QColor(150, 150, 160));
        p.setBrush(g);
    }
    p.drawRoundedRect(r, r.width() / 8, r.width() / 8);
}

}  // namespace

QImage appIcon(int size) {
    QImage image = blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // All that follows is laid out on a 32 x 32 grid. Dividing by 32.0 keeps the fraction: size 48
    // scales by 1.5, where whole-number division would give 1.
    p.scale(size / 32.0, size / 32.0);
    p.save();
    p.translate(12, 13);
    p.rotate(-12);
    drawTileFace(p, QRectF(-10, -11, 18, 20), false);
    // Drops the first tile's shift and tilt, which would otherwise add to the second's.
    p.restore();
    p.translate(19, 18);
    p.rotate(8);
    drawTileFace(p, QRectF(-9, -11, 18, 20), true);
    // Painter transforms reach the coordinates in reverse order: the star's middle (16, 16) is
    // first moved to the origin, then the star is shrunk to 45 percent.
    p.scale(0.45, 0.45);
    p.translate(-16, -16);
    fillShaded(p, shapePath(4), kHues[0]);
    return image;
}

QImage smallIconFrame(int frame) {
    QImage image = blank(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The 18 frames make a full turn in steps of 20 degrees, and the cosine gives the tile's
    // apparent width. It is negative from frame 5 (100 degrees) to frame 13 (260 degrees), and
    // those frames show the yellow side with the star. Frame 18 wraps round to 0.
    const double angle = 2 * std::numbers::pi * (frame % 18) / 18.0;
    const double squeeze = std::cos(angle);
    p.translate(8, 8);
    p.scale(std::max(std::abs(squeeze), 0.08), 1);
    drawTileFace(p, QRectF(-6.5, -7.5, 13, 15), squeeze < 0);
    if (squeeze < 0) {
        p.translate(-16 * 0.35, -16 * 0.35);
        p.scale(0.35, 0.35);
        fillShaded(p, shapePath(4), kHues[0]);
    }
    return image;
}

QImage cursorImage(int id) {
    QImage image = blank(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // This pointer has no hand, so it returns before the hand is drawn. An id other than 176 and
    // 178 gets the plain hand.
    if (id == 178) {
        // The hint pointer: an exclamation mark in a yellow badge.
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(255, 220, 0));
        p.drawEllipse(QRectF(5, 2, 22, 28));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 0, 0));
        p.drawRoundedRect(QRectF(13.5, 6, 5, 14), 2.5, 2.5);
        p.drawEllipse(QRectF(13.5, 22, 5, 5));
        return image;
    }
    p.setPen(QPen(Qt::black, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(handPath());
    if (id == 176) {
        // Over a turned tile: a small "no" sign beside the hand.
        p.setPen(QPen(QColor(210, 0, 0), 2.2));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QRectF(20, 20, 10, 10));
        p.drawLine(QPointF(22, 28), QPointF(28, 22));
    }
    return image;
}

}  // namespace pairlane::art
