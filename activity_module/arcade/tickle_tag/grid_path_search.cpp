#include "arcade/tickle_tag/grid_path_search.h"

#include "framework/search/block_pool.h"
#include "framework/search/search_messages.h"

namespace tickle_tag {

namespace {

constexpr std::size_t kGridNodes = TickleGrid::kMaxSide * TickleGrid::kMaxSide;

BlockPool& Nodes() {
    static BlockPool pool(sizeof(GridSearchNode));
    return pool;
}

// The rules of the search under way, and where its steps go.
const PathRules* Rules = nullptr;
// The membership table and goal of the search under way: a move onto a listed node that is not the goal
// would only be refused by the search, so it is not made at all.
const SearchKeyTable* Listed = nullptr;
GridPoint Goal;
WalkerPath* Writing = nullptr;
bool FirstStep = false;
std::int32_t WriteIndex = 0;

PathRules ModuleRules;

}  // namespace

void* GridSearchNode::operator new(std::size_t /*size*/) noexcept {
    return Nodes().Allocate();
}

void GridSearchNode::operator delete(void* block) noexcept {
    Nodes().Free(block);
}

bool GridSearchNode::Equals(const SearchNodeBase& other) const {
    const auto& node = static_cast<const GridSearchNode&>(other);
    return node.column_ == column_ && node.row_ == row_;
}

std::int32_t GridSearchNode::Key() const {
    if (column_ < 0 || row_ < 0 || column_ >= TickleGrid::kMaxSide || row_ >= TickleGrid::kMaxSide) return -1;
    return row_ * TickleGrid::kMaxSide + column_;
}

SearchNode* GridSearchNode::do_operator(std::int32_t op) {
    if (Rules == nullptr || Rules->grid == nullptr) return nullptr;
    std::int32_t c = column_;
    std::int32_t r = row_;
    switch (op) {
        case 0: ++c; break;
        case 1: --c; break;
        case 2: --r; break;
        case 3: ++r; break;
        default: return nullptr;
    }
    const TickleGrid& grid = *Rules->grid;
    if (!grid.InGrid(c, r) || !grid.node(c, r).passable) return nullptr;
    if (Rules->enemiesBlock) {
        for (std::int32_t k = 0; k < Rules->enemyCount; ++k) {
            if (Rules->enemies[k].column == c && Rules->enemies[k].row == r) return nullptr;
        }
    }
    if (Listed != nullptr && Listed->Has(r * TickleGrid::kMaxSide + c) && (c != Goal.column || r != Goal.row)) {
        return nullptr;
    }
    return new GridSearchNode(c, r);
}

void GridSearchNode::ReportStep() {
    if (Writing == nullptr || WriteIndex >= kPathLength) return;
    if (FirstStep) {
        FirstStep = false;
        Writing->length = 0;
        WriteIndex = 0;
    } else {
        ++Writing->length;
    }
    Writing->columns[static_cast<std::size_t>(WriteIndex)] = column_;
    Writing->rows[static_cast<std::size_t>(WriteIndex)] = row_;
    ++WriteIndex;
}

GridPathSearcher::GridPathSearcher() : keys_(static_cast<std::int32_t>(kGridNodes)) {
    // Every node of the grid once on a list, with room for the successors of the last expansion.
    Nodes().Reserve(kGridNodes + 8);
    SearchNodeList::ReserveElements(kGridNodes + 8);
}

bool GridPathSearcher::Search(const PathRules& rules, std::int32_t fromColumn, std::int32_t fromRow,
                              std::int32_t toColumn, std::int32_t toRow, WalkerPath& path) {
    auto* goal = new GridSearchNode(toColumn, toRow);
    auto* start = new GridSearchNode(fromColumn, fromRow);
    if (goal == nullptr || start == nullptr) {
        delete goal;
        delete start;
        return false;
    }
    Rules = &rules;
    GridSearch search(start, goal);
    search.UseKeys(&keys_);
    Listed = &keys_;
    Goal = {toColumn, toRow};
    SearchNode* found = search.Run();
    // A path that does not fit the table counts as none: the table keeps the path it had.
    const bool fits = found != nullptr && SearchBase::PathNodes(found) <= kPathLength;
    if (!fits) WriteSearchMessage(search.failed() ? "Out of memory" : "No solution found");
    if (fits) {
        Writing = &path;
        FirstStep = true;
        WriteIndex = 0;
        SearchBase::ReportPath(found);
        Writing = nullptr;
    }
    Rules = nullptr;
    Listed = nullptr;
    return fits;
}

PathTables& ThePathTables() {
    static PathTables tables;
    return tables;
}

void SetPathRules(const PathRules& rules) {
    ModuleRules = rules;
}

bool GridPathSearch(std::int32_t fromColumn, std::int32_t fromRow, std::int32_t toColumn, std::int32_t toRow) {
    static GridPathSearcher searcher;
    PathTables& tables = ThePathTables();
    if (tables.writer < 0 || tables.writer >= kPathWalkers) return false;
    return searcher.Search(ModuleRules, fromColumn, fromRow, toColumn, toRow,
                           tables.paths[static_cast<std::size_t>(tables.writer)]);
}

}  // namespace tickle_tag
