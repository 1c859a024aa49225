#pragma once
// The generated artwork and sounds, looked up by their numeric resource ids.

#include <QCursor>
#include <QPixmap>
#include <QUrl>

namespace pairlane {

// A picture by id (tile pictures, title letters, icons); a null pixmap when there is none.
QPixmap artIcon(int id);
// A pointer by id with its hot spot; the arrow when there is none.
QCursor artCursor(int id);
// The qrc URL of a wave sound by id; an empty URL when there is none.
QUrl waveUrl(int id);

}  // namespace pairlane
