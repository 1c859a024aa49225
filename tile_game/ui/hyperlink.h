// HyperLink: a text control that opens its target (or its own text) with the desktop's URL
// handler; blue, red while the pointer is over it, purple once it was clicked.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

namespace pairlane {

// Told when a link that was handed on could not be opened after all (from the event loop).
using LinkFailed = std::function<void()>;
// Opens a web or mail address: false when it cannot be handed on at all; when the handler
// reports a failure later, failedLater is called.
using LinkOpener = std::function<bool(const QString& target, const LinkFailed& failedLater)>;
// Starts the desktop's URL handler (xdg-open) with the target as its one argument, no shell, and
// watches it for a while: when it ends with an error (no browser or mail program), failedLater
// runs.
bool openWithDesktopHandler(const QString& target, const LinkFailed& failedLater = {});

// What the player is told when a link cannot be opened: the address, to open it by hand.
QString linkNotOpenedText(const QString& target);
// Shows that text in a message box (information icon, the program's title).
void showLinkNotOpened(QWidget* parent, const QString& target);
// Opens a link and tells the player, now or later, when it could not be opened.
using LinkFailureReport = std::function<void(QWidget* parent, const QString& target)>;
// The failure callback that tells it (while the parent lives; without it after that).
LinkFailed failureReporter(QWidget* parent, const QString& target, const LinkFailureReport& report);
void openLink(const LinkOpener& opener, const QString& target, QWidget* parent,
              const LinkFailureReport& report = showLinkNotOpened);

class HyperLink : public QWidget {
    Q_OBJECT
  public:
    static inline const QColor kNormalColor{0, 0, 255};
    static inline const QColor kHoverColor{255, 0, 0};
    static inline const QColor kVisitedColor{127, 0, 127};

    explicit HyperLink(const QString& text, QWidget* parent = nullptr);

    // Empty means that the control's own text is the target.
    void setTarget(const QString& target) { target_ = target; }
    const QString& target() const { return target_; }
    const QString& text() const { return text_; }
    void setOpener(LinkOpener opener) { opener_ = std::move(opener); }
    void setFailureReport(LinkFailureReport report) { report_ = std::move(report); }

    QColor currentColor() const { return current_; }
    bool visited() const { return visited_; }
    bool hovering() const { return hovering_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void setHovering(bool on);
    QFont linkFont() const;

    QString text_;
    QString target_;
    LinkOpener opener_ = openWithDesktopHandler;
    LinkFailureReport report_ = showLinkNotOpened;
    QColor current_ = kNormalColor;
    bool visited_ = false;
    bool hovering_ = false;
};

}  // namespace pairlane
