/*
 * Runs MessageScheduler against a simulated host whose clock moves when a test calls Tick or
 * RunFor. A test binds a scheduler to a scene port and a destination port, schedules messages and
 * advances the clock; the tick reaches the schedulers through the private message port, and due
 * messages are posted to the destination. CollectArrival notes each delivery in the shared
 * arrivals vector, while a HostRecorder shows the requests themselves. SetUp resets the host and
 * attaches both ports first, because without them neither ticks nor deliveries would be seen.
 */
#include "framework/scene/message_scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "test_support/host_recorder.h"
#include "vellum/ferrule/ferrule_host.h"

namespace {

const NameAtom kDestination = KoNameGet("pScene");
const NameAtom kScenePort = KoNameGet("ScTestScene");
const NameAtom kHello = KoNameGet("msgHello");
const NameAtom kOther = KoNameGet("msgOther");
const NameAtom kTriggerTime = KoNameGet("TRIGGERTIME");
const NameAtom kDelay = KoNameGet("DELAY");

// What reached the destination port, with the host clock at delivery.
struct Arrival {
    NameAtom message;
    std::uint32_t time;
    std::int32_t index;
};
// The port handler is a plain function without a context argument, so its results go through this
// vector; SetUp empties it, or one test would count another's deliveries.
std::vector<Arrival> arrivals;

bool CollectArrival(EDict* msg) {
    arrivals.push_back(Arrival{EDictGetMsg(msg), EDictGetTime(msg), EDictGetLong(msg, hostkey::INDEX)});
    return true;
}

class MessageSchedulerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        arrivals.clear();
        VlPortAttach(kDestination, CollectArrival);
        AttachPrivateMsgPort();
    }
    void TearDown() override { ferrule::Reset(); }
};

TEST_F(MessageSchedulerTest, RegistersWhileAliveAndTicksOnlyWhenBound) {
    // The count is compared with its value at the start, so schedulers that already exist outside
    // the test do not matter.
    const int before = SchedulerRegistry::Count();
    {
        MessageScheduler scheduler;
        EXPECT_EQ(SchedulerRegistry::Count(), before + 1);
        EXPECT_FALSE(scheduler.IsRunning());
        ASSERT_NE(scheduler.Schedule(kHello, 0), nullptr);
        ferrule::RunFor(200);
        EXPECT_TRUE(arrivals.empty()) << "a scheduler that was never bound posts nothing";
    }
    EXPECT_EQ(SchedulerRegistry::Count(), before);
}

TEST_F(MessageSchedulerTest, ZeroDelayArrivesOnTheFirstLaterTickNeverAtOnce) {
    MessageScheduler scheduler;
    scheduler.Bind(kScenePort, kDestination);
    // With a delay of 0 the trigger time equals the clock at scheduling. A message is due once the
    // clock has gone past that time, so delivering posts without a tick brings nothing and the
    // next tick brings it.
    const std::uint32_t scheduledAt = ferrule::Now();
    EDict* record = scheduler.Schedule(kHello, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(EDictGetLong(record, kDelay), 0);
    EXPECT_EQ(static_cast<std::uint32_t>(EDictGetLong(record, kTriggerTime)), scheduledAt);
    ferrule::DeliverDuePosts();
    EXPECT_TRUE(arrivals.empty());

    ferrule::Tick();
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].message, kHello);
    EXPECT_EQ(arrivals[0].time, scheduledAt + ferrule::kTickMs);
    EXPECT_EQ(scheduler.Waiting(), 0);

    ferrule::RunFor(500);
    EXPECT_EQ(arrivals.size(), 1u) << "a delivered message is gone from the table";
}

