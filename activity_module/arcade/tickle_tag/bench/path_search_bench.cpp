// Self-timed benchmark of the enemies' path search: a shortest path across an open 30 x 30 grid and
// across a maze of that size, corner to corner. Every heap allocation in the timed loops is counted (the
// allocation counter replaces the global operator new); the program fails when a search allocates or
// the median batch takes 0.2 ms or more a search.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "arcade/tickle_tag/grid_path_search.h"
#include "framework/search/search_messages.h"
#include "test_support/allocation_counter.h"

namespace {

using tickle_tag::GridPathSearcher;
using tickle_tag::PathRules;
using tickle_tag::TickleGrid;
using tickle_tag::WalkerPath;

constexpr double kLimitMs = 0.2;
bool gFailed = false;

void Quiet(const char*) {}

// The maze: a pillar at every odd node, as the tiles stand, and from each pillar a wall to its right or
// below, drawn by the module's random rule from a fixed seed, with the corners left open.
void DrawMaze(TickleGrid& grid) {
    grid.Resize(30, 30);
    std::uint32_t state = 12345;
    const auto draw = [&state]() {
        state = state * 214013u + 2531011u;
        return static_cast<std::int32_t>((state >> 16) & 0x7fff);
    };
    for (std::int32_t i = 1; i < 29; i += 2) {
        for (std::int32_t j = 1; j < 29; j += 2) {
            grid.SetPassable(i, j, false);
            if (draw() % 2 == 0) {
                grid.SetPassable(i + 1, j, false);
            } else {
                grid.SetPassable(i, j + 1, false);
            }
        }
    }
}

void Measure(const char* name, const TickleGrid& grid) {
    GridPathSearcher searcher;
    PathRules rules;
    rules.grid = &grid;
    WalkerPath path;
    if (!searcher.Search(rules, 0, 0, 29, 29, path)) {
        std::printf("FAIL: %s: no path\n", name);
        gFailed = true;
        return;
    }
    // Batches of searches, timed one by one: the median batch stands for the search, so that a batch
    // slowed by the machine's other work does not decide the figure.
    constexpr int kBatches = 21;
    constexpr long kPerBatch = 100;
    for (long i = 0; i < kPerBatch; ++i) searcher.Search(rules, 0, 0, 29, 29, path);
    std::array<double, kBatches> batches{};
    long allocations = 0;
    {
        const CountedAllocations counted;
        for (double& batch : batches) {
            const auto start = std::chrono::steady_clock::now();
            for (long i = 0; i < kPerBatch; ++i) searcher.Search(rules, 0, 0, 29, 29, path);
            const auto stop = std::chrono::steady_clock::now();
            batch = std::chrono::duration<double, std::milli>(stop - start).count() / kPerBatch;
        }
        allocations = counted.Count();
    }
    std::sort(batches.begin(), batches.end());
    const double ms = batches[kBatches / 2];
    std::printf("%-34s path %3d steps %8.4f ms/search (median of %d batches; fastest %.4f, slowest %.4f)   "
                "allocations: %ld\n",
                name, path.length, ms, kBatches, batches.front(), batches.back(), allocations);
    if (allocations != 0 || ms >= kLimitMs) gFailed = true;
}

}  // namespace

int main() {
    SetSearchMessageSink(&Quiet);
    TickleGrid open;
    open.Resize(30, 30);
    Measure("open 30 x 30 grid, corner to corner", open);
    TickleGrid maze;
    DrawMaze(maze);
    Measure("30 x 30 maze, corner to corner", maze);
    if (gFailed) std::printf("FAIL: a search allocated or took %.1f ms or more\n", kLimitMs);
    return gFailed ? 1 : 0;
}
