// The personal-space hub against the stand-in host and the project's data (dPersonalSpace and the
// PersonalSpace scene file): its start, roll-over speech, idle prompts, the keys spot, the activities
// it starts or refuses, the Back button, and the forwarding to a running activity.
#include "personal/hub/personal_space_hub.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/scene/framework_links.h"
#include "framework/scene/game_scene.h"
#include "framework/scene_client/older_scene_client.h"
#include "framework/scene_client/scene_client.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/scene_classes.h"
#include "framework/shell/subsystems.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "test_support/host_recorder.h"
#include "test_support/request_text.h"
#include "test_support/student_doubles.h"
#include "personal/hub/personal_activity.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/host_runtime.h"
#include "vellum/services/input_script.h"

namespace {

NameAtom N(const char* text) {
    return KoNameGet(text);
}

// Interned before the tests run and compared after ferrule::Reset(), so the atoms have to stay
// valid across a reset.
const NameAtom kHubScene = N("PersonalSpace");
const NameAtom kHubPort = N("pPersonalSpace");

// An activity of the tests: counts what it is handed, finishes or answers as told.
struct ActivityLog {
    // Kept outside the activity because the hub owns and deletes it: the counts must still be
    // readable afterwards, and a maker is a plain function pointer that can carry no state.
    int made = 0, deleted = 0, messages = 0;
    bool done = false;
    bool result = false;
};
ActivityLog activityLog;

class TestActivity final : public PersonalActivity {
  public:
    TestActivity() { ++activityLog.made; }
    ~TestActivity() override { ++activityLog.deleted; }
    bool OnMessage(EDict*) override {
        ++activityLog.messages;
        return activityLog.result;
    }
    bool Done() const override { return activityLog.done; }
};
std::unique_ptr<PersonalActivity> MakeTestActivity() {
    return std::make_unique<TestActivity>();
}

// Counts constructions, so a test can tell one switch to the arcade hub from two or none.
int arcadeHubsMade = 0;
class ArcadeStandIn final : public GameScene {
  public:
    ArcadeStandIn() : GameScene(N("ScUsMain")) { ++arcadeHubsMade; }
};
std::unique_ptr<GameScene> MakeArcadeStandIn() {
    return std::make_unique<ArcadeStandIn>();
}

class PersonalSpaceHubTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        activityLog = ActivityLog{};
        arcadeHubsMade = 0;
        // Both clients' caches are emptied so that no test reads what an earlier runtime had
        // answered.
        older::SceneClient::ForgetCache();
        GlobalSceneClient.ResetCache();
        options_.trace = &trace_;
        options_.data_root = HUB_TEST_DATA_ROOT;
        options_.file_root = ::testing::TempDir();
        runtime_ = std::make_unique<vellum::HostRuntime>(options_);
        // Links are cleared before the toolbar double is put in, leaving it the only link unless a
        // test registers more.
        Links() = FrameworkLinks{};
        Links().toolbar = &toolbar_;
    }
    void TearDown() override {
        // A hub that is running an activity would only forward CloseHub's Back click. The
        // replacement is in state 0 and handles it itself.
        if (CurrentHub() != nullptr) OpenPersonalSpaceHub(0);  // replaces, then ends below
        CloseHub();
        // The makers go only after the hub is closed. WordCards is taken out by the test that
        // registers it.
        for (const char* name : {"Poster", "StarChart", "WordSearch"}) RegisterPersonalActivity(N(name), nullptr);
        RegisterSceneClass(N("ScUsMain"), nullptr);
        TheMainScene.reset();
        Links() = FrameworkLinks{};
        runtime_.reset();
        ferrule::Reset();
    }

    // What the arcade hub does: asks the host for the hub scene, then makes the hub; the scene starts.
    void OpenHub() {
        // The request has to come from here, because a hub opened with kStartHub does not load its
        // scene itself.
        GlobalSceneClient.LoadScene(kHubScene, 0);
        OpenPersonalSpaceHub(PersonalSpaceHub::kStartHub);
        ferrule::Tick();  // the host loads the scene,
        ferrule::Tick();  // which starts on the turn after,
        ferrule::Tick();  // and the hub's posted loads and effects arrive
        ASSERT_TRUE(Loaded("SpHsKeysSpot"));
    }
    static void CloseHub() {
        // The Back button is the hub's own way out; a test that has not taken it ends the hub so.
        if (CurrentHub() == nullptr) return;
        EDict back;
        EDictInit(&back);
        EDictSetMsg(&back, hostmsg::kClick);
        // Handed straight to the handler, with no need for the sprite to be loaded. The name must
        // be the one that dPersonalSpace gives as BackButton, or the hub would take the click for
        // something else.
        EDictSetName(&back, hostkey::NAME, N("SpUsGoBack"));
        PM_PersonalSpace(&back);
    }
    // Script times are in milliseconds and run on from one line to the next.
    void Play(const char* script) {
        std::istringstream in(script);
        vellum::PlayInputScript(vellum::ParseInputScript(in).events, runtime_->input_ports());
    }
    NameAtom FxOf(const char* sprite) const {
        const vellum::SpriteState* state = runtime_->scene_model().FindSprite(kHubScene, N(sprite));
        // 0 stands for a sprite that is not loaded in the hub scene, so comparing with a real
        // effect also proves that the sprite is there.
        return state == nullptr ? 0 : state->effect.fx;
    }
    bool Loaded(const char* sprite) const {
        return runtime_->scene_model().FindSprite(kHubScene, N(sprite)) != nullptr;
    }
    // The cues played on the hub's speech sprite, in order.
    static std::vector<std::string> Spoken(const HostRecorder& recorder) {
        std::vector<std::string> cues;
        for (const RecordedRecord& r : recorder.Requests(hostmsg::kPlay)) {
            // Reads the play requests and not the sprite's present effect, so a cue that was
            // replaced at once still appears in the list.
            if (EDictGetName(&r.record, hostkey::NAME) == N("SndPersonalDialog")) {
                cues.push_back(KoNameGetString(EDictGetName(&r.record, hostkey::FX)));
            }
        }
        return cues;
    }
    static int UnloadsOfTheHubScene(const HostRecorder& recorder) {
        int count = 0;
        for (const RecordedRecord& r : recorder.Requests(hostmsg::kUnload)) {
            // Adds 1 only when both the port and the name match, which leaves out the unloading of
            // single sprites.
            count += r.port == hostkey::AppPort && EDictGetName(&r.record, hostkey::NAME) == kHubScene;
        }
        return count;
    }

    std::ostringstream trace_;
    vellum::HostOptions options_;
    std::unique_ptr<vellum::HostRuntime> runtime_;
    KeyCountToolbar toolbar_;
};

