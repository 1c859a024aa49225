/*
 * Supplies the instructions as one fixed text, shows them in a message box, and passes the web
 * address on to openLink() together with the caller's opener and failure report.
 */
#include "ui/help_menu.h"

#include <QMessageBox>

#include "ui/program_title.h"

namespace pairlane {

QString howToPlayText() {
    // The figures are typed in, not computed: on the 8x8 grid 64 tiles at 100 points make 6400,
    // and at the minimum of 5 points 320. A change to the scoring has to be repeated here by hand.
    const QStringList paragraphs = {
        QStringLiteral(
            "Pair Lane is a matching game, similar in nature to memory games.  The object is to match all "
            "the tiles in pairs until all the tiles are revealed.  Use your memory to recall where certain "
            "tiles are hidden.  If the pair match, you get points for the match.  If the two tiles do not "
            "match they are hidden from view.  Either way, go on turning over two tiles at a time, and try "
            "to match all the tiles in as few moves as possible."),
        QStringLiteral(
            "Initially, each tile is worth 100 points, so revealing a pair would add 200 points to your "
            "score.  However, each time an incorrect pair is revealed, the point value for each tile is "
            "decreased by ten points (down to a minimum of five points per tile).  So, a perfect game for "
            "the 8x8 grid would be 6400 (the minimum would be 320)."),
        QStringLiteral(
            "You may play for best score and also turn on the timer to play against the clock.  Turning on "
            "hint mode will allow you to see where the matching tile is hidden, but using hint mode will "
            "prevent your score/time being eligible for the high scores."),
        QStringLiteral(
            "Note: The 10 x 10 playfield is not available in Windows 640x480 video mode (it will not fit "
            "on the screen)."),
        QStringLiteral(
            "Icons used in this program have be obtained from public domain icon collections on the "
            "Internet."),
        QStringLiteral(
            "For best results, set your screen mode to 16-bit color and ensure that icons are displayed in "
            "all possible colors (the Windows Plus! Pack or simliar utility needs to be installed)."),
    };
    // QMessageBox works out the text format by itself. As long as no paragraph holds markup, the
    // text is taken as plain and the blank lines stay; as rich text they would collapse.
    return paragraphs.join(QStringLiteral("\n\n"));
}

void showHowToPlay(QWidget* parent) {
    QMessageBox box(QMessageBox::Information, programTitle(), howToPlayText(), QMessageBox::Ok, parent);
    // Returns only when the box is closed, so the box can live on the stack.
    box.exec();
}

void openMakerWebPage(const LinkOpener& opener, QWidget* parent, const LinkFailureReport& report) {
    openLink(opener, kMakerWebAddress, parent, report);
}

}  // namespace pairlane
