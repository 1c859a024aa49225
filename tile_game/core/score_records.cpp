/*
 * Keeps two tables of records, one entry per board size, as numbered keys in a settings file, and
 * decides at the end of a game whether a result enters them. A table set is loaded, checkRecord
 * compares the result with it, storeRecord changes it in memory, and saveHighScores puts it on
 * disk. The check has to run before the store, because it reads the old records and its answer
 * tells storeRecord which tables to change. The functions share no state; callers pass the tables
 * and the check along.
 */
#include "score_records.h"

#include <cstdio>

#include "profile_file.h"

namespace pairlane {
namespace {

constexpr std::string_view kBestScores = "BestScores";
constexpr std::string_view kBestTimes = "BestTimes";
// The position here is the index into both tables, and the file's key number is one higher. A
// different order would attach records already on disk to other board sizes.
constexpr std::array<int, kBoardSizeCount> kSides = {4, 6, 8, 10};

std::string numbered(std::string_view stem, int i) {
    return std::string(stem) + std::to_string(i);
}

ScoreRecord readRecord(const ProfileFile& file, std::string_view section, int i) {
    ScoreRecord r;
    // The fallbacks repeat ScoreRecord's defaults, so a record absent from the file reads as the
    // empty record.
    r.name = file.text(section, numbered("Name", i), kEmptyRecordName, kMaxNameChars);
    r.score = file.integer(section, numbered("Score", i), 0);
    r.time = file.unsignedInteger(section, numbered("Time", i), 0);
    r.month = file.integer(section, numbered("mm", i), 0);
    r.day = file.integer(section, numbered("dd", i), 0);
    r.year = file.integer(section, numbered("yy", i), 0);
    return r;
}

void writeRecord(ProfileFile& file, std::string_view section, int i, const ScoreRecord& r) {
    // The name is cut here as well as in storeRecord, so a table filled by other means still keeps
    // to the limit.
    file.setValue(section, numbered("Name", i), truncateUtf8(r.name, kMaxNameChars));
    file.setValue(section, numbered("Score", i), std::to_string(r.score));
    file.setValue(section, numbered("Time", i), std::to_string(r.time));
    file.setValue(section, numbered("mm", i), std::to_string(r.month));
    file.setValue(section, numbered("dd", i), std::to_string(r.day));
    file.setValue(section, numbered("yy", i), std::to_string(r.year));
}

}  // namespace

std::optional<int> boardSizeIndex(int side) {
    for (int i = 0; i < kBoardSizeCount; ++i) {
        if (kSides[static_cast<std::size_t>(i)] == side) return i;
    }
    return std::nullopt;
}

void resetHighScores(HighScores& scores) {
    scores.bestScores.fill(ScoreRecord{});
    scores.bestTimes.fill(ScoreRecord{});
}

HighScores readHighScores(const ProfileFile& file) {
    HighScores scores;
    for (int i = 1; i <= kBoardSizeCount; ++i) {
        // Keys count from 1 and the tables from 0: side 8 has index 2 and is read from Name3,
        // Score3 and so on.
        const auto at = static_cast<std::size_t>(i - 1);
        scores.bestScores[at] = readRecord(file, kBestScores, i);
        scores.bestTimes[at] = readRecord(file, kBestTimes, i);
    }
    return scores;
}

void writeHighScores(ProfileFile& file, const HighScores& scores) {
    for (int i = 1; i <= kBoardSizeCount; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        writeRecord(file, kBestScores, i, scores.bestScores[at]);
        writeRecord(file, kBestTimes, i, scores.bestTimes[at]);
    }
}

HighScores loadHighScores(const std::filesystem::path& iniPath) {
    return readHighScores(ProfileFile::load(iniPath));
}

bool saveHighScores(const std::filesystem::path& iniPath, const HighScores& scores) {
    // The current file is loaded first so that its other sections, such as the preferences,
    // survive the save.
    ProfileFile file = ProfileFile::load(iniPath);
    writeHighScores(file, scores);
    return file.save(iniPath);
}

std::string formatRecordTime(std::uint32_t milliseconds) {
    char text[32];
    // Fractions of a second are dropped and minutes do not roll over into hours, so 3600000 gives
    // "60:00". The largest 32-bit value has five minute digits and fits the buffer.
    std::snprintf(text, sizeof text, "%02u:%02u", milliseconds / 60000u, (milliseconds % 60000u) / 1000u);
    return text;
}

std::string formatRecordDate(const ScoreRecord& record) {
    char text[48];
    // Three ints of at most 11 characters, two slashes and the terminator need 36 bytes. The empty
    // record prints as "00/00/0000".
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", record.month, record.day, record.year);
    return text;
}

RecordCheck checkRecord(const HighScores& scores, const GameResult& result) {
    RecordCheck check;
    const auto index = boardSizeIndex(result.side);
    // A side without a table leaves every flag false, so nothing is stored for it.
    if (!index) return check;
    const auto at = static_cast<std::size_t>(*index);
    check.perfect = result.score == 100 * result.side * result.side;
    // The comparison is strict: a tie keeps the older record, and a score of 0 does not replace
    // the empty one.
    check.scoreQualifies = result.score > scores.bestScores[at].score;
    const std::uint32_t bestTime = scores.bestTimes[at].time;
    // A stored time of 0 means no record yet. It needs its own test, since no unsigned time is
    // less than 0.
    check.timeQualifies = result.useTimer && (result.elapsedMs < bestTime || bestTime == 0);
    check.kind = (check.scoreQualifies ? 1 : 0) + (check.timeQualifies ? 2 : 0);
    // The two qualifying flags stay set when a hint was used, so the caller can still tell the
    // player what was missed; storesRecord() is what turns false.
    check.barredByHint = check.qualifies() && result.hintUsed;
    return check;
}

std::string perfectScoreMessage(int side) {
    return "Perfect Score of " + std::to_string(100 * side * side) + " !";
}

std::string nameDialogTitle(int kind, int playerIndex) {
    static constexpr std::array<std::string_view, 4> kTitles = {"New High Score", "New Best Score",
                                                                "New Best Time", "New Best Score and Time!"};
    // The mask keeps the index inside the four titles. Kind 3, score and time together, picks the
    // last one.
    const std::string_view title = kTitles[static_cast<std::size_t>(kind & 3)];
    if (playerIndex < 0) return std::string(title);
    return "Player " + std::to_string(playerIndex + 1) + " - " + std::string(title);
}

void storeRecord(HighScores& scores, const GameResult& result, const RecordCheck& check,
                 std::string_view name, const RecordDate& date) {
    const auto index = boardSizeIndex(result.side);
    if (!index || !check.storesRecord()) return;
    const auto at = static_cast<std::size_t>(*index);
    // One record serves both tables, so a best-time entry also carries the score of its game, and
    // the reverse.
    const ScoreRecord record{
        truncateUtf8(name, kMaxNameChars), result.score, result.elapsedMs, date.month, date.day, date.year};
    if (check.scoreQualifies) scores.bestScores[at] = record;
    if (check.timeQualifies) scores.bestTimes[at] = record;
}

}  // namespace pairlane
