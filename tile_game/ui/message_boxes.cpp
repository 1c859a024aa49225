#include "ui/message_boxes.h"

#include <QMessageBox>

#include "core/string_table.h"

namespace pairlane {

namespace {
QString programTitle() {
    return QString::fromUtf8(kProgramTitle.data(), kProgramTitle.size());
}
}  // namespace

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
