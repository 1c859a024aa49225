// Texts shortened to a width with "...": at a word boundary where one fits, so no word is cut.
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QString>

namespace pairlane {

// The text itself when it fits the width; else its longest run of whole words followed by
// "..." that fits; a single word too long for that is cut between characters.
QString elideText(const QString& text, const QFontMetrics& metrics, int width);

// A label that keeps its whole text and shows it shortened to its width.
class ElidedLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ElidedLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    void setFullText(const QString& text);
    const QString& fullText() const { return full_; }

    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void refresh();

    QString full_;
};

}  // namespace pairlane
