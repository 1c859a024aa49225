#pragma once
// The board: 100 `Tile` records in column-major order (column c, row r is element c * 10 + r),
// of which the first n columns and rows are in play, and the deal that fills it.

#include <array>
#include <cstdint>
#include <optional>

#include "core/lcg_random.h"

namespace pairlane {

class KeyState;

constexpr int kTileSize = 48;
constexpr int kBoardTop = 40;  // the panel sits above, client y 4 to 40
constexpr int kMaxSide = 10;
constexpr int kPictureCount = 58;
constexpr int kFirstPictureIcon = 5000;
constexpr int kFreshTileValue = 100;

struct Tile {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::int32_t points = kFreshTileValue;
    std::int32_t picture = 0;
    std::int32_t faceUp = 0;
    std::int32_t matched = 0;

    bool operator==(const Tile&) const = default;
};
static_assert(sizeof(Tile) == 40);

struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

// A tile's value after it was part of a miss: 10 or less becomes 5, anything else loses 10.
constexpr int valueAfterMiss(int points) {
    return points <= 10 ? 5 : points - 10;
}

class Board {
  public:
    using Tiles = std::array<Tile, kMaxSide * kMaxSide>;

    Board();

    int side() const { return side_; }
    int pairCount() const { return side_ * side_ / 2; }

    // Column and row must be 0-9 (checked: out-of-range cells clamp to the nearest one).
    Tile& at(int column, int row);
    const Tile& at(int column, int row) const;
    Tile& at(Cell cell) { return at(cell.column, cell.row); }
    const Tile& at(Cell cell) const { return at(cell.column, cell.row); }

    const Tiles& tiles() const { return tiles_; }

    // Fresh tiles everywhere, then pairs of pictures on the n x n board, shuffled by three passes.
    // Holding Shift and Ctrl keeps the picture from moving on, so every tile shows the same one.
    void deal(int side, bool duplicates, LcgRandom& random, const KeyState& keys);

    // The tile under a point of the client area, if any.
    std::optional<Cell> cellAt(int x, int y) const;
    // The first face-down tile with this picture, columns in order and rows inner.
    std::optional<Cell> findFaceDownPartner(int picture) const;
    int faceDownCount() const;

  private:
    static int indexOf(int column, int row);

    Tiles tiles_{};
    int side_ = 8;
};

// Sides 4, 6, 8 and 10 are boards; anything else is not.
constexpr bool isPlayableSide(int side) {
    return side == 4 || side == 6 || side == 8 || side == 10;
}

// The title letter (icons 158-165) shown on a face-down tile while the title is shown, if any.
std::optional<int> titleLetterIcon(int side, int column, int row);

}  // namespace pairlane
