/*
 * Turns a layout dictionary into a maze of open and closed nodes and answers where a walker can
 * go. Build sizes the grid, looks up a tile for each odd node, shows it and closes the nodes it
 * covers; the tile table is read on the first lookup and kept. IsPassable then serves single steps
 * with wrapping, and FloodFill uses it to mark what can be reached without wrapping. Neither Build
 * nor Resize opens a closed node, so a grid used before needs Reset first.
 */
#include "arcade/tickle_tag/tickle_grid.h"

#include <algorithm>

#include "arcade/tickle_tag/tickle_tag_names.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "wire/host_keywords.h"

namespace tickle_tag {

namespace {

namespace tn = tickle_names;

SceneClient& Client() {
    return GlobalSceneClient;
}

}  // namespace

// Sides are held to 0 to kMaxSide. Positions, depths and reachable marks are set anew, while
// passable flags, tiles and counters stay as they were.
void TickleGrid::Resize(std::int32_t w, std::int32_t h, std::int32_t homeX, std::int32_t homeY,
                        std::int32_t spacing) {
    width_ = std::clamp(w, 0, kMaxSide);
    height_ = std::clamp(h, 0, kMaxSide);
    homeX_ = homeX;
    homeY_ = homeY;
    spacing_ = spacing;
    for (std::int32_t i = 0; i < width_; ++i) {
        for (std::int32_t j = 0; j < height_; ++j) {
            TickleNode& n = node(i, j);
            n.x = homeX_ + i * spacing_;
            n.y = homeY_ + j * spacing_;
            // Each node gets its own depth: in a grid 10 wide, node (3, 5) has 600 - 50 - 3 = 547.
            n.depth = 600 - j * width_ - i;
            n.reachable = false;
        }
    }
}

void TickleGrid::SetPassable(std::int32_t i, std::int32_t j, bool passable) {
    // Nodes outside the grid are ignored, which Build relies on: in a grid 10 wide, the right wall
    // of a tile at column 9 falls on column 10 and closes nothing.
    if (InGrid(i, j)) node(i, j).passable = passable;
}

void TickleGrid::Close(std::int32_t i, std::int32_t j) {
    SetPassable(i, j, false);
}

void TickleGrid::Build(NameAtom layout) {
    layout_ = layout;
    // Each tile takes two nodes each way, so a layout of 5 x 4 gives 10 x 8 nodes.
    Resize(2 * Client().GetDictInt(layout, hostkey::WIDTH, true), 2 * Client().GetDictInt(layout, hostkey::HEIGHT, true),
           Client().GetDictInt(layout, tn::HOMEX, true), Client().GetDictInt(layout, tn::HOMEY, true),
           Client().GetDictInt(layout, tn::NODEWIDTH, true));
    const std::int32_t rows = Client().GetTableRowCount(layout, true);
    std::int32_t n = 0;
    // n counts the tile positions row by row, in step with the dictionary's rows: with 5 tiles
    // across, node (3, 1) is row 1 and node (1, 3) is row 5.
    for (std::int32_t j = 1; j < height_; j += 2) {
        for (std::int32_t i = 1; i < width_; i += 2, ++n) {
            const NameAtom name = n < rows ? Client().GetTableName(layout, names::NODE, n, true) : 0;
            const TickleTile tile = LookupTile(name);
            TickleNode& position = node(i, j);
            // Called even when no tile was found, so that a tile left at this position is
            // unloaded.
            ShowTile(position, tile.sprite);
            if (tile.sprite == 0) continue;
            Close(i, j);
            if (tile.left != 0) Close(i - 1, j);
            if (tile.right != 0) Close(i + 1, j);
            if (tile.up != 0) Close(i, j - 1);
            if (tile.down != 0) Close(i, j + 1);
        }
    }
}

void TickleGrid::ShowTile(TickleNode& position, NameAtom tile) {
    // A node shows a tile while it has a template (Reset takes both away).
    if (position.tileInstance == 0) {
        position.tileInstance = Client().GetNamePool().Alloc(tn::ScVsTickleTag);
    } else if (position.tileTemplate != 0) {
        // The old sprite must go first, since the new one is loaded under the same instance.
        Client().UnloadSpriteNowInScene(position.tileInstance, 0);
    }
    position.tileTemplate = tile;
    // A tile position without a tile shows nothing: the way stays open there.
    if (position.tileTemplate == 0) return;
    Client().LoadSpriteNowInScene(position.tileTemplate, position.tileInstance);
    Client().MoveSpriteNowInScene(position.tileInstance, position.x, position.y, position.depth);
    Client().SetVisibleNowInScene(position.tileInstance, true, 0);
}

void TickleGrid::Reset() {
    // Goes through the whole table, not just width_ x height_, so tiles of an earlier, larger maze
    // go too. The instances are kept for the next ShowTile; clearing the template keeps a second
    // Reset from unloading them again.
    for (TickleNode& n : nodes_) {
        if (n.tileInstance != 0 && n.tileTemplate != 0) Client().UnloadSpriteNowInScene(n.tileInstance, 0);
        n.tileTemplate = 0;
        n.passable = true;
    }
}

void TickleGrid::ClearCounts() {
    for (TickleNode& n : nodes_) n.counter = -1;
}

void TickleGrid::ReadTiles() {
    // Set whatever the table holds, so even an empty one is read just once per grid.
    tilesRead_ = true;
    const std::int32_t rows = Client().GetTableRowCount(tn::dTickleKey, true);
    // A table of more rows than the tile table holds keeps its first rows.
    tileCount_ = std::clamp(rows, 0, kMaxTiles);
    for (std::int32_t r = 0; r < tileCount_; ++r) {
        TickleTile& tile = tiles_[static_cast<std::size_t>(r)];
        tile.dir = Client().GetTableName(tn::dTickleKey, names::DIR, r, true);
        tile.altDir = Client().GetTableName(tn::dTickleKey, names::ALTDIR, r, true);
        tile.sprite = Client().GetTableName(tn::dTickleKey, names::SPRITE, r, true);
        tile.left = Client().GetTableInt(tn::dTickleKey, tn::L, r, true);
        tile.right = Client().GetTableInt(tn::dTickleKey, tn::R, r, true);
        tile.up = Client().GetTableInt(tn::dTickleKey, tn::U, r, true);
        tile.down = Client().GetTableInt(tn::dTickleKey, tn::D, r, true);
    }
}

TickleTile TickleGrid::LookupTile(NameAtom name) {
    if (!tilesRead_) ReadTiles();
    // Name 0 is kept out of the search because it would match a row whose dir or altDir is 0. Of
    // several matching rows the first wins.
    if (name != 0) {
        for (std::int32_t r = 0; r < tileCount_; ++r) {
            const TickleTile& tile = tiles_[static_cast<std::size_t>(r)];
            if (tile.dir == name || tile.altDir == name) return tile;
        }
    }
    return TickleTile{};
}

bool TickleGrid::IsPassable(std::int32_t i, std::int32_t j, std::int32_t di, std::int32_t dj) const {
    if (width_ <= 0 || height_ <= 0) return false;
    std::int32_t c = i + di;
    std::int32_t r = j + dj;
    // Wrapping goes to the opposite edge and is not a modulo, so it suits steps of one node:
    // column 0 with di -1 gives width_ - 1.
    if (c < 0) c = width_ - 1;
    if (c >= width_) c = 0;
    if (r < 0) r = height_ - 1;
    if (r >= height_) r = 0;
    if (!InGrid(c, r)) return false;
    return node(c, r).passable;
}

void TickleGrid::FloodFill(std::int32_t i, std::int32_t j) {
    if (!InGrid(i, j)) return;
    // An explicit stack in place of the recursion: a 30 x 30 maze would nest 900 calls deep.
    std::array<std::int16_t, 2 * kMaxSide * kMaxSide> stack{};
    std::size_t top = 0;
    node(i, j).reachable = true;
    stack[top++] = static_cast<std::int16_t>(i);
    stack[top++] = static_cast<std::int16_t>(j);
    while (top > 0) {
        // The row was pushed last, so it comes off first.
        const std::int32_t r = stack[--top];
        const std::int32_t c = stack[--top];
        const auto visit = [&](bool allowed, std::int32_t di, std::int32_t dj) {
            // The allowed test keeps c + di and r + dj inside the grid; IsPassable alone would
            // wrap and approve a node at the far edge.
            if (!allowed || !IsPassable(c, r, di, dj)) return;
            TickleNode& next = node(c + di, r + dj);
            if (next.reachable) return;
            next.reachable = true;
            stack[top++] = static_cast<std::int16_t>(c + di);
            stack[top++] = static_cast<std::int16_t>(r + dj);
        };
        visit(c > 0, -1, 0);
        // Steps right end at column width_ - 2 and steps down at row height_ - 2, so the last
        // column and row stay unmarked unless the fill starts there.
        visit(c < width_ - 2, 1, 0);
        visit(r > 0, 0, -1);
        visit(r < height_ - 2, 0, 1);
    }
}

}  // namespace tickle_tag
