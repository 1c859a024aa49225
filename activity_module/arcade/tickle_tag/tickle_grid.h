#pragma once
// TickleGrid: the maze of TickleTag, a grid of nodes built from a layout dictionary. Every tile position
// (odd column, odd row) shows a tile of the tile table dTickleKey; a tile closes its own node and, by
// its wall flags, the nodes to its left, right, top and bottom. Walkers move between open nodes and the
// maze wraps at its edges; the flood fill marks the nodes reachable from the player's start, which do
// not wrap. The grid is also the map of the enemies' path search.
#include <array>
#include <cstdint>

#include "vellum/ferrule/ferrule.h"

namespace tickle_tag {

struct TickleNode {
    NameAtom tileTemplate = 0;  // 0: no tile
    NameAtom tileInstance = 0;  // from the name pool the first time, then kept
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t depth = 0;
    bool passable = true;
    bool reachable = false;
    std::int32_t counter = -1;
};

// One row of dTickleKey.
struct TickleTile {
    NameAtom dir = 0;
    NameAtom altDir = 0;
    NameAtom sprite = 0;
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t up = 0;
    std::int32_t down = 0;
};

class TickleGrid {
  public:
    // The node table holds 30 x 30 nodes and the tile table 50 rows; larger layouts are cut to them.
    static constexpr std::int32_t kMaxSide = 30;
    static constexpr std::int32_t kMaxTiles = 50;

    // Builds the maze of the layout dictionary: its size, origin and spacing, every node's position and
    // depth, and a tile at each tile position, shown in the scene.
    void Build(NameAtom layout);
    // Every node's tile instance unloaded at once and the node made passable.
    void Reset();
    void ClearCounts();
    // The tile of that name (DIR or ALTDIR); a tile of template 0 without walls when there is none.
    TickleTile LookupTile(NameAtom name);
    // The passable flag of node (i + di, j + dj), wrapping at the grid's edges.
    bool IsPassable(std::int32_t i, std::int32_t j, std::int32_t di, std::int32_t dj) const;
    // Marks the nodes reachable from (i, j) without wrapping.
    void FloodFill(std::int32_t i, std::int32_t j);

    // A grid of w x h open nodes without tiles (held to the table), as Build lays them out at the origin
    // and spacing given; the tests and the path search build their mazes with it.
    void Resize(std::int32_t w, std::int32_t h, std::int32_t homeX = 0, std::int32_t homeY = 0,
                std::int32_t spacing = 1);
    void SetPassable(std::int32_t i, std::int32_t j, bool passable);
    bool InGrid(std::int32_t i, std::int32_t j) const { return i >= 0 && j >= 0 && i < width_ && j < height_; }

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    std::int32_t spacing() const { return spacing_; }
    std::int32_t tileCount() const { return tileCount_; }
    NameAtom layout() const { return layout_; }
    // The node (i, j); i and j must lie in the grid.
    const TickleNode& node(std::int32_t i, std::int32_t j) const { return nodes_[Index(i, j)]; }
    TickleNode& node(std::int32_t i, std::int32_t j) { return nodes_[Index(i, j)]; }

  private:
    static std::size_t Index(std::int32_t i, std::int32_t j) {
        return static_cast<std::size_t>(i) * kMaxSide + static_cast<std::size_t>(j);
    }
    void ReadTiles();
    void ShowTile(TickleNode& node, NameAtom tile);
    void Close(std::int32_t i, std::int32_t j);

    std::array<TickleNode, kMaxSide * kMaxSide> nodes_{};
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t homeX_ = 0;
    std::int32_t homeY_ = 0;
    std::int32_t spacing_ = 0;
    NameAtom layout_ = 0;
    std::array<TickleTile, kMaxTiles> tiles_{};
    std::int32_t tileCount_ = 0;
    bool tilesRead_ = false;
};

}  // namespace tickle_tag
