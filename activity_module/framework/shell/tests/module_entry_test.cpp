/*
 * Drives PM_Main through a test host and checks the records it sends and posts to other ports,
 * along with what it leaves in TheModule. A start goes to the navigation port, then the record
 * manager, then the content manager, and ends with the scene handler attached and the
 * demonstration scene loading; without a root record it ends in a message box and a posted close
 * instead. An end goes to navigation, the content manager and the record manager, in that order.
 * Ports, TheModule and Links() are shared by the whole process, so each test begins from a host
 * reset with PM_Main attached again. A HostRecorder has to exist before the delivery whose traffic
 * it is to show.
 */
#include "framework/shell/module_entry.h"

#include <gtest/gtest.h>

#include "framework/shell/scene_classes.h"

#include <string>
#include <vector>

#include "framework/scene/framework_links.h"
#include "framework/scene/module_state.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/nav_port_keys.h"
#include "test_support/host_recorder.h"
#include "vellum/ferrule/ferrule_host.h"

namespace {

using ferrule::Delivery;

const NameAtom kRecordManagerPort = KoNameGet("QuasarQRecordManagerPort");
const NameAtom kContentManagerPort = KoNameGet("ContentManagerPort");
const NameAtom kMainPort = KoNameGet("PM_Main");
const NameAtom kScenePort = KoNameGet("pScene");
const NameAtom kHandle = KoNameGet("HANDLE");
const NameAtom kMessage = KoNameGet("Message");
const NameAtom kRecordManagerKey = KoNameGet("RECORD_MANAGER");

class ModuleEntryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        VlPortAttach(kMainPort, &PM_Main);
        EDictInit(&init_);
        EDictSetMsg(&init_, hostmsg::kStart);
        // Every key gets the name "1", which leaves WRITETOFILE on. Start-up then needs a file
        // handle and fails by default; a test that wants it to succeed sets that key to "0".
        for (const char* key : {"ID", "PRODUCT", "SIGNIN", "WRITETOFILE", "UNIQUEFILENAME", "STUDENT",
                                "RANDOMROUNDS", "EnableScrolling"}) {
            EDictSetName(&init_, KoNameGet(key), KoNameGet("1"));
        }
    }
    void TearDown() override { ferrule::Reset(); }

    // The record carries a message and no entries. Tests read the results straight after this
    // call, without running a host turn.
    void Deliver(std::uint16_t message) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, message);
        ferrule::DeliverEvent(kMainPort, &record);
    }

    // The entry count is exact, so a request with an extra key fails even when every expected key
    // is there. The port's name is printed because a bare atom number would say little in a
    // failure.
    static void ExpectRequest(const RecordedRecord& crossing, Delivery delivery, NameAtom port,
                              std::uint16_t message, int entries) {
        EXPECT_EQ(crossing.delivery, delivery);
        EXPECT_EQ(crossing.port, port) << KoNameGetString(crossing.port);
        EXPECT_EQ(EDictGetMsg(&crossing.record), message);
        EXPECT_EQ(EDictCount(&crossing.record), entries);
    }

    // Start-up opens with the navigation port's start and shutdown with its end; the rest follows.
    static std::vector<RecordedRecord> AfterNavigation(std::vector<RecordedRecord> requests,
                                                       std::uint16_t message) {
        // ASSERT macros work only in functions returning void, so the empty case is reported here
        // and then left by hand. Callers assert the size of what comes back before they index it:
        // three crossings at an end, for example, leave two.
        EXPECT_FALSE(requests.empty());
        if (requests.empty()) return requests;
        ExpectRequest(requests[0], Delivery::Send, navkey::ComNavPort, message, 0);
        requests.erase(requests.begin());
        return requests;
    }

    static void ExpectMissingRecordsReport(const RecordedRecord& box, const RecordedRecord& quit) {
        ExpectRequest(box, Delivery::Send, hostkey::AppPort, hostmsg::kMessageBox, 2);
        std::uint16_t type = 0;
        // Checks position as well as presence: the title is entry 0 and the message entry 1.
        EXPECT_EQ(EDictGetNth(&box.record, 0, &type), hostkey::TITLETEXT);
        EXPECT_EQ(type, kEDictString);
        EXPECT_EQ(EDictGetNth(&box.record, 1, &type), kMessage);
        EXPECT_EQ(type, kEDictString);
        // Both texts are the module's constants, so their addresses still hold.
        EXPECT_STREQ(EDictGetString(&box.record, hostkey::TITLETEXT), "");
        EXPECT_STREQ(EDictGetString(&box.record, kMessage),
                     "The student records could not be found. Please run setup again.");

        // The box is sent and the close is posted, so the close waits in the host's queue until
        // after the handler has returned.
        ExpectRequest(quit, Delivery::Post, hostkey::AppPort, hostmsg::kClose, 0);
        EXPECT_EQ(quit.delay, 0);
    }

    static bool SceneHandlerAttached() {
        // Detaching answers whether it was attached; put it back as it was.
        const bool on_scene = VlPortDetach(kScenePort, &PM_Scene);
        const bool on_keyboard = VlPortDetach(hostkey::KeyboardPort, &PM_Scene);
        if (on_scene) VlPortAttach(kScenePort, &PM_Scene);
        if (on_keyboard) VlPortAttach(hostkey::KeyboardPort, &PM_Scene);
        // The scene and keyboard ports are expected to be attached and detached together. If only
        // one holds the handler, this fails by itself, even where the caller expects false.
        EXPECT_EQ(on_scene, on_keyboard);
        return on_scene && on_keyboard;
    }

    EDict init_;
};

