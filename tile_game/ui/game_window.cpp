/*
 * Runs one Game inside a fixed-size window. Board clicks and the menu commands that act on the
 * game go through play(), which drops them during a wait, runs the action and hands each wait it
 * leaves to the wait timer until none is pending. The game answers through the GameView overrides
 * at the end, which draw, ask and report. Apart from that chain, a repeating tick moves the icon
 * and the panel. Dialogs are reached through hooks_, and a hook that is not set leaves its menu
 * item gray.
 */
#include "ui/game_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "artwork/art_ids.h"
#include "core/score_records.h"
#include "core/sound_ids.h"
#include "core/string_table.h"
#include "ui/art_resources.h"
#include "ui/board_widget.h"
#include "ui/message_boxes.h"

namespace pairlane {

namespace {

// Index i belongs to the command kFirstSize + i and to the i-th name in buildMenu(), so the three
// must keep one order: 20002 is "8 x 8" and gives kSides[2], a side of 8.
constexpr int kSides[] = {4, 6, 8, 10};
constexpr int kTickMs = 100;

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// Gives 0 when no screen is known at all; otherwise the full height of the window's own screen or,
// failing that, of the primary one.
int screenHeight(const QWidget& w) {
    const QScreen* screen = w.screen() != nullptr ? w.screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() : 0;
}

}  // namespace

GameWindow::GameWindow(const GameSettings& settings, GameEnvironment environment, WindowHooks hooks,
                       QWidget* parent)
    : QMainWindow(parent), settings_(settings), env_(environment), hooks_(std::move(hooks)) {
    setObjectName("102");
    random_.seed(env_.clock.wallSeconds());
    // The game comes before the board and the menu: the board is built on it, and buildMenu() ends
    // in updateMenu(), which reads its side and hint mode.
    game_ = std::make_unique<Game>(settings_,
                                   GameServices{env_.clock, env_.sound, env_.keys, random_, *this});

    board_ = new BoardWidget(*game_, this);
    setCentralWidget(board_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // A fixed size: nothing to maximise (without the customise hint X window managers add it).
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildMenu();
    connect(board_, &BoardWidget::boardClicked, this, &GameWindow::onBoardClick);
    connect(board_, &BoardWidget::pointerMoved, this, &GameWindow::onPointerMoved);

    // The hook may change the settings through settings(), so it runs before the first deal and
    // before the window is fitted to the board.
    if (hooks_.starting) hooks_.starting(*this);
    game_->deal();
    fitWindowToBoard();
    updateWindowIcon();

    tick_ = new QTimer(this);
    tick_->setInterval(kTickMs);
    connect(tick_, &QTimer::timeout, this, &GameWindow::onTick);
    // One tick by hand, so that panel and icon do not wait for the first timeout; the game's clock
    // is reset after it.
    onTick();
    tick_->start();
    game_->resetClock();
    setStatusText(fromStd(std::string(stringResource(text::kWelcome))));
}

GameWindow::~GameWindow() {
    // A wait still running must not call back into a window that is gone.
    if (gameWaits()) env_.waits.cancel();
}

// The id does three jobs: it is the action's object name, its key in actions_ and the number of
// its help text in the string table. A null handler sends the command to runCommand(); a handler
// given here bypasses that switch and has to refresh the menu itself where needed.
QAction* GameWindow::addCommand(QMenu* menu, const QString& text, int id, void (GameWindow::*handler)()) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::number(id));
    actions_.insert(id, a);
    connect(a, &QAction::triggered, this, [this, id, handler] {
        if (handler != nullptr) {
            (this->*handler)();
        } else {
            runCommand(id);
        }
    });
    connect(a, &QAction::hovered, this, [this, id] { showMenuHelp(id); });
    return a;
}

