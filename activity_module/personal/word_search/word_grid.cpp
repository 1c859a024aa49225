/*
 * Lays the words of a list into a letter grid, across and down, and can then fill the gaps with
 * random characters. Build shuffles the list, tries several random arrangements from recorded
 * seeds, replays the best one if none placed every word, and centres the result. An attempt
 * anchors one word, then alternates between crossing words through shared letters and setting a
 * single word beside the others. The attempts, the centring and the fill all work on one allocated
 * block, so reading the grid needs a successful build first. Words are tracked by their position
 * in the attempt's order, not by their place in the list.
 */
#include "personal/word_search/word_grid.h"

#include <cstring>
#include <new>
#include <utility>

#include "framework/scene_client/bounded_text.h"
#include "framework/scene_client/module_random.h"

namespace {

// A choice among n things from the module's generator; 0 when there is nothing to choose.
std::int32_t RandomBelow(std::int32_t n) {
    return n > 0 ? ModuleRandom() % n : 0;
}

// `count` x 4 swaps of two drawn places (a first, then b).
void ShuffleInPlace(std::int32_t* order, std::int32_t count) {
    // Restarting from 0, 1, 2 and so on makes the result depend on the generator's state alone.
    // Build relies on this when it replays a seed: an order carried over from the previous attempt
    // would give another grid.
    for (std::int32_t i = 0; i < count; ++i) order[i] = i;
    for (std::int32_t k = 0; k < count * 4; ++k) {
        // The draws stand in separate statements because C++ does not fix the order in which
        // function arguments are evaluated, and a replayed seed must use the numbers in the same
        // order.
        const std::int32_t a = RandomBelow(count);
        const std::int32_t b = RandomBelow(count);
        std::swap(order[a], order[b]);
    }
}

// "counter out of total": the counter is not 0 and a fresh draw below total falls under it.
bool OutOf(std::int32_t counter, std::int32_t total) {
    // The chance is counter / total, so 10 out of 40 succeeds for the draws 0 to 9. A zero counter
    // or total ends the test before a number is drawn.
    return counter != 0 && total > 0 && RandomBelow(total) < counter;
}

}  // namespace

// ---- WordList -------------------------------------------------------------------------------------

char* WordList::FieldOf(Entry& entry, std::size_t field) {
    // The cast is allowed because the entry passed in is not const, and it lets one switch serve
    // both overloads. A field number above 5 gives a literal, which may be read but not written.
    return const_cast<char*>(FieldOf(static_cast<const Entry&>(entry), field));
}

const char* WordList::FieldOf(const Entry& entry, std::size_t field) {
    switch (field) {
        case 0: return entry.field0.data();
        case 1: return entry.field1.data();
        case 2: return entry.field2.data();
        case 3: return entry.field3.data();
        case 4: return entry.field4.data();
        case 5: return entry.field5.data();
        default: return "";
    }
}

void WordList::Clear() {
    count_ = 0;
    entries_ = {};
    order_ = {};
}

bool WordList::Add(const char* word, const Fields& fields) {
    if (count_ >= kMaxWords || word == nullptr) return false;
    const std::size_t length = std::strlen(word);
    // An empty or overlong word is refused as a whole, not shortened, and leaves the list
    // unchanged.
    if (length == 0 || length > kMaxWordLength) return false;
    Entry& entry = entries_[count_];
    CopyTextBounded(entry.word.data(), entry.word.size(), word);
    for (std::size_t f = 0; f < kFieldCount; ++f) CopyTextBounded(FieldOf(entry, f), kFieldBytes[f], fields[f]);
    // The new index goes to the end of the order, so the order stays a permutation of the entries
    // even when words are added after a shuffle.
    order_[count_] = count_;
    ++count_;
    return true;
}

void WordList::Shuffle() {
    // Only the order moves. The entries stay where they are, so an entry number still names the
    // same word and fields after a shuffle.
    ShuffleInPlace(order_.data(), count_);
}

// Takes a position in the shuffled order, whereas EntryWord and EntryField take the entry number
// itself. The two agree only until the list is shuffled.
const char* WordList::GetWord(std::int32_t i) const {
    if (i < 0 || i >= count_) return "";
    return EntryWord(order_[i]);
}

const char* WordList::EntryWord(std::int32_t entry) const {
    if (entry < 0 || entry >= count_) return "";
    return entries_[entry].word.data();
}

const char* WordList::EntryField(std::int32_t entry, std::size_t field) const {
    if (entry < 0 || entry >= count_) return "";
    return FieldOf(entries_[entry], field);
}

// ---- WordGrid: the build --------------------------------------------------------------------------

