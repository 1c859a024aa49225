#include "ui/game_shell.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "ui/about_box.h"
#include "ui/game_window.h"
#include "ui/help_menu.h"
#include "ui/zoom_effect.h"

namespace pairlane {
namespace {

int primaryScreenDepth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen there is nothing to offer.
    return screen != nullptr ? screen->depth() : 32;
}

int screenHeightOf(const QWidget& w) {
    const QScreen* screen = w.screen() != nullptr ? w.screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() : 0;
}

}  // namespace

GameShell::GameShell(std::filesystem::path iniPath, MessageBoxes& boxes, LinkOpener opener)
    : iniPath_(std::move(iniPath)),
      boxes_(boxes),
      opener_(std::move(opener)),
      keeper_(iniPath_, boxes_),
      depth_(primaryScreenDepth) {}

void GameShell::start(const GameSettings& loaded) {
    setZoomEffectsEnabled(loaded.zoomEffects);
    keeper_.load();
}

WindowHooks GameShell::hooks() {
    WindowHooks h;
    h.starting = [this](GameWindow& w) {
        keeper_.setEffectPlayer([&w](int soundId) { w.playEffect(soundId); });
        GameSettings& s = w.settings();
        s.detectMode = offerDisplayMode(&w, s.detectMode, depth_ ? depth_() : 32, changer_);
        // Written at start, so that the file holds every key from the first start on; on the
        // first turn of the event loop, once the window has been handed to the display, since
        // the write waits for the disk.
        QTimer::singleShot(0, &w, [this, &w] { saveSettings(iniPath_, w.settings()); });
    };
    h.closing = [this](GameWindow& w) {
        saveSettings(iniPath_, w.settings());
        keeper_.save();
    };
    h.preferences = [this](GameWindow& w) {
        // The swatches change the window's colours at once, even when the dialog is cancelled.
        PreferencesDialog dialog(w.settings(), screenHeightOf(w), &w, chooser_);
        if (dialog.exec() == QDialog::Accepted) {
            GameSettings chosen = w.settings();
            takeOverPreferences(chosen, dialog.values());
            w.takeOverSettings(chosen);
        }
    };
    h.highScores = [this](GameWindow& w) { keeper_.showTable(&w); };
    h.checkHighScore = [this](GameWindow& w, int player) {
        keeper_.checkHighScore(&w, playerResult(w.game(), player));
    };
    h.howToPlay = [](GameWindow& w) { showHowToPlay(&w); };
    h.webPage = [this](GameWindow& w) {
        openMakerWebPage(opener_, &w, [this](QWidget* parent, const QString& target) {
            boxes_.information(parent, linkNotOpenedText(target));
        });
    };
    h.about = [this](GameWindow& w) {
        AboutBox box(&w, opener_);
        box.exec();
    };
    h.zoomOpen = [](QWidget& window) { zoomOpen(window); };
    return h;
}

}  // namespace pairlane