void GameWindow::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("129");

    QMenu* file = bar->addMenu("&File");
    addCommand(file, "&New Game", command::kNewGame, nullptr);
    addCommand(file, "New &Head Start Game", command::kNewHeadStartGame, nullptr);
    file->addSeparator();
    addCommand(file, "E&xit", command::kExit, nullptr);

    QMenu* edit = bar->addMenu("&Edit");
    QMenu* size = edit->addMenu("Playfield Size");
    sizes_ = new QActionGroup(this);
    const char* sizeNames[] = {"4 x 4", "6 x 6", "8 x 8", "10 x 10"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = addCommand(size, sizeNames[i], command::kFirstSize + i, nullptr);
        a->setCheckable(true);
        sizes_->addAction(a);
    }
    addCommand(edit, "&Hint Mode", command::kHintMode, nullptr)->setCheckable(true);
    addCommand(edit, "&Sound", command::kSound, &GameWindow::toggleSound)->setCheckable(true);
    edit->addSeparator();
    addCommand(edit, "&Preferences...", command::kPreferences, nullptr);

    QMenu* view = bar->addMenu("&View");
    addCommand(view, "&High Scores", command::kHighScores, &GameWindow::showHighScores);
    addCommand(view, "Status &Bar", command::kStatusBar, &GameWindow::toggleStatusBar)->setCheckable(true);
    view->addSeparator();
    addCommand(view, "&Quick Peek", command::kQuickPeek, nullptr);

    QMenu* help = bar->addMenu("&Help");
    addCommand(help, "&How to Play...", command::kHowToPlay, nullptr);
    addCommand(help, "Pair Lane on the &Web", command::kWebPage, nullptr);
    help->addSeparator();
    addCommand(help, fromStd(std::string(stringResource(text::kAboutMenuItem))), command::kAbout, nullptr);

    for (QMenu* menu : {file, edit, size, view, help}) {
        connect(menu, &QMenu::aboutToShow, this, &GameWindow::updateMenu);
        // Once the last open menu has closed (a submenu closes before its parent).
        connect(menu, &QMenu::aboutToHide, this, [this] {
            // aboutToHide is sent while the menu is still up, so the check waits for the next turn
            // of the event loop. Moving from one menu to the next leaves a popup active, and the
            // help stays.
            QTimer::singleShot(0, this, [this] {
                if (QApplication::activePopupWidget() == nullptr) endMenuHelp();
            });
        });
    }
    updateMenu();
}

// The marks come from the game and the settings, not from the actions, so this may be called at
// any moment once the menu is built. The side of 10 is the one size tested against the screen
// height here.
void GameWindow::updateMenu() {
    for (int i = 0; i < 4; ++i) actions_[command::kFirstSize + i]->setChecked(game_->side() == kSides[i]);
    actions_[command::kSound]->setChecked(settings_.sound);
    actions_[command::kHintMode]->setChecked(game_->hintMode());
    actions_[command::kStatusBar]->setChecked(statusShown_);
    actions_[command::kFirstSize + 3]->setEnabled(boardSideFitsScreen(10, screenHeight(*this)));
    actions_[command::kQuickPeek]->setEnabled(!game_->gameOver());
    actions_[command::kPreferences]->setEnabled(static_cast<bool>(hooks_.preferences));
    actions_[command::kHighScores]->setEnabled(static_cast<bool>(hooks_.highScores));
    actions_[command::kHowToPlay]->setEnabled(static_cast<bool>(hooks_.howToPlay));
    actions_[command::kWebPage]->setEnabled(static_cast<bool>(hooks_.webPage));
    actions_[command::kAbout]->setEnabled(static_cast<bool>(hooks_.about));
}

// Can return while the action is still unfinished, since awaitGame() only starts the timer for the
// first wait. Code after play() must not count on the final state of the game.
template <typename Action>
void GameWindow::play(Action action) {
    if (gameWaits()) return;  // input is dropped while the game waits
    action();
    awaitGame();
}

// Input is blocked just as long as a wait is pending. An action with two waits runs awaitGame(),
// waitOver(), awaitGame(), waitOver(), awaitGame(); the last call finds no wait, unblocks the
// input and refreshes the menu.
void GameWindow::awaitGame() {
    const std::optional<Wait>& wait = game_->pendingWait();
    input_.setBlocking(wait.has_value());
    if (!wait) {
        updateMenu();
        return;
    }
    const Wait next = *wait;  // resuming clears the game's own
    env_.waits.start(next, [this] { waitOver(); });
}

void GameWindow::waitOver() {
    // The game may ask something or show the record dialogs before its next wait.
    input_.setBlocking(false);
    game_->resume();
    awaitGame();
}

void GameWindow::runCommand(int id) {
    switch (id) {
        case command::kNewGame:
            play([this] { game_->newGame(); });
            break;
        case command::kNewHeadStartGame:
            play([this] { game_->newHeadStartGame(); });
            break;
        case command::kExit:
            close();
            break;
        case command::kHintMode:
            play([this] { game_->toggleHintMode(); });
            break;
        case command::kQuickPeek:
            play([this] { game_->quickPeek(); });
            break;
        case command::kPreferences:
            runHook(hooks_.preferences);
            break;
        case command::kHowToPlay:
            runHook(hooks_.howToPlay);
            break;
        case command::kWebPage:
            runHook(hooks_.webPage);
            break;
        case command::kAbout:
            runHook(hooks_.about);
            break;
        default:
            if (id >= command::kFirstSize && id < command::kFirstSize + 4)
                chooseSide(kSides[id - command::kFirstSize]);
            break;
    }
    // Qt toggles a checkable item on the click itself, before the game has had its say. Setting
    // the marks again corrects that, also when play() dropped the command or the size did not fit.
    updateMenu();
}

