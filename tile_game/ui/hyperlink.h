// HyperLink: a text control that opens its target (or its own text) with the desktop's URL
// handler; blue, red while the pointer is over it, purple once it was clicked.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

namespace pairlane {

// Opens a web or mail address; true when the handler could be started.
using LinkOpener = std::function<bool(const QString& target)>;
// Starts the desktop's URL handler (xdg-open) with the target as its one argument, no shell.
bool openWithDesktopHandler(const QString& target);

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
    QColor current_ = kNormalColor;
    bool visited_ = false;
    bool hovering_ = false;
};

}  // namespace pairlane
