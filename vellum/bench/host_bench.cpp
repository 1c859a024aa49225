// Self-timed benchmark of the host side's hot paths: EDict set and get, name interning, sends and
// posts. Each case runs a warm-up, then a timed loop during which every heap allocation is counted
// (this program replaces the global operator new). The program fails when a case allocates.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "wire/edict.h"
#include "wire/host_keywords.h"
#include "vellum/ferrule/ferrule.h"
#include "vellum/ferrule/ferrule_host.h"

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

// Keeps results alive so that the optimiser cannot drop the work.
volatile std::uint32_t gSink = 0;

struct Result {
    double nsPerCall;
    std::size_t allocations;
};

// Runs body(i) `calls` times after `calls / 10` warm-up calls.
template <typename Body>
Result Measure(long calls, Body&& body) {
    for (long i = 0; i < calls / 10; ++i) body(i);
    const std::size_t allocationsBefore = gAllocations;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i) body(i);
    const auto stop = std::chrono::steady_clock::now();
    const double ns = std::chrono::duration<double, std::nano>(stop - start).count();
    return Result{ns / static_cast<double>(calls), gAllocations - allocationsBefore};
}

bool gAllocated = false;

void Report(const char* name, const Result& result) {
    std::printf("%-44s %10.1f ns/call %12.0f calls/s   allocations: %zu\n", name, result.nsPerCall,
                1e9 / result.nsPerCall, result.allocations);
    if (result.allocations != 0) gAllocated = true;
}

constexpr int kKeys = 16;
NameAtom gKeys[kKeys];

bool CountingHandler(EDict* record) {
    gSink = gSink + EDictGetMsg(record);
    return true;
}

}  // namespace

int main() {
    // The counter must see allocations made inside Ferrule too: a port it has not seen gets an entry of
    // its port table, so attaching to one allocates.
    const std::size_t probe = gAllocations;
    VlPortAttach(KoNameGet("BenchProbePort"), &CountingHandler);
    if (gAllocations == probe) {
        std::printf("FAIL: allocations inside Ferrule are not counted\n");
        return 1;
    }
    for (int i = 0; i < kKeys; ++i) gKeys[i] = *hostkey::kKeywords[i + 100].atom;
    const long calls = 2'000'000;

    // Record library.
    Report("EDictInit + 16 x EDictSetLong (new keys)", Measure(calls / 16, [](long i) {
               EDict record;
               EDictInit(&record);
               for (int k = 0; k < kKeys; ++k)
                   EDictSetLong(&record, gKeys[k], static_cast<std::int32_t>(i + k));
               gSink = gSink + record.used;
           }));
    EDict full;
    EDictInit(&full);
    for (int k = 0; k < kKeys; ++k) EDictSetLong(&full, gKeys[k], k);
    Report("EDictSetLong (existing key, 16 entries)", Measure(calls, [&full](long i) {
               EDictSetLong(&full, gKeys[i % kKeys], static_cast<std::int32_t>(i));
           }));
    Report("EDictGetLong (hit, 16 entries)", Measure(calls, [&full](long i) {
               gSink = gSink + static_cast<std::uint32_t>(EDictGetLong(&full, gKeys[i % kKeys]));
           }));
    const NameAtom missing = KoNameGet("BenchMissingKey");
    Report("EDictGetLong (miss, 16 entries)", Measure(calls, [&full, missing](long) {
               gSink = gSink + static_cast<std::uint32_t>(EDictGetLong(&full, missing));
           }));
    Report("EDictSetName + EDictRemove", Measure(calls, [&full](long i) {
               EDictSetName(&full, 1, static_cast<NameAtom>(i));
               EDictRemove(&full, 1);
           }));

    // Names.
    Report("KoNameGet (known text, 318 keywords)", Measure(calls, [](long i) {
               gSink = gSink + KoNameGet(hostkey::kKeywords[i % hostkey::kKeywordCount].text);
           }));
    Report("KoNameGetString", Measure(calls, [](long i) {
               gSink = gSink + static_cast<std::uint8_t>(
                                   *KoNameGetString(*hostkey::kKeywords[i % hostkey::kKeywordCount].atom));
           }));

    // Delivery.
    const NameAtom one = KoNameGet("BenchPortOne");
    VlPortAttach(one, &CountingHandler);
    const NameAtom three = KoNameGet("BenchPortThree");
    VlPortAttach(three, &CountingHandler);
    VlPortAttach(three, [](EDict* r) { return CountingHandler(r); });
    VlPortAttach(three, [](EDict* r) { return !CountingHandler(r); });
    EDict request;
    EDictInit(&request);
    EDictSetMsg(&request, 30035);
    EDictSetName(&request, hostkey::NAME, hostkey::BUTTON);
    Report("VlPortSend (1 handler)", Measure(calls, [&request, one](long) { VlPortSend(one, &request); }));
    Report("VlPortSend (3 handlers)",
           Measure(calls, [&request, three](long) { VlPortSend(three, &request); }));

    // Posts go out in batches of 64 and are delivered by the next turn.
    constexpr int kBatch = 64;
    Result posts = Measure(calls / kBatch, [&request, one](long) {
        for (int b = 0; b < kBatch; ++b) VlPortPost(one, &request, 0);
        ferrule::DeliverDuePosts();
    });
    posts.nsPerCall /= kBatch;
    Report("VlPortPost + delivery (1 handler, per post)", posts);
    Report("Tick (TimerPortTick, TimerPortSeconds, posts)",
           Measure(calls / 10, [](long) { ferrule::Tick(); }));

    if (gAllocated) {
        std::printf("FAIL: a hot path allocated\n");
        return 1;
    }
    std::printf("no case allocated per call\n");
    return 0;
}
