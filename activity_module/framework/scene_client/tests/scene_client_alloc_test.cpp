// Building and handing over one request allocates nothing: every operation of the scene command
// client runs here with a counting global operator new, against a host with nothing behind its ports.
#include <gtest/gtest.h>

#include <vector>

#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "test_support/allocation_counter.h"
#include "vellum/ferrule/ferrule_host.h"

namespace {

// Runs a table of small functions, each making one client call, and checks that the call leaves
// the allocation count at zero. Each operation runs twice on a freshly reset host: the first run
// gets one-time work such as interning names out of the way, the second is counted. One client
// serves the whole table, so its state carries over from one entry to the next. A separate test
// shows that the counter does notice an allocation, without which a count of zero would mean
// nothing.
const NameAtom ScTest = KoNameGet("ScTest");
const NameAtom SpA = KoNameGet("SpA");
const NameAtom Talk = KoNameGet("Talk");
const NameAtom Home = KoNameGet("Home");
const NameAtom dA = KoNameGet("dCacheA");

using Operation = void (*)(SceneClient&);

// The lambdas capture nothing, so they convert to plain function pointers and the call itself
// needs no heap. A failure reports the entry's position in this table, counted from 0. An
// operation new to the client is covered only once it has an entry here.
const Operation kOperations[] = {
    [](SceneClient& c) { c.LoadScene(ScTest, -1); },
    [](SceneClient& c) { c.LoadScene(ScTest, 0); },
    [](SceneClient& c) { c.UnloadScene(ScTest, -1); },
    [](SceneClient& c) { c.CutToColor(-1); },
    [](SceneClient& c) { c.PauseAll(0); },
    [](SceneClient& c) { c.SetBackgroundTextNow(ScTest, "BgStart"); },
    [](SceneClient& c) { c.SetBackgroundColor(ScTest, 1, 2, 3, 5); },
    [](SceneClient& c) { c.SetSpriteCursor(ScTest, SpA); },
    [](SceneClient& c) { c.SuspendSpriteCursor(); },
    [](SceneClient& c) { c.ResumeSpriteCursor(); },
    [](SceneClient& c) { c.SetCursorInScene(names::CURSORGLOVE); },
    [](SceneClient& c) { c.SetMousePositionToLocation(Home); },
    [](SceneClient& c) { c.LoadSprite(ScTest, SpA, SpA); },
    [](SceneClient& c) { c.LoadSpriteNowInScene(SpA); },
    [](SceneClient& c) { c.LoadSpriteAt(ScTest, SpA, 0, 1, 2, 3); },
    [](SceneClient& c) { c.LoadSpriteIfAbsent(ScTest, SpA, -1); },
    [](SceneClient& c) { c.UnloadAllSprites(ScTest, -1); },
    [](SceneClient& c) {
        std::int16_t x, y, z;
        c.GetSpritePosition(ScTest, SpA, &x, &y, &z);
    },
    [](SceneClient& c) { c.GetFxInScene(SpA); },
    [](SceneClient& c) { c.GetSpriteData(SpA); },
    [](SceneClient& c) { c.MoveSprite(ScTest, SpA, -999, 100, -999); },
    [](SceneClient& c) { c.MoveSpriteAtSpeed(SpA, 5, 6, -999, 100); },
    [](SceneClient& c) { c.MoveSpriteAtSpeedFromTime(10000, SpA, 5, 6, 7, 100, -1); },
    [](SceneClient& c) { c.PlayFx(ScTest, -1, SpA, Talk); },
    [](SceneClient& c) { c.PlayFxRepeated(SpA, Talk, 3, 100); },
    [](SceneClient& c) { c.PlayFxAndVectorMove(ScTest, SpA, Talk, 1, 2, 3); },
    [](SceneClient& c) { c.SetVisibleNow(ScTest, SpA, true, 0); },
    [](SceneClient& c) { c.SetHoverCursor(ScTest, SpA, names::CURSORGLOVE, -1); },
    [](SceneClient& c) { c.StopAllSounds(ScTest); },
    [](SceneClient& c) { c.PlayMidiFile("theme.mid", Talk, false); },
    [](SceneClient& c) { c.GetSoundVolume(); },
    [](SceneClient& c) { c.FadeSound(SpA, 250, 4, true); },
    [](SceneClient& c) { c.SetPanningFromX(SpA, 150, 300, 100, -1); },
    [](SceneClient& c) { c.SoundFileExists("click.wav"); },
    [](SceneClient& c) { c.LoadDictionary(dA, false); },
    [](SceneClient& c) { c.UnloadDictionary(dA); },
    [](SceneClient& c) { c.QuitApplication(0); },
    [](SceneClient& c) { c.ShowMessageBox("Hello there.", "Note"); },
};

// The counter itself: an allocation while it counts shows, one after it has stopped does not.
TEST(SceneClientAllocations, TheCounterSeesAnAllocation) {
    // Declared outside the counted block, so that the same vector can grow once while counting and
    // once afterwards.
    std::vector<int> values;
    long counted = 0;
    {
        CountedAllocations allocations;
        // An empty vector has no storage, so the first push_back must allocate exactly once.
        values.push_back(1);
        counted = allocations.Count();
    }
    // Growing to 1000 elements must allocate again, but the counting object is gone by now, so the
    // total has to stay at 1.
    values.resize(1000);
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(allocation_counter::count, 1);
}

TEST(SceneClientAllocations, NoOperationAllocates) {
    SceneClient client;
    // The operations that name no scene use the client's scene port, so it needs a value before
    // the table runs.
    client.SetScenePort(ScTest);
    int index = 0;
    for (Operation operation : kOperations) {
        ferrule::Reset();
        operation(client);  // first run: names used in place are interned by the host
        // The second reset stands outside the counted block, so its own work is not charged to the
        // operation.
        ferrule::Reset();
        long allocations = 0;
        {
            CountedAllocations counted;
            operation(client);
            // Read into a plain variable while counting; the check comes after the block, so
            // nothing the test framework allocates is included.
            allocations = counted.Count();
        }
        EXPECT_EQ(allocations, 0) << "operation " << index;
        ++index;
    }
    // Empties the dictionary cache quietly, so the client's destructor has nothing to unload.
    client.ResetCache();
}

}  // namespace
