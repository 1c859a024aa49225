/*
 * Shows a Game, which it reads through a const reference and which must outlive it, and turns
 * mouse input into signals. The redraw methods and setFlash only mark an area; paintEvent later
 * paints it from the game's state at that moment. Nothing here notices a new board side, so
 * fitToBoard has to be called after such a change.
 */
#include "ui/board_widget.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "core/game_rules.h"
#include "core/panel_text.h"

namespace pairlane {

BoardWidget::BoardWidget(const Game& game, QWidget* parent)
    : QWidget(parent), game_(game), status_(new ElidedLabel(this)) {
    status_->setObjectName("1068");
    status_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status_->setIndent(2);
    // Black text on the button face, like every control of the window.
    QPalette look = status_->palette();
    look.setColor(QPalette::WindowText, Qt::black);
    status_->setPalette(look);
    status_->setFixedHeight(status_->sizeHint().height() + 2);

    panelFont_ = QFont("Arial");
    panelFont_.setStyleHint(QFont::SansSerif);
    panelFont_.setPointSize(20);
    panelFont_.setBold(true);

    // The classic grey of raised tiles, whatever the desktop theme: the bevels need the contrast.
    QPalette board = palette();
    board.setColor(QPalette::Button, QColor(192, 192, 192));
    board.setColor(QPalette::Light, Qt::white);
    board.setColor(QPalette::Dark, QColor(128, 128, 128));
    setPalette(board);

    setMouseTracking(true);
    // Qt then erases nothing before a paint, so paintEvent has to cover the exposed area itself,
    // which its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardWidget::fitToBoard(bool statusShown) {
    // For a side of 4 at 48 pixels a tile the extent is 192, so the widget is 196 wide and 236
    // high; showing a status line of height 20 makes that 260 and puts the line at y 238.
    const int extent = kTileSize * game_.side();
    const int statusHeight = status_->height();
    const int width = extent + 4;
    const int height = extent + (statusShown ? statusHeight + 48 : 44);
    setFixedSize(width, height);
    status_->setVisible(statusShown);
    status_->setGeometry(1, height - statusHeight - 2, width - 2, statusHeight);
    update();
}

void BoardWidget::redrawTile(int column, int row) {
    const Tile& t = game_.board().at(column, row);
    update(QRect(t.left, t.top, t.right - t.left, t.bottom - t.top));
}

void BoardWidget::redrawPanel() {
    update(panelRect(width()));
}

void BoardWidget::redrawPanelIfChanged() {
    // drawn_ starts at -1, which a real score and clock are meant to differ from. Clock readings
    // of 12300 and 12900 ms both count as second 12 and cause no repaint. A change of player
    // between equal scores is not seen here and needs redrawPanel.
    if (panelState() != drawn_) redrawPanel();
}

// Clearing or moving the flash schedules no repaint of the old tile; getting its normal look back
// takes a redrawTile call.
void BoardWidget::setFlash(std::optional<Cell> tile, FlashPhase phase) {
    flashTile_ = tile;
    flashPhase_ = tile ? phase : FlashPhase::None;
    if (tile) redrawTile(tile->column, tile->row);
}

BoardColors BoardWidget::colors() const {
    const QPalette& pal = palette();
    const GameSettings& s = game_.settings();
    return BoardColors{pal.color(QPalette::Button),  pal.color(QPalette::Light),
                       pal.color(QPalette::Dark),    fromColorValue(s.revealColor),
                       fromColorValue(s.matchColor), fromColorValue(s.flipColor),
                       dimmedFlipColor(s.flipColor)};
}

BoardWidget::PanelState BoardWidget::panelState() const {
    return PanelState{game_.score(game_.currentPlayer()), game_.clockMs() / 1000};
}

PanelContent BoardWidget::panelContent() const {
    PanelContent content;
    content.score = QString::fromStdString(scoreText(game_.side(), game_.score(game_.currentPlayer())));
    // The clock and the player text share the panel's right edge, so at most one of them is filled
    // in.
    if (game_.settings().useTimer && !game_.twoPlayers()) {
        content.clock = QString::fromStdString(clockText(game_.clockMs()));
    }
    if (game_.twoPlayers()) content.player = QString::fromStdString(playerText(game_.currentPlayer()));
    content.secondPlayer = game_.currentPlayer() == 1;
    return content;
}

void BoardWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const BoardColors look = colors();
    p.fillRect(event->rect(), look.face);
    // The etched line under the menu.
    p.fillRect(QRect(0, 0, width(), 1), look.shadow);
    p.fillRect(QRect(0, 1, width(), 1), look.highlight);

    const QRect panel = panelRect(width());
    if (event->rect().intersects(panel)) {
        paintPanel(p, panel, panelContent(), panelFont_, font(), look);
        // Recorded only when the panel itself was painted; a paint of tiles alone must not mark a
        // newer score as shown.
        drawn_ = panelState();
    }
    const int n = game_.side();
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
            const Tile& t = game_.board().at(c, r);
            const QRect box(t.left, t.top, t.right - t.left, t.bottom - t.top);
            if (!event->rect().intersects(box)) continue;
            const auto letter = game_.titleShown() ? titleLetterIcon(n, c, r) : std::nullopt;
            const bool flashing = flashTile_ && *flashTile_ == Cell{c, r};
            paintTile(p, t, look, letter, flashing ? flashPhase_ : FlashPhase::None);
        }
    }
    // The painter is still open on this widget here, so a slot must not repaint it directly.
    emit painted();
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        emit boardClicked(at.x(), at.y());
    }
}

void BoardWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit pointerMoved(at.x(), at.y());
}

}  // namespace pairlane
