#include "ui/high_score_keeper.h"

#include <QDate>
#include <algorithm>
#include <limits>

#include "core/sound_ids.h"
#include "ui/high_score_dialog.h"
#include "ui/name_dialog.h"
#include "ui/program_title.h"

namespace pairlane {
namespace {

RecordDate localToday() {
    const QDate today = QDate::currentDate();
    return {today.month(), today.day(), today.year()};
}

}  // namespace

HighScoreKeeper::HighScoreKeeper(std::filesystem::path iniPath, MessageBoxes& boxes, EffectPlayer playEffect)
    : iniPath_(std::move(iniPath)), boxes_(boxes), playEffect_(std::move(playEffect)), today_(localToday) {}

void HighScoreKeeper::load() {
    scores_ = loadHighScores(iniPath_);
}

bool HighScoreKeeper::save() const {
    return saveHighScores(iniPath_, scores_);
}

void HighScoreKeeper::playEffect(int soundId) const {
    if (playEffect_) playEffect_(soundId);
}

void HighScoreKeeper::reset(bool withSound) {
    if (withSound) playEffect(sound::kScoresReset);
    resetHighScores(scores_);
    save();
}

void HighScoreKeeper::checkHighScore(QWidget* parent, const GameResult& result) {
    const RecordCheck check = checkRecord(scores_, result);
    if (check.perfect) {
        boxes_.notice(parent, QString::fromStdString(perfectScoreMessage(result.side)), programFileName());
    }
    if (!check.qualifies()) return;
    if (check.barredByHint) {
        boxes_.information(parent, QString::fromUtf8(kHintBarredMessage.data(),
                                                     static_cast<qsizetype>(kHintBarredMessage.size())));
        return;
    }
    playEffect(sound::kNewRecord);
    std::string& lastName = lastNames_[static_cast<std::size_t>(std::clamp(result.playerIndex + 1, 0, 2))];
    if (lastName.empty()) lastName = kEmptyRecordName;
    NameEntryDialog dialog(check.kind, result.playerIndex, parent, lastName);
    dialog.exec();
    lastName = dialog.name();
    storeRecord(scores_, result, check, lastName, today_ ? today_() : localToday());
    save();
    playEffect(sound::kHighScores);
    showTable(parent);
}

void HighScoreKeeper::showTable(QWidget* parent) {
    HighScoreTable table(
        scores_, [this] { reset(true); }, boxes_, parent);
    table.exec();
}

GameResult playerResult(const Game& game, int player) {
    GameResult result;
    result.side = game.side();
    result.score = game.score(player);
    result.elapsedMs = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(game.elapsedMs(), 0, std::numeric_limits<std::uint32_t>::max()));
    result.useTimer = game.settings().useTimer;
    result.hintUsed = game.hintUsed();
    result.playerIndex = game.twoPlayers() ? player : -1;
    return result;
}

}  // namespace pairlane
