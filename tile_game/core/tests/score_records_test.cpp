/*
 * Checks how the best-score and best-time tables are read, judged, filled, saved and formatted.
 * Storage tests go through a scratch file or in-memory profile text and compare whole records.
 * Rule tests pass a GameResult and the tables to checkRecord, then hand the resulting check to
 * storeRecord, so the check must be made on the tables as they stand before the store. Braced
 * GameResult values read as board side, score, time in milliseconds, clock running, hint used and
 * player index, with -1 for no numbered player.
 */
#include "core/score_records.h"

#include <gtest/gtest.h>

#include <ostream>

#include "core/profile_file.h"
#include "scratch_folder.h"

namespace pairlane {
namespace {

using test_support::readWholeFile;
using test_support::ScratchFolder;
using test_support::writeWholeFile;

// The date is fixed at 3/14/2024 because the formatting test expects exactly that day from this
// helper.
ScoreRecord record(std::string name, std::int32_t score, std::uint32_t time) {
    ScoreRecord r;
    r.name = std::move(name);
    r.score = score;
    r.time = time;
    r.month = 3;
    r.day = 14;
    r.year = 2024;
    return r;
}

// The index picks the slot in both tables, so the 6 x 6 records used further down sit in slot 1.
// An odd or too large side has no slot and gives nullopt.
TEST(ScoreRecords, BoardSizesIndexInOrder) {
    EXPECT_EQ(boardSizeIndex(4), 0);
    EXPECT_EQ(boardSizeIndex(6), 1);
    EXPECT_EQ(boardSizeIndex(8), 2);
    EXPECT_EQ(boardSizeIndex(10), 3);
    EXPECT_EQ(boardSizeIndex(5), std::nullopt);
    EXPECT_EQ(boardSizeIndex(12), std::nullopt);
}

TEST(ScoreRecords, MissingFileGivesEmptyRecordsAndTheFirstSaveWritesThem) {
    ScratchFolder dir;
    const auto path = dir.path() / "pairlane.ini";
    const HighScores scores = loadHighScores(path);
    for (const auto& r : scores.bestScores) EXPECT_EQ(r, ScoreRecord{});
    for (const auto& r : scores.bestTimes) EXPECT_EQ(r, ScoreRecord{});
    EXPECT_EQ(ScoreRecord{}.name, "<Your name here>");
    ASSERT_TRUE(saveHighScores(path, scores));
    const auto f = ProfileFile::load(path);
    EXPECT_EQ(f.value("BestScores", "Name1"), "<Your name here>");
    // Keys count from 1 while the arrays count from 0, so yy4 is the year in slot 3, the 10 x 10
    // board.
    EXPECT_EQ(f.value("BestTimes", "yy4"), "0");
    // The two sections are written record by record, scores first.
    const std::string text = readWholeFile(path);
    // rfind with position 0 can match only at the very start, which makes this a prefix test that
    // also fixes the order of the keys.
    EXPECT_EQ(
        text.rfind("[BestScores]\nName1=<Your name here>\nScore1=0\nTime1=0\nmm1=0\ndd1=0\nyy1=0\nName2=", 0),
        0u)
        << text;
    EXPECT_LT(text.find("[BestScores]"), text.find("[BestTimes]"));
}

TEST(ScoreRecords, RoundTripKeepsEveryFieldAndTheSettings) {
    ScratchFolder dir;
    const auto path = dir.path() / "pairlane.ini";
    // The settings share the file with the records, so a save of the scores has to leave this
    // section alone.
    writeWholeFile(path, "[Settings]\nSound=0\n");
    HighScores scores;
    scores.bestScores[0] = record("Ann", 1600, 61000);
    // The time is the largest 32-bit unsigned value, which a signed conversion on either way would
    // damage. The name holds a two-byte UTF-8 character.
    scores.bestScores[3] = record("J\xC3\xBCrgen", 9000, 4294967295u);
    scores.bestTimes[2] = record("Bo", -5, 125000);
    ASSERT_TRUE(saveHighScores(path, scores));
    EXPECT_EQ(loadHighScores(path), scores);
    EXPECT_EQ(ProfileFile::load(path).value("Settings", "Sound"), "0");
}

TEST(ScoreRecords, LongNamesAreCutToThirtyOneCharacters) {
    const std::string longName(40, 'n');
    const auto f = ProfileFile::fromText("[BestScores]\nName1=" + longName + "\n");
    EXPECT_EQ(readHighScores(f).bestScores[0].name, std::string(31, 'n'));
    // Thirty-two two-byte characters are cut to thirty-one whole ones.
    std::string umlauts;
    // Each pass adds one character of two bytes, 64 bytes in all. The limit counts characters, so
    // 31 of them keep 62 bytes; a cut after 31 bytes would split a character in half.
    for (int i = 0; i < 32; ++i) umlauts += "\xC3\xB6";
    HighScores scores;
    // A score of 900 beats the empty slot's 0, so the store really happens and the name passes
    // through the cut.
    const GameResult result{4, 900, 1000, true, false, -1};
    storeRecord(scores, result, checkRecord(scores, result), umlauts, {1, 2, 2025});
    EXPECT_EQ(scores.bestScores[0].name, umlauts.substr(0, 62));
}

TEST(ScoreRecords, CorruptValuesReadSafely) {
    // Text without digits reads as 0, a negative time as 0, and 12x as its leading 12. The time
    // with eleven digits stops at the 32-bit maximum instead of wrapping. The lower-case section
    // and key show that names match regardless of case.
    const auto f = ProfileFile::fromText(
        "[BestScores]\nScore1=abc\nTime1=-7\nmm1=12x\n[besttimes]\ntime2=99999999999\n");
    const HighScores scores = readHighScores(f);
    EXPECT_EQ(scores.bestScores[0].score, 0);
    EXPECT_EQ(scores.bestScores[0].time, 0u);
    EXPECT_EQ(scores.bestScores[0].month, 12);
    EXPECT_EQ(scores.bestTimes[1].time, 4294967295u);
}

TEST(ScoreRecords, ResetEmptiesAllEightRecords) {
    HighScores scores;
    for (auto& r : scores.bestScores) r = record("x", 5, 5);
    for (auto& r : scores.bestTimes) r = record("y", 5, 5);
    resetHighScores(scores);
    EXPECT_EQ(scores, HighScores{});
}

TEST(ScoreRecords, TimesAndDatesAreFormatted) {
    // 125000 ms is 125 s, hence 2 minutes and 5 seconds.
    EXPECT_EQ(formatRecordTime(125000), "02:05");
    EXPECT_EQ(formatRecordTime(0), "00:00");
    // Milliseconds are dropped, not rounded: 59999 stays at 59 seconds.
    EXPECT_EQ(formatRecordTime(59999), "00:59");
    EXPECT_EQ(formatRecordTime(3599999), "59:59");
    // Minutes never roll over into hours, so 6000 s gives a three-digit 100.
    EXPECT_EQ(formatRecordTime(6000000), "100:00");
    EXPECT_EQ(formatRecordDate(record("a", 0, 0)), "03/14/2024");
    EXPECT_EQ(formatRecordDate(ScoreRecord{}), "00/00/0000");
}

// One game judged against the stored 6 x 6 records. A null title means that nothing may be stored,
// either because no record was beaten or because a hint bars it.
struct CheckCase {
    const char* what;
    GameResult result;
    bool scoreQualifies;
    bool timeQualifies;
    bool barredByHint;
    const char* title;  // of the name dialog, when a name is asked
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in failure
// messages, so it has to stay in the namespace of CheckCase.
void PrintTo(const CheckCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << c.what;
}

class RecordCheckTest : public ::testing::TestWithParam<CheckCase> {};

// The stored 6 x 6 records: best score 2000 in 90 s, best time 60 s with 1500.
HighScores storedSixBySix() {
    HighScores scores;
    scores.bestScores[1] = record("Ann", 2000, 90000);
    scores.bestTimes[1] = record("Bo", 1500, 60000);
    return scores;
}

TEST_P(RecordCheckTest, DecidesWhatIsARecord) {
    const CheckCase& c = GetParam();
    const RecordCheck check = checkRecord(storedSixBySix(), c.result);
    EXPECT_EQ(check.scoreQualifies, c.scoreQualifies);
    EXPECT_EQ(check.timeQualifies, c.timeQualifies);
    EXPECT_EQ(check.barredByHint, c.barredByHint);
    EXPECT_EQ(check.storesRecord(), c.title != nullptr);
    // Without a record there is no title to compare, and a null pointer must not reach the string
    // comparison.
    if (c.title != nullptr) {
        EXPECT_EQ(nameDialogTitle(check.kind, c.result.playerIndex), c.title);
    }
}

// The limits are strict: 2000 points or 60000 ms only equal the stored values and do not qualify,
// while 59999 ms does. With the clock off a time never counts, however short. A hint leaves both
// qualifying flags as they are and raises the bar only when there was something to win.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordCheckTest,
    ::testing::Values(
        CheckCase{
            "better score, slower", {6, 2100, 70000, true, false, -1}, true, false, false, "New Best Score"},
        CheckCase{"equal score, equal time", {6, 2000, 60000, true, false, -1}, false, false, false, nullptr},
        CheckCase{"worse score, slower", {6, 1999, 61000, true, false, -1}, false, false, false, nullptr},
        CheckCase{
            "worse score, faster", {6, 100, 59999, true, false, -1}, false, true, false, "New Best Time"},
        CheckCase{"faster without the clock", {6, 100, 1000, false, false, -1}, false, false, false, nullptr},
        CheckCase{"both", {6, 3000, 1000, true, false, -1}, true, true, false, "New Best Score and Time!"},
        CheckCase{"both, no clock", {6, 3000, 1000, false, false, -1}, true, false, false, "New Best Score"},
        CheckCase{"player two, score",
                  {6, 2500, 99000, true, false, 1},
                  true,
                  false,
                  false,
                  "Player 2 - New Best Score"},
        CheckCase{"player one, both",
                  {6, 2500, 1000, true, false, 0},
                  true,
                  true,
                  false,
                  "Player 1 - New Best Score and Time!"},
        CheckCase{"hint used", {6, 3000, 1000, true, true, -1}, true, true, true, nullptr},
        CheckCase{"hint used, no record", {6, 10, 99000, true, true, -1}, false, false, false, nullptr},
        CheckCase{"no board of that side", {5, 3000, 1000, true, false, -1}, false, false, false, nullptr}),
    [](const ::testing::TestParamInfo<CheckCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            // GoogleTest accepts only letters, digits and underscores in these names. The cast
            // matters because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

// A stored time of 0 means no record yet, not an unbeatable one, so even 500000 ms qualifies. A
// score of 0 does not beat the empty 0.
TEST(RecordCheck, FirstGameOnAnEmptyTableQualifiesForBoth) {
    const HighScores empty;
    const RecordCheck check = checkRecord(empty, {8, 5, 500000, true, false, -1});
    EXPECT_TRUE(check.scoreQualifies);
    EXPECT_TRUE(check.timeQualifies);
    EXPECT_EQ(check.kind, 3);
    EXPECT_FALSE(checkRecord(empty, {8, 0, 500000, false, false, -1}).qualifies());
}

// An 8 x 8 board has 64 tiles at 100 points, so 6400 is perfect and 6390 is not; 4 x 4 gives 1600.
TEST(RecordCheck, PerfectScoreIsOneHundredPerTile) {
    const HighScores empty;
    EXPECT_TRUE(checkRecord(empty, {8, 6400, 1, true, false, -1}).perfect);
    EXPECT_FALSE(checkRecord(empty, {8, 6390, 1, true, false, -1}).perfect);
    EXPECT_TRUE(checkRecord(empty, {4, 1600, 1, true, false, -1}).perfect);
    EXPECT_EQ(perfectScoreMessage(8), "Perfect Score of 6400 !");
    EXPECT_EQ(nameDialogTitle(0, -1), "New High Score");
}

TEST(RecordCheck, StoringFillsTheQualifyingTablesWithTheWholeResult) {
    HighScores scores = storedSixBySix();
    const GameResult both{6, 3000, 1000, true, false, -1};
    storeRecord(scores, both, checkRecord(scores, both), "Cy", {7, 4, 2025});
    const ScoreRecord expected{"Cy", 3000, 1000, 7, 4, 2025};
    EXPECT_EQ(scores.bestScores[1], expected);
    EXPECT_EQ(scores.bestTimes[1], expected);

    // Here 10 points lose to 2000 but 2000 ms beat 60000, so only the time table changes, and it
    // takes the low score along with the time.
    HighScores onlyTime = storedSixBySix();
    const GameResult fast{6, 10, 2000, true, false, -1};
    storeRecord(onlyTime, fast, checkRecord(onlyTime, fast), "Di", {1, 1, 2025});
    EXPECT_EQ(onlyTime.bestScores[1], storedSixBySix().bestScores[1]);
    EXPECT_EQ(onlyTime.bestTimes[1], (ScoreRecord{"Di", 10, 2000, 1, 1, 2025}));
}

// This result would win both tables, so only the bar carried in the check keeps storeRecord from
// writing.
TEST(RecordCheck, HintUsedStoresNothing) {
    HighScores scores = storedSixBySix();
    const GameResult hinted{6, 3000, 1000, true, true, -1};
    storeRecord(scores, hinted, checkRecord(scores, hinted), "Cheat", {1, 1, 2025});
    EXPECT_EQ(scores, storedSixBySix());
}

}  // namespace
}  // namespace pairlane
