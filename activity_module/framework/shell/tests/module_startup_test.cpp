// Start-up and shutdown of the module as far as they concern the tick handler, the main scene, the
// demonstration scene, PM_Scene and the notifications that PM_Main hands to the main scene.
#include <gtest/gtest.h>

#include "framework/scene/framework_services.h"
#include "framework/scene/message_scheduler.h"
#include "framework/shell/scene_classes.h"
#include "test_support/scene_test_support.h"

namespace {

// The scene keeps a pointer to this log, and the maker takes no arguments, so the log lives
// outside both. It outlives the scene, which lets a test read destroyed and messages after the
// main scene has gone.
SceneLog demoLog;
std::unique_ptr<GameScene> MakeDemo() {
    return std::make_unique<LoggingScene>(scene_names::ScXsDemo, &demoLog);
}

class ModuleStartupTest : public ::testing::Test {
  protected:
    // The main scene goes before the log is replaced, so a scene deleted here cannot count itself
    // in the new test's log. The links, the scene and the click time are global and would
    // otherwise carry over from the test before.
    void SetUp() override {
        ferrule::Reset();
        Links() = FrameworkLinks{};
        TheMainScene.reset();
        demoLog = SceneLog{};
        TheModule.lastClickTime = 0;
    }
    // The class table is global too: a null maker takes the demonstration scene out again, so a
    // test that registers none really starts without one.
    void TearDown() override {
        TheMainScene.reset();
        RegisterSceneClass(scene_names::ScXsDemo, nullptr);
        ferrule::Reset();
    }

    // With no file service here, the record manager opens the student's records only when they are
    // not written to files.
    void WithManagers() { writeToFile_ = "0"; }

    // 30032 to PM_Main with the init keys; `scrolling` 0 leaves EnableScrolling out.
    void Init(NameAtom scrolling) {
        EDict init;
        EDictInit(&init);
        EDictSetMsg(&init, hostmsg::kStart);
        for (const char* key :
             {"ID", "PRODUCT", "SIGNIN", "WRITETOFILE", "UNIQUEFILENAME", "STUDENT", "RANDOMROUNDS"}) {
            EDictSetName(&init, N(key), N("1"));
        }
        // Must follow the loop, which has already put "1" under this key. After WithManagers the
        // record then holds "0" here and "1" under the other six keys.
        EDictSetName(&init, N("WRITETOFILE"), N(writeToFile_));
        if (scrolling != 0) EDictSetName(&init, N("EnableScrolling"), scrolling);
        PM_Main(&init);
    }
    // Each test gets a new fixture, so this is "1" again unless the test calls WithManagers.
    // Start-up fails in the first test because it leaves the value alone.
    const char* writeToFile_ = "1";

    void Main(std::uint16_t message) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, message);
        PM_Main(&record);
    }
    // Goes through the host's event delivery, so it has an effect only if a handler is attached to
    // pScene. Main, in contrast, calls PM_Main directly and needs no port.
    void ToScene(std::uint16_t message) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, message);
        ferrule::DeliverEvent(N("pScene"), &record);
    }
};

TEST_F(ModuleStartupTest, FailedStartUpLeavesTheMainSceneAndTheTickHandlerButNoPMScene) {
    Init(0);
    ASSERT_TRUE(TheMainScene);
    EXPECT_EQ(GlobalSceneClient.GetOwnPort(), N("pScene"));
    EXPECT_EQ(TheMainScene->Current(), nullptr) << "no demonstration scene after the failure";

    // With a delay of 0 the message is due at the next tick. Its arrival at pProbe after a single
    // Tick therefore shows that the tick handler survived the failed start-up.
    MessageScheduler scheduler;
    scheduler.Bind(N("ScX"), N("pProbe"));
    scheduler.Schedule(N("msgProbe"), 0);
    HostRecorder recorder;
    ferrule::Tick();
    EXPECT_EQ(recorder.Delivered(N("pProbe")).size(), 1u) << "PM_PrivateMsg is on TimerPortTick";

    ToScene(hostmsg::kStart);
    // The 0 set by SetUp has to survive both the start and the click; any other value would mean
    // that a handler on pScene had seen them.
    EXPECT_EQ(TheModule.lastClickTime, 0);
    EDict click;
    EDictInit(&click);
    EDictSetMsg(&click, hostmsg::kClick);
    ferrule::DeliverEvent(N("pScene"), &click);
    EXPECT_EQ(TheModule.lastClickTime, 0) << "PM_Scene is not attached to pScene";
}