TEST_F(MessageSchedulerTest, DueMessageIsPostedToTheDestinationWithItsKeys) {
    HostRecorder recorder;
    MessageScheduler scheduler;
    scheduler.Bind(kScenePort, kDestination);
    EDict* record = scheduler.Schedule(kHello, 300);
    ASSERT_NE(record, nullptr);
    // Schedule returns the record that waits in the table, so a key set on it afterwards travels
    // with the message.
    EDictSetLong(record, hostkey::INDEX, 7);
    // Drops the requests made by Bind and Schedule, leaving those of the delivery to be counted.
    recorder.Clear();

    // After 300 ms the clock equals the trigger time, which is not yet late enough; one more tick
    // passes it.
    ferrule::RunFor(300);
    EXPECT_TRUE(arrivals.empty()) << "trigger time must be passed strictly";
    ferrule::Tick();
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].index, 7);
    const auto posts = recorder.Requests(kHello);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].delivery, ferrule::Delivery::Post);
    EXPECT_EQ(posts[0].port, kDestination);
    // The scheduler's table has done the waiting, so the host gets the post without a further
    // delay.
    EXPECT_EQ(posts[0].delay, 0);
}

TEST_F(MessageSchedulerTest, SchedulingAsksTheHostClockOnRegionalPort) {
    HostRecorder recorder;
    MessageScheduler scheduler;
    scheduler.Bind(kScenePort, kDestination);
    recorder.Clear();
    scheduler.Schedule(kHello, 10);
    const auto asks = recorder.Requests(hostmsg::kGet);
    ASSERT_EQ(asks.size(), 1u);
    // The time is asked with a send, whose answer is there when the call returns; Schedule needs
    // it to work out the trigger time.
    EXPECT_EQ(asks[0].delivery, ferrule::Delivery::Send);
    EXPECT_EQ(asks[0].port, hostkey::RegionalPort);
    EXPECT_TRUE(EDictHas(&asks[0].record, hostkey::TIME));
}

// Resuming adds the length of the pause to each trigger time. The first message is due at 1000;
// paused at 500 and resumed at 5500, it is due at 6000 and arrives one tick later. The second
// moves from 2000 to 7000 in the same way, so their distance is kept.
TEST_F(MessageSchedulerTest, PauseOfFiveSecondsShiftsEveryMessageByFiveSeconds) {
    MessageScheduler scheduler;
    scheduler.Bind(kScenePort, kDestination);
    const std::uint32_t start = ferrule::Now();
    scheduler.Schedule(kHello, 1000);
    scheduler.Schedule(kOther, 2000);

    ferrule::RunFor(500);
    scheduler.SetPaused(true);
    EXPECT_FALSE(scheduler.IsRunning());
    ferrule::RunFor(5000);
    EXPECT_TRUE(arrivals.empty()) << "nothing arrives while paused";
    scheduler.SetPaused(false);

    ferrule::RunFor(10000);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0].message, kHello);
    EXPECT_EQ(arrivals[0].time, start + 1000 + 5000 + ferrule::kTickMs);
    EXPECT_EQ(arrivals[1].message, kOther);
    EXPECT_EQ(arrivals[1].time, start + 2000 + 5000 + ferrule::kTickMs);
}

TEST_F(MessageSchedulerTest, PausingTwiceKeepsTheFirstStartResumingTwiceShiftsOnce) {
    MessageScheduler scheduler;
    scheduler.Bind(kScenePort, kDestination);
    const std::uint32_t start = ferrule::Now();
    scheduler.Schedule(kHello, 1000);

    // The pause begins at the scheduling time and ends 3000 ms later, which moves the trigger from
    // 1000 to 4000. Had the second pause call replaced the start, the shift would be 1000 and the
    // message would arrive too early.
    scheduler.SetPaused(true);
    ferrule::RunFor(2000);
    scheduler.SetPaused(true);  // keeps the first pause's time
    ferrule::RunFor(1000);
    scheduler.SetPaused(false);  // shifted by 3000
    ferrule::RunFor(1000);
    // The clock now stands at 4000 after the start, equal to the shifted trigger time, so the
    // message is still waiting and a second shift would show in its arrival time.
    scheduler.SetPaused(false);  // already running: nothing

    ferrule::RunFor(10000);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].time, start + 1000 + 3000 + ferrule::kTickMs);
}

