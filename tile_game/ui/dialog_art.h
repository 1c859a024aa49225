// The pictures of the dialogs, drawn on first use: the preferences' group icons, the high-score
// title and trophies, the About box's picture and its four animation frames.
#pragma once

#include <QCursor>
#include <QPixmap>

namespace pairlane::dialog_art {

constexpr int kSoundIcon = 155;
constexpr int kColorsIcon = 156;
constexpr int kTimerIcon = 157;
constexpr int kHighScoreTitle = 168;  // bitmap
constexpr int kAboutPicture = 173;    // bitmap
constexpr int kSizeIcon = 179;
constexpr int kTrophyIcon = 182;
constexpr int kTwoPlayersIcon = 187;
constexpr int kOnePlayerIcon = 188;
constexpr int kFirstAboutFrame = 191;  // 191-194
constexpr int kAboutFrameCount = 4;
constexpr int kOpeningCursor = 199;

// Icon or bitmap by id; a null pixmap for an id that is not a dialog picture.
QPixmap picture(int id);
// Cursor 199 (the wait while a link opens).
QCursor openingCursor();

}  // namespace pairlane::dialog_art
