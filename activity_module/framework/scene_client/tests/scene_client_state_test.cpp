// The scene command client's own state and what it reads back from replies: the dictionary cache and
// its order, the unload at the end, the scene port, query results, the name pool, the shared names and
// the module's random generator.
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "framework/scene_client/module_random.h"
#include "framework/scene_client/name_pool.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "test_support/host_recorder.h"
#include "test_support/request_text.h"
#include "vellum/ferrule/ferrule_host.h"

namespace {

namespace hk = hostkey;

// Checks what the client remembers and what it reads out of replies, by making a few calls and
// comparing its getters or the recorded requests. A served port writes its answer into the request
// record itself, so a query that nobody answers returns the values it was sent with. The
// dictionary cache is read through the class, not through one client, so the cache tests end with
// ResetCache or by letting the client go. The later tests take the name pool, the shared names and
// the random generator on their own. The generator has one module-wide state, which creating a
// client seeds anew.
const NameAtom ScTest = KoNameGet("ScTest");
const NameAtom SpA = KoNameGet("SpA");
const NameAtom Talk = KoNameGet("Talk");
const NameAtom dA = KoNameGet("dCacheA");
const NameAtom dB = KoNameGet("dCacheB");
const NameAtom dC = KoNameGet("dCacheC");
const NameAtom dD = KoNameGet("dCacheD");
const NameAtom dE = KoNameGet("dCacheE");

using Cache = std::array<NameAtom, SceneClient::kCacheSlots>;

// The ferrule host is reset on both sides of a test, so that neither served ports nor waiting
// messages pass from one test to the next.
class SceneClientState : public ::testing::Test {
  protected:
    void SetUp() override { ferrule::Reset(); }
    void TearDown() override { ferrule::Reset(); }
};

// ---- Dictionary cache -----------------------------------------------------------------------------

TEST_F(SceneClientState, CacheOrderAfterFiveLoadsIsNewestFirst) {
    SceneClient client;
    for (NameAtom d : {dA, dB, dC, dD, dE}) client.LoadDictionary(d, true);
    // There are four slots, so the fifth load pushes out dA, the oldest.
    EXPECT_EQ(SceneClient::DictionaryCache(), (Cache{dE, dD, dC, dB}));
    // Clears the cache without sending anything; otherwise the client's destructor would post an
    // unload for each of the four.
    client.ResetCache();
}

TEST_F(SceneClientState, CachedLoadOfSlotTwoMovesItToTheFront) {
    SceneClient client;
    for (NameAtom d : {dA, dB, dC, dD}) client.LoadDictionary(d, true);
    ASSERT_EQ(SceneClient::DictionaryCache(), (Cache{dD, dC, dB, dA}));
    client.LoadDictionary(dB, true);
    // dB moves from slot 2 to the front, dD and dC each go down one place, and dA behind them
    // stays. A hit evicts nothing.
    EXPECT_EQ(SceneClient::DictionaryCache(), (Cache{dB, dD, dC, dA}));
    client.ResetCache();
}

TEST_F(SceneClientState, LoadWithoutCacheLeavesTheCache) {
    SceneClient client;
    for (NameAtom d : {dA, dB}) client.LoadDictionary(d, true);
    client.LoadDictionary(dE, false);
    // dE is loaded but takes no slot, and unused slots read as 0.
    EXPECT_EQ(SceneClient::DictionaryCache(), (Cache{dB, dA, 0, 0}));
    client.ResetCache();
}

TEST_F(SceneClientState, ResetCacheClearsSlotsAndOwnPortSilently) {
    HostRecorder recorder;
    SceneClient client;
    client.SetOwnPort(KoNameGet("pScene"));
    client.LoadDictionary(dA, true);
    // Drops the traffic of the load, so anything recorded afterwards can come only from
    // ResetCache.
    recorder.Clear();
    client.ResetCache();
    EXPECT_EQ(SceneClient::DictionaryCache(), (Cache{0, 0, 0, 0}));
    EXPECT_EQ(client.GetOwnPort(), 0);
    // ResetCache forgets the dictionaries without asking the host to unload them. The destructor,
    // tested next, does ask.
    EXPECT_TRUE(recorder.seen().empty());
}

TEST_F(SceneClientState, UnloadingTheModuleUnloadsCachedDictionariesSlotZeroFirst) {
    HostRecorder recorder;
    {
        SceneClient client;
        for (NameAtom d : {dA, dB, dC}) client.LoadDictionary(d, true);
        // The last statement before the client goes, so the recorder holds just what the
        // destructor posts. Slot 0 is the newest, hence the order dC, dB, dA.
        recorder.Clear();
    }
    EXPECT_EQ(RequestTexts(recorder.Requests()),
              (std::vector<std::string>{"post AppPort 30059 delay=0 NAME=dCacheC",
                                        "post AppPort 30059 delay=0 NAME=dCacheB",
                                        "post AppPort 30059 delay=0 NAME=dCacheA"}));
    EXPECT_EQ(SceneClient::DictionaryCache(), (Cache{0, 0, 0, 0}));
}

TEST_F(SceneClientState, DirectUnloadDropsTheDictionaryFromTheCache) {
    HostRecorder recorder;
    {
        SceneClient client;
        for (NameAtom d : {dA, dB, dC}) client.LoadDictionary(d, true);
        client.UnloadDictionary(dB);
        // The gap left by dB closes: dC, dB, dA becomes dC, dA and two empty slots.
        EXPECT_EQ(SceneClient::DictionaryCache(), (Cache{dC, dA, 0, 0}));
        recorder.Clear();
    }
    // The module's end unloads only what is still loaded: no second 30059 for dCacheB.
    EXPECT_EQ(RequestTexts(recorder.Requests()),
              (std::vector<std::string>{"post AppPort 30059 delay=0 NAME=dCacheC",
                                        "post AppPort 30059 delay=0 NAME=dCacheA"}));
}

// ---- Scene port -----------------------------------------------------------------------------------

// Sees the client's scene port at the moment the load request reaches the host.
struct ScenePortAtLoad : ferrule::Observer {
    // Registers itself with the host and takes itself off in the destructor, so the host never
    // keeps a pointer to a dead observer. The client is held by reference and must outlive it.
    explicit ScenePortAtLoad(const SceneClient& c) : client(c) { ferrule::AddObserver(this); }
    ~ScenePortAtLoad() override { ferrule::RemoveObserver(this); }
    void OnRecord(ferrule::Delivery delivery, NameAtom, const EDict& record, std::int32_t) override {
        // Replies are left out because one would also carry kLoad, and by then it is too late to
        // tell whether the port was set before the request left.
        if (delivery != ferrule::Delivery::Reply && record.message == hostmsg::kLoad)
            seen = client.GetScenePort();
    }
    const SceneClient& client;
    NameAtom seen = 0;
};

TEST_F(SceneClientState, LoadSceneSetsTheScenePortBeforeTheRequestLeaves) {
    const NameAtom next = KoNameGet("ScNext");
    // Both ways of sending are tried: -1 sends at once, 0 posts to the queue.
    for (std::int32_t delay : {-1, 0}) {
        SceneClient client;
        // Starts from another scene, so a port set too late would be seen as ScTest.
        client.SetScenePort(ScTest);
        ScenePortAtLoad watcher(client);
        client.LoadScene(next, delay);
        EXPECT_EQ(watcher.seen, next) << "delay " << delay;
        EXPECT_EQ(client.GetScenePort(), next);
    }
}

TEST_F(SceneClientState, PostLoadSceneKeepsTheScenePort) {
    SceneClient client;
    client.SetScenePort(ScTest);
    // Unlike LoadScene, this leaves the port alone, so calls that use the current scene go on
    // reaching the scene still running.
    client.PostLoadScene(KoNameGet("ScNext"), 0);
    EXPECT_EQ(client.GetScenePort(), ScTest);
}

TEST_F(SceneClientState, CursorStatesFollowTheCursorOperations) {
    SceneClient client;
    client.SetScenePort(ScTest);
    EXPECT_FALSE(client.IsSpriteCursorActive());
    EXPECT_FALSE(client.IsSystemCursorSet());
    client.SetSpriteCursor(ScTest, SpA);
    EXPECT_TRUE(client.IsSpriteCursorActive());
    EXPECT_EQ(client.GetCursorName(), SpA);
    // The sprite cursor and the system cursor exclude each other: setting one turns the other's
    // state off and replaces the name.
    client.SetCursorInScene(names::CURSORGLOVE);
    EXPECT_FALSE(client.IsSpriteCursorActive());
    EXPECT_TRUE(client.IsSystemCursorSet());
    EXPECT_EQ(client.GetCursorName(), names::CURSORGLOVE);
    // Unloading the scene puts the name back to the arrow, and the system cursor still counts as
    // set.
    client.UnloadScene(ScTest, 0);
    EXPECT_TRUE(client.IsSystemCursorSet());
    EXPECT_EQ(client.GetCursorName(), hk::CURSORARROW);
}

// Only the address matters here: it is what gets attached and detached.
bool SceneHandler(EDict* /*msg*/) {
    return true;
}

TEST_F(SceneClientState, ListenToMouseAttachesAndDetachesTheSceneHandler) {
    SceneClient client;
    client.SetSceneHandler(&SceneHandler);
    const NameAtom mouse = KoNameGet("pMouse");
    client.ListenToMouse(true);
    // VlPortDetach answers whether the handler was attached and removes it as well. It serves as
    // the probe, and each probe leaves the port without the handler.
    EXPECT_TRUE(VlPortDetach(mouse, &SceneHandler));  // it was attached
    client.ListenToMouse(false);                      // not attached: only asks the host to detach
    EXPECT_FALSE(VlPortDetach(mouse, &SceneHandler));
    client.ListenToSecondsTimer(true);
    EXPECT_TRUE(VlPortDetach(hk::TimerPortSeconds, &SceneHandler));
    // The full round through the client: attached, then detached, so the probe must find nothing.
    client.ListenToSecondsTimer(true);
    client.ListenToSecondsTimer(false);
    EXPECT_FALSE(VlPortDetach(hk::TimerPortSeconds, &SceneHandler));
}

// ---- Replies --------------------------------------------------------------------------------------

// A scene port that answers 30055 with fixed keys, so that the client's reading of replies shows.
struct ScriptedReply {
    // Decides whether X and Y are written at all. A reply without X is how the client recognises a
    // sprite that is not loaded, so a position of 0 and no position are different answers.
    bool hasX = false;
    bool hasZ = false;
    std::int32_t x = 0, y = 0, z = 0;
    NameAtom fx = 0;
    std::int32_t visible = 0, width = 0, height = 0;
    bool aok = false;
    EDict* data = nullptr;

