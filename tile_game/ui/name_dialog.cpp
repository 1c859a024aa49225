#include "ui/name_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/profile_file.h"
#include "core/score_records.h"

namespace pairlane {

NameEntryDialog::NameEntryDialog(int kind, int playerIndex, QWidget* parent, const std::string& openingName)
    : ZoomOpenDialog(parent), openingName_(truncateUtf8(openingName, kMaxNameChars)) {
    setObjectName(QStringLiteral("167"));
    setWindowTitle(QString::fromStdString(nameDialogTitle(kind, playerIndex)));
    auto* label = new QLabel(QStringLiteral("Enter your name:"), this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("2000"));
    edit_->setMaxLength(static_cast<int>(kMaxNameChars));
    edit_->setText(QString::fromStdString(openingName_));
    edit_->selectAll();
    label->setBuddy(edit_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(edit_);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(280);
}

std::string NameEntryDialog::name() const {
    if (cancelled_) return openingName_;
    // The edit field counts UTF-16 units; the record counts characters.
    return truncateUtf8(edit_->text().toStdString(), kMaxNameChars);
}

}  // namespace pairlane

namespace pairlane {

void NameEntryDialog::reject() {
    cancelled_ = true;
    ZoomOpenDialog::reject();
}

}  // namespace pairlane
