#include "ui/hyperlink.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

#include "artwork/art_ids.h"
#include "ui/art_resources.h"
#include "ui/dialog_art.h"
#include "ui/program_title.h"

extern char** environ;

namespace pairlane {
namespace {

constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
constexpr int kWatchIntervalMs = 100;
// An error reported later than this is not the link's: the handler may wait for the browser.
constexpr int kReportWithinMs = 15000;

// Waits for the handler without blocking, reaps it, and reports an early error exit.
class HandlerWatch : public QObject {
  public:
    HandlerWatch(pid_t pid, LinkFailed failed) : QObject(qApp), pid_(pid), failed_(std::move(failed)) {
        connect(&timer_, &QTimer::timeout, this, &HandlerWatch::poll);
        timer_.start(kWatchIntervalMs);
    }

  private:
    void poll() {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == 0) {
            waitedMs_ += kWatchIntervalMs;
            return;
        }
        timer_.stop();
        const bool failed = done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        if (failed && waitedMs_ <= kReportWithinMs && failed_) failed_();
        deleteLater();
    }

    pid_t pid_;
    LinkFailed failed_;
    QTimer timer_;
    int waitedMs_ = 0;
};

}  // namespace

bool openWithDesktopHandler(const QString& target, const LinkFailed& failedLater) {
    if (target.isEmpty()) return false;
    const QByteArray program = QByteArrayLiteral("xdg-open");
    const QByteArray argument = target.toLocal8Bit();
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(argument.constData()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.constData(), nullptr, nullptr, argv, environ) != 0) return false;
    new HandlerWatch(pid, failedLater);
    return true;
}

QString linkNotOpenedText(const QString& target) {
    const QString address =
        target.startsWith(QStringLiteral("mailto:")) ? target.mid(QStringLiteral("mailto:").size()) : target;
    return QStringLiteral(
               "This address could not be opened: no program to open it was found.\n\n%1\n\n"
               "You can copy it from here and open it yourself.")
        .arg(address);
}

void showLinkNotOpened(QWidget* parent, const QString& target) {
    QMessageBox box(QMessageBox::Information, programTitle(), linkNotOpenedText(target), QMessageBox::Ok, parent);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

LinkFailed failureReporter(QWidget* parent, const QString& target, const LinkFailureReport& report) {
    return [owner = QPointer<QWidget>(parent), target, report] {
        if (report) report(owner.data(), target);
    };
}

void openLink(const LinkOpener& opener, const QString& target, QWidget* parent, const LinkFailureReport& report) {
    if (target.isEmpty() || !opener) return;
    const LinkFailed failed = failureReporter(parent, target, report);
    if (!opener(target, failed)) failed();
}

HyperLink::HyperLink(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setMouseTracking(true);
    setCursor(artCursor(art::kCursorFaceDown));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QFont HyperLink::linkFont() const {
    QFont f = font();
    f.setUnderline(true);
    return f;
}

QSize HyperLink::sizeHint() const {
    const QFontMetrics metrics(linkFont());
    return metrics.boundingRect(QRect(0, 0, 240, 1000), kTextFlags, text_).size();
}

int HyperLink::heightForWidth(int width) const {
    const QFontMetrics metrics(linkFont());
    return metrics.boundingRect(QRect(0, 0, std::max(width, 1), 100000), kTextFlags, text_).height();
}

void HyperLink::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setFont(linkFont());
    p.setPen(current_);
    p.drawText(rect(), kTextFlags, text_);
}

void HyperLink::setHovering(bool on) {
    if (hovering_ == on) return;
    hovering_ = on;
    current_ = on ? kHoverColor : (visited_ ? kVisitedColor : kNormalColor);
    update();
}

void HyperLink::mouseMoveEvent(QMouseEvent* event) {
    if (!hovering_) {
        setHovering(true);
    } else if (!rect().contains(event->position().toPoint())) {
        setHovering(false);
    }
}

void HyperLink::leaveEvent(QEvent*) {
    setHovering(false);
}

void HyperLink::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    visited_ = true;
    current_ = kVisitedColor;
    repaint();
    const QString what = target_.isEmpty() ? text_ : target_;
    if (what.isEmpty() || !opener_) return;
    QApplication::setOverrideCursor(dialog_art::openingCursor());
    const LinkFailed failed = failureReporter(window(), what, report_);
    const bool started = opener_(what, failed);
    QApplication::restoreOverrideCursor();
    // Told after the busy pointer is gone.
    if (!started) failed();
}

void HyperLink::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

}  // namespace pairlane
