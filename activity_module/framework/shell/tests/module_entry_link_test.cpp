// The shell's start-up and shutdown through its learning link, with a link of the test's own in place
// of the learning subsystem: what the shell does when the record manager refuses, when no content
// manager answers, and when both answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/scene/framework_links.h"
#include "framework/scene/module_state.h"
#include "framework/scene_client/scene_client.h"
#include "framework/shell/module_entry.h"
#include "framework/shell/subsystems.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/nav_port_keys.h"
#include "test_support/host_recorder.h"
#include "vellum/ferrule/ferrule_host.h"

namespace {

// KoNameGet gives the same atom for the same string, so these can be compared with ports and keys
// that the shell looked up for itself.
const NameAtom kMainPort = KoNameGet("PM_Main");
const NameAtom kScenePort = KoNameGet("pScene");
const NameAtom kRecordPort = KoNameGet("TestRecordPort");
const NameAtom kContentPort = KoNameGet("TestContentPort");
const NameAtom kMessage = KoNameGet("Message");

// Any nonzero values would do here. They differ from each other so that a root record stored where
// the content handle belongs would fail a comparison.
constexpr std::uint32_t kRootRecord = 0x5150;
constexpr std::uint32_t kContentHandle = 0x7070;

// The managers as the shell sees them through its link: each call is logged, and the root record and
// content handle they give are the test's choice (0 = refused, nobody answered).
class FakeLearning final : public LearningLink {
  public:
    // The port is returned even when root_ is 0, so a refusal shows only in the value written
    // through root. A shell that judged by the returned port would go on to start the content
    // manager.
    NameAtom StartRecordManager(EDict* init, std::uint32_t* root) override {
        calls.push_back("start records");
        startInit = init;
        *root = root_;
        return kRecordPort;
    }
    void StopRecordManager() override { calls.push_back("stop records"); }
    // Keeps the addresses it was given rather than copies, so a test can check that the shell
    // passed its own init record and the port StartRecordManager returned. As above, only a zero
    // handle means that nobody answered.
    NameAtom StartContentManager(const EDict* init, NameAtom recordManagerPort,
                                 std::uint32_t* handle) override {
        calls.push_back("start content");
        contentInit = init;
        contentRecordPort = recordManagerPort;
        *handle = handle_;
        return kContentPort;
    }
    void StopContentManager() override { calls.push_back("stop content"); }

    std::uint32_t root_ = 0;
    std::uint32_t handle_ = 0;
    std::vector<std::string> calls;
    const EDict* startInit = nullptr;
    const EDict* contentInit = nullptr;
    NameAtom contentRecordPort = 0;
};

// Lives at file scope because RegisterSubsystems, a free function the shell calls, has to hand out
// its address.
FakeLearning learning;

}  // namespace

// This test's subsystems: the fake link alone.
void RegisterSubsystems() {
    Links().learning = &learning;
}

namespace {

using ferrule::Delivery;

class ModuleEntryLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        // Assigning a fresh value clears the log, the saved pointers and both answers but leaves
        // the object where it is, so a pointer already stored in Links() stays good.
        learning = FakeLearning{};
        // Attached after the reset, and before any test delivers a record to this port.
        VlPortAttach(kMainPort, &PM_Main);
        EDictInit(&init_);
        EDictSetMsg(&init_, hostmsg::kStart);
        EDictSetName(&init_, hostkey::ID, KoNameGet("PM"));
    }
    // The end has to go out while PM_Main is still attached, so it comes before the reset. The
    // stop calls it may log land in the old log, which the next SetUp throws away.
    void TearDown() override {
        Deliver(hostmsg::kEnd);
        ferrule::Reset();
    }

    void Deliver(std::uint16_t message) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, message);
        ferrule::DeliverEvent(kMainPort, &record);
    }

    // After the navigation port's start: the message box of the missing records and the quit request
    // that follows it.
    static void ExpectMissingRecordsReport(std::vector<RecordedRecord> requests) {
        // Exactly three, because the fake link is called directly and adds no port traffic of its
        // own. The assertion also guards the indexing below, though it leaves only this helper,
        // not the calling test.
        ASSERT_EQ(requests.size(), 3u);
        EXPECT_EQ(requests[0].port, navkey::ComNavPort);
        EXPECT_EQ(EDictGetMsg(&requests[0].record), hostmsg::kStart);
        // The vector is the helper's own copy, so the caller's list is untouched. After this,
        // index 0 is the message box and index 1 the quit request.
        requests.erase(requests.begin());
        EXPECT_EQ(requests[0].port, hostkey::AppPort);
        EXPECT_EQ(EDictGetMsg(&requests[0].record), hostmsg::kMessageBox);
        EXPECT_STREQ(EDictGetString(&requests[0].record, kMessage),
                     "The student records could not be found. Please run setup again.");
        EXPECT_EQ(requests[1].delivery, Delivery::Post);
        EXPECT_EQ(requests[1].port, hostkey::AppPort);
        EXPECT_EQ(EDictGetMsg(&requests[1].record), hostmsg::kClose);
    }

    // VlPortDetach answers whether the handler was attached, which makes it usable as a query.
    // Attaching it again restores the state, so that a later end still finds the handler to
    // remove.
    static bool SceneHandlerAttached() {
        const bool onScene = VlPortDetach(kScenePort, &PM_Scene);
        if (onScene) VlPortAttach(kScenePort, &PM_Scene);
        return onScene;
    }

    EDict init_;
};

