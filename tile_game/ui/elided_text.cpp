/*
 * Shortens a text until it fits a width in pixels together with its dots. ElidedLabel keeps the
 * unshortened text and runs this again for a new text and after a resize, so a label that grows
 * wider gets its words back.
 */
#include "ui/elided_text.h"

namespace pairlane {

namespace {
const QString kEllipsis = QStringLiteral("...");
}

QString elideText(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    const auto fits = [&](const QString& s) { return metrics.horizontalAdvance(s + kEllipsis) <= width; };
    // Whole words first, longest first.
    for (qsizetype space = text.lastIndexOf(u' '); space > 0; space = text.lastIndexOf(u' ', space - 1)) {
        const QString words = text.left(space).trimmed();
        if (!words.isEmpty() && fits(words)) return words + kEllipsis;
    }
    // Not even the first word fits.
    for (qsizetype n = text.indexOf(u' ') > 0 ? text.indexOf(u' ') : text.size(); n > 0; --n) {
        if (fits(text.left(n))) return text.left(n) + kEllipsis;
    }
    return metrics.horizontalAdvance(kEllipsis) <= width ? kEllipsis : QString();
}

void ElidedLabel::setFullText(const QString& text) {
    full_ = text;
    refresh();
}

QSize ElidedLabel::minimumSizeHint() const {
    // Any width will do: the text is shortened to it.
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refresh();
}

void ElidedLabel::refresh() {
    // A negative indent tells QLabel to choose one itself and counts as 0 here: a contents width
    // of 100 with indent -1 and margin 2 leaves 96 pixels for the text.
    const int width = contentsRect().width() - 2 * std::max(indent(), 0) - 2 * margin();
    setText(elideText(full_, fontMetrics(), width));
}

}  // namespace pairlane
