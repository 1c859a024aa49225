// PairLane: the tile-matching memory game.

#include <QApplication>
#include <QScreen>
#include <string>
#include <vector>

#include "core/settings.h"
#include "ui/game_window.h"
#include "ui/message_boxes.h"
#include "ui/qt_services.h"
#include "ui/qt_sound_sink.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("pairlane");
    QApplication::setDesktopFileName("pairlane");

    using namespace pairlane;
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto iniPath = resolveSettingsPath(
        settingsLocationFromProcess(arguments, QCoreApplication::applicationFilePath().toStdString()));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const GameSettings settings = loadSettings(iniPath, screen != nullptr ? screen->geometry().height() : 0);

    QtClock clock;
    QtPauser pauser;
    QtKeyState keys;
    QtSoundSink sound;
    QtMessageBoxes messages;
    WindowHooks hooks;
    // The file is written at start, so that it holds every key, and again at close.
    hooks.starting = [&](GameWindow& window) { saveSettings(iniPath, window.settings()); };
    hooks.closing = [&](GameWindow& window) { saveSettings(iniPath, window.settings()); };

    GameWindow window(settings, GameEnvironment{clock, pauser, keys, sound, messages}, std::move(hooks));
    window.show();
    return QApplication::exec();
}