// Going through play() keeps a dialog from opening during a wait, and starts any wait that the
// hook's work leaves in the game, such as after a new deal from the preferences.
void GameWindow::runHook(const std::function<void(GameWindow&)>& hook) {
    if (hook) play([&] { hook(*this); });
}

void GameWindow::chooseSide(int side) {
    // Tested again although updateMenu() grays the item: its state is as old as the last update,
    // and the window may have moved to a lower screen since.
    if (!boardSideFitsScreen(side, screenHeight(*this))) return;
    play([&] {
        if (game_->setBoardSide(side)) fitWindowToBoard();
    });
}

void GameWindow::toggleSound() {
    // Changes the settings alone, not the game, so it needs no play(); playEffect() reads the flag
    // at its next call.
    settings_.sound = !settings_.sound;
    updateMenu();
}

void GameWindow::toggleStatusBar() {
    statusShown_ = !statusShown_;
    fitWindowToBoard();
    updateMenu();
}

void GameWindow::showHighScores() {
    playEffect(sound::kHighScores);
    runHook(hooks_.highScores);
}

void GameWindow::takeOverSettings(const GameSettings& chosen) {
    // Compared before settings_ is overwritten; afterwards both sides would be equal and no new
    // game would be dealt.
    const bool newGame = chosen.cells != settings_.cells || chosen.players != settings_.players;
    settings_ = chosen;
    if (newGame) {
        // Called without play(), so a wait left by the deal is started by the caller's play(), as
        // happens when the preferences hook runs through runHook().
        game_->dealAnew();
        fitWindowToBoard();
    }
    drawBoard();
    updateMenu();
}

void GameWindow::playEffect(int soundId) {
    if (settings_.sound) env_.sound.play(soundId);
}

void GameWindow::setStatusText(const QString& text) {
    // Kept apart from the line itself: showMenuHelp() overwrites only what the label shows, and
    // endMenuHelp() puts this copy back.
    gameStatus_ = text;
    board_->statusLine()->setFullText(text);
}

QString GameWindow::statusText() const {
    return board_->statusLine()->fullText();
}

void GameWindow::showMenuHelp(int commandId) {
    board_->statusLine()->setFullText(fromStd(std::string(stringResource(commandId))));
}

void GameWindow::endMenuHelp() {
    board_->statusLine()->setFullText(gameStatus_);
}

void GameWindow::fitWindowToBoard() {
    // The board takes its new size first; adjustSize() then fits the window around it.
    board_->fitToBoard(statusShown_);
    adjustSize();
    update();
}

// Moves the window without resizing it, with at most one correction per axis. In an area from y 0
// to 1039, a frame from 500 to 1100 goes up by 61 and starts at 439. The frame is measured, not
// the contents, so the title bar counts too, and move() expects the frame's corner.
void GameWindow::keepOnScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    QRect frame = frameGeometry();
    if (frame.top() < area.top()) {
        frame.moveTop(area.top());
    } else if (frame.bottom() > area.bottom()) {
        frame.moveBottom(area.bottom());
    }
    if (frame.left() < area.left()) {
        frame.moveLeft(area.left());
    } else if (frame.right() > area.right()) {
        frame.moveRight(area.right());
    }
    if (frame.topLeft() != frameGeometry().topLeft()) move(frame.topLeft());
}

void GameWindow::updateWindowIcon() {
    QIcon icon;
    icon.addPixmap(artIcon(art::kAppIcon));
    // A slot without a picture gives a null pixmap, and the icon then holds the large picture
    // alone.
    const QPixmap small = artIcon(art::kFirstSmallIcon + iconIndex_);
    if (!small.isNull()) icon.addPixmap(small);
    setWindowIcon(icon);
}

