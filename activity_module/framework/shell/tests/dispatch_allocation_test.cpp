// Dispatching one host message through the main scene to a game scene allocates nothing.
#include <gtest/gtest.h>

#include "test_support/scene_test_support.h"
#include "wire/ports/key_codes.h"
#include "test_support/allocation_counter.h"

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
    long clickAllocations = 0;
    long keyAllocations = 0;
    {
        CountedAllocations counted;
        ferrule::DeliverEvent(N("pScene"), &click);
        clickAllocations = counted.Count();
    }
    {
        // The base handler pauses: a post to the scene and the scheduler paused.
        CountedAllocations counted;
        ferrule::DeliverEvent(hostkey::KeyboardPort, &key);
        keyAllocations = counted.Count();
    }
    EXPECT_EQ(log.Count(hostmsg::kClick), 1);
    EXPECT_EQ(log.Count(hostmsg::kKeyDown), 1);
    EXPECT_EQ(clickAllocations, 0) << "click";
    EXPECT_EQ(keyAllocations, 0) << "key";
}

}  // namespace
