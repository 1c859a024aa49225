// The navigation port: its start and end, the content manager's setting request, and the switch to an
// arcade game (or none).
#include "framework/shell/navigation_port.h"

#include "framework/scene/module_state.h"
#include "framework/shell/scene_classes.h"
#include "test_support/scene_test_support.h"
#include "wire/ports/nav_port_keys.h"
#include "wire/ports/port_keys.h"

namespace {

const NameAtom kContentManagerPort = N("ContentManagerPort");
// Differs from the 0x7070 that one test puts in its request, so the checks can tell a handle taken
// from the request from the module's own.
constexpr std::uint32_t kModuleHandle = 0x4242;

// A maker takes no arguments, so the log reaches MakeGnat through this pointer. SetUp points it at
// a new log before any scene can be made; all game scenes of one test share that log.
SceneLog* gnatLog = nullptr;

std::unique_ptr<GameScene> MakeGnat() {
    return std::make_unique<LoggingScene>(N("ScSsGnat"), gnatLog);
}

// What the content manager was asked to set.
struct ContentSettings {
    std::vector<EDict> requests;
};
// Null outside a test; the handler then still answers true but records nothing.
ContentSettings* settings = nullptr;

bool ContentManager(EDict* msg) {
    // Stores a copy, because the sender's record may be a local variable that is gone when the
    // test looks at it.
    if (settings != nullptr) settings->requests.push_back(*msg);
    return true;
}

class NavigationPortTest : public MainSceneFixture {
  protected:
    // The base set-up runs first because the log and the main scene come from it. The content
    // manager's port and handle are in place before the navigation port starts, so the first
    // request can already be passed on.
    void SetUp() override {
        MainSceneFixture::SetUp();
        gnatLog = &NewLog();
        settings = &received_;
        RegisterSceneClass(N("ScSsGnat"), &MakeGnat);
        // A working maker gives the hub test its force: if the hub were looked up like a game, a
        // scene would appear, whereas without a maker the switch would come to nothing anyway.
        RegisterSceneClass(N("ScUsMain"), &MakeGnat);  // a maker that must not be asked for
        TheModule.contentPort = kContentManagerPort;
        TheModule.contentHandle = kModuleHandle;
        VlPortAttach(kContentManagerPort, &ContentManager);
        StartNavigationPort();
    }
    void TearDown() override {
        StopNavigationPort();
        RegisterSceneClass(N("ScSsGnat"), nullptr);
        RegisterSceneClass(N("ScUsMain"), nullptr);
        // Cleared because it points into the fixture, which is destroyed after this.
        settings = nullptr;
        TheModule.contentPort = 0;
        TheModule.contentHandle = 0;
        MainSceneFixture::TearDown();
    }

    // A null `handle` leaves HANDLE out of the record altogether, which is not the same as sending
    // a handle of 0.
    static void Navigate(const char* activity, std::int32_t level, std::int32_t round,
                         const std::uint32_t* handle = nullptr) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, hostmsg::kSet);
        EDictSetName(&record, navkey::ACTIVITY, N(activity));
        EDictSetLong(&record, navkey::LEVEL, level);
        EDictSetLong(&record, navkey::ROUND, round);
        if (handle != nullptr) EDictSetHandle(&record, portkey::HANDLE, *handle);
        VlPortSend(navkey::ComNavPort, &record);
    }

    ContentSettings received_;
};

TEST_F(NavigationPortTest, StartAndEndAreSentToThePortWhichTheHandlerServesOnlyWhileAttached) {
    HostRecorder recorder;
    StopNavigationPort();
    Navigate("ScSsGnat", 1, 1);  // nobody serves the port now
    EXPECT_TRUE(received_.requests.empty());
    StartNavigationPort();

    const auto requests = recorder.Requests();
    // The three are the kEnd from the stop, the request that nobody served, and the kStart. The
    // start made in SetUp is missing because the recorder was created later.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].port, navkey::ComNavPort);
    EXPECT_EQ(requests[0].message(), hostmsg::kEnd);
    EXPECT_EQ(requests[2].port, navkey::ComNavPort);
    EXPECT_EQ(requests[2].message(), hostmsg::kStart);
    EXPECT_EQ(EDictCount(&requests[2].record), 0);
    // The handler accepts a null record and still answers true.
    EXPECT_TRUE(COM_NAV_PORT(nullptr));
}

