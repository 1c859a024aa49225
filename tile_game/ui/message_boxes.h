#pragma once
// The game's message boxes, behind an interface so that tests can answer them.

#include <QString>

class QWidget;

namespace pairlane {

class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // Yes and No with the question icon, titled "Pair Lane v2.4"; true for Yes.
    virtual bool question(QWidget* parent, const QString& text) = 0;
    // OK with the information icon, titled "Pair Lane v2.4".
    virtual void information(QWidget* parent, const QString& text) = 0;
    // OK with no icon and the given title.
    virtual void notice(QWidget* parent, const QString& text, const QString& title) = 0;
};

class QtMessageBoxes : public MessageBoxes {
  public:
    bool question(QWidget* parent, const QString& text) override;
    void information(QWidget* parent, const QString& text) override;
    void notice(QWidget* parent, const QString& text, const QString& title) override;
};

}  // namespace pairlane