TEST_F(ModuleStartupTest, StartUpLoadsTheDemonstrationSceneAndAttachesPMScene) {
    WithManagers();
    // The maker has to be in the table before Init, since start-up itself asks for the
    // demonstration scene.
    ASSERT_TRUE(RegisterSceneClass(scene_names::ScXsDemo, MakeDemo));
    // Created before Init so that it catches the requests made during start-up.
    HostRecorder recorder;
    Init(0);
    ASSERT_TRUE(TheMainScene);
    EXPECT_EQ(TheMainScene->GetCurrentSceneName(), scene_names::ScXsDemo);
    // The content manager's dictionary loads come first; the one scene load is the demonstration's.
    std::vector<std::string> sceneLoads;
    for (const std::string& load : RequestTexts(recorder.Requests(hostmsg::kLoad))) {
        // rfind with position 0 can match only at the very beginning, so this is a prefix test
        // that drops loads sent to other ports.
        if (load.rfind("post AppPort", 0) == 0) sceneLoads.push_back(load);
    }
    // Comparing the whole list also rules out a second scene load.
    EXPECT_EQ(sceneLoads, std::vector<std::string>{"post AppPort 30013 delay=0 NAME=ScXsDemo"});

    ToScene(hostmsg::kStart);
    EXPECT_EQ(demoLog.Count(hostmsg::kStart), 1) << "PM_Scene on pScene";
    EDict key;
    EDictInit(&key);
    EDictSetMsg(&key, hostmsg::kKeyDown);
    EDictSetLong(&key, hostkey::KEY, 'A');
    ferrule::DeliverEvent(hostkey::KeyboardPort, &key);
    EXPECT_EQ(demoLog.Count(hostmsg::kKeyDown), 1) << "PM_Scene on KeyboardPort";
}

// Init runs five times with no shutdown between, so the step from False to True shows that the
// setting is taken anew from each record. No maker is registered, so the result does not hang on a
// demonstration scene.
TEST_F(ModuleStartupTest, ScrollingIsOnUnlessTheInitRecordSaysFalse) {
    WithManagers();
    Init(0);
    EXPECT_TRUE(TheMainScene->ScrollingEnabled());
    Init(N("False"));
    EXPECT_FALSE(TheMainScene->ScrollingEnabled());
    Init(N("True"));
    EXPECT_TRUE(TheMainScene->ScrollingEnabled());
    Init(N("0"));
    EXPECT_TRUE(TheMainScene->ScrollingEnabled());
    Init(N("false"));
    EXPECT_TRUE(TheMainScene->ScrollingEnabled()) << "names are case-sensitive";
}

TEST_F(ModuleStartupTest, NotificationsToPMMainReachTheMainSceneOnceItExists) {
    for (auto message : {hostmsg::kActivate, hostmsg::kStopRequest, hostmsg::kCue, hostmsg::kFinished}) {
        Main(message);  // no main scene yet: nothing happens
    }
    WithManagers();
    ASSERT_TRUE(RegisterSceneClass(scene_names::ScXsDemo, MakeDemo));
    Init(0);
    ToScene(hostmsg::kStart);
    for (auto message : {hostmsg::kActivate, hostmsg::kStopRequest, hostmsg::kCue, hostmsg::kFinished}) {
        Main(message);
        // A count of 1 rather than 2 also shows that the round sent before start-up was not kept
        // and handed over later.
        EXPECT_EQ(demoLog.Count(message), 1) << message;
    }
    Main(hostmsg::kClick);
    EXPECT_EQ(demoLog.Count(hostmsg::kClick), 0) << "PM_Main hands on only those four";
}

TEST_F(ModuleStartupTest, ShutdownDetachesEverythingAndDeletesTheMainSceneWithItsScenes) {
    WithManagers();
    ASSERT_TRUE(RegisterSceneClass(scene_names::ScXsDemo, MakeDemo));
    Init(0);
    ToScene(hostmsg::kStart);
    // Only the difference is checked, so schedulers that belong to other objects do not matter.
    // The count is read before the local scheduler below exists.
    const int schedulers = SchedulerRegistry::Count();
    Main(hostmsg::kEnd);
    EXPECT_FALSE(TheMainScene);
    EXPECT_EQ(demoLog.destroyed, 1);
    EXPECT_EQ(SchedulerRegistry::Count(), schedulers - 1);

    MessageScheduler scheduler;
    scheduler.Bind(N("ScX"), N("pProbe"));
    scheduler.Schedule(N("msgProbe"), 0);
    HostRecorder recorder;
    // Leaves far more time than a message with delay 0 needs, so an empty result means that no
    // tick reached the scheduler.
    ferrule::RunFor(200);
    EXPECT_TRUE(recorder.Delivered(N("pProbe")).empty()) << "PM_PrivateMsg is off TimerPortTick";
    ToScene(hostmsg::kStart);
    Main(hostmsg::kActivate);
    // The one message is the start sent before the shutdown: the scene logged neither the kEnd
    // given to PM_Main nor the two messages sent after its deletion.
    EXPECT_EQ(demoLog.messages.size(), 1u) << "nothing reaches a deleted scene";
}

}  // namespace
