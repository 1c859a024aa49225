// The word list and the grid builder: where words go (across, down, beside at a corner), what is left
// out, the sizes the grid takes and refuses, the filling, and the attempts drawn from the generator.
#include "personal/word_search/word_grid.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "framework/scene_client/module_random.h"

namespace {

const std::vector<std::string> kTwentyWords = {
    "APPLE", "BANANA", "CHERRY", "GRAPE", "LEMON", "MANGO", "PEACH", "PEAR", "PLUM", "MELON",
    "ORANGE", "KIWI", "LIME", "DATE", "FIG", "OLIVE", "PAPAYA", "GUAVA", "QUINCE", "APRICOT"};

class WordGridTest : public ::testing::Test {
  protected:
    void SetUp() override { SeedModuleRandom(12345); }
    void Fill(const std::vector<std::string>& words) {
        list_.Clear();
        for (const std::string& w : words) ASSERT_TRUE(list_.Add(w.c_str())) << w;
    }
    // The letters of one row of the grid.
    std::string Row(std::int32_t r) const {
        std::string row;
        for (std::int32_t c = 0; c < grid_.cols(); ++c) row += grid_.GetLetter(r, c) == '\0' ? '.' : grid_.GetLetter(r, c);
        return row;
    }
    std::string Picture() const {
        std::string out;
        for (std::int32_t r = 0; r < grid_.rows(); ++r) out += Row(r) + "\n";
        return out;
    }
    std::int32_t PlacedCount() const {
        std::int32_t n = 0;
        for (std::int32_t i = 0; i < list_.count(); ++i) n += grid_.IsPlaced(i) ? 1 : 0;
        return n;
    }
    // Every run of two or more occupied cells across (down) is exactly one placed word, named by the
    // cells' across (down) index; a single occupied cell belongs to some word; every placed word is in
    // the grid once. This is what crossing and touching only at corners keep.
    void ExpectCrosswordShape() const {
        std::set<std::int32_t> seen;
        const auto runs = [&](bool across) {
            const std::int32_t outer = across ? grid_.rows() : grid_.cols();
            const std::int32_t inner = across ? grid_.cols() : grid_.rows();
            for (std::int32_t o = 0; o < outer; ++o) {
                std::int32_t i = 0;
                while (i < inner) {
                    const auto r = [&](std::int32_t k) { return across ? o : k; };
                    const auto c = [&](std::int32_t k) { return across ? k : o; };
                    if (!grid_.IsOccupied(r(i), c(i))) {
                        ++i;
                        continue;
                    }
                    std::int32_t end = i;
                    std::string run;
                    while (end < inner && grid_.IsOccupied(r(end), c(end))) run += grid_.GetLetter(r(end), c(end)), ++end;
                    if (run.size() >= 2) {
                        const std::int32_t word = across ? grid_.AcrossWord(r(i), c(i)) : grid_.DownWord(r(i), c(i));
                        ASSERT_NE(word, WordGrid::kNone) << Picture();
                        EXPECT_EQ(run, grid_.AttemptWord(word)) << Picture();
                        EXPECT_TRUE(grid_.IsPlaced(word));
                        for (std::int32_t k = i; k < end; ++k) {
                            EXPECT_EQ(across ? grid_.AcrossWord(r(k), c(k)) : grid_.DownWord(r(k), c(k)), word);
                        }
                        EXPECT_TRUE(seen.insert(word).second) << "word twice: " << run;
                    }
                    i = end;
                }
            }
        };
        runs(true);
        runs(false);
        EXPECT_EQ(static_cast<std::int32_t>(seen.size()), PlacedCount()) << Picture();
    }

