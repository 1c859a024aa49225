#pragma once
// The word list and the letter grid of a printed word-search puzzle. The list holds at most 20 words;
// the grid builder lays them out crossword-fashion (across or down where a word crosses a letter it
// shares with a placed word, else touching a placed word only at a corner), keeps the best of five
// random attempts, centres the layout and can fill the free cells with random characters of the kinds
// the words use. Every random number comes from the module's generator. The module has one list and
// one grid (ModuleWordList(), ModuleWordGrid()); tests make their own.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

class WordList {
  public:
    static constexpr std::int32_t kMaxWords = 20;
    static constexpr std::size_t kWordBytes = 15;  // 14 characters and the terminating zero
    static constexpr std::size_t kMaxWordLength = kWordBytes - 1;
    static constexpr std::size_t kFieldCount = 6;
    static constexpr std::array<std::size_t, kFieldCount> kFieldBytes = {20, 115, 15, 15, 15, 25};
    using Fields = std::array<const char*, kFieldCount>;

    // Count 0, every field of every entry emptied.
    void Clear();
    // Adds the word with its six further texts (each may be null; a longer text is cut to its field).
    // False, and nothing added, when the list is full or the word is empty or longer than 14 characters.
    bool Add(const char* word, const Fields& fields = {});
    // Draws a new order of the entries from the module's generator.
    void Shuffle();

    std::int32_t count() const { return count_; }
    // The word of entry order[i]; "" outside 0..count-1.
    const char* GetWord(std::int32_t i) const;
    // The word of entry `entry` (in the order of adding); "" outside the list.
    const char* EntryWord(std::int32_t entry) const;
    // Further field `field` (0-5) of entry `entry`; "" outside the list.
    const char* EntryField(std::int32_t entry, std::size_t field) const;

  private:
    struct Entry {
        std::array<char, kWordBytes> word{};
        std::array<char, 20> field0{};
        std::array<char, 115> field1{};
        std::array<char, 15> field2{};
        std::array<char, 15> field3{};
        std::array<char, 15> field4{};
        std::array<char, 25> field5{};
    };
    static char* FieldOf(Entry& entry, std::size_t field);
    static const char* FieldOf(const Entry& entry, std::size_t field);

    std::int32_t count_ = 0;
    std::array<Entry, kMaxWords> entries_{};
    std::array<std::int32_t, kMaxWords> order_{};
};

class WordGrid {
  public:
    static constexpr std::int32_t kMaxSize = 26;
    static constexpr std::int32_t kMinRows = 7;
    static constexpr std::int32_t kFirstRow = 6;
    static constexpr std::int32_t kAttempts = 5;
    static constexpr std::int32_t kNone = -1;
    // Build's results besides words left out + 1: no memory for the grid, and a size the grid cannot
    // hold (rows outside 7..26, cols outside 1..26). Neither leaves a grid.
    static constexpr std::int32_t kNoMemory = 0;
    static constexpr std::int32_t kRefused = -1;

    struct Counters {
        std::int32_t total = 0, blanks = 0, hyphens = 0, upper = 0, lower = 0, digits = 0, others = 0;
    };

    explicit WordGrid(WordList& list) : list_(list) {}

    // Lays out the list's words; words left out + 1 (1: all placed), kNoMemory or kRefused. A word that
    // fits nowhere (one longer than both sides, for one) is left out; the first word that fits across
    // lies on row 6.
    std::int32_t Build(std::int32_t rows, std::int32_t cols);
    // Build, then, when a grid was made, every free cell gets a character; Build's result.
    std::int32_t BuildAndFill(std::int32_t rows, std::int32_t cols);
    void Free() { block_.reset(); }

    bool exists() const { return block_ != nullptr; }
    std::int32_t rows() const { return exists() ? block_->rows : 0; }
    std::int32_t cols() const { return exists() ? block_->cols : 0; }
    // The cell's letter; '\0' for a cell without one, outside the grid or with no grid.
    char GetLetter(std::int32_t row, std::int32_t col) const;
    bool IsOccupied(std::int32_t row, std::int32_t col) const;
    // The attempt index of the across (down) word that covers the cell; kNone for none.
    std::int32_t AcrossWord(std::int32_t row, std::int32_t col) const;
    std::int32_t DownWord(std::int32_t row, std::int32_t col) const;
    // Attempt word i (its text, and whether the chosen layout placed it).
    const char* AttemptWord(std::int32_t i) const;
    bool IsPlaced(std::int32_t i) const;
    Counters counters() const { return exists() ? block_->counters : Counters{}; }
    // The seeds the attempts of the last build drew, and which of them was kept.
    const std::array<std::uint32_t, kAttempts>& seeds() const { return seeds_; }
    std::int32_t chosenAttempt() const { return chosen_; }

  private:
    struct Cell {
        char letter = '\0';
        std::int32_t across = kNone;
        std::int32_t down = kNone;
        std::int32_t occupied = 0;
    };
    struct Block {
        std::array<std::array<Cell, kMaxSize>, kMaxSize> cells{};
        std::array<std::int32_t, WordList::kMaxWords> attemptOrder{};
        std::array<std::int32_t, WordList::kMaxWords> placed{};
        Counters counters;
        std::int32_t rows = 0, cols = 0;
    };
    enum class Way { Across, Down };

    std::int32_t WordCount() const { return list_.count(); }
    const char* Word(std::int32_t i) const;
    std::int32_t Length(std::int32_t i) const;
    bool Inside(std::int32_t r, std::int32_t c) const;
    // Empty or outside the grid.
    bool Clear(std::int32_t r, std::int32_t c) const;
    Cell& At(std::int32_t r, std::int32_t c) { return block_->cells[r][c]; }
    const Cell& At(std::int32_t r, std::int32_t c) const { return block_->cells[r][c]; }

    void ShuffleOrder();
    void ClearGrid();
    std::int32_t Unplaced() const;
    std::int32_t Attempt();
    void CrossingPass();
    bool TryCrossing(std::int32_t word);
    bool BesidePass();
    bool TryBeside(std::int32_t r, std::int32_t c, std::int32_t word);
    bool Fits(Way way, std::int32_t r, std::int32_t c, std::int32_t word) const;
    bool Free(Way way, std::int32_t r, std::int32_t c, std::int32_t length) const;
    void Place(Way way, std::int32_t r, std::int32_t c, std::int32_t word);
    void Count(char letter);
    void CentreColumns();
    void CentreRows();
    void Fill();

    WordList& list_;
    std::unique_ptr<Block> block_;
    std::array<std::uint32_t, kAttempts> seeds_{};
    std::int32_t chosen_ = kNone;
};

// The module's one list and one grid over it.
WordList& ModuleWordList();
WordGrid& ModuleWordGrid();
