#pragma once
// The client area of the game window: the etched line under the menu, the score panel
// (y 4 to 40), the board from y 40 at 48 pixels a tile, and the status line at the bottom.

#include <QFont>
#include <QWidget>
#include <optional>

#include "core/tile_board.h"
#include "ui/board_painter.h"
#include "ui/elided_text.h"

namespace pairlane {

class Game;

class BoardWidget : public QWidget {
    Q_OBJECT
  public:
    BoardWidget(const Game& game, QWidget* parent = nullptr);

    ElidedLabel* statusLine() const { return status_; }
    // Sizes the client area for the board and places the status line (hidden or shown).
    void fitToBoard(bool statusShown);
    void redrawTile(int column, int row);
    void redrawPanel();
    // Redraws the panel only when the shown score or the clock's minutes and seconds changed.
    void redrawPanelIfChanged();
    // The tile being flashed and the step of the flash; nothing when none is.
    void setFlash(std::optional<Cell> tile, FlashPhase phase);

    static QRect panelRect(int width) { return QRect(0, 4, width, 36); }

  signals:
    void boardClicked(int x, int y);
    void pointerMoved(int x, int y);
    // After each paint of the widget (the first one ends the start-up).
    void painted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    BoardColors colors() const;
    PanelContent panelContent() const;
    struct PanelState {
        int score = -1;
        std::int64_t seconds = -1;
        bool operator==(const PanelState&) const = default;
    };
    PanelState panelState() const;

    const Game& game_;
    ElidedLabel* status_;
    QFont panelFont_;
    PanelState drawn_;
    std::optional<Cell> flashTile_;
    FlashPhase flashPhase_ = FlashPhase::None;
};

}  // namespace pairlane