    WordList list_;
    WordGrid grid_{list_};
};

TEST_F(WordGridTest, TheListTakesTwentyWordsOfAtMostFourteenCharactersAndCutsItsFields) {
    EXPECT_FALSE(list_.Add("ABCDEFGHIJKLMNO"));  // 15 characters
    EXPECT_FALSE(list_.Add(""));
    EXPECT_FALSE(list_.Add(nullptr));
    EXPECT_TRUE(list_.Add("ABCDEFGHIJKLMN", {std::string(40, 'x').c_str(), nullptr, "note"}));
    EXPECT_EQ(std::strlen(list_.EntryField(0, 0)), 19u);
    EXPECT_STREQ(list_.EntryField(0, 1), "");
    EXPECT_STREQ(list_.EntryField(0, 2), "note");
    for (int i = 1; i < 20; ++i) EXPECT_TRUE(list_.Add("WORD"));
    EXPECT_FALSE(list_.Add("MORE"));
    EXPECT_EQ(list_.count(), 20);
    EXPECT_STREQ(list_.GetWord(20), "");
    EXPECT_STREQ(list_.GetWord(-1), "");
    list_.Shuffle();
    std::set<std::string> words;
    for (int i = 0; i < 20; ++i) words.insert(list_.GetWord(i));
    EXPECT_EQ(words, (std::set<std::string>{"ABCDEFGHIJKLMN", "WORD"}));
    list_.Clear();
    EXPECT_EQ(list_.count(), 0);
    EXPECT_STREQ(list_.EntryWord(0), "");
}

TEST_F(WordGridTest, ASingleWordLiesAcrossTheMiddleOfTheUpperRowsThenTheGridIsCentred) {
    const struct {
        std::int32_t rows, cols;
        const char* word;
        std::int32_t row, col;
    } cases[] = {
        {13, 11, "APPLE", 6, 3},  // six empty rows above and below: row 6 stays
        {7, 10, "APPLE", 3, 2},   // row 6 of 7 moves up to the middle
        {26, 26, "ABCDEFGHIJKLMN", 12, 6},
        {7, 5, "APPLE", 3, 0},
    };
    for (const auto& t : cases) {
        Fill({t.word});
        ASSERT_EQ(grid_.Build(t.rows, t.cols), 1);
        const std::string row = Row(t.row);
        EXPECT_EQ(row.substr(static_cast<std::size_t>(t.col), std::strlen(t.word)), t.word) << Picture();
        EXPECT_EQ(grid_.AcrossWord(t.row, t.col), 0);
        EXPECT_EQ(grid_.DownWord(t.row, t.col), WordGrid::kNone);
        EXPECT_EQ(grid_.counters().total, static_cast<std::int32_t>(std::strlen(t.word)));
        ExpectCrosswordShape();
    }
}

TEST_F(WordGridTest, AWordThatSharesALetterCrossesDownAndAThirdCrossesTheDownWordAcross) {
    Fill({"CAT", "TOP"});
    ASSERT_EQ(grid_.Build(9, 9), 1);
    ExpectCrosswordShape();
    std::int32_t crossings = 0;
    for (std::int32_t r = 0; r < 9; ++r) {
        for (std::int32_t c = 0; c < 9; ++c) {
            if (grid_.AcrossWord(r, c) != WordGrid::kNone && grid_.DownWord(r, c) != WordGrid::kNone) ++crossings;
        }
    }
    EXPECT_EQ(crossings, 1) << Picture();
    // Six letters placed, the shared one counted for each word.
    EXPECT_EQ(grid_.counters().total, 6);
    EXPECT_EQ(grid_.counters().upper, 6);

    // Many words on a large grid: across words other than the first cross down words.
    Fill(kTwentyWords);
    ASSERT_GE(grid_.Build(26, 26), 1);
    ExpectCrosswordShape();
    std::int32_t across = 0, down = 0;
    for (std::int32_t i = 0; i < list_.count(); ++i) {
        if (!grid_.IsPlaced(i)) continue;
        bool isAcross = false;
        for (std::int32_t r = 0; r < 26; ++r) {
            for (std::int32_t c = 0; c < 26; ++c) isAcross = isAcross || grid_.AcrossWord(r, c) == i;
        }
        (isAcross ? across : down) += 1;
    }
    EXPECT_GE(across, 3) << Picture();
    EXPECT_GE(down, 3) << Picture();
}

TEST_F(WordGridTest, AWordWithoutACommonLetterTouchesAPlacedWordOnlyAtACorner) {
    Fill({"CAT", "DOG"});
    ASSERT_EQ(grid_.Build(9, 9), 1);
    ExpectCrosswordShape();
    // No cell of one word is a side neighbour of the other's; at least one is a corner neighbour.
    bool corner = false;
    for (std::int32_t r = 0; r < 9; ++r) {
        for (std::int32_t c = 0; c < 9; ++c) {
            if (!grid_.IsOccupied(r, c)) continue;
            const std::int32_t mine = grid_.AcrossWord(r, c) != WordGrid::kNone ? grid_.AcrossWord(r, c) : grid_.DownWord(r, c);
            for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                if (!grid_.IsOccupied(r + dr, c + dc)) continue;
                const std::int32_t other = grid_.AcrossWord(r + dr, c + dc) != WordGrid::kNone
                                               ? grid_.AcrossWord(r + dr, c + dc)
                                               : grid_.DownWord(r + dr, c + dc);
                EXPECT_EQ(other, mine) << Picture();
            }
            for (const auto& [dr, dc] : {std::pair{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) corner = corner || grid_.IsOccupied(r + dr, c + dc);
        }
    }
    EXPECT_TRUE(corner) << Picture();
}

TEST_F(WordGridTest, WordsThatFindNoPlaceAreLeftOutAndNothingIsWrittenOutsideTheGrid) {
    const struct {
        std::vector<std::string> words;
        std::int32_t rows, cols;
        std::int32_t result;
        const char* missing;
    } cases[] = {
        // The first word fills its row: the other, without a common letter, has no free corner.
        {{"ABCDE", "VWXYZ"}, 7, 5, 2, ""},
        // Longer than both sides, first or not: the other word is laid out, this one left out.
        {{"ABCDEFGHIJ", "CAT"}, 7, 7, 2, "ABCDEFGHIJ"},
        {{"ABCDEFGHIJKLMN", "OPQ"}, 7, 5, 2, "ABCDEFGHIJKLMN"},
        // Longer than a row but not than a column: it crosses the first word downwards.
        {{"ABCDE", "ABCDEFGHIJ"}, 26, 5, 1, nullptr},
        // Nothing fits at all.
        {{"ABCDEFGHIJ"}, 7, 5, 2, "ABCDEFGHIJ"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.words[0] + " " + std::to_string(t.rows) + "x" + std::to_string(t.cols));
        Fill(t.words);
        EXPECT_EQ(grid_.Build(t.rows, t.cols), t.result) << Picture();
        ExpectCrosswordShape();
        for (std::int32_t i = 0; i < list_.count(); ++i) {
            if (t.missing != nullptr && *t.missing == '\0') continue;  // either word may be the one left out
            EXPECT_EQ(grid_.IsPlaced(i), t.missing == nullptr || std::string(grid_.AttemptWord(i)) != t.missing);
        }
        EXPECT_EQ(grid_.GetLetter(t.rows, 0), '\0');
        EXPECT_EQ(grid_.GetLetter(0, t.cols), '\0');
        EXPECT_EQ(grid_.GetLetter(-1, -1), '\0');
    }
}

TEST_F(WordGridTest, SizesOutsideTheGridAreRefusedAndLeaveNoGrid) {
    Fill({"CAT"});
    const struct {
        std::int32_t rows, cols, result;
    } cases[] = {{6, 10, WordGrid::kRefused},  {27, 10, WordGrid::kRefused}, {10, 27, WordGrid::kRefused},
                 {10, 0, WordGrid::kRefused},  {-1, 5, WordGrid::kRefused},  {7, 3, 1},
                 {26, 26, 1},                  {7, 1, 2}};
    for (const auto& t : cases) {
        EXPECT_EQ(grid_.BuildAndFill(t.rows, t.cols), t.result) << t.rows << "x" << t.cols;
        EXPECT_EQ(grid_.exists(), t.result != WordGrid::kRefused);
        EXPECT_EQ(grid_.rows(), t.result == WordGrid::kRefused ? 0 : t.rows);
    }
    grid_.Free();
    EXPECT_FALSE(grid_.exists());
    EXPECT_EQ(grid_.GetLetter(0, 0), '\0');
}

TEST_F(WordGridTest, ListsOfEverySizeKeepTheirShapeOnGridsOfEverySize) {
    const std::int32_t sizes[][2] = {{7, 7}, {10, 10}, {12, 20}, {20, 12}, {26, 10}, {7, 26}, {26, 26}};
    for (const std::size_t count : {1u, 2u, 5u, 10u, 20u}) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::to_string(count) + " words on " + std::to_string(size[0]) + "x" + std::to_string(size[1]));
            Fill(std::vector<std::string>(kTwentyWords.begin(), kTwentyWords.begin() + static_cast<long>(count)));
            const std::int32_t result = grid_.Build(size[0], size[1]);
            ASSERT_GE(result, 1);
            EXPECT_EQ(result - 1, static_cast<std::int32_t>(count) - PlacedCount());
            ExpectCrosswordShape();
            std::int32_t letters = 0;
            for (std::int32_t i = 0; i < list_.count(); ++i) {
                if (grid_.IsPlaced(i)) letters += static_cast<std::int32_t>(std::strlen(grid_.AttemptWord(i)));
            }
            EXPECT_EQ(grid_.counters().total, letters);
        }
    }
    // The large grid takes every word.
    Fill(kTwentyWords);
    EXPECT_EQ(grid_.Build(26, 26), 1) << Picture();
}