TEST_F(NavigationPortTest, AGameRequestSetsTheContentManagerThenSwitchesToTheGame) {
    const std::uint32_t handle = 0x7070;
    // Level 3 and round 2 differ, so a mix-up of the two fields would show.
    Navigate("ScSsGnat", 3, 2, &handle);

    ASSERT_EQ(received_.requests.size(), 1u);
    const EDict& set = received_.requests[0];
    EXPECT_EQ(EDictGetMsg(&set), hostmsg::kSet);
    // Activity, level, round and handle, and nothing besides.
    EXPECT_EQ(EDictCount(&set), 4);
    EXPECT_EQ(EDictGetName(&set, navkey::ACTIVITY), N("ScSsGnat"));
    EXPECT_EQ(EDictGetLong(&set, navkey::LEVEL), 3);
    EXPECT_EQ(EDictGetLong(&set, navkey::ROUND), 2);
    EXPECT_EQ(EDictGetHandle(&set, portkey::HANDLE), handle);
    // With no old scene to wait for, the game becomes current at once, without a start from the
    // host.
    ASSERT_NE(TheMainScene->Current(), nullptr);
    EXPECT_EQ(TheMainScene->GetCurrentSceneName(), N("ScSsGnat"));
}

TEST_F(NavigationPortTest, ARequestWithoutAHandleIsForTheModulesContentManager) {
    Navigate("ScSsGnat", 1, 0);
    ASSERT_EQ(received_.requests.size(), 1u);
    EXPECT_EQ(EDictGetHandle(&received_.requests[0], portkey::HANDLE), kModuleHandle);
}

TEST_F(NavigationPortTest, TheArcadeHubAndTheMazeSetTheContentManagerButSwitchNoScene) {
    for (const char* activity : {"ScUsMain", "ScVsTickleTag", "NoSuchGame"}) {
        Navigate(activity, 1, 1);
    }
    // One setting for each name, so the content manager is told even when no scene follows.
    EXPECT_EQ(received_.requests.size(), 3u);
    EXPECT_EQ(TheMainScene->Current(), nullptr);
    // A switch can leave its scene either current or pending, so both have to be empty.
    EXPECT_EQ(TheMainScene->Pending(), nullptr);
}

// No maker is registered under this name: the setting is still passed on, and the main scene stays
// empty.
TEST_F(NavigationPortTest, AGameWithoutASceneClassSwitchesNothing) {
    Navigate("ScMsMancala", 1, 1);
    EXPECT_EQ(received_.requests.size(), 1u);
    EXPECT_EQ(TheMainScene->Current(), nullptr);
}

TEST_F(NavigationPortTest, ASecondRequestBeforeTheOldSceneEndedReplacesThePendingScene) {
    SceneLog& first = NewLog();
    // A running scene makes the next one wait: the game stays pending until the host has ended the
    // old scene.
    StartScene("ScOther", &first);
    Navigate("ScSsGnat", 1, 1);
    ASSERT_NE(TheMainScene->Pending(), nullptr);
    Navigate("ScSsGnat", 2, 1);
    // Both game scenes write to the same log, so 1 means that one is deleted and its replacement
    // still lives.
    EXPECT_EQ(gnatLog->destroyed, 1) << "the first pending game scene is deleted";
    HostEnds();
    EXPECT_EQ(first.destroyed, 1);
    HostStarts();
    EXPECT_EQ(TheMainScene->GetCurrentSceneName(), N("ScSsGnat"));
}

}  // namespace
