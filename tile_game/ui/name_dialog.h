// NameEntryDialog (dialog 167): asks the player's name for a new best score or time.
#pragma once

#include <string>

#include "core/score_records.h"
#include "ui/zoom_effect.h"

class QLineEdit;

namespace pairlane {

class NameEntryDialog : public ZoomOpenDialog {
    Q_OBJECT
  public:
    // kind: (best score ? 1 : 0) + (best time ? 2 : 0); playerIndex -1 with one player. The field
    // opens with the given name, selected, so that typing replaces it.
    NameEntryDialog(int kind, int playerIndex, QWidget* parent = nullptr,
                    const std::string& openingName = std::string(kEmptyRecordName));

    // The name typed, at most 31 characters, as UTF-8; after Escape (or the close button) the
    // name the dialog opened with. The record is kept either way.
    std::string name() const;

    // Escape and the close button: the name stays the one the dialog opened with.
    void reject() override;

  private:
    QLineEdit* edit_ = nullptr;
    bool cancelled_ = false;
    std::string openingName_;
};

}  // namespace pairlane