std::int32_t WordGrid::Build(std::int32_t rows, std::int32_t cols) {
    // The old grid goes before the sizes are checked, so a refused build leaves no grid behind.
    Free();
    chosen_ = kNone;
    seeds_ = {};
    if (rows < kMinRows || rows > kMaxSize || cols < 1 || cols > kMaxSize) return kRefused;
    // This happens once, before any seed is set. All attempts and the replay therefore start from
    // the same list order and differ only in attemptOrder.
    list_.Shuffle();
    block_.reset(new (std::nothrow) Block);
    if (!block_) return kNoMemory;
    block_->rows = rows;
    block_->cols = cols;

    // One more than any possible number of unplaced words, so the first attempt is always taken as
    // the best so far and chosen_ is valid after the loop.
    std::int32_t fewest = WordList::kMaxWords + 1;
    std::int32_t unplaced = 0;
    bool allPlaced = false;
    for (std::int32_t k = 0; k < kAttempts && !allPlaced; ++k) {
        // Each attempt draws its seed from the running generator, so that the attempts differ; the seed
        // is kept to build the best attempt again.
        seeds_[k] = (static_cast<std::uint32_t>(ModuleRandom()) << 15) | static_cast<std::uint32_t>(ModuleRandom());
        SeedModuleRandom(seeds_[k]);
        ShuffleOrder();
        ClearGrid();
        unplaced = Attempt();
        // A tie keeps the earlier attempt.
        if (unplaced < fewest) {
            fewest = unplaced;
            chosen_ = k;
        }
        allPlaced = unplaced == 0;
    }
    // The block holds the last attempt, which need not be the best. Seeding, shuffling, clearing
    // and attempting must follow in the same order as in the loop to reproduce the chosen one.
    if (!allPlaced) {
        SeedModuleRandom(seeds_[chosen_]);
        ShuffleOrder();
        ClearGrid();
        unplaced = Attempt();
    }
    CentreColumns();
    CentreRows();
    // A result of 1 means that every word was placed, 3 that two were left out. An empty list also
    // gives 1, with an empty grid.
    return unplaced + 1;
}

std::int32_t WordGrid::BuildAndFill(std::int32_t rows, std::int32_t cols) {
    const std::int32_t result = Build(rows, cols);
    // After a refusal or failed allocation there is no block to fill. Words left unplaced do not
    // prevent the fill.
    if (exists()) Fill();
    return result;
}

void WordGrid::ShuffleOrder() {
    ShuffleInPlace(block_->attemptOrder.data(), WordCount());
}

void WordGrid::ClearGrid() {
    for (auto& row : block_->cells) row.fill(Cell{});
}

std::int32_t WordGrid::Unplaced() const {
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < WordCount(); ++i) n += block_->placed[i] == 0 ? 1 : 0;
    return n;
}

// Returns the number of words left out. Flags and counters are reset here, so after a replay they
// describe the grid that is kept; the caller clears the cells and sets the order.
std::int32_t WordGrid::Attempt() {
    block_->placed.fill(0);
    block_->counters = Counters{};
    // The first word that fits across lies on row 6, centred; a word before it that fits no row is
    // left out rather than written past the grid.
    bool anchored = false;
    for (std::int32_t i = 0; i < WordCount() && !anchored; ++i) {
        const std::int32_t length = Length(i);
        if (length < 1 || length > block_->cols) continue;
        // With 15 columns and a word of 8 letters the start is (15 - 8) / 2 = 3, which leaves
        // three free columns on the left and four on the right.
        Place(Way::Across, kFirstRow, (block_->cols - length) / 2, i);
        anchored = true;
    }
    if (!anchored || WordCount() < 2) return Unplaced();
    std::int32_t before = 0;
    std::int32_t after = 0;
    // The beside pass adds at most one word, and that word may offer letters for new crossings, so
    // the crossing pass runs again. The loop ends when nothing is left or when a round's beside
    // pass placed nothing.
    do {
        CrossingPass();
        before = Unplaced();
        if (before > 0) BesidePass();
        after = Unplaced();
    } while (after != 0 && after != before);
    return after;
}

// A word that found no crossing earlier may cross one placed later, so the whole list is gone
// through again until a round places nothing.
void WordGrid::CrossingPass() {
    bool placedOne = true;
    while (placedOne) {
        placedOne = false;
        for (std::int32_t w = 0; w < WordCount(); ++w) {
            if (block_->placed[w] == 0 && TryCrossing(w)) placedOne = true;
        }
    }
}

