#pragma once
// Counting the global allocations of a test program. The header replaces the global operator new and
// delete, which a program may define only once: include it in exactly one source file of each test
// program. The replacements are kept out of line, so that the compiler does not pair the malloc and
// free inside them with the new and delete expressions of the program.
#include <cstdlib>
#include <new>

namespace allocation_counter {
inline bool counting = false;
inline long count = 0;
}  // namespace allocation_counter

[[gnu::noinline]] void* operator new(std::size_t size) {
    if (allocation_counter::counting) ++allocation_counter::count;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

// Counts the allocations made while it lives; read Count() before asserting, since the assertions
// themselves may allocate.
class CountedAllocations {
  public:
    CountedAllocations() {
        allocation_counter::count = 0;
        allocation_counter::counting = true;
    }
    ~CountedAllocations() { allocation_counter::counting = false; }
    CountedAllocations(const CountedAllocations&) = delete;
    CountedAllocations& operator=(const CountedAllocations&) = delete;

    long Count() const { return allocation_counter::count; }
};
