// HighScoreKeeper: the window's best scores and times, the end-of-game record check with its
// messages and name dialog, and the high-score table. The tables are written to the settings
// file as soon as a record is stored or they are reset, so a crash loses no record.
#pragma once

#include <array>
#include <filesystem>
#include <functional>

#include "core/game_rules.h"
#include "core/score_records.h"
#include "ui/message_boxes.h"

class QWidget;

namespace pairlane {

// Plays a sound by id (the window's PlayEffect, which is silent while Sound is off).
using EffectPlayer = std::function<void(int soundId)>;

class HighScoreKeeper {
  public:
    HighScoreKeeper(std::filesystem::path iniPath, MessageBoxes& boxes, EffectPlayer playEffect = {});

    const HighScores& scores() const { return scores_; }
    const std::filesystem::path& iniPath() const { return iniPath_; }
    void setEffectPlayer(EffectPlayer playEffect) { playEffect_ = std::move(playEffect); }

    // The tables from the file (empty records for whatever is missing).
    void load();
    // Writes both tables; false when the file could not be written.
    bool save() const;
    // Every record empty, with sound 170 when asked; written to the file at once.
    void reset(bool withSound);

    // One player's result at the end of a game: the perfect-score message, the hint notice,
    // or sound 171, the name dialog, the record stored and written, sound 172 and the table.
    void checkHighScore(QWidget* parent, const GameResult& result);
    // The high-score table (modal), whose "Reset Scores" resets with sound.
    void showTable(QWidget* parent);

    // Today's date for new records; the local date unless a test sets another.
    void setToday(std::function<RecordDate()> today) { today_ = std::move(today); }

  private:
    void playEffect(int soundId) const;

    std::filesystem::path iniPath_;
    MessageBoxes& boxes_;
    EffectPlayer playEffect_;
    HighScores scores_;
    std::function<RecordDate()> today_;
    // The name each player last gave in this run (one player, player 1, player 2); the name
    // dialog opens with it.
    std::array<std::string, 3> lastNames_;
};

// The result of one player (0 or 1) of a finished game, as the record check takes it.
GameResult playerResult(const Game& game, int player);

}  // namespace pairlane