// Takes the first fit, scanning cells from the top left and, for each, the word's letters from the
// front.
bool WordGrid::TryCrossing(std::int32_t word) {
    const char* text = Word(word);
    const std::int32_t length = Length(word);
    for (std::int32_t r = 0; r < block_->rows; ++r) {
        for (std::int32_t c = 0; c < block_->cols; ++c) {
            const Cell& cell = At(r, c);
            if (cell.occupied == 0) continue;
            for (std::int32_t p = 0; p < length; ++p) {
                if (text[p] != cell.letter) continue;
                // A cell without an across word belongs to a down word, so the new word must cross
                // it across; otherwise it goes down. Subtracting p puts the matching letter on the
                // cell: with p = 2 and c = 7 the word starts in column 5. A cell already used both
                // ways reaches the down case and is turned away by Fits.
                if (cell.across == kNone) {
                    if (Fits(Way::Across, r, c - p, word)) {
                        Place(Way::Across, r, c - p, word);
                        return true;
                    }
                } else if (Fits(Way::Down, r - p, c, word)) {
                    Place(Way::Down, r - p, c, word);
                    return true;
                }
            }
        }
    }
    return false;
}

bool WordGrid::BesidePass() {
    for (std::int32_t w = 0; w < WordCount(); ++w) {
        if (block_->placed[w] != 0) continue;
        for (std::int32_t r = 0; r < block_->rows; ++r) {
            for (std::int32_t c = 0; c < block_->cols; ++c) {
                // Returning after one word sends the attempt back to crossings, which are thus
                // preferred over words that merely lie alongside.
                if (At(r, c).occupied != 0 && TryBeside(r, c, w)) return true;
            }
        }
    }
    return false;
}

bool WordGrid::TryBeside(std::int32_t r, std::int32_t c, std::int32_t word) {
    const std::int32_t length = Length(word);
    if (length < 1) return false;
    const std::int32_t rows = block_->rows;
    const std::int32_t cols = block_->cols;
    // Free looks along the sides of the word but not beyond its ends, so each caller below tests
    // the two end cells itself.
    const auto tryPlace = [&](Way way, std::int32_t r0, std::int32_t c0) {
        if (!Free(way, r0, c0, length)) return false;
        Place(way, r0, c0, word);
        return true;
    };
    // A down word in a neighbouring column, ending just above the cell's row or starting just below it.
    const auto downBeside = [&](std::int32_t column) {
        // The cell at row r in the neighbouring column must be empty because it is the end cell of
        // both candidates. With r = 6 and four letters they cover rows 2 to 5, with row 1 clear,
        // or rows 7 to 10, with row 11 clear. The new word then touches the given cell only at a
        // corner.
        if (!Inside(r, column) || !Clear(r, column)) return false;
        if (r - length >= 0 && Clear(r - length - 1, column) && tryPlace(Way::Down, r - length, column)) return true;
        return r + length < rows && Clear(r + length + 1, column) && tryPlace(Way::Down, r + 1, column);
    };
    if (c >= 1 && downBeside(c - 1)) return true;
    if (c + 1 < cols && downBeside(c + 1)) return true;
    // An across word in a neighbouring row, starting just right of the cell's column, then ending
    // just left of it.
    for (const std::int32_t row : {r - 1, r + 1}) {
        if (row < 0 || row >= rows) continue;
        // The word covers columns c + 1 to c + length, so the cells at c and c + length + 1 are
        // its ends. An end beyond the border counts as clear.
        if (c + length <= cols - 1 && Clear(row, c) && Clear(row, c + length + 1) &&
            tryPlace(Way::Across, row, c + 1)) {
            return true;
        }
    }
    for (const std::int32_t row : {r - 1, r + 1}) {
        if (row < 0 || row >= rows) continue;
        const std::int32_t start = c - length;
        if (start >= 0 && Clear(row, c) && Clear(row, start - 1) && tryPlace(Way::Across, row, start)) return true;
    }
    return false;
}