// A tick during a wait of kind Still is dropped whole: ticksRun_ stands, and the game's tick() is
// not called. Other waits let it through.
void GameWindow::onTick() {
    // Only the turn's pause keeps the clock and the icon moving.
    if (const auto& wait = game_->pendingWait(); wait && wait->kind == PauseKind::Still) return;
    ++ticksRun_;
    iconIndex_ = (iconIndex_ + 1) % art::kSmallIconSlots;
    // The last frame stays while the index runs over the slots that have no picture.
    if (!artIcon(art::kFirstSmallIcon + iconIndex_).isNull()) updateWindowIcon();
    board_->redrawPanelIfChanged();
    if (game_->tick()) board_->redrawPanel();
}

void GameWindow::onBoardClick(int x, int y) {
    play([&] { game_->click(x, y); });
    // awaitGame() refreshes the menu only when no wait is left; this call does it right after the
    // click, even if a wait has just begun.
    updateMenu();
}

void GameWindow::onPointerMoved(int x, int y) {
    if (gameWaits()) return;
    switch (game_->cursorAt(x, y)) {
        case BoardCursor::FaceDown:
            board_->setCursor(artCursor(art::kCursorFaceDown));
            break;
        case BoardCursor::FaceUp:
            board_->setCursor(artCursor(art::kCursorFaceUp));
            break;
        case BoardCursor::Hint:
            board_->setCursor(artCursor(art::kCursorHint));
            break;
        case BoardCursor::Arrow:
            board_->setCursor(Qt::ArrowCursor);
            break;
        case BoardCursor::Default:
            // Without a cursor of its own the board shows the window's, while the Arrow case sets
            // one explicitly.
            board_->unsetCursor();
            break;
    }
}

void GameWindow::closeEvent(QCloseEvent* event) {
    // A close during a wait ends the action at once, its waits cut short, so that nothing it
    // would still record (a finished game's record) is lost.
    env_.waits.cancel();
    // Unblocked before the loop, because a resumed step may open a question or a record dialog
    // that needs input.
    input_.setBlocking(false);
    while (gameWaits()) game_->resume();
    // By now no wait is pending, and tick and sound stop before the closing hook, so it saves from
    // a game that no longer moves.
    tick_->stop();
    env_.sound.stop();
    if (hooks_.closing) hooks_.closing(*this);
    event->accept();
}

void GameWindow::showEvent(QShowEvent* event) {
    // Later shows, such as after minimising, leave the window where the user put it and run no
    // zoom.
    if (!shownOnce_) {
        shownOnce_ = true;
        keepOnScreen();
        // The window shows at once; the zoom runs over it once its first frame is on the screen.
        if (hooks_.zoomOpen) {
            // The connection lives as long as this helper object. Deleting it in the slot cuts the
            // connection, so later paints do not start the zoom again; the zero timer lets the
            // current paint finish first.
            auto* const once = new QObject(this);
            connect(board_, &BoardWidget::painted, once, [this, once] {
                delete once;
                QTimer::singleShot(0, this, [this] { hooks_.zoomOpen(*this); });
            });
        }
    }
    QMainWindow::showEvent(event);
}

void GameWindow::drawTile(int column, int row, FlashPhase flash) {
    // A phase marks the cell as flashing; None clears the board's flash before the tile is
    // redrawn, so that the redraw shows it plain.
    if (flash != FlashPhase::None) {
        board_->setFlash(Cell{column, row}, flash);
    } else {
        board_->setFlash(std::nullopt, FlashPhase::None);
        board_->redrawTile(column, row);
    }
}

void GameWindow::drawBoard() {
    board_->update();
}

void GameWindow::drawPanel() {
    board_->redrawPanel();
}

void GameWindow::titleChanged() {
    setWindowTitle(fromStd(game_->windowTitle()));
}

void GameWindow::setStatusText(const std::string& text) {
    setStatusText(fromStd(text));
}

// Qt stacks override cursors, so each call with true needs one with false, or the wait cursor
// stays.
void GameWindow::setWaitCursor(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

bool GameWindow::askQuestion(const std::string& text) {
    return env_.messages.question(this, fromStd(text));
}

void GameWindow::showInformation(const std::string& text) {
    env_.messages.information(this, fromStd(text));
}

void GameWindow::checkHighScore(int player) {
    // A hook takes the whole check over. Without one nothing is recorded, and only a perfect score
    // is announced: on an 8 x 8 board 100 * 8 * 8 = 6400, which is 32 pairs at 200 points.
    if (hooks_.checkHighScore) {
        hooks_.checkHighScore(*this, player);
        return;
    }
    if (game_->score(player) == 100 * game_->side() * game_->side()) {
        env_.messages.notice(this, fromStd(perfectScoreMessage(game_->side())),
                             QCoreApplication::applicationName());
    }
}

}  // namespace pairlane
