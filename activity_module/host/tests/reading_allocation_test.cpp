// Reading a row or a value allocates nothing: every allocation of the program is counted, and the
// readers run between two counts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "host/data_dictionary.h"
#include "vellum/ferrule/ferrule.h"
#include "test_support/host_data_fixture.h"

namespace {

// A plain int, so the count is exact only while a single thread allocates.
int allocations = 0;

}  // namespace

// malloc(0) may return null, so an empty request asks for one byte; null then means only that
// memory ran out.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// Forwards to the single-object form, which counts the array once.
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using vellum::testing::HostData;

TEST(ReadingAllocation, RowsValuesAndListsAllocateNothing) {
    HostData host;
    host.WriteDictionary("dRead.dct", R"({
        "TEMPLATE": ["NAME", "SPEED"], "FORMS": ["Ann", 4, "Bob", 6, "Cid", 8],
        "ROUNDS": 3, "SOUNDS": ["SndA", "SndB"], "ALIAS": {"$ref": ["ROUNDS"]}})");
    // Keys are looked up before the first count, so that only the dictionary readers are measured.
    const NameAtom name_key = KoNameGet("NAME");
    const NameAtom speed_key = KoNameGet("SPEED");
    const NameAtom rounds_key = KoNameGet("ROUNDS");
    const NameAtom alias_key = KoNameGet("ALIAS");
    const NameAtom sounds_key = KoNameGet("SOUNDS");
    const NameAtom bob = KoNameGet("Bob");
    const NameAtom dictionary_name = KoNameGet("dRead");
    DataDictionary dictionary;
    ASSERT_TRUE(dictionary.Open(dictionary_name));
    // First calls intern the FORMS names once.
    std::int32_t number = 0;
    NameAtom name = 0;
    ASSERT_TRUE(dictionary.GetRowLong(speed_key, 0, number));
    ASSERT_EQ(PSFormsRowCount(*dictionary.root()), 3);

    // From here to the second count no test macro runs, since it could allocate; results go into
    // sum and are checked afterwards.
    const int before = allocations;
    std::int32_t sum = 0;
    for (int round = 0; round < 100; ++round) {
        for (int row = 0; row < 3; ++row) {
            if (dictionary.GetRowLong(speed_key, row, number)) sum += number;
            // Row -1 means the row that the GetRowLong before it selected, so Bob is found once in
            // three passes, at row 1.
            if (dictionary.GetRowName(name_key, -1, name)) sum += name == bob ? 1 : 0;
        }
        if (dictionary.GetLong(rounds_key, number)) sum += number;
        // ALIAS refers to ROUNDS, so following the reference must yield 3 as well.
        if (dictionary.GetLong(alias_key, number)) sum += number;
        if (dictionary.GetListName(sounds_key, 1, name)) sum += name != 0 ? 1 : 0;
        sum += dictionary.GetListCount(sounds_key);
        sum += dictionary.GetRowCount();
        std::int32_t row = 0;
        // Bob is in the second row, so this adds 1.
        if (dictionary.FindRow(name_key, bob, row)) sum += row;
        const PSValue key(dictionary_name);
        sum += PSValue::GetCount(PSValue::Find(PSGet(&key), PSValue(sounds_key)));
    }
    // Taken before the checks, whose own allocations would otherwise count.
    const int during = allocations - before;
    EXPECT_EQ(during, 0);
    // 100 x (18 speeds + 1 Bob + 3 + 3 + 1 + 2 + 3 rows + 1 + 2) = 3400
    EXPECT_EQ(sum, 3400);
}

}  // namespace