// Tests a word that may share cells with others; nothing is written. The first and last cells are
// checked against the borders, which covers the straight line between them.
bool WordGrid::Fits(Way way, std::int32_t r, std::int32_t c, std::int32_t word) const {
    const char* text = Word(word);
    const std::int32_t length = Length(word);
    const bool across = way == Way::Across;
    const std::int32_t dr = across ? 0 : 1;
    const std::int32_t dc = across ? 1 : 0;
    if (length < 1 || !Inside(r, c) || !Inside(r + dr * (length - 1), c + dc * (length - 1))) return false;
    // A letter directly before or after the word would lengthen it into a different run of
    // letters.
    if (!Clear(r - dr, c - dc) || !Clear(r + dr * length, c + dc * length)) return false;
    for (std::int32_t i = 0; i < length; ++i) {
        const std::int32_t rr = r + dr * i;
        const std::int32_t cc = c + dc * i;
        const Cell& cell = At(rr, cc);
        if (cell.occupied != 0) {
            // A shared cell must hold the same letter and no word in the same direction, so words
            // cross but never overlap lengthwise. Its side neighbours are not tested, since the
            // crossing word normally occupies them.
            if ((across ? cell.across : cell.down) != kNone || cell.letter != text[i]) return false;
        } else if (!Clear(rr - dc, cc - dr) || !Clear(rr + dc, cc + dr)) {
            // The cells beside an empty one (above and below it for an across word) stay empty.
            return false;
        }
    }
    return true;
}

// Stricter than Fits, as no cell may be shared.
bool WordGrid::Free(Way way, std::int32_t r, std::int32_t c, std::int32_t length) const {
    const bool across = way == Way::Across;
    const std::int32_t dr = across ? 0 : 1;
    const std::int32_t dc = across ? 1 : 0;
    if (length < 1 || !Inside(r, c) || !Inside(r + dr * (length - 1), c + dc * (length - 1))) return false;
    for (std::int32_t i = 0; i < length; ++i) {
        const std::int32_t rr = r + dr * i;
        const std::int32_t cc = c + dc * i;
        if (At(rr, cc).occupied != 0 || !Clear(rr - dc, cc - dr) || !Clear(rr + dc, cc + dr)) return false;
    }
    return true;
}

// Writes without any check, so the position must have been tested first. The cells keep the word's
// position in the attempt order, the same number that AttemptWord and IsPlaced take.
void WordGrid::Place(Way way, std::int32_t r, std::int32_t c, std::int32_t word) {
    const char* text = Word(word);
    const std::int32_t length = Length(word);
    const bool across = way == Way::Across;
    for (std::int32_t i = 0; i < length; ++i) {
        Cell& cell = At(across ? r : r + i, across ? c + i : c);
        cell.letter = text[i];
        (across ? cell.across : cell.down) = word;
        cell.occupied = 1;
        // A crossing letter is counted once for each word through it, so the total is the number
        // of letters in the placed words, not of occupied cells.
        Count(text[i]);
    }
    block_->placed[word] = 1;
}

void WordGrid::Count(char letter) {
    Counters& n = block_->counters;
    // Every character raises the total, including those that match no class below, so the class
    // counters may add up to less.
    ++n.total;
    const unsigned char ch = static_cast<unsigned char>(letter);
    if (ch == ' ') {
        ++n.blanks;
    } else if (ch == '-') {
        ++n.hyphens;
    } else if (ch >= 'A' && ch <= 'Z') {
        ++n.upper;
    } else if (ch >= 'a' && ch <= 'z') {
        ++n.lower;
    } else if (ch >= '0' && ch <= '9') {
        ++n.digits;
    } else if (ch < 32 || ch == 64) {
        ++n.others;
    }
}

// ---- Centring and filling -------------------------------------------------------------------------

namespace {

// How far to move `count` lines, of which `empty(i)` tells the empty ones, so that the empty lines
// before the used ones become half of all the empty lines at the two ends; 0 for nothing used.
template <typename Empty>
std::int32_t CentringShift(std::int32_t count, Empty empty) {
    // With 2 empty lines before and 7 after, the shift is 9 / 2 - 2 = 2, giving 4 and 5. With 6
    // and 1 it is 7 / 2 - 6 = -3, giving 3 and 4. The second loop needs no bound because a used
    // line is known to exist.
    std::int32_t leading = 0;
    while (leading < count && empty(leading)) ++leading;
    if (leading == count) return 0;  // an empty grid stays where it is
    std::int32_t trailing = 0;
    while (empty(count - 1 - trailing)) ++trailing;
    return (leading + trailing) / 2 - leading;
}

// Moves lines[0..count) by `shift` places, emptying the ones that become free.
template <typename Line>
void ShiftLines(Line* lines, std::int32_t count, std::int32_t shift) {
    if (shift > 0) {
        // Moving towards higher places runs from the end, and the opposite move from the start, so
        // that each line is read before it is overwritten.
        for (std::int32_t i = count - 1; i >= 0; --i) lines[i] = i - shift >= 0 ? lines[i - shift] : Line{};
    } else if (shift < 0) {
        for (std::int32_t i = 0; i < count; ++i) lines[i] = i - shift < count ? lines[i - shift] : Line{};
    }
}

}  // namespace

