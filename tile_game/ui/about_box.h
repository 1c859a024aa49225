// AboutBox (dialog 100): the game's name and notice, an icon that animates every 320 ms, and
// links to the game's web page and mail address.
#pragma once

#include <QTimer>

#include "ui/dialog_art.h"
#include "ui/hyperlink.h"
#include "ui/zoom_effect.h"

class QLabel;

namespace pairlane {

class AboutBox : public ZoomOpenDialog {
    Q_OBJECT
  public:
    static constexpr int kAnimationMs = 320;

    explicit AboutBox(QWidget* parent = nullptr, LinkOpener opener = openWithDesktopHandler);

    int iconIndex() const { return iconIndex_; }
    const QTimer& animationTimer() const { return timer_; }
    HyperLink* webLink() const { return web_; }
    HyperLink* mailLink() const { return mail_; }
    // What the timer does: the next of the four icons.
    void nextFrame();

  protected:
    void done(int result) override;

  private:
    QLabel* icon_ = nullptr;
    HyperLink* web_ = nullptr;
    HyperLink* mail_ = nullptr;
    QTimer timer_;
    int iconIndex_ = 0;
};

}  // namespace pairlane