TEST_F(ModuleEntryLinkTest, ARecordManagerThatRefusesGivesNoRootRecord) {
    // The content handle is set although it should never be asked for: with a good handle on
    // offer, only the zero root record can be what stops the start-up.
    learning.root_ = 0;
    learning.handle_ = kContentHandle;
    HostRecorder recorder;
    ferrule::DeliverEvent(kMainPort, &init_);

    EXPECT_EQ(learning.calls, (std::vector<std::string>{"start records"})) << "no content manager is started";
    // Compares addresses: the shell must pass on the very record it was delivered.
    EXPECT_EQ(learning.startInit, &init_) << "the init record goes to the record manager whole";
    EXPECT_EQ(TheModule.recordManagerPort, kRecordPort);
    EXPECT_EQ(TheModule.studentRootRecord, 0u);
    ExpectMissingRecordsReport(recorder.Requests());
    EXPECT_FALSE(SceneHandlerAttached());
}

TEST_F(ModuleEntryLinkTest, WithRecordsButNoContentManagerStartUpReportsMissingRecords) {
    // A nonzero root record carries the shell past the first check, and the zero handle then fails
    // the second. Both start calls are therefore logged before the report.
    learning.root_ = kRootRecord;
    learning.handle_ = 0;
    HostRecorder recorder;
    ferrule::DeliverEvent(kMainPort, &init_);

    EXPECT_EQ(learning.calls, (std::vector<std::string>{"start records", "start content"}));
    EXPECT_EQ(learning.contentInit, &init_);
    EXPECT_EQ(learning.contentRecordPort, kRecordPort) << "the content manager opens records on that port";
    // The root record and both ports stay in TheModule after this failure; only the handle shows
    // that the start-up did not complete.
    EXPECT_EQ(TheModule.studentRootRecord, kRootRecord);
    EXPECT_EQ(TheModule.contentPort, kContentPort);
    EXPECT_EQ(TheModule.contentHandle, 0u);
    ExpectMissingRecordsReport(recorder.Requests());
    EXPECT_FALSE(SceneHandlerAttached());
}

TEST_F(ModuleEntryLinkTest, WhenBothManagersAnswerStartUpAttachesTheSceneHandler) {
    learning.root_ = kRootRecord;
    learning.handle_ = kContentHandle;
    HostRecorder recorder;
    ferrule::DeliverEvent(kMainPort, &init_);

    EXPECT_EQ(TheModule.contentHandle, kContentHandle);
    EXPECT_TRUE(recorder.Requests(hostmsg::kMessageBox).empty());
    EXPECT_TRUE(SceneHandlerAttached());
    EXPECT_EQ(GlobalSceneClient.GetSceneHandler(), &PM_Scene) << "the scene client listens with PM_Scene";

    // Drops the two start calls, so the comparison below sees the shutdown alone. The expected
    // order is the reverse of the start: the content manager was given the record manager's port
    // and goes first.
    learning.calls.clear();
    Deliver(hostmsg::kEnd);
    EXPECT_EQ(learning.calls, (std::vector<std::string>{"stop content", "stop records"}));
    EXPECT_FALSE(SceneHandlerAttached());
}

// A personal space whose hub the test makes exist or not; it counts the notifications it is handed.
class CountingPersonalSpace final : public PersonalSpaceLink {
  public:
    bool hub = false;
    std::vector<std::uint16_t> notified;
    bool HubExists() const override { return hub; }
    void OpenHub(std::int32_t) override { hub = true; }
    void OnNotification(EDict* msg) override { notified.push_back(EDictGetMsg(msg)); }
};

TEST_F(ModuleEntryLinkTest, CuesAndCueEndsReachAnExistingHubWithOrWithoutAMainScene) {
    CountingPersonalSpace space;
    // Set directly, as this test delivers no start. RegisterSubsystems above fills in only the
    // learning link and so would not replace it.
    Links().personalSpace = &space;
    const std::uint16_t all[] = {hostmsg::kActivate, hostmsg::kStopRequest, hostmsg::kCue, hostmsg::kFinished};
    for (const std::uint16_t message : all) Deliver(message);
    EXPECT_TRUE(space.notified.empty()) << "no hub, nothing handed on";

    space.hub = true;
    for (const std::uint16_t message : all) Deliver(message);
    // Eight events went in, four without a hub and four with one, and two came through: activation
    // and stop requests are not handed on even when the hub exists.
    EXPECT_EQ(space.notified, (std::vector<std::uint16_t>{hostmsg::kCue, hostmsg::kFinished}));
    // The space is a local, and TearDown still delivers an end after it is gone, so the pointer
    // must be cleared first. The checks above are all EXPECT, which lets a failing test reach this
    // line too.
    Links().personalSpace = nullptr;
}

}  // namespace