TEST_F(ModuleEntryTest, WithoutAFileHandleWhileWritingStartUpReportsMissingRecordsAndQuits) {
    HostRecorder recorder;
    ferrule::DeliverEvent(kMainPort, &init_);

    // No file service answers here: the record manager gets no file handle and opens nothing.
    const std::vector<RecordedRecord> requests = AfterNavigation(recorder.Requests(), hostmsg::kStart);
    // Record manager start, file open, record manager end, file close, message box, close: six,
    // with nothing sent to the content manager, since there is no root record to give it.
    ASSERT_EQ(requests.size(), 6u);
    ExpectRequest(requests[0], Delivery::Send, kRecordManagerPort, hostmsg::kStart, 1);
    // The one entry is the address of the init record itself, not a copy of it.
    EXPECT_EQ(EDictGetDict(&requests[0].record, hostkey::PMDATA), &init_);
    ExpectRequest(requests[1], Delivery::Send, KoNameGet("FileIOPort"), hostmsg::kOpen, 0);
    ExpectRequest(requests[2], Delivery::Send, kRecordManagerPort, hostmsg::kEnd, 0);
    // The store's end gives its (empty) file handle back.
    ExpectRequest(requests[3], Delivery::Send, KoNameGet("FileIOPort"), hostmsg::kClose, 1);
    ExpectMissingRecordsReport(requests[4], requests[5]);

    EXPECT_EQ(TheModule.recordManagerPort, kRecordManagerPort);
    EXPECT_EQ(TheModule.studentRootRecord, 0u);
    EXPECT_FALSE(SceneHandlerAttached());
    // The one post is the close request, still queued because the test never gives the host a
    // turn.
    EXPECT_EQ(ferrule::PendingPosts(), 1u);
}

TEST_F(ModuleEntryTest, WithWritingOffBothManagersStartAndTheSceneHandlerIsAttached) {
    // Replaces the "1" from SetUp. With writing off, a root record is obtained even though no file
    // service answers.
    EDictSetName(&init_, KoNameGet("WRITETOFILE"), KoNameGet("0"));
    HostRecorder recorder;
    ferrule::DeliverEvent(kMainPort, &init_);

    EXPECT_NE(TheModule.studentRootRecord, 0u);
    EXPECT_EQ(TheModule.contentPort, kContentManagerPort);
    EXPECT_NE(TheModule.contentHandle, 0u);
    std::vector<RecordedRecord> content;
    // A full start-up talks to many ports. Keeping one port's requests leaves their relative order
    // intact, so the sequence can still be checked by index.
    for (const RecordedRecord& request : recorder.Requests()) {
        if (request.port == kContentManagerPort) content.push_back(request);
    }
    ASSERT_EQ(content.size(), 3u);
    ExpectRequest(content[0], Delivery::Send, kContentManagerPort, hostmsg::kStart, 0);
    ExpectRequest(content[1], Delivery::Send, kContentManagerPort, hostmsg::kOpen, 0);
    // The set comes last because it carries the content handle, next to the port on which the
    // content manager is to reach the records.
    ExpectRequest(content[2], Delivery::Send, kContentManagerPort, hostmsg::kSet, 2);
    EXPECT_EQ(EDictGetHandle(&content[2].record, kHandle), TheModule.contentHandle);
    EXPECT_EQ(EDictGetName(&content[2].record, kRecordManagerKey), kRecordManagerPort);
    EXPECT_TRUE(recorder.Requests(hostmsg::kMessageBox).empty());
    // Then the switch to the demonstration scene: it is loaded on the host's next turn.
    bool demoLoaded = false;
    for (const RecordedRecord& load : recorder.Requests(hostmsg::kLoad)) {
        // Other loads may be requested as well, so a single one with both the right port and the
        // right scene name is enough.
        demoLoaded |= load.port == KoNameGet("AppPort") && EDictGetName(&load.record, hostkey::NAME) == scene_names::ScXsDemo;
    }
    EXPECT_TRUE(demoLoaded);
    EXPECT_TRUE(SceneHandlerAttached());
    EXPECT_EQ(GlobalSceneClient.GetSceneHandler(), &PM_Scene) << "the scene client listens with PM_Scene";

    Deliver(hostmsg::kEnd);
    EXPECT_FALSE(SceneHandlerAttached());
}