TEST_F(MessageSchedulerTest, CancelFreesEveryRecordOfThatNameOnly) {
    MessageScheduler scheduler;
    scheduler.Bind(kScenePort, kDestination);
    scheduler.Schedule(kHello, 100);
    scheduler.Schedule(kOther, 100);
    scheduler.Schedule(kHello, 200);
    // One call removes both kHello records, with delays 100 and 200. The result tells whether
    // something was removed, so the same call again gives false, as does a name that was not
    // scheduled.
    EXPECT_TRUE(scheduler.Cancel(kHello));
    EXPECT_FALSE(scheduler.Cancel(kHello));
    EXPECT_FALSE(scheduler.Cancel(KoNameGet("msgNeverScheduled")));
    ferrule::RunFor(1000);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].message, kOther);
}

TEST_F(MessageSchedulerTest, FortiethScheduleIsRefusedAndAFreedSlotIsReused) {
    MessageScheduler scheduler;
    scheduler.Bind(kScenePort, kDestination);
    EXPECT_NE(scheduler.Schedule(kHello, 0), nullptr);
    // One kHello and 38 kOther fill the 39 places. The long delay keeps the kOther records waiting
    // through the tick below, so exactly one place comes free.
    for (int i = 1; i < 39; ++i) ASSERT_NE(scheduler.Schedule(kOther, 100000), nullptr) << i;
    EXPECT_EQ(scheduler.Waiting(), 39);
    EXPECT_EQ(scheduler.Schedule(kOther, 100000), nullptr) << "the 40th Schedule";

    ferrule::Tick();  // delivers kHello, freeing its slot
    ASSERT_EQ(arrivals.size(), 1u);
    EDict* reused = scheduler.Schedule(kOther, 100000);
    EXPECT_NE(reused, nullptr);
    // The freed place has been taken again, so the table is full once more.
    EXPECT_EQ(scheduler.Schedule(kOther, 100000), nullptr);
}

