/*
 * Builds a dialog from child widgets and swaps its icon picture on a repeating timer. The
 * constructor makes the widgets, sets them out in a left and a right column and then starts the
 * timer, which calls nextFrame until done stops it. The raw widget pointers are not deleted here:
 * the widgets belong to the dialog, or to the frame inside it, through their Qt parents.
 */
#include "ui/about_box.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialog_art.h"
#include "ui/help_menu.h"

namespace pairlane {
AboutBox::AboutBox(QWidget* parent, LinkOpener opener) : ZoomOpenDialog(parent) {
    setObjectName(QStringLiteral("100"));
    setWindowTitle(QStringLiteral("About Pair Lane"));

    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("1083"));
    icon_->setPixmap(dialog_art::picture(dialog_art::kFirstAboutFrame));
    // The label's size is pinned to the 32 x 32 frames, so that changing the picture cannot shift
    // the layout.
    icon_->setFixedSize(32, 32);

    auto* notice = new QLabel(QStringLiteral("Pair Lane v2.4\nA tile-matching memory game."), this);

    mail_ = new HyperLink(kMakerMailAddress, this);
    mail_->setObjectName(QStringLiteral("1086"));
    mail_->setTarget(QStringLiteral("mailto:") + kMakerMailAddress);
    mail_->setOpener(opener);
    mail_->setToolTip(QStringLiteral("Send e-mail to the Pair Lane team"));
    web_ = new HyperLink(kMakerWebAddress, this);
    web_->setObjectName(QStringLiteral("1084"));
    web_->setTarget(kMakerWebAddress);
    web_->setOpener(opener);
    web_->setToolTip(QStringLiteral("Visit the Pair Lane web site"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("1085"));
    picture->setPixmap(dialog_art::picture(dialog_art::kAboutPicture));

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* text = new QVBoxLayout(frame);
    text->addWidget(notice);
    text->addWidget(web_);
    text->addWidget(mail_);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* left = new QVBoxLayout;
    left->addWidget(icon_, 0, Qt::AlignHCenter);
    left->addWidget(picture, 0, Qt::AlignHCenter);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(frame);
    right->addWidget(ok, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    timer_.setInterval(kAnimationMs);
    connect(&timer_, &QTimer::timeout, this, &AboutBox::nextFrame);
    timer_.start();
}

void AboutBox::nextFrame() {
    // The constructor has shown frame 0, so the first call gives 1. The remainder wraps the index
    // after the last frame, (3 + 1) % 4 = 0, which keeps the ids asked for within 191 to 194.
    iconIndex_ = (iconIndex_ + 1) % dialog_art::kAboutFrameCount;
    icon_->setPixmap(dialog_art::picture(dialog_art::kFirstAboutFrame + iconIndex_));
}

void AboutBox::done(int result) {
    // OK, Escape and the close box all end here.
    timer_.stop();
    ZoomOpenDialog::done(result);
}

}  // namespace pairlane
