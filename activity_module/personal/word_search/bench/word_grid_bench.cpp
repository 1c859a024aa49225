// Times the word-grid builder on the largest puzzles it makes: 20 words on a 26 x 26 grid, all its
// attempts and the filling included. Two lists: twenty animal names, which the first attempt usually
// places whole, and twenty words of 14 letters, which crowd the grid so that every build runs all five
// attempts and builds the best one again. Fails when one build in a hundred takes 5 ms or more (the
// slowest single build is reported too: on a shared machine it measures the machine as much as the code).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "framework/scene_client/module_random.h"
#include "personal/word_search/word_grid.h"

namespace {

constexpr double kLimitMs = 5.0;
constexpr int kBuilds = 2000;

const char* const kAnimals[] = {"ELEPHANT", "GIRAFFE", "KANGAROO", "OCTOPUS", "PENGUIN", "DOLPHIN", "ZEBRA",
                                "BUFFALO",  "CHEETAH", "GORILLA",  "HAMSTER", "JAGUAR",  "LOBSTER", "MEERKAT",
                                "NARWHAL",  "OSTRICH", "PANTHER",  "RACCOON", "SQUIRREL", "WALRUS"};
const char* const kLongWords[] = {
    "ABCDEFGHIJKLMN", "OPQRSTUVWXYZAB", "CDEFGHIJKLMNOP", "QRSTUVWXYZABCD", "EFGHIJKLMNOPQR",
    "STUVWXYZABCDEF", "GHIJKLMNOPQRST", "UVWXYZABCDEFGH", "IJKLMNOPQRSTUV", "WXYZABCDEFGHIJ",
    "NMLKJIHGFEDCBA", "BAZYXWVUTSRQPO", "PONMLKJIHGFEDC", "DCBAZYXWVUTSRQ", "RQPONMLKJIHGFE",
    "FEDCBAZYXWVUTS", "TSRQPONMLKJIHG", "HGFEDCBAZYXWVU", "VUTSRQPONMLKJI", "JIHGFEDCBAZYXW"};

bool Run(const char* name, const char* const* words, int count) {
    WordList list;
    WordGrid grid(list);
    for (int i = 0; i < count; ++i) list.Add(words[i]);
    SeedModuleRandom(10000);
    std::vector<double> times;
    times.reserve(kBuilds);
    int allPlaced = 0;
    int fiveAttempts = 0;
    for (int i = 0; i < kBuilds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const std::int32_t result = grid.BuildAndFill(26, 26);
        const auto stop = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
        allPlaced += result == 1 ? 1 : 0;
        fiveAttempts += grid.seeds()[WordGrid::kAttempts - 1] != 0 ? 1 : 0;
    }
    std::sort(times.begin(), times.end());
    const double p99 = times[times.size() * 99 / 100];
    std::printf("%-34s %d builds: median %.3f ms, 99th percentile %.3f ms, slowest %.3f ms "
                "(all placed %d, five attempts %d)\n",
                name, kBuilds, times[times.size() / 2], p99, times.back(), allPlaced, fiveAttempts);
    if (p99 >= kLimitMs) std::printf("FAILED: the 99th percentile is %.3f ms, the limit %.1f ms\n", p99, kLimitMs);
    return p99 < kLimitMs;
}

}  // namespace

int main() {
    const bool animals = Run("26 x 26, 20 animal names", kAnimals, 20);
    const bool crowded = Run("26 x 26, 20 words of 14 letters", kLongWords, 20);
    return animals && crowded ? 0 : 1;
}
