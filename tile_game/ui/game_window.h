#pragma once
// The game window: menu, score panel, board and status line around one `Game`, the 100-ms tick
// that drives the panel, the clock and the animated window icon, the game's waits (on a timer,
// with input dropped meanwhile), and the seams for the dialogs.

#include <QMainWindow>
#include <QMap>
#include <memory>

#include "core/game_ports.h"
#include "core/game_rules.h"
#include "core/lcg_random.h"
#include "core/settings.h"
#include "ui/qt_services.h"
#include "ui/window_hooks.h"

class QAction;
class QActionGroup;
class QMenu;
class QTimer;

namespace pairlane {

class BoardWidget;
class MessageBoxes;

// What the window takes from outside; tests give doubles, the program the Qt services.
struct GameEnvironment {
    const Clock& clock;
    WaitTimer& waits;
    const KeyState& keys;
    SoundSink& sound;
    MessageBoxes& messages;
};

namespace command {
constexpr int kNewGame = 32771;
constexpr int kExit = 32772;
constexpr int kHowToPlay = 32773;
constexpr int kAbout = 32774;
constexpr int kPreferences = 32778;
constexpr int kSound = 32779;
constexpr int kHighScores = 32780;
constexpr int kHintMode = 32781;
constexpr int kWebPage = 32784;
constexpr int kStatusBar = 32786;
constexpr int kQuickPeek = 32787;
constexpr int kNewHeadStartGame = 32788;
constexpr int kFirstSize = 20000;  // 20000-20003: 4 x 4, 6 x 6, 8 x 8, 10 x 10
}  // namespace command

class GameWindow : public QMainWindow, private GameView {
    Q_OBJECT
  public:
    GameWindow(const GameSettings& settings, GameEnvironment environment, WindowHooks hooks = {},
               QWidget* parent = nullptr);
    ~GameWindow() override;

    GameSettings& settings() { return settings_; }
    const Game& game() const { return *game_; }
    BoardWidget* board() const { return board_; }
    WindowHooks& hooks() { return hooks_; }
    QAction* action(int commandId) const { return actions_.value(commandId); }

    // Takes the preferences over: a change of side or players deals a new game; the board is
    // redrawn in every case so new colours show at once.
    void takeOverSettings(const GameSettings& chosen);
    // Plays a sound while Sound is on.
    void playEffect(int soundId);
    // The game's line; a menu item's help covers it only while the item is highlighted.
    void setStatusText(const QString& text);
    // The whole text the status line shows (shortened with "..." where it does not fit).
    QString statusText() const;
    // A menu item's help, until the menus close.
    void showMenuHelp(int commandId);
    void endMenuHelp();
    bool statusLineShown() const { return statusShown_; }
    void fitWindowToBoard();
    // Marks and grays the menu items as the game stands.
    void updateMenu();
    // How many 100-ms ticks have run (the clock and the icon move with them).
    int ticksRun() const { return ticksRun_; }
    int iconIndex() const { return iconIndex_; }
    // True while the game waits (input is dropped meanwhile).
    bool gameWaits() const { return game_->pendingWait().has_value(); }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // GameView
    void drawTile(int column, int row, FlashPhase flash) override;
    void drawBoard() override;
    void drawPanel() override;
    void titleChanged() override;
    void setStatusText(const std::string& text) override;
    void setWaitCursor(bool on) override;
    bool askQuestion(const std::string& text) override;
    void showInformation(const std::string& text) override;
    void checkHighScore(int player) override;

    void buildMenu();
    QAction* addCommand(QMenu* menu, const QString& text, int id, void (GameWindow::*handler)());
    void runCommand(int id);
    // Runs a game action, then its waits one after another on the timer.
    template <typename Action>
    void play(Action action);
    void awaitGame();
    void waitOver();
    void onTick();
    void onBoardClick(int x, int y);
    void onPointerMoved(int x, int y);
    void keepOnScreen();
    void updateWindowIcon();
    void chooseSide(int side);
    void toggleSound();
    void toggleStatusBar();
    void showHighScores();
    void runHook(const std::function<void(GameWindow&)>& hook);

    GameSettings settings_;
    GameEnvironment env_;
    WindowHooks hooks_;
    LcgRandom random_;
    std::unique_ptr<Game> game_;
    BoardWidget* board_ = nullptr;
    QTimer* tick_ = nullptr;
    QMap<int, QAction*> actions_;
    QActionGroup* sizes_ = nullptr;
    QString gameStatus_;
    bool statusShown_ = true;
    InputBlocker input_;
    bool shownOnce_ = false;
    int iconIndex_ = 0;
    int ticksRun_ = 0;
};

}  // namespace pairlane