void WordGrid::CentreColumns() {
    const std::int32_t shift = CentringShift(block_->cols, [&](std::int32_t c) {
        for (std::int32_t r = 0; r < block_->rows; ++r) {
            if (At(r, c).occupied != 0) return false;
        }
        return true;
    });
    // One shift, found over all rows, is applied to each row; separate shifts would tear the down
    // words apart.
    for (std::int32_t r = 0; r < block_->rows; ++r) ShiftLines(block_->cells[r].data(), block_->cols, shift);
}

void WordGrid::CentreRows() {
    const std::int32_t shift = CentringShift(block_->rows, [&](std::int32_t r) {
        for (std::int32_t c = 0; c < block_->cols; ++c) {
            if (At(r, c).occupied != 0) return false;
        }
        return true;
    });
    // Whole rows move as units, and the word numbers travel inside their cells.
    ShiftLines(block_->cells.data(), block_->rows, shift);
}

// Must follow the centring, which recognises free lines by their unoccupied cells. The filler
// imitates the mix of characters in the placed words.
void WordGrid::Fill() {
    const Counters n = block_->counters;
    for (std::int32_t r = 0; r < block_->rows; ++r) {
        for (std::int32_t c = 0; c < block_->cols; ++c) {
            Cell& cell = At(r, c);
            if (cell.occupied != 0) continue;
            char letter = '_';
            // Each test makes its own draw, so a class is reached only when those before it
            // failed. For words all in capitals the upper test always succeeds, as with 40 out of
            // 40. If every draw fails, a capital or small letter is used if the words had any;
            // otherwise the underscore stays.
            if (OutOf(n.digits, n.total)) {
                letter = static_cast<char>('0' + RandomBelow(10));
            } else if (OutOf(n.blanks, n.total)) {
                letter = ' ';
            } else if (OutOf(n.hyphens, n.total)) {
                letter = '-';
            } else if (OutOf(n.upper, n.total)) {
                letter = static_cast<char>('A' + RandomBelow(26));
            } else if (OutOf(n.lower, n.total)) {
                letter = static_cast<char>('a' + RandomBelow(26));
            } else if (n.upper != 0) {
                letter = static_cast<char>('A' + RandomBelow(26));
            } else if (n.lower != 0) {
                letter = static_cast<char>('a' + RandomBelow(26));
            }
            cell.letter = letter;
            // Filler becomes occupied too, so IsOccupied no longer tells it from a word's letter
            // afterwards. AcrossWord and DownWord still do, since both stay kNone for filler.
            cell.occupied = 1;
        }
    }
}

// ---- Reading the grid -----------------------------------------------------------------------------

const char* WordGrid::Word(std::int32_t i) const {
    // Two steps of indirection: the attempt's order gives a position in the list's shuffled order,
    // which gives the entry. It needs a block and a valid index; AttemptWord is the checked form.
    return list_.GetWord(block_->attemptOrder[i]);
}

std::int32_t WordGrid::Length(std::int32_t i) const {
    return static_cast<std::int32_t>(std::strlen(Word(i)));
}

bool WordGrid::Inside(std::int32_t r, std::int32_t c) const {
    return r >= 0 && c >= 0 && r < block_->rows && c < block_->cols;
}

bool WordGrid::Clear(std::int32_t r, std::int32_t c) const {
    // Places outside the grid count as clear, so words may touch the border without special cases.
    return !Inside(r, c) || At(r, c).occupied == 0;
}

char WordGrid::GetLetter(std::int32_t row, std::int32_t col) const {
    return exists() && Inside(row, col) ? At(row, col).letter : '\0';
}

bool WordGrid::IsOccupied(std::int32_t row, std::int32_t col) const {
    return exists() && Inside(row, col) && At(row, col).occupied != 0;
}

std::int32_t WordGrid::AcrossWord(std::int32_t row, std::int32_t col) const {
    return exists() && Inside(row, col) ? At(row, col).across : kNone;
}

std::int32_t WordGrid::DownWord(std::int32_t row, std::int32_t col) const {
    return exists() && Inside(row, col) ? At(row, col).down : kNone;
}

const char* WordGrid::AttemptWord(std::int32_t i) const {
    return exists() && i >= 0 && i < WordCount() ? Word(i) : "";
}

bool WordGrid::IsPlaced(std::int32_t i) const {
    return exists() && i >= 0 && i < WordCount() && block_->placed[i] != 0;
}

WordList& ModuleWordList() {
    static WordList list;
    return list;
}

WordGrid& ModuleWordGrid() {
    // Asking for the list here constructs it before the grid, so at program end it is destroyed
    // after the grid.
    static WordGrid grid(ModuleWordList());
    return grid;
}
