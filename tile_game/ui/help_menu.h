// The Help menu's texts and actions: the brief instructions, the game's web page, and the
// web and mail addresses that the About box links to.
#pragma once

#include <QString>

#include "ui/hyperlink.h"

class QWidget;

namespace pairlane {

// The game's own addresses: neutral values, kept here in one place.
inline const QString kMakerWebAddress = QStringLiteral("https://pairlane.example.org/");
inline const QString kMakerMailAddress = QStringLiteral("pairlane@example.org");

// The six paragraphs of "How to Play...".
QString howToPlayText();
// The instructions message box (information icon, the program's title).
void showHowToPlay(QWidget* parent);
// Opens the game's web page with the desktop's URL handler; when it cannot be opened, the
// report says so (a message box with the address by default).
void openMakerWebPage(const LinkOpener& opener = openWithDesktopHandler, QWidget* parent = nullptr,
                      const LinkFailureReport& report = showLinkNotOpened);

}  // namespace pairlane
