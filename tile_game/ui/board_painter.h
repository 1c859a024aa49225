#pragma once
// How a tile and the score panel look: black frame, raised bevel, an inner bevel 6 pixels in
// (sunken when face up) and the 32 x 32 picture 8 pixels in on the tile's colour.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <optional>

#include "core/game_ports.h"
#include "core/settings.h"
#include "core/tile_board.h"

class QPainter;

namespace pairlane {

struct BoardColors {
    QColor face;       // button face
    QColor highlight;  // button highlight
    QColor shadow;     // button shadow
    QColor revealed;
    QColor matched;
    QColor flip;
    QColor flipDim;  // the flash's second step
};

QColor fromColorValue(ColorValue value);
// The flash's second colour: the colour value shifted right by one bit, as the flash dims.
QColor dimmedFlipColor(ColorValue value);

// Paints one tile in its rectangle. A face-down tile shows the title letter when one is given.
void paintTile(QPainter& p, const Tile& tile, const BoardColors& colors, std::optional<int> titleLetter,
               FlashPhase flash);

struct PanelContent {
    QString score;
    QString clock;   // empty when the clock is not shown
    QString player;  // empty with one player
    bool secondPlayer = false;
};

// Paints the panel into its rectangle (client y 4 to 40, the full width).
void paintPanel(QPainter& p, const QRect& panel, const PanelContent& content, const QFont& panelFont,
                const QFont& plainFont, const BoardColors& colors);

}  // namespace pairlane
