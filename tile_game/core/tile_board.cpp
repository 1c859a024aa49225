/*
 * Places the tiles, deals shuffled pairs of pictures and answers where a point or a picture lies.
 * Positions are set once for all 100 cells; a deal renews only the play state and the side, and
 * that side bounds the hit test and the searches. The title letters depend on their arguments
 * alone.
 */
#include "core/tile_board.h"

#include <algorithm>
#include <utility>

#include "core/game_ports.h"

namespace pairlane {

Board::Board() {
    for (int c = 0; c < kMaxSide; ++c) {
        for (int r = 0; r < kMaxSide; ++r) {
            Tile& t = tiles_[indexOf(c, r)];
            t.left = kTileSize * c;
            t.top = kBoardTop + kTileSize * r;
            t.right = t.left + kTileSize;
            t.bottom = t.top + kTileSize;
            t.column = c;
            t.row = r;
        }
    }
}

// Clamping each part keeps the result within 0 to 99: column 12, row 3 becomes 93.
int Board::indexOf(int column, int row) {
    return std::clamp(column, 0, kMaxSide - 1) * kMaxSide + std::clamp(row, 0, kMaxSide - 1);
}

Tile& Board::at(int column, int row) {
    return tiles_[indexOf(column, row)];
}
const Tile& Board::at(int column, int row) const {
    return tiles_[indexOf(column, row)];
}

void Board::deal(int side, bool duplicates, LcgRandom& random, const KeyState& keys) {
    side_ = isPlayableSide(side) ? side : 8;
    for (int c = 0; c < kMaxSide; ++c) {
        for (int r = 0; r < kMaxSide; ++r) {
            Tile& t = at(c, r);
            t.points = kFreshTileValue;
            t.picture = 0;
            t.faceUp = 0;
            t.matched = 0;
        }
    }

    int picture = random.below(kPictureCount);
    for (int i = 0; i < side_; ++i) {
        for (int j = 0; j < side_; ++j) {
            at(i, j).picture = picture;
            // The picture moves on only after an odd row, so rows 0 and 1 share one, rows 2 and 3
            // the next. Sides are even, so no pair is split between columns. Without duplicates
            // even 50 pairs stay distinct among 58 pictures.
            if (j % 2 == 1 && !keys.shiftAndCtrlHeld()) {
                picture = duplicates ? random.below(kPictureCount) : (picture + 1) % kPictureCount;
            }
        }
    }

    // Swapping moves pictures without adding or losing one, so the pairs survive.
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < side_; ++i) {
            for (int j = 0; j < side_; ++j) {
                const int column = random.below(side_);
                const int row = random.below(side_);
                std::swap(at(i, j).picture, at(column, row).picture);
            }
        }
    }
}

std::optional<Cell> Board::cellAt(int x, int y) const {
    const int extent = kTileSize * side_;
    // Points above the board must go before the division, which rounds toward zero and would put y
    // 39 in row 0.
    if (x < 0 || x >= extent || y - kBoardTop < 0 || y - kBoardTop >= extent) return std::nullopt;
    return Cell{x / kTileSize, (y - kBoardTop) / kTileSize};
}

// The tile being matched must already be face up, or the search can return that tile itself.
std::optional<Cell> Board::findFaceDownPartner(int picture) const {
    for (int c = 0; c < side_; ++c) {
        for (int r = 0; r < side_; ++r) {
            const Tile& t = at(c, r);
            if (!t.faceUp && t.picture == picture) return Cell{c, r};
        }
    }
    return std::nullopt;
}

int Board::faceDownCount() const {
    int count = 0;
    for (int c = 0; c < side_; ++c) {
        for (int r = 0; r < side_; ++r) count += at(c, r).faceUp ? 0 : 1;
    }
    return count;
}

std::optional<int> titleLetterIcon(int side, int column, int row) {
    if (!isPlayableSide(side)) return std::nullopt;
    // First word on row 1; the second word's place depends on the board's width.
    const int firstStart = side == 4 ? 0 : 1;
    if (row == 1 && column >= firstStart && column < firstStart + 4) return 158 + column - firstStart;
    int secondRow = 2;
    int secondStart = 0;
    switch (side) {
        case 4:
            secondStart = 0;
            break;
        case 6:
            secondStart = 1;
            break;
        case 8:
            secondStart = 3;
            break;
        // Only side 10 gets here, as the check at the top turns away the rest.
        default:
            secondRow = 1;
            secondStart = 5;
            break;  // 10 x 10
    }
    if (row == secondRow && column >= secondStart && column < secondStart + 4) {
        return 162 + column - secondStart;
    }
    return std::nullopt;
}

}  // namespace pairlane