TEST_F(WordGridTest, FreeCellsGetCharactersOfTheKindsTheWordsUse) {
    const auto kinds = [&]() {
        std::set<std::string> seen;
        for (std::int32_t r = 0; r < grid_.rows(); ++r) {
            for (std::int32_t c = 0; c < grid_.cols(); ++c) {
                const unsigned char ch = static_cast<unsigned char>(grid_.GetLetter(r, c));
                EXPECT_TRUE(grid_.IsOccupied(r, c));
                seen.insert(std::isupper(ch) ? "upper" : std::islower(ch) ? "lower" : std::isdigit(ch) ? "digit"
                            : ch == ' ' ? "blank" : ch == '-' ? "hyphen" : std::string(1, static_cast<char>(ch)));
            }
        }
        return seen;
    };
    Fill({"APPLE", "PEAR", "PLUM"});
    grid_.BuildAndFill(20, 20);
    EXPECT_EQ(kinds(), (std::set<std::string>{"upper"}));
    Fill({"apple", "pear", "plum"});
    grid_.BuildAndFill(20, 20);
    EXPECT_EQ(kinds(), (std::set<std::string>{"lower"}));
    Fill({"R2-D2", "C-3PO", "ROBOT"});
    grid_.BuildAndFill(20, 20);
    EXPECT_EQ(kinds(), (std::set<std::string>{"upper", "digit", "hyphen"}));
    // No words: nothing to count, nothing divided by it; the cells show the last resort.
    list_.Clear();
    EXPECT_EQ(grid_.BuildAndFill(7, 7), 1);
    EXPECT_EQ(kinds(), (std::set<std::string>{"_"}));
}

