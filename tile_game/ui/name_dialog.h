// NameEntryDialog (dialog 167): asks the player's name for a new best score or time.
#pragma once

#include <string>

#include "ui/zoom_effect.h"

class QLineEdit;

namespace pairlane {

class NameEntryDialog : public ZoomOpenDialog {
    Q_OBJECT
  public:
    // kind: (best score ? 1 : 0) + (best time ? 2 : 0); playerIndex -1 with one player.
    NameEntryDialog(int kind, int playerIndex, QWidget* parent = nullptr);

    // The name typed, at most 31 characters, as UTF-8. Escape leaves it as typed so far: the
    // record is kept either way.
    std::string name() const;

  private:
    QLineEdit* edit_ = nullptr;
};

}  // namespace pairlane