TEST_F(MessageSchedulerTest, BindDropsMessagesScheduledBefore) {
    MessageScheduler scheduler;
    // A scheduler accepts messages before it is bound, but Bind starts with an empty table;
    // messages must therefore be scheduled after it.
    scheduler.Schedule(kHello, 0);
    scheduler.Bind(kScenePort, kDestination);
    EXPECT_EQ(scheduler.Waiting(), 0);
    ferrule::RunFor(500);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(MessageSchedulerTest, EachBindGivesAFreshUniqueName) {
    MessageScheduler scheduler;
    scheduler.Bind(kScenePort, kDestination);
    const NameAtom first = scheduler.Name();
    scheduler.Bind(kScenePort, kDestination);
    EXPECT_NE(first, 0);
    // The ports are the same in both calls, so the changed name comes from binding again and not
    // from different arguments.
    EXPECT_NE(scheduler.Name(), first);
    EXPECT_EQ(scheduler.ScenePort(), kScenePort);
    EXPECT_EQ(scheduler.Destination(), kDestination);
}

TEST_F(MessageSchedulerTest, FourthSchedulerIsNeverTicked) {
    std::vector<std::unique_ptr<MessageScheduler>> schedulers;
    // Fills the registry from whatever count it has now. These schedulers are not bound, so an
    // arrival could come only from the extra one.
    while (SchedulerRegistry::Count() < SchedulerRegistry::kSlots) {
        schedulers.push_back(std::make_unique<MessageScheduler>());
    }
    // Construction succeeds with a full registry, but the count stays at kSlots and the object
    // gets no ticks. Remove gives false for it, since no slot holds it.
    MessageScheduler fourth;
    EXPECT_EQ(SchedulerRegistry::Count(), SchedulerRegistry::kSlots);
    fourth.Bind(kScenePort, kDestination);
    fourth.Schedule(kHello, 0);
    ferrule::RunFor(500);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_FALSE(SchedulerRegistry::Remove(&fourth));
}

TEST_F(MessageSchedulerTest, StopClearsAndAsksTheSceneToUnloadTheTimerSprite) {
    HostRecorder recorder;
    MessageScheduler scheduler;
    scheduler.Bind(kScenePort, kDestination);
    scheduler.Schedule(kHello, 0);
    recorder.Clear();
    scheduler.Stop();
    EXPECT_FALSE(scheduler.IsRunning());
    EXPECT_EQ(scheduler.Waiting(), 0);
    const auto unloads = recorder.Requests(hostmsg::kUnload);
    ASSERT_EQ(unloads.size(), 1u);
    EXPECT_EQ(unloads[0].port, kScenePort);
    EXPECT_EQ(unloads[0].delivery, ferrule::Delivery::Send);
    // The timer sprite is addressed by the scheduler's own unique name, which Stop leaves readable
    // afterwards.
    EXPECT_EQ(EDictGetName(&unloads[0].record, hostkey::SPRITENAME), scheduler.Name());
    ferrule::RunFor(500);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(MessageSchedulerTest, PrivateMsgTicksOnlyOnTheTickMessage) {
    MessageScheduler scheduler;
    scheduler.Bind(kScenePort, kDestination);
    scheduler.Schedule(kHello, 0);
    // With the port detached, the test can hand records to PM_PrivateMsg itself and choose both
    // their message and their time.
    DetachPrivateMsgPort();
    ferrule::RunFor(200);
    EXPECT_TRUE(arrivals.empty()) << "detached: the tick no longer drives the schedulers";

    EDict notTick;
    EDictInit(&notTick);
    EDictSetMsg(&notTick, hostmsg::kStart);
    // The time lies well past the trigger, so the message kind is the one thing that can hold the
    // delivery back.
    notTick.time = ferrule::Now() + 1000;
    EXPECT_TRUE(PM_PrivateMsg(&notTick));
    ferrule::DeliverDuePosts();
    EXPECT_TRUE(arrivals.empty());

    EDict tick;
    EDictInit(&tick);
    EDictSetMsg(&tick, hostmsg::kTick);
    // One millisecond past the present is enough, because the trigger time has already gone by.
    tick.time = ferrule::Now() + 1;
    EXPECT_TRUE(PM_PrivateMsg(&tick));
    // The tick merely posts the message; the host has to run before it reaches CollectArrival.
    ferrule::RunFor(50);
    EXPECT_EQ(arrivals.size(), 1u);
}

TEST_F(MessageSchedulerTest, SpriteBoundVariantLoadsItsTimerSprite) {
    HostRecorder recorder;
    const NameAtom sprite = KoNameGet("SpTimer");
    MessageScheduler scheduler;
    scheduler.BindWithSprite(sprite, kScenePort, kDestination);
    const auto requests = recorder.Requests();
    // The order matters: the sprite is loaded under the scheduler's unique name first, then the
    // request that names the port pPersonalMsg follows.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].message(), hostmsg::kLoad);
    EXPECT_EQ(EDictGetName(&requests[0].record, hostkey::SPRITENAME), sprite);
    EXPECT_EQ(EDictGetName(&requests[0].record, hostkey::INAME), scheduler.Name());
    EXPECT_EQ(requests[1].message(), hostmsg::kNewtonPort);
    EXPECT_EQ(EDictGetName(&requests[1].record, hostkey::NEWTON), KoNameGet("pPersonalMsg"));

    recorder.Clear();
    // Clearing with true asks for the timer sprite again, with a load request of exactly three
    // keys.
    scheduler.Clear(true);
    const auto reload = recorder.Requests(hostmsg::kLoad);
    ASSERT_EQ(reload.size(), 1u);
    EXPECT_EQ(EDictCount(&reload[0].record), 3);
    EXPECT_FALSE(EDictGetBool(&reload[0].record, KoNameGet("NOTIFY")));
    VlPortDetach(KoNameGet("pPersonalMsg"), PM_PrivateMsg);
}

}  // namespace
