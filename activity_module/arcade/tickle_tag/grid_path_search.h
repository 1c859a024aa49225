#pragma once
// The enemies' way through the maze: a breadth-first search of the generic search library over the
// nodes of a TickleGrid, four moves a node (right, left, up, down; no wrap), where a node on which an
// enemy stands is closed while enemies block. The path found is written into the path table of one
// walker, from its start node (entry 0) to the goal; a search that finds none, or a path longer than
// the table, leaves the table as it was.
#include <array>
#include <cstdint>

#include "arcade/tickle_tag/tickle_grid.h"
#include "framework/search/search_base.h"

namespace tickle_tag {

constexpr std::int32_t kPathWalkers = 8;
constexpr std::int32_t kPathLength = 200;

struct WalkerPath {
    std::array<std::int32_t, kPathLength> columns{};
    std::array<std::int32_t, kPathLength> rows{};
    // Nodes on the path minus one: 0 for a path from a node to itself.
    std::int32_t length = 0;
};

struct GridPoint {
    std::int32_t column = 0;
    std::int32_t row = 0;
};

// What the search reads of the game besides the grid: where the enemies stand and whether they block.
struct PathRules {
    const TickleGrid* grid = nullptr;
    const GridPoint* enemies = nullptr;
    std::int32_t enemyCount = 0;
    bool enemiesBlock = false;
};

class GridSearchNode final : public SearchNode {
  public:
    GridSearchNode(std::int32_t column, std::int32_t row) : column_(column), row_(row) {}
    bool Equals(const SearchNodeBase& other) const override;
    std::int32_t Key() const override;
    SearchNode* do_operator(std::int32_t op) override;
    void ReportStep() override;

    std::int32_t column() const { return column_; }
    std::int32_t row() const { return row_; }

    // Nodes come from the searcher's pool; null when it is spent, which refuses the move.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

  private:
    std::int32_t column_;
    std::int32_t row_;
};

class GridSearch final : public BreadthFirstSearch {
  public:
    static constexpr std::int32_t kOperators = 4;
    GridSearch(SearchNode* start, SearchNode* goal) : BreadthFirstSearch(start, goal, kOperators) {}
};

// Holds what every search reuses (nodes, list elements, the membership table), grown when it is built,
// so that a search allocates nothing.
class GridPathSearcher {
  public:
    GridPathSearcher();
    GridPathSearcher(const GridPathSearcher&) = delete;
    GridPathSearcher& operator=(const GridPathSearcher&) = delete;

    // Searches from (fromColumn, fromRow) to (toColumn, toRow) under `rules` and writes the path into
    // `path`. True when a path was found and written.
    bool Search(const PathRules& rules, std::int32_t fromColumn, std::int32_t fromRow, std::int32_t toColumn,
                std::int32_t toRow, WalkerPath& path);

  private:
    SearchKeyTable keys_;
};

// The module's path tables and the walker whose path the next GridPathSearch writes.
struct PathTables {
    std::array<WalkerPath, kPathWalkers> paths{};
    std::int32_t writer = 0;
};
PathTables& ThePathTables();
// The rules the module's searches use (the game sets them for its grid and walkers).
void SetPathRules(const PathRules& rules);
// Searches with the module's searcher and rules for the walker ThePathTables().writer; false when no
// path was written.
bool GridPathSearch(std::int32_t fromColumn, std::int32_t fromRow, std::int32_t toColumn, std::int32_t toRow);

}  // namespace tickle_tag
