// ScoreRecord and the tables of best scores and best times, one record per board size, with
// how they are kept in pairlane.ini and the end-of-game check that decides what is a record.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pairlane {

class ProfileFile;

constexpr std::string_view kEmptyRecordName = "<Your name here>";
// The longest name a record keeps, in characters.
constexpr std::size_t kMaxNameChars = 31;
constexpr int kBoardSizeCount = 4;

struct ScoreRecord {
    std::string name{kEmptyRecordName};
    std::int32_t score = 0;
    std::uint32_t time = 0;  // milliseconds, time penalties included
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t year = 0;  // four digits

    bool operator==(const ScoreRecord&) const = default;
};

// Indexed 0-3 by board side 4, 6, 8, 10.
using ScoreTable = std::array<ScoreRecord, kBoardSizeCount>;

struct HighScores {
    ScoreTable bestScores;
    ScoreTable bestTimes;

    bool operator==(const HighScores&) const = default;
};

// 0, 1, 2, 3 for sides 4, 6, 8, 10; nothing for any other side.
std::optional<int> boardSizeIndex(int side);

// Every record of both tables becomes the empty record.
void resetHighScores(HighScores& scores);

HighScores readHighScores(const ProfileFile& file);
// Writes `BestScores` and `BestTimes`, keeping the rest of the file.
void writeHighScores(ProfileFile& file, const HighScores& scores);
HighScores loadHighScores(const std::filesystem::path& iniPath);
// Rewrites the file atomically with the two sections; false when it could not.
bool saveHighScores(const std::filesystem::path& iniPath, const HighScores& scores);

// "MM:SS" of a time in milliseconds ("%0.2d:%0.2d"); 125000 gives "02:05".
std::string formatRecordTime(std::uint32_t milliseconds);
// "MM/DD/YYYY" of a record's date.
std::string formatRecordDate(const ScoreRecord& record);

// One player's result at the end of a game.
struct GameResult {
    int side = 8;                 // 4, 6, 8 or 10
    std::int32_t score = 0;       // after point penalties
    std::uint32_t elapsedMs = 0;  // time penalties included
    bool useTimer = true;
    bool hintUsed = false;
    int playerIndex = -1;  // -1 in a one-player game, else 0 or 1
};

struct RecordDate {
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t year = 0;
};

// What the end-of-game check decided for one player.
struct RecordCheck {
    bool perfect = false;         // the score is 100 n x n
    bool scoreQualifies = false;  // better than the best score of the size
    bool timeQualifies = false;   // the clock was on and the time is faster (or none stored)
    bool barredByHint = false;    // it would be a record, but hint mode was used
    int kind = 0;                 // (score ? 1 : 0) + (time ? 2 : 0)

    bool qualifies() const { return scoreQualifies || timeQualifies; }
    // A record is to be stored (a name asked for).
    bool storesRecord() const { return qualifies() && !barredByHint; }
};

RecordCheck checkRecord(const HighScores& scores, const GameResult& result);

// "Perfect Score of %d !"
std::string perfectScoreMessage(int side);
constexpr std::string_view kHintBarredMessage =
    "You would have attained a high score, but since hint mode was turned on your score does not count.";

// The name dialog's title for a kind and a player index (-1 for one player): "New High Score",
// "New Best Score", "New Best Time", "New Best Score and Time!", or "Player %d - %s".
std::string nameDialogTitle(int kind, int playerIndex);

// Stores the result under the name in the table(s) the check qualified for.
void storeRecord(HighScores& scores, const GameResult& result, const RecordCheck& check,
                 std::string_view name, const RecordDate& date);

}  // namespace pairlane
