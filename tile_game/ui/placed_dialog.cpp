#include "ui/placed_dialog.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <algorithm>

namespace pairlane {

Qt::WindowFlags fixedDialogFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

QPoint centredOver(const QRect& anchor, const QSize& frame, const QRect& area) {
    QPoint at = anchor.center() - QPoint(frame.width() / 2, frame.height() / 2) + QPoint(1, 1);
    if (!area.isEmpty()) {
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    }
    return at;
}

PlacedDialog::PlacedDialog(QWidget* parent) : QDialog(parent, fixedDialogFlags()) {}

void PlacedDialog::setVisible(bool visible) {
    if (visible && !opened_ && !isVisible()) {
        opened_ = true;
        ensurePolished();
        if (layout() != nullptr) layout()->setSizeConstraint(QLayout::SetFixedSize);
        if (!testAttribute(Qt::WA_Resized)) adjustSize();
        placeOverParent();
        aboutToOpen();
    }
    QDialog::setVisible(visible);
}

void PlacedDialog::placeOverParent() {
    const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const QScreen* screen = owner != nullptr && owner->screen() != nullptr ? owner->screen()
                                                                           : QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
    // Before the owner is on the screen (the offer at start) the dialog is centred on the screen.
    const bool overOwner = owner != nullptr && owner->isVisible();
    const QRect anchor = overOwner ? owner->frameGeometry() : area;
    // The frame is not known before the first show: the owner's frame tells what it will add.
    QSize frame = size();
    if (overOwner) frame += owner->frameGeometry().size() - owner->size();
    openingFrame_ = QRect(frameGeometry().topLeft(), frame);
    if (anchor.isEmpty()) return;
    openingFrame_.moveTopLeft(centredOver(anchor, frame, area));
    move(openingFrame_.topLeft());
}

}  // namespace pairlane