TEST_F(WordGridTest, EachAttemptDrawsItsOwnSeedAndTheSameGeneratorStateBuildsTheSameGrid) {
    // A list that no grid takes whole, so all five attempts run and the best is built again.
    Fill({"ABCDEFG", "XYZ", "QRS", "UVW", "HIJ", "KLM"});
    SeedModuleRandom(777);
    const std::int32_t result = grid_.BuildAndFill(7, 7);
    const std::string first = Picture();
    const auto seeds = grid_.seeds();
    EXPECT_EQ(std::set<std::uint32_t>(seeds.begin(), seeds.end()).size(), 5u);
    ASSERT_GE(grid_.chosenAttempt(), 0);
    ASSERT_LT(grid_.chosenAttempt(), 5);
    SeedModuleRandom(777);
    EXPECT_EQ(grid_.BuildAndFill(7, 7), result);
    EXPECT_EQ(Picture(), first);
    EXPECT_EQ(grid_.seeds(), seeds);
    // Another state of the generator gives other seeds.
    SeedModuleRandom(778);
    grid_.BuildAndFill(7, 7);
    EXPECT_NE(grid_.seeds(), seeds);
}

TEST_F(WordGridTest, AnAttemptThatPlacesEveryWordEndsTheAttempts) {
    Fill({"CAT", "TOP"});
    ASSERT_EQ(grid_.Build(9, 9), 1);
    EXPECT_EQ(grid_.chosenAttempt(), 0);
    EXPECT_EQ(grid_.seeds()[1], 0u);
}

}  // namespace
