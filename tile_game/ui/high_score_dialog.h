// HighScoreTable (dialog 166): the best score and the fastest time of each board size, with a
// highlight that walks over the eight rows every 500 ms, and "Reset Scores".
#pragma once

#include <QTimer>
#include <array>
#include <functional>

#include "core/score_records.h"
#include "ui/message_boxes.h"
#include "ui/zoom_effect.h"

class QLabel;

namespace pairlane {

class HighScoreTable : public ZoomOpenDialog {
    Q_OBJECT
  public:
    static constexpr int kRows = 8;  // 0-3 the best scores, 4-7 the best times, by board size
    static constexpr int kHighlightMs = 500;

    // resetScores empties the tables (with its sound) and keeps them; the table then shows the
    // scores again. It is called only after the player confirmed through boxes.
    HighScoreTable(const HighScores& scores, std::function<void()> resetScores, MessageBoxes& boxes,
                   QWidget* parent = nullptr);

    int highlightedRow() const { return highlighted_; }
    const QTimer& highlightTimer() const { return timer_; }
    // The five controls of a row: label, name, score, time, date.
    std::array<QLabel*, 5> rowControls(int row) const { return rows_[static_cast<std::size_t>(row)]; }

    // Fills the controls from the tables.
    void fill();
    // Moves the highlight to the next row (what the timer does).
    void advanceHighlight();
    // "Reset Scores": asks, and on Yes resets, fills again and highlights row 0.
    void askReset();

  private:
    void paintRow(int row, bool highlighted);

    const HighScores& scores_;
    std::function<void()> resetScores_;
    MessageBoxes& boxes_;
    std::array<std::array<QLabel*, 5>, kRows> rows_{};
    QTimer timer_;
    int highlighted_ = 0;
};

}  // namespace pairlane