TEST_F(PersonalSpaceHubTest, TheSceneStartLoadsEveryHotSpotShowsTheKeysAndSaysIntroOnlyTheFirstTime) {
    // Three keys pick the fourth card animation, Anim3, checked below.
    toolbar_.keys = 3;
    HostRecorder recorder;
    OpenHub();
    ASSERT_NE(CurrentHub(), nullptr);
    EXPECT_EQ(CurrentHub()->scenePort(), kHubPort);
    for (const char* spot : {"SpHsQMailMatte", "SpHsWordSearchMatte", "SpZooHutTradingCardMatte", "SpHsToolbar"}) {
        EXPECT_TRUE(Loaded(spot)) << spot;
    }
    EXPECT_EQ(FxOf("SpZsTradingCards"), N("Anim3"));
    EXPECT_EQ(Spoken(recorder), (std::vector<std::string>{"Intro"}));
    // No student records here: the name is an empty text, never none.
    bool named = false;
    for (const RecordedRecord& r : recorder.Requests(hostmsg::kSet)) {
        if (EDictGetName(&r.record, hostkey::NAME) != N("TxtUserName")) continue;
        named = true;
        ASSERT_NE(EDictGetString(&r.record, hostkey::TEXT), nullptr);
        EXPECT_STREQ(EDictGetString(&r.record, hostkey::TEXT), "");
    }
    // The loop alone would also pass if no name had been sent at all.
    EXPECT_TRUE(named);
    // The toolbar is shown in the hub scene with only its Go-Back button taking clicks.
    const vellum::SpriteState* help = runtime_->scene_model().FindSprite(kHubScene, N("SpUsHelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->interactive);
    EXPECT_TRUE(runtime_->scene_model().FindSprite(kHubScene, N("SpUsGoBack"))->interactive);

    // The scene starts again (back from an activity): no Intro.
    recorder.Clear();
    EDict start;
    EDictInit(&start);
    EDictSetMsg(&start, hostmsg::kStart);
    // Sent to the same hub, whose personal space has already used up its first visit.
    ferrule::DeliverEvent(kHubPort, &start);
    ferrule::Tick();
    EXPECT_TRUE(Spoken(recorder).empty());
}

// The module's shutdown ends the personal space of its run: the hub leaves its scene then, its handlers
// are detached, and the next run's first visit says Intro again.
TEST_F(PersonalSpaceHubTest, ClosingThePersonalSpaceEndsTheHubAndTheNextRunStartsAfresh) {
    OpenHub();
    // Made after the opening, so it holds only what closing sends.
    HostRecorder recorder;
    ClosePersonalSpace();
    EXPECT_EQ(CurrentHub(), nullptr);
    bool unloaded = false;
    for (const RecordedRecord& r : recorder.Requests(hostmsg::kUnload)) {
        unloaded |= EDictGetName(&r.record, hostkey::NAME) == kHubScene;
    }
    EXPECT_TRUE(unloaded);
    recorder.Clear();
    ClosePersonalSpace();
    EXPECT_TRUE(recorder.Requests().empty()) << "nothing is left to leave";

    // The opening makes a new PersonalSpace, whose first visit has not been taken.
    OpenHub();
    EXPECT_EQ(Spoken(recorder), (std::vector<std::string>{"Intro"}));
}

TEST_F(PersonalSpaceHubTest, OnlyTheLastOfTwoQuickRollOversIsSpokenAndLeavingSaysNothing) {
    OpenHub();
    HostRecorder recorder;
    // The mail's message falls due at 1000 ms, when the spot entered at 500 ms has already taken a
    // newer stamp. "Message" is spoken at 1500 ms, before the pointer leaves at 1600 ms.
    // SpHsKeysSpot has no row among the roll-overs and so no cue. The script never leaves the mail
    // spot, which is why its highlight stays on.
    Play("in SpHsQMailMatte\nwait 500\nin SpHsMessageMatte\nwait 1100\nout SpHsMessageMatte\nwait 1100\n"
         "in SpHsKeysSpot\nwait 1100\n");
    EXPECT_EQ(Spoken(recorder), (std::vector<std::string>{"Message"}));
    EXPECT_EQ(FxOf("SpHsHLMessage"), N("Still"));
    EXPECT_EQ(FxOf("SpHsHLQMail"), N("Highlight"));
}

TEST_F(PersonalSpaceHubTest, TheIdlePromptComesAtTwentyFortyAndSixtySecondsOnly) {
    OpenHub();
    HostRecorder recorder;
    // Counted from the start, Idle comes at 20 s, the roll-over at 30 s, Qmail at 31 s, and Idle
    // again at 50, 70 and 90 s. The script runs to 125 s, past the 80th second after the
    // roll-over, to show that no fourth prompt follows.
    Play("wait 30000\nin SpHsQMailMatte\nwait 95000\n");
    // 20 s, then the roll-over starts the count again: 20, 40 and 60 s after it; then never.
    EXPECT_EQ(Spoken(recorder), (std::vector<std::string>{"Idle", "Qmail", "Idle", "Idle", "Idle"}));
}

TEST_F(PersonalSpaceHubTest, TheKeysSpotSaysTheCountWithinItsSoundsAndItsEndUnloadsIt) {
    OpenHub();
    const struct {
        std::int32_t keys;
        const char* sound;
    } cases[] = {{0, "SndKey0"}, {2, "SndKey2"}, {4, "SndKey4"}, {9, "SndKey4"}, {-3, "SndKey0"}};
    for (const auto& c : cases) {
        // Changed while the hub is open: the count is read at each click, not kept from the
        // scene's start.
        toolbar_.keys = c.keys;
        Play("click SpHsKeysSpot\n");
        ASSERT_NE(CurrentHub(), nullptr);
        EXPECT_EQ(CurrentHub()->keySound(), N(c.sound)) << c.keys;
        Play("wait 2000\n");  // the key sound ends and is unloaded
        EXPECT_EQ(CurrentHub()->keySound(), 0) << c.keys;
        EXPECT_FALSE(Loaded(c.sound)) << c.keys;
    }
}

TEST_F(PersonalSpaceHubTest, AHoverCueUnloadsAKeySoundThatPlays) {
    OpenHub();
    // The pointer enters 100 ms after the click, so the cue falls due at 1100 ms, shortly before
    // the script ends at 1150 ms.
    Play("click SpHsKeysSpot\nwait 100\nin SpHsPosterMatte\nwait 1050\n");
    EXPECT_EQ(CurrentHub()->keySound(), 0);
    EXPECT_FALSE(Loaded("SndKey0"));
    EXPECT_EQ(FxOf("SndPersonalDialog"), N("Posters"));
}

TEST_F(PersonalSpaceHubTest, RowsWhoseActivityIsNotBuiltAndMailWithoutAMailboxLeaveThePlayerInTheHub) {
    OpenHub();
    HostRecorder recorder;
    // Covers both refusals: two activities whose names are known but have no maker, and the mail
    // while no mailbox is set.
    Play("click SpHsCertificateMatte\nwait 300\nclick SpHsQMailMatte\nwait 300\nclick SpHsWordSearchMatte\n");
    ASSERT_NE(CurrentHub(), nullptr);
    EXPECT_EQ(CurrentHub()->state(), 0);
    EXPECT_EQ(UnloadsOfTheHubScene(recorder), 0) << "the hub scene was never asked to go";
    // Leaving the scene sends a pause before the unload, so no pause at all shows that the hub
    // refused before it began to leave.
    EXPECT_TRUE(recorder.Requests(hostmsg::kPause).empty());
}

TEST_F(PersonalSpaceHubTest, TheTradingCardSaysZeroWithoutKeysAndOtherwiseIsAHotSpot) {
    RegisterPersonalActivity(N("WordCards"), &MakeTestActivity);
    OpenHub();
    HostRecorder recorder;
    // The maker is registered already, so it is the lack of keys that stops the activity here.
    Play("click SpZooHutTradingCardMatte\n");
    EXPECT_EQ(Spoken(recorder), (std::vector<std::string>{"Zero"}));
    EXPECT_EQ(activityLog.made, 0);
    toolbar_.keys = 1;
    Play("wait 300\nclick SpZooHutTradingCardMatte\n");
    EXPECT_EQ(activityLog.made, 1);
    // WordCards is the fourth of the hub's activities.
    EXPECT_EQ(CurrentHub()->state(), 4);
    RegisterPersonalActivity(N("WordCards"), nullptr);
}

TEST_F(PersonalSpaceHubTest, ABuiltActivityRunsUntilDoneWithEveryMessageAndTheHubComesBack) {
    RegisterPersonalActivity(N("WordSearch"), &MakeTestActivity);
    OpenHub();
    HostRecorder recorder;
    Play("click SpHsWordSearchMatte\n");
    EXPECT_EQ(UnloadsOfTheHubScene(recorder), 1);
    ASSERT_EQ(CurrentHub()->state(), 7);
    EXPECT_EQ(activityLog.made, 1);

    // One record serves twice. The first time the activity is not done and the hub stays in state
    // 7; the second time it reports done in the same call.
    EDict any;
    EDictInit(&any);
    EDictSetMsg(&any, hostmsg::kClick);
    EDictSetName(&any, hostkey::NAME, N("SpUsGoBack"));  // the activity's, not the hub's, now
    PM_PersonalSpace(&any);
    EXPECT_EQ(activityLog.messages, 1);
    ASSERT_NE(CurrentHub(), nullptr) << "while an activity runs the hub only forwards";
    activityLog.done = true;
    PM_PersonalSpace(&any);
    // The last message was a Back click as well. That the hub still exists shows it did not also
    // act on the message that ended the activity.
    EXPECT_EQ(CurrentHub()->state(), 0);
    EXPECT_EQ(activityLog.deleted, 1);
}

TEST_F(PersonalSpaceHubTest, BackSwitchesToANewArcadeHubAndTheHubGoesAfterItsHandler) {
    RegisterSceneClass(N("ScUsMain"), &MakeArcadeStandIn);
    // Needed for the switch: without a main scene the Back button ends the hub and makes no arcade
    // hub.
    TheMainScene = std::make_unique<MainScene>(N("pScene"));
    OpenHub();
    HostRecorder recorder;
    Play("click SpUsGoBack\n");
    EXPECT_EQ(CurrentHub(), nullptr);
    EXPECT_EQ(arcadeHubsMade, 1);
    EXPECT_EQ(TheMainScene->GetCurrentSceneName(), N("ScUsMain"));
    // The click only pauses the scene; this single unload comes from the hub's destructor.
    EXPECT_EQ(UnloadsOfTheHubScene(recorder), 1);
    Play("click SpUsGoBack\n");  // no hub: nothing
    EXPECT_EQ(arcadeHubsMade, 1);
}

TEST_F(PersonalSpaceHubTest, StartingOnThePosterOpensItAtOnceAndItsTrueResultEndsTheHub) {
    RegisterPersonalActivity(N("Poster"), &MakeTestActivity);
    // Neither a scene request nor a tick is needed, since the hub's constructor makes the poster.
    OpenPersonalSpaceHub(PersonalSpaceHub::kStartPoster);
    ASSERT_NE(CurrentHub(), nullptr);
    EXPECT_EQ(CurrentHub()->state(), 8);
    EXPECT_EQ(activityLog.made, 1);
    // done stays false, so it is the poster's result alone that ends the hub. The activity is then
    // deleted together with the hub.
    activityLog.result = true;
    EDict any;
    EDictInit(&any);
    EDictSetMsg(&any, hostmsg::kClick);
    PM_PersonalSpace(&any);
    EXPECT_EQ(CurrentHub(), nullptr);
    EXPECT_EQ(activityLog.deleted, 1);
}

TEST_F(PersonalSpaceHubTest, TheSceneClassNameOpensTheHubAndSwitchesNoScene) {
    RegisterSubsystems();
    // Set after RegisterSubsystems(), so that the hub counts keys on the double whatever the
    // registration put there.
    Links().toolbar = &toolbar_;
    TheMainScene = std::make_unique<MainScene>(N("pScene"));
    GlobalSceneClient.LoadScene(kHubScene, 0);
    // The registered function opens the hub as a side effect and returns null, which SwitchToScene
    // reports as false.
    EXPECT_FALSE(SwitchToScene(N("PersonalSpaceHub"))) << "no game scene comes of it";
    ASSERT_NE(CurrentHub(), nullptr);
    EXPECT_EQ(TheMainScene->Pending(), nullptr);
    EXPECT_TRUE(Links().personalSpace->HubExists());
    // The same three turns as in OpenHub(): load, start, and the arrival of what the hub posted.
    for (int i = 0; i < 3; ++i) ferrule::Tick();
    EXPECT_TRUE(Loaded("SpHsQMailMatte")) << "the hub scene started";
}

TEST_F(PersonalSpaceHubTest, WithoutAHubThePortHandlerDoesNothing) {
    EDict any;
    EDictInit(&any);
    EDictSetMsg(&any, hostmsg::kStart);
    EXPECT_TRUE(PM_PersonalSpace(&any));
    // Even a null record is accepted, because delivery stops at the missing hub before the message
    // is looked at.
    EXPECT_TRUE(PM_PersonalSpace(nullptr));
    EXPECT_EQ(CurrentHub(), nullptr);
}

}  // namespace
