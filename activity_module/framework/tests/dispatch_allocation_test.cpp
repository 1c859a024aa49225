// Dispatching one host message through the main scene to a game scene allocates nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "scene_test_support.h"

namespace {
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class DispatchAllocationTest : public MainSceneFixture {};

TEST_F(DispatchAllocationTest, OneHostMessageThroughTheMainSceneAllocatesNothing) {
    SceneLog& log = NewLog();
    StartScene("ScTestGame", &log);
    ferrule::RunFor(100);  // the host's own first-use allocations happen here

    EDict click;
    EDictInit(&click);
    EDictSetMsg(&click, hostmsg::kClick);
    EDictSetName(&click, hostkey::NAME, N("SpBall"));
    EDict key;
    EDictInit(&key);
    EDictSetMsg(&key, hostmsg::kKeyDown);
    EDictSetLong(&key, hostkey::KEY, kPauseKey);

    ferrule::AdvanceClock(1000);
    const long before = allocations;
    ferrule::DeliverEvent(N("pScene"), &click);
    const long afterClick = allocations;
    ferrule::DeliverEvent(hostkey::KeyboardPort,
                          &key);  // the base handler pauses: a post to the scene and the scheduler paused
    const long after = allocations;
    EXPECT_EQ(log.Count(hostmsg::kClick), 1);
    EXPECT_EQ(log.Count(hostmsg::kKeyDown), 1);
    EXPECT_EQ(afterClick - before, 0) << "click";
    EXPECT_EQ(after - afterClick, 0) << "key";
}

}  // namespace
