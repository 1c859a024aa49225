// Test helpers for the dialogs: answering modal dialogs as they open, and recorded message boxes.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/message_boxes.h"

namespace pairlane::test_support {

// Acts on modal dialogs in the order they open: each action gets the next new modal widget and
// is expected to close it. Whatever has no action left is rejected, so no test can hang.
class ModalScript {
  public:
    using Action = std::function<void(QWidget&)>;

    ModalScript() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    void then(Action action) { actions_.push_back(std::move(action)); }
    // The window titles of every modal dialog seen, in order.
    const std::vector<std::string>& seen() const { return seen_; }
    bool allUsed() const { return actions_.empty(); }

  private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || modal == handled_.data()) return;
        handled_ = modal;
        seen_.push_back(modal->windowTitle().toStdString());
        if (actions_.empty()) {
            modal->close();
            return;
        }
        // Run outside this timer's callback, so that a dialog the action opens can be answered too.
        QTimer::singleShot(0, modal, [action = std::move(actions_.front()), modal] { action(*modal); });
        actions_.pop_front();
    }

    QTimer timer_;
    std::deque<Action> actions_;
    QPointer<QWidget> handled_;
    std::vector<std::string> seen_;
};

// Message boxes answered by the test, each one recorded.
class ScriptedMessageBoxes : public MessageBoxes {
  public:
    struct Shown {
        std::string kind;
        std::string text;
        std::string title;
    };

    bool question(QWidget*, const QString& text) override {
        shown.push_back({"question", text.toStdString(), ""});
        return answerYes;
    }
    void information(QWidget*, const QString& text) override {
        shown.push_back({"information", text.toStdString(), ""});
    }
    void notice(QWidget*, const QString& text, const QString& title) override {
        shown.push_back({"notice", text.toStdString(), title.toStdString()});
    }

    bool answerYes = true;
    std::vector<Shown> shown;
};

}  // namespace pairlane::test_support