    // The host calls a plain function, so the object comes back through the context pointer given
    // to ServePort. The answer goes into the same record that brought the request.
    static void Serve(void* context, NameAtom, EDict* record) {
        const auto* self = static_cast<ScriptedReply*>(context);
        if (record->message == hostmsg::kLoad) {
            // With aok false the key is left out entirely, and the client must read that as
            // failure.
            if (self->aok) EDictSetLong(record, hk::AOK, 1);
            return;
        }
        if (record->message != hostmsg::kQuerySprite) return;
        if (self->hasX) {
            EDictSetLong(record, hk::X, self->x);
            EDictSetLong(record, hk::Y, self->y);
        }
        if (self->hasZ) EDictSetLong(record, hk::Z, self->z);
        // These keys are written even when their value is 0, because they have to replace the
        // values the request came with.
        EDictSetName(record, hk::FX, self->fx);
        EDictSetLong(record, hk::VISIBLE, self->visible);
        EDictSetLong(record, hk::WIDTH, self->width);
        EDictSetLong(record, hk::HEIGHT, self->height);
        if (self->data != nullptr) EDictSetDict(record, hk::PMDATA, self->data);
    }
};

class SceneClientReplies : public SceneClientState {
  protected:
    void SetUp() override {
        SceneClientState::SetUp();
        // The host keeps the address of reply, so tests can change its fields after this call. The
        // reset in the inherited TearDown comes before the member is destroyed.
        ferrule::ServePort(ScTest, &ScriptedReply::Serve, &reply);
        client.SetScenePort(ScTest);
    }
    ScriptedReply reply;
    SceneClient client;
};

TEST_F(SceneClientReplies, PositionWithoutZWritesZeroToZ) {
    reply.hasX = true;
    // In 16 bits 70000 becomes 70000 - 65536 = 4464.
    reply.x = 70000;  // kept as 16 bits
    reply.y = -12;
    // Starting at 1 makes the zero in z proof that the client wrote it, although the reply has no
    // Z.
    std::int16_t x = 1, y = 1, z = 1;
    client.GetSpritePosition(ScTest, SpA, &x, &y, &z);
    EXPECT_EQ(x, static_cast<std::int16_t>(70000));
    EXPECT_EQ(y, -12);
    EXPECT_EQ(z, 0);
}

TEST_F(SceneClientReplies, PositionInSceneReadsZOnlyWhenAsked) {
    reply.hasX = true;
    reply.hasZ = true;
    reply.x = 70000;
    reply.y = 4;
    reply.z = 9;
    std::int32_t x = 0, y = 0, z = 0;
    // Without the third pointer the reply's Z is ignored. These outputs have 32 bits, so 70000
    // arrives whole.
    client.GetSpritePositionInScene(SpA, &x, &y);
    EXPECT_EQ(x, 70000);
    EXPECT_EQ(y, 4);
    client.GetSpritePositionInScene(SpA, &x, &y, &z);
    EXPECT_EQ(z, 9);
    EXPECT_EQ(client.GetZ(SpA), 9);
}

TEST_F(SceneClientReplies, QueriesReadTheirKeys) {
    // Only the address of this dictionary is compared; its content plays no part.
    EDict data;
    EDictInit(&data);
    reply.hasX = true;
    reply.fx = Talk;
    reply.visible = 1;
    reply.width = 32;
    reply.height = 48;
    reply.data = &data;
    // Having X in the reply is enough to count as loaded, although its value here is 0.
    EXPECT_TRUE(client.IsSpriteLoaded(ScTest, SpA));
    EXPECT_EQ(client.GetFxInScene(SpA), Talk);
    EXPECT_TRUE(client.IsVisible(ScTest, SpA));
    EXPECT_TRUE(client.IsVisibleInScene(SpA));
    EXPECT_EQ(client.GetWidth(SpA), 32);
    EXPECT_EQ(client.GetHeight(SpA), 48);
    std::int32_t w = 0, h = 0;
    client.GetSize(SpA, &w, &h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 48);
    EXPECT_EQ(client.GetSpriteData(SpA), &data);
    EXPECT_FALSE(client.IsInteractive(SpA));
}

TEST_F(SceneClientReplies, AbsentSpriteAnswersNotLoaded) {
    EXPECT_FALSE(client.IsSpriteLoaded(ScTest, SpA));
    EXPECT_EQ(client.GetSpriteData(SpA), nullptr);
    EXPECT_FALSE(client.IsVisibleInScene(SpA));  // the host wrote VISIBLE = 0 over the request's 1
}

TEST_F(SceneClientReplies, LoadSpriteIfAbsentSendsNothingMoreForAPresentSprite) {
    reply.hasX = true;
    HostRecorder recorder;
    client.LoadSpriteIfAbsentInScene(SpA, -1);
    // The query is the only request: its reply has X, so no load follows.
    EXPECT_EQ(RequestTexts(recorder.Requests()), (std::vector<std::string>{"send ScTest 30055 NAME=SpA"}));
}

TEST_F(SceneClientReplies, LoadSpriteNowReportsTheReplysAok) {
    // The port answers, but without AOK, and that alone makes the result false.
    EXPECT_FALSE(client.LoadSpriteNowInScene(SpA));
    reply.aok = true;
    EXPECT_TRUE(client.LoadSpriteNowInScene(SpA));
}

TEST_F(SceneClientReplies, UnansweredQueriesReadBackTheirOwnRequest) {
    const NameAtom nowhere = KoNameGet("ScNowhere");
    EXPECT_EQ(client.GetFx(nowhere, SpA), 1);  // the request's own FX = 1 comes back unanswered
    EXPECT_EQ(client.GetSoundVolume(), 1);     // likewise VOLUME = 1
    EXPECT_FALSE(client.SoundFileExists("missing.wav"));
}

// ---- Panning --------------------------------------------------------------------------------------

struct PanCase {
    // The order follows the parameters of PanningFromX, with the right edge before the left.
    std::int32_t x, right, left, expected;
};

TEST(PanningFromX, MapsTheRangeOntoLeftAndRight) {
    // The left edge gives 100, the right edge -100, and x between them falls evenly: with left 100
    // and right 300, x 150 is a quarter of the way, so 100 - 200 * 50 / 200 = 50. Beyond an edge
    // the result stays at that edge's value, as x 350 shows. In the reversed range from 300 to
    // 100, x 150 is three quarters of the way and gives -50.
    const PanCase cases[] = {
        {150, 300, 100, 50},   {50, 300, 100, 100},          {350, 300, 100, -100}, {100, 300, 100, 100},
        {300, 300, 100, -100}, {200, 300, 100, 0},           {101, 300, 100, 99},   {299, 300, 100, -99},
        {150, 100, 300, -50},  // a reversed range works by the same rule
        {150, 100, 100, 0},    // an empty range: the middle, no division by zero
        {-5, 100, 100, 0},     {2000000000, 300, 100, -100},  // far off: no overflow
    };
    for (const PanCase& c : cases) {
        EXPECT_EQ(SceneClient::PanningFromX(c.x, c.right, c.left), c.expected)
            << "x " << c.x << " right " << c.right << " left " << c.left;
    }
}

// ---- Name pool ------------------------------------------------------------------------------------

TEST(NamePool, LendsDistinctUniqueNamesLowestSlotFirst) {
    NamePool pool;
    const NameAtom owner = KoNameGet("ScOwner");
    const NameAtom first = pool.Alloc(owner);
    const NameAtom second = pool.Alloc(owner);
    EXPECT_NE(first, second);
    EXPECT_STREQ(KoNameGetString(first), "");  // a unique name has no text
    pool.Free(first);
    EXPECT_FALSE(pool.IsLent(first));
    // Both slots had been lent and the lower one was freed, so the next loan must return exactly
    // that name.
    EXPECT_EQ(pool.Alloc(0), first);  // the freed lowest slot is lent again
    // The owner is recorded anew with each loan: first was lent to owner before and now belongs to
    // 0.
    EXPECT_EQ(pool.OwnerOf(first), 0);
    EXPECT_EQ(pool.OwnerOf(second), owner);
}

TEST(NamePool, The121stAllocStillGivesAUsableUntrackedName) {
    NamePool pool;
    std::set<NameAtom> lent;
    for (int i = 0; i < NamePool::kSize; ++i) lent.insert(pool.Alloc(0));
    // A set drops duplicates, so reaching the full size proves that all the names differ.
    EXPECT_EQ(lent.size(), static_cast<std::size_t>(NamePool::kSize));
    const NameAtom extra = pool.Alloc(0);
    EXPECT_NE(extra, 0);
    EXPECT_EQ(lent.count(extra), 0u);
    // With the pool full the caller still gets a name that works, but the pool keeps no record of
    // it, so FreeAllOf cannot give it back.
    EXPECT_FALSE(pool.IsLent(extra));
    pool.Free(extra);  // no effect on the pool
    for (NameAtom name : lent) EXPECT_TRUE(pool.IsLent(name));
}

TEST(NamePool, FreeAllOfOwnerZeroLeavesOtherOwnersNames) {
    NamePool pool;
    const NameAtom owner = KoNameGet("ScOwner");
    const NameAtom a = pool.Alloc(0);
    const NameAtom b = pool.Alloc(owner);
    const NameAtom c = pool.Alloc(0);
    // 0 is an owner like the others and does not stand for everybody, so the name lent to owner
    // stays lent.
    pool.FreeAllOf(0);
    EXPECT_FALSE(pool.IsLent(a));
    EXPECT_TRUE(pool.IsLent(b));
    EXPECT_FALSE(pool.IsLent(c));
}

TEST(NamePool, GlobalClientHoldsAPoolOfUniqueNames) {
    NameAtom lent = GlobalSceneClient.GetNamePool().Alloc(0);
    EXPECT_TRUE(GlobalSceneClient.GetNamePool().IsLent(lent));
    // The global client is shared by the program, so the slot is given back.
    GlobalSceneClient.GetNamePool().Free(lent);
}

// ---- Shared names ---------------------------------------------------------------------------------

TEST(SharedNames, AnimFramesSkipAnim14AndEndInZero) {
    EXPECT_EQ(names::AnimFrames[0], KoNameGet("Anim1"));
    EXPECT_EQ(names::AnimFrames[12], KoNameGet("Anim13"));
    // Up to index 12 the frame number is the index plus 1, from index 13 the index plus 2, because
    // Anim14 is left out. Index 30 is therefore Anim32, and the 0 at index 31 marks the end for
    // code that walks the array.
    EXPECT_EQ(names::AnimFrames[13], KoNameGet("Anim15"));
    EXPECT_EQ(names::AnimFrames[30], KoNameGet("Anim32"));
    EXPECT_EQ(names::AnimFrames[31], 0);
    EXPECT_EQ(names::AnimFrames[0], names::Anim1);
}

TEST(SharedNames, NumberedArraysHoldTheirClips) {
    // Clip numbers start at 1 and indexes at 0, so Music[3] is Music4. The tests pick single
    // entries, for the larger arrays the last numbered ones, where a skipped number would show.
    EXPECT_EQ(names::Music[3], KoNameGet("Music4"));
    EXPECT_EQ(names::NewLevel[4], KoNameGet("NewLevel5"));
    EXPECT_EQ(names::IntroClips[0], KoNameGet("Intro1"));
    EXPECT_EQ(names::GameOver[3], KoNameGet("GameOver4"));
    EXPECT_EQ(names::FidgetClips[9], KoNameGet("Fidget10"));
    EXPECT_EQ(names::Mastery[2], KoNameGet("Mastery3"));
    EXPECT_EQ(names::NoMastery[0], KoNameGet("NoMastery1"));
    EXPECT_EQ(names::CorrectClips[9], KoNameGet("Correct10"));
    EXPECT_EQ(names::IncorrectClips[15], KoNameGet("Incorrect16"));
}

TEST(SharedNames, SingleNamesAreTheirTextsAndCaseMatters) {
    EXPECT_STREQ(KoNameGetString(names::msgTimeOut), "msgTimeOut");
    EXPECT_STREQ(KoNameGetString(names::Intro), "Intro");
    // The two spellings must remain separate names; treating them as one would send the wrong name
    // to the host.
    EXPECT_NE(names::Hilite, names::hilite);
    EXPECT_NE(names::Flash, names::flash);
    EXPECT_EQ(names::up, hk::up);  // two units, one number
    EXPECT_EQ(names::CURSORGLOVE, KoNameGet("CURSORGLOVE"));
}

// ---- Random generator -----------------------------------------------------------------------------

TEST(ModuleRandom, FollowsTheGeneratorRule) {
    SeedModuleRandom(1);
    // A second copy of the state, stepped beside the generator, so the first draw that differs is
    // reported by its index.
    std::uint32_t state = 1;
    for (int i = 0; i < 1000; ++i) {
        // Unsigned arithmetic wraps at 32 bits, and the rule depends on that; signed overflow
        // would be undefined.
        state = state * 214013u + 2531011u;
        // The draw is bits 16 to 30 of the state, so it lies between 0 and 32767. From seed 1 the
        // state becomes 214013 + 2531011 = 2745024, and shifting it right by 16 gives 41.
        ASSERT_EQ(ModuleRandom(), static_cast<std::int32_t>((state >> 16) & 0x7FFF)) << "draw " << i;
    }
    // Seeding again restarts the sequence. The fixed numbers guard against an error made alike in
    // the generator and in the copy above.
    SeedModuleRandom(1);
    EXPECT_EQ(ModuleRandom(), 41);
    EXPECT_EQ(ModuleRandom(), 18467);
    EXPECT_EQ(ModuleRandom(), 6334);
}

TEST(ModuleRandom, EqualSeedsGiveEqualSequences) {
    std::vector<std::int32_t> first, second;
    SeedModuleRandom(123456);
    for (int i = 0; i < 50; ++i) first.push_back(ModuleRandom());
    SeedModuleRandom(123456);
    for (int i = 0; i < 50; ++i) second.push_back(ModuleRandom());
    EXPECT_EQ(first, second);
    for (std::int32_t v : first) {
        // Both limits belong to the range.
        EXPECT_GE(v, 0);
        EXPECT_LE(v, kModuleRandomMax);
    }
}

TEST(ModuleRandom, ClientSeedsWithTheTimeInSeconds) {
    // Two clients built in the same second start the same sequence; retry if a second boundary falls
    // between them.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::time_t before = std::time(nullptr);
        std::vector<std::int32_t> first, second;
        {
            // Creating the client is what seeds the generator, so the draws must come after it and
            // before the next client.
            SceneClient client;
            for (int i = 0; i < 10; ++i) first.push_back(ModuleRandom());
        }
        {
            SceneClient client;
            for (int i = 0; i < 10; ++i) second.push_back(ModuleRandom());
        }
        // If the second has changed, the two clients may have had different seeds, so this attempt
        // proves nothing and is dropped.
        if (std::time(nullptr) != before) continue;
        EXPECT_EQ(first, second);
        // Seeding by hand with the same second must give the same first draw, which shows that the
        // seed is the plain time and not something derived from it.
        SeedModuleRandom(static_cast<std::uint32_t>(before));
        EXPECT_EQ(ModuleRandom(), first[0]);
        return;
    }
    // Three crossings in a row say nothing about the client, so the test is skipped and not
    // failed.
    GTEST_SKIP() << "the clock kept crossing a second boundary";
}

}  // namespace
