/*
 * Decides whether to offer a change of colour depth, runs the dialog and reports the outcome.
 * offerDisplayMode checks the conditions first; on Yes the dialog calls the changer it was given,
 * shows the matching message and closes. The dialog's result carries the state of the check box,
 * not which button was pressed; the latter shows in changeResult, which stays empty unless onYes
 * ran.
 */
#include "ui/display_mode.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/program_title.h"
#include "ui/shallow_display.h"

namespace pairlane {

DisplayModeChanger unsupportedDisplayModeChanger() {
    return [] { return DisplayChangeResult::NotSupported; };
}

bool shouldOfferDisplayMode(bool detectMode, int bitsPerPixel) {
    // The limit is inclusive: a depth of 15 brings the offer, 16 does not.
    return detectMode && bitsPerPixel <= 15;
}

QString displayChangeMessage(DisplayChangeResult result, int screenWidth, int screenHeight) {
    // The screen size is used for NotSupported alone. Failed leaves the switch and shares the
    // final text with a value outside the enum.
    switch (result) {
        case DisplayChangeResult::Changed:
            return QStringLiteral("Mode change successful");
        case DisplayChangeResult::RestartNeeded:
            return QStringLiteral("The computer must be restarted in order for the graphics mode to work.");
        case DisplayChangeResult::NotSupported:
            return QStringLiteral("This system does not support %1x%2 16-bit color mode")
                .arg(screenWidth)
                .arg(screenHeight);
        case DisplayChangeResult::Failed:
            break;
    }
    return QStringLiteral("unknown error");
}

DisplayModeOffer::DisplayModeOffer(QWidget* parent, DisplayModeChanger changer)
    : PlacedDialog(parent), changer_(std::move(changer)) {
    setObjectName(QStringLiteral("189"));
    setWindowTitle(programTitle());

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("1083"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* text = new QLabel(
        QStringLiteral(
            "You are using a video driver which is 8-bit color or less.  PairLane looks best with a "
            "16-bit color driver (or greater).  Would you like to switch your video driver (may require "
            "your system to be rebooted)?"),
        this);
    text->setWordWrap(true);
    doNotShow_ = new QCheckBox(QStringLiteral("Do not show this message again"), this);
    doNotShow_->setObjectName(QStringLiteral("1082"));
    auto* yes = new QPushButton(QStringLiteral("&Yes"), this);
    yes->setObjectName(QStringLiteral("1"));
    yes->setDefault(true);
    auto* no = new QPushButton(QStringLiteral("&No"), this);
    no->setObjectName(QStringLiteral("2"));

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(doNotShow_);
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(yes, &QPushButton::clicked, this, &DisplayModeOffer::onYes);
    // No ends with the same codes as Yes, 1 for a checked box and 0 otherwise, so these must not
    // be read as QDialog's Accepted and Rejected.
    connect(no, &QPushButton::clicked, this, [this] { done(doNotShowAgain() ? 1 : 0); });
}

bool DisplayModeOffer::doNotShowAgain() const {
    return doNotShow_->isChecked();
}

void DisplayModeOffer::onYes() {
    // Calling an empty std::function would throw, so a missing changer counts as not supported.
    // The result is stored before the message appears and outlasts the dialog's closing.
    result_ = changer_ ? changer_() : DisplayChangeResult::NotSupported;
    const QSize screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->size() : QSize();
    const QString message = displayChangeMessage(*result_, screen.width(), screen.height());
    // A failure is titled with the program's file name and has no icon; the other outcomes,
    // success included, use the warning icon and this dialog's title.
    if (*result_ == DisplayChangeResult::Failed) {
        QMessageBox box(QMessageBox::NoIcon, programFileName(), message, QMessageBox::Ok, this);
        execDialog(box);
    } else {
        QMessageBox box(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
        execDialog(box);
    }
    // The report box has been dismissed by now, and the offer closes whatever the outcome was.
    done(doNotShowAgain() ? 1 : 0);
}

bool offerDisplayMode(QWidget* parent, bool detectMode, int bitsPerPixel, DisplayModeChanger changer) {
    // When no offer is due the setting comes back unchanged. Past this line detectMode is known to
    // be true, so the comparison below either keeps it or, on a result of 1, turns it off.
    if (!shouldOfferDisplayMode(detectMode, bitsPerPixel)) return detectMode;
    DisplayModeOffer offer(parent, std::move(changer));
    // The display the offer is for is one that Qt may not paint on.
    return execDialog(offer) != 1;
}

bool offerDisplayMode(QWidget* parent, bool detectMode) {
    const QScreen* screen = QApplication::primaryScreen();
    // No screen to ask: nothing to offer.
    if (screen == nullptr) return detectMode;
    // Leaves out the changer, so the default one answers and a Yes here leads to the not-supported
    // message.
    return offerDisplayMode(parent, detectMode, screen->depth());
}

}  // namespace pairlane
