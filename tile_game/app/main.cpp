// PairLane: the tile-matching memory game.

#include <QApplication>
#include <QScreen>
#include <string>
#include <vector>

#include "core/settings.h"
#include "ui/art_resources.h"
#include "ui/game_shell.h"
#include "ui/game_window.h"
#include "ui/message_boxes.h"
#include "ui/qt_services.h"
#include "ui/sound_module.h"

// Builds the game from locals and runs Qt's event loop: the settings path is resolved and loaded
// first, the shell starts with the result, and the window then takes the same settings, the
// services and the shell's hooks.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("pairlane");
    QApplication::setDesktopFileName("pairlane");

    using namespace pairlane;
    // Leaves out the program name; with argc 0 both ends are argv, so the list is empty.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Needs the QApplication above: applicationFilePath() depends on it.
    const auto iniPath = resolveSettingsPath(
        settingsLocationFromProcess(arguments, QCoreApplication::applicationFilePath().toStdString()));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const GameSettings settings = loadSettings(iniPath, screen != nullptr ? screen->geometry().height() : 0);

    // Locals are destroyed in reverse order, so these services and the shell outlast the window
    // that is given them.
    QtClock clock;
    QtWaitTimer waits;
    QtKeyState keys;
    ModuleSoundSink sound(soundModuleCandidates(), &waveUrl);
    QtMessageBoxes messages;
    // The settings file, the records and the dialogs around the window.
    GameShell shell(iniPath, messages);
    shell.start(settings);

    GameWindow window(settings, GameEnvironment{clock, waits, keys, sound, messages}, shell.hooks());
    window.show();
    return QApplication::exec();
}
