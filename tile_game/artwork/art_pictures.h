#pragma once
// The game's pictures, drawn with QPainter: 58 tile pictures, the title letters, the application
// icon, the small animation frames and the pointers.

#include <QImage>

namespace pairlane::art {

// Picture 0-57, 32 x 32 on a transparent ground: one of 20 shapes in one of three colours.
QImage tilePicture(int index);
// Letter 0-7 of the title (two words of four letters), 32 x 32.
QImage titleLetter(int index);
// The application icon at any size: two tiles, one turned over.
QImage appIcon(int size);
// Frame 0-17 of the small window-icon animation, 16 x 16: a tile turning round.
QImage smallIconFrame(int frame);
// A 32 x 32 pointer: 175 the hand, 176 the hand over a turned tile, 178 the hint mark.
QImage cursorImage(int id);

}  // namespace pairlane::art
