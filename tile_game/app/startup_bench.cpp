// Start-up benchmark: the time from the process start (and from main) to the first painted frame
// of the game window, and the peak memory of the process.

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/settings.h"
#include "ui/board_widget.h"
#include "ui/game_window.h"
#include "ui/message_boxes.h"
#include "ui/qt_services.h"
#include "ui/qt_sound_sink.h"

namespace {

// Milliseconds since this process started, from /proc (-1 when unknown).
double msSinceProcessStart() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    if (close == std::string::npos || !(uptimeFile >> uptime)) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // Field 22 of the file is the start time; after the name, it is the 20th.
    for (int i = 0; i < 20 && fields >> field; ++i) {
    }
    const double startTicks = std::stod(field.empty() ? "0" : field);
    return (uptime - startTicks / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    using namespace pairlane;
    const QTemporaryDir folder;
    const GameSettings settings = loadSettings(folder.filePath("pairlane.ini").toStdString());
    QtClock clock;
    QtPauser pauser;
    QtKeyState keys;
    QtSoundSink sound;
    QtMessageBoxes messages;
    GameWindow window(settings, GameEnvironment{clock, pauser, keys, sound, messages});

    double mainToFrame = -1;
    double processToFrame = -1;
    QObject::connect(window.board(), &BoardWidget::painted, &app, [&] {
        if (mainToFrame >= 0) return;
        mainToFrame = static_cast<double>(sinceMain.nsecsElapsed()) / 1e6;
        processToFrame = msSinceProcessStart();
        QTimer::singleShot(0, &app, &QApplication::quit);
    });
    QTimer::singleShot(10000, &app, &QApplication::quit);  // never wait for ever
    window.show();
    QApplication::exec();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("main to first painted frame: %.1f ms\n", mainToFrame);
    std::printf("process start to first painted frame: %.0f ms (10 ms resolution)\n", processToFrame);
    std::printf("peak memory (max RSS): %ld KiB\n", usage.ru_maxrss);
    return mainToFrame >= 0 ? 0 : 1;
}
