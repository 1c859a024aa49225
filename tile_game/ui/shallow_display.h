// Dialogs on X displays of 8 bits per pixel or fewer. Qt has no image format for such a screen
// and paints nothing on it (every window stays black). There a dialog runs off the screen and is
// shown through a plain X window of our own: the dialog's picture is drawn into it in the
// display's colours, and the clicks and keys it gets go to the dialog.
#pragma once

class QDialog;

namespace pairlane {

// True on an X display whose depth Qt cannot paint on.
bool qtCannotPaintOnThisDisplay();

// QDialog::exec(), shown through such a window where Qt cannot paint.
int execDialog(QDialog& dialog);

}  // namespace pairlane
