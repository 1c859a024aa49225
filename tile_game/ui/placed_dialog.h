// A dialog of fixed size that opens centred over the window it belongs to (or the screen), with
// a close button as its only window button, with or without a window manager.
#pragma once

#include <QDialog>

namespace pairlane {

// The window flags of such a dialog: a title and a close button, nothing to maximise or minimise.
Qt::WindowFlags fixedDialogFlags();

// Where a window of this frame size opens centred over the anchor, kept inside the area.
QPoint centredOver(const QRect& anchor, const QSize& frame, const QRect& area);

class PlacedDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PlacedDialog(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

  protected:
    // Called once, laid out and placed, just before the dialog first shows.
    virtual void aboutToOpen() {}
    // Where the dialog's frame is about to appear on the screen (valid from aboutToOpen on).
    QRect openingFrame() const { return openingFrame_; }

  private:
    void placeOverParent();

    bool opened_ = false;
    QRect openingFrame_;
};

}  // namespace pairlane
