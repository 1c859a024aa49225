/*
 * Keeps the egg counts of pits and homes in step with a table that says where each egg stands. Sow
 * takes the eggs of a pit into transit and records one pick per egg; DropPick then lands them
 * singly, and only after the last drop may Capture or EndIfSideEmpty judge the position. Eggs
 * change places by a take followed by a put, and each of the two updates both the count and the
 * table.
 */
#include "arcade/mancala/mancala_board.h"

#include <algorithm>

namespace mancala {

namespace {

bool ValidPit(std::int32_t row, std::int32_t column) {
    return row >= 0 && row < kSides && column >= 0 && column < kColumns;
}

}  // namespace

std::int32_t MancalaBoard::HoldEggsPerPit(std::int32_t requested) {
    return std::clamp(requested, std::int32_t{1}, std::int32_t{kMostEggsPerPit});
}

void MancalaBoard::Clear() {
    pits_.fill(0);
    homes_.fill(0);
    eggs_.fill(EggPlace{});
    pickCount_ = 0;
    pending_.fill(0);
    eggsInUse_ = 0;
    lastDropRow_ = 0;
    lastDropColumn_ = kNotEmpty;
}

void MancalaBoard::Fill(std::int32_t eggsPerPit) {
    Clear();
    eggsPerPit_ = HoldEggsPerPit(eggsPerPit);
    // Set before the first egg is placed, because PutEggInPit ignores an index that IsEgg rejects.
    // With 4 eggs per pit, 48 are in use and pit (1, 2) gets eggs 32 to 35.
    eggsInUse_ = kPits * eggsPerPit_;
    std::int32_t egg = 0;
    for (std::int32_t side = 0; side < kSides; ++side) {
        for (std::int32_t column = 0; column < kColumns; ++column) {
            for (std::int32_t i = 0; i < eggsPerPit_; ++i) PutEggInPit(side, column, egg++);
        }
    }
}

void MancalaBoard::Arrange(const std::int32_t (&pits)[kSides][kColumns], const std::int32_t (&homes)[kSides]) {
    Clear();
    // The whole table counts as in use while eggs are laid out, so that IsEgg accepts each index;
    // the real number replaces it at the end.
    eggsInUse_ = kEggTable;
    std::int32_t egg = 0;
    for (std::int32_t side = 0; side < kSides; ++side) {
        for (std::int32_t column = 0; column < kColumns; ++column) {
            for (std::int32_t i = 0; i < pits[side][column] && egg < kEggTable; ++i) PutEggInPit(side, column, egg++);
        }
    }
    for (std::int32_t side = 0; side < kSides; ++side) {
        for (std::int32_t i = 0; i < homes[side] && egg < kEggTable; ++i) PutEggInHome(side, egg++);
    }
    eggsInUse_ = egg;
}

std::int32_t MancalaBoard::PitCount(std::int32_t row, std::int32_t column) const {
    return ValidPit(row, column) ? pits_[static_cast<std::size_t>(row * kColumns + column)] : 0;
}

std::int32_t MancalaBoard::HomeCount(std::int32_t side) const {
    return side >= 0 && side < kSides ? homes_[static_cast<std::size_t>(side)] : 0;
}

bool MancalaBoard::SideEmpty(std::int32_t side) const {
    for (std::int32_t column = 0; column < kColumns; ++column) {
        if (PitCount(side, column) != 0) return false;
    }
    return true;
}

std::int32_t MancalaBoard::TakeEgg(std::int32_t row, std::int32_t column) {
    if (!ValidPit(row, column) || Pit(row, column) == 0) return -1;
    for (std::int32_t egg = 0; egg < eggsInUse_; ++egg) {
        EggPlace& place = eggs_[static_cast<std::size_t>(egg)];
        if (place.column != column || place.row != row) continue;
        place = EggPlace{};
        --Pit(row, column);
        return egg;
    }
    return -1;
}

std::int32_t MancalaBoard::TakeHomeEgg(std::int32_t side) {
    if (HomeCount(side) == 0) return -1;
    for (std::int32_t egg = 0; egg < eggsInUse_; ++egg) {
        EggPlace& place = eggs_[static_cast<std::size_t>(egg)];
        if (place.column != kInHome || place.row != side) continue;
        place = EggPlace{};
        --homes_[static_cast<std::size_t>(side)];
        return egg;
    }
    return -1;
}

// The egg must be in transit: the count of the place it stood in is not lowered here, so putting
// an egg that still lies somewhere would count it twice.
void MancalaBoard::PutEggInPit(std::int32_t row, std::int32_t column, std::int32_t egg) {
    if (!ValidPit(row, column) || !IsEgg(egg)) return;
    ++Pit(row, column);
    eggs_[static_cast<std::size_t>(egg)] = EggPlace{column, row};
}

void MancalaBoard::PutEggInHome(std::int32_t side, std::int32_t egg) {
    if (side < 0 || side >= kSides || !IsEgg(egg)) return;
    ++homes_[static_cast<std::size_t>(side)];
    eggs_[static_cast<std::size_t>(egg)] = EggPlace{kInHome, side};
}

void MancalaBoard::AddPick(std::int32_t row, std::int32_t column, std::int32_t egg, std::int32_t home) {
    if (pickCount_ >= kEggTable) return;
    picks_[static_cast<std::size_t>(pickCount_++)] = Pick{row, column, egg, home};
    if (home < 0 && ValidPit(row, column)) ++pending_[static_cast<std::size_t>(row * kColumns + column)];
}

bool MancalaBoard::Sow(std::int32_t side, std::int32_t row, std::int32_t column, bool* freeTurn) {
    if (freeTurn != nullptr) *freeTurn = false;
    if (!ValidPit(row, column) || Pit(row, column) == 0) return false;
    std::int32_t eggs = Pit(row, column);
    pickCount_ = 0;
    pending_.fill(0);
    std::int32_t currentRow = row;
    // Row 0 is sown toward column 0 and row 1 toward column 5. From an end pit this gives -1 or 6,
    // which makes SowRow skip its pit loop and go straight to the home.
    std::int32_t next = row == 0 ? column - 1 : column + 1;
    while (eggs > 0) {
        eggs = SowRow(side, currentRow, next, eggs, row, column);
        if (eggs == kLastInHome) {
            if (freeTurn != nullptr) *freeTurn = true;
            break;
        }
        currentRow = 1 - currentRow;
        // Each row is entered at the end where the previous one stopped. Side 1 sowing three eggs
        // from (1, 4) fills (1, 5), its home, and then (0, 5).
        next = currentRow == 1 ? 0 : kColumns - 1;
    }
    return true;
}

std::int32_t MancalaBoard::SowRow(std::int32_t side, std::int32_t row, std::int32_t column, std::int32_t eggs,
                                  std::int32_t fromRow, std::int32_t fromColumn) {
    const std::int32_t step = row == 1 ? 1 : -1;
    for (std::int32_t c = column; eggs > 0 && c >= 0 && c < kColumns; c += step) {
        const std::size_t pit = static_cast<std::size_t>(row * kColumns + c);
        // Empty means no egg there now and none dropped there earlier in this move; the sown pit's own
        // eggs are all in hand.
        const std::int32_t there = row == fromRow && c == fromColumn ? 0 : pits_[pit];
        // Overwritten with every pit drop, so the last one counts. A pit of 13 eggs goes once
        // round, 11 other pits and the home, and its last egg finds the sown pit empty.
        lastDropColumn_ = there == 0 && pending_[pit] == 0 ? c : kNotEmpty;
        AddPick(row, c, TakeEgg(fromRow, fromColumn), -1);
        --eggs;
        lastDropRow_ = row;
    }
    // Only the mover's own row ends in a home, so the other side's home is passed over. The
    // last-drop fields are not touched here and still describe an earlier pit.
    if (eggs > 0 && row == side) {
        AddPick(side, column, TakeEgg(fromRow, fromColumn), side);
        --eggs;
        if (eggs == 0) return kLastInHome;
    }
    return eggs;
}

void MancalaBoard::DropPick(std::int32_t index) {
    if (index < 0 || index >= pickCount_) return;
    const Pick& pick = picks_[static_cast<std::size_t>(index)];
    if (pick.home >= 0) {
        PutEggInHome(pick.home, pick.egg);
    } else {
        PutEggInPit(pick.row, pick.column, pick.egg);
    }
}

// Call this only when all picks have dropped and the move did not end in the home. Eggs in transit
// cannot be taken, and after a free turn the last-drop fields do not describe the final egg.
std::int32_t MancalaBoard::Capture(std::int32_t side, std::int32_t* captured) {
    if (side < 0 || side >= kSides || lastDropRow_ != side || lastDropColumn_ == kNotEmpty) return 0;
    const std::int32_t other = 1 - side;
    std::int32_t count = 0;
    for (std::int32_t egg = TakeEgg(other, lastDropColumn_); egg >= 0; egg = TakeEgg(other, lastDropColumn_)) {
        PutEggInHome(side, egg);
        if (captured != nullptr) captured[count] = egg;
        ++count;
    }
    return count;
}

// Needs a board with no eggs in transit, since those count for neither side and could make a row
// look empty. When both rows are empty side 0 is returned and nothing moves.
std::int32_t MancalaBoard::EndIfSideEmpty(std::int32_t* moved, std::int32_t* movedCount) {
    if (movedCount != nullptr) *movedCount = 0;
    std::int32_t empty = -1;
    for (std::int32_t side = 0; side < kSides && empty < 0; ++side) {
        if (SideEmpty(side)) empty = side;
    }
    if (empty < 0) return -1;
    const std::int32_t other = 1 - empty;
    std::int32_t count = 0;
    for (std::int32_t column = 0; column < kColumns; ++column) {
        for (std::int32_t egg = TakeEgg(other, column); egg >= 0; egg = TakeEgg(other, column)) {
            PutEggInHome(other, egg);
            if (moved != nullptr) moved[count] = egg;
            ++count;
        }
    }
    if (movedCount != nullptr) *movedCount = count;
    return empty;
}

}  // namespace mancala