TEST_F(ModuleEntryTest, NotificationsBeforeStartUpDoNothing) {
    HostRecorder recorder;
    for (const std::uint16_t message :
         {hostmsg::kActivate, hostmsg::kStopRequest, hostmsg::kCue, hostmsg::kFinished}) {
        Deliver(message);
    }
    EXPECT_TRUE(recorder.Requests().empty());
    EXPECT_EQ(recorder.seen().size(), 4u);  // the four events themselves
    // Requests() shows nothing sent or posted, and this confirms the queue is empty too, so no
    // delayed work is left behind.
    EXPECT_EQ(ferrule::PendingPosts(), 0u);
}

// The end does not depend on what was started: both managers are sent theirs although TheModule
// has seen no start in this test.
TEST_F(ModuleEntryTest, EndWithoutAStartUpStillStopsBothManagers) {
    Links() = FrameworkLinks{};  // nothing registered yet: the end registers the subsystems itself
    HostRecorder recorder;
    Deliver(hostmsg::kEnd);

    const std::vector<RecordedRecord> requests = AfterNavigation(recorder.Requests(), hostmsg::kEnd);
    ASSERT_EQ(requests.size(), 2u);
    ExpectRequest(requests[0], Delivery::Send, kContentManagerPort, hostmsg::kEnd, 0);
    ExpectRequest(requests[1], Delivery::Send, kRecordManagerPort, hostmsg::kEnd, 0);
}

TEST_F(ModuleEntryTest, EndAfterAFailedStartUpStopsTheContentManagerThenTheRecordManager) {
    // Delivered before the recorder exists, so the start-up's own traffic stays out of the list.
    // It fails because WRITETOFILE is still "1".
    ferrule::DeliverEvent(kMainPort, &init_);
    HostRecorder recorder;
    Deliver(hostmsg::kEnd);

    const std::vector<RecordedRecord> requests = AfterNavigation(recorder.Requests(), hostmsg::kEnd);
    ASSERT_EQ(requests.size(), 2u);
    ExpectRequest(requests[0], Delivery::Send, kContentManagerPort, hostmsg::kEnd, 0);
    // The failed start-up already sent the record manager one end, so this is its second.
    ExpectRequest(requests[1], Delivery::Send, kRecordManagerPort, hostmsg::kEnd, 0);
    EXPECT_FALSE(SceneHandlerAttached());
}

TEST_F(ModuleEntryTest, StartUpSeedsTheRandomGeneratorFromTheHostClock) {
    std::vector<std::int32_t> runs[2];
    for (std::uint32_t clock : {12345u, 777u}) {
        // Two complete start-ups for each clock value. The clock is set after the reset and before
        // the start, which is when the shell reads it.
        for (auto& run : runs) {
            ferrule::Reset();
            VlPortAttach(kMainPort, &PM_Main);
            ferrule::SetClock(clock);
            // Puts the generator in a known state that differs from both clock values, so
            // leftovers from an earlier run cannot pass for a proper seed.
            SeedModuleRandom(0xDEAD);  // whatever came before
            ferrule::DeliverEvent(kMainPort, &init_);
            run.clear();
            for (int i = 0; i < 4; ++i) run.push_back(ModuleRandom());
        }
        // Not enough alone: if start-up never seeded, both runs would continue from 0xDEAD and
        // still agree. The comparison with a generator seeded directly from the clock rules that
        // out, and also shows that no number is drawn between the seeding and the end of start-up.
        EXPECT_EQ(runs[0], runs[1]) << "the same clock, the same choices";
        SeedModuleRandom(clock);
        std::vector<std::int32_t> expected;
        for (int i = 0; i < 4; ++i) expected.push_back(ModuleRandom());
        EXPECT_EQ(runs[0], expected);
    }
}

TEST_F(ModuleEntryTest, BothHandlersAnswerTrueToEveryMessage) {
    EDict record;
    EDictInit(&record);
    for (const std::uint16_t message :
         {std::uint16_t{0}, hostmsg::kClick, hostmsg::kTick, KoNameGet("msgTimeOut")}) {
        EDictSetMsg(&record, message);
        EXPECT_TRUE(PM_Main(&record));
        EXPECT_TRUE(PM_Scene(&record));
    }
    // Called directly rather than through a port, as a null record has no message to deliver; both
    // handlers must check for it before reading one.
    EXPECT_TRUE(PM_Main(nullptr));
    EXPECT_TRUE(PM_Scene(nullptr));
}

}  // namespace
