#include "ui/message_boxes.h"

#include <QMessageBox>

#include "ui/program_title.h"

namespace pairlane {

bool QtMessageBoxes::question(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, programTitle(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void QtMessageBoxes::information(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, programTitle(), text);
}

void QtMessageBoxes::notice(QWidget* parent, const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace pairlane
