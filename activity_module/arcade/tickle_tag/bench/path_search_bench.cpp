// Self-timed benchmark of the enemies' path search: a shortest path across an open 30 x 30 grid and
// across a maze of that size, corner to corner. Every heap allocation in the timed loop is counted (this
// program replaces the global operator new); the program fails when a search allocates or takes 0.2 ms
// or more on average.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "arcade/tickle_tag/grid_path_search.h"
#include "framework/search/search_messages.h"

namespace {

std::size_t gAllocations = 0;

void* CountedAllocate(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return CountedAllocate(size);
}
void* operator new[](std::size_t size) {
    return CountedAllocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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
    const long calls = 2000;
    for (long i = 0; i < calls / 10; ++i) searcher.Search(rules, 0, 0, 29, 29, path);
    const std::size_t before = gAllocations;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i) searcher.Search(rules, 0, 0, 29, 29, path);
    const auto stop = std::chrono::steady_clock::now();
    const std::size_t allocations = gAllocations - before;
    const double ms = std::chrono::duration<double, std::milli>(stop - start).count() / calls;
    std::printf("%-34s path %3d steps %8.4f ms/search   allocations: %zu\n", name, path.length, ms, allocations);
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
