/*
 * Runs a Trace over records passing through the ferrule host and compares the lines it writes,
 * whole and in order. The host is reset to a clock of 10000 before a test, and a tick moves it on
 * by 50, which fixes the times in the expected lines. The Trace must exist before the records do,
 * since it hears only what happens during its lifetime.
 */
#include "vellum/services/trace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "wire/host_messages.h"
#include "wire/wire_address.h"
#include "vellum/ferrule/ferrule_host.h"
#include "test_support/trace_lines.h"

namespace {

using vellum::Trace;

class TraceTest : public ::testing::Test {
  protected:
    void SetUp() override { ferrule::Reset(); }
    // A test's Trace is local to the test body, so it has left the host's observers before this
    // reset runs.
    void TearDown() override { ferrule::Reset(); }

    std::vector<std::string> Lines() const { return TraceLines(out_.str()); }

    std::ostringstream out_;
};

// A module handler that answers a request by sending one of its own and writing a reply key.
NameAtom g_inner_port = 0;
bool AnswerWithNestedSend(EDict* record) {
    EDict inner;
    EDictInit(&inner);
    EDictSetMsg(&inner, hostmsg::kQuery);
    // The outer send is still open here, so two requests are open at once and each reply must be
    // matched with its own.
    VlPortSend(g_inner_port, &inner);
    EDictSetBool(record, KoNameGet("STATUS"), true);
    EDictRemove(record, KoNameGet("GONE"));
    return true;
}

TEST_F(TraceTest, SendWritesTheRequestThenItsReplyKeysAfterNestedRequests) {
    Trace trace(out_);
    const NameAtom outer = KoNameGet("TraceOuterPort");
    g_inner_port = KoNameGet("TraceInnerPort");
    VlPortAttach(outer, &AnswerWithNestedSend);

    EDict request = FreshRecord(hostmsg::kStart);
    EDictSetLong(&request, KoNameGet("X"), -7);
    EDictSetLong(&request, KoNameGet("GONE"), 1);
    VlPortSend(outer, &request);

    // Nothing is attached to the inner port, yet its send still gets a reply line, without keys
    // because nothing changed. X is absent from the outer reply because the handler left it as it
    // was.
    const std::vector<std::string> expected = {
        "10000 send TraceOuterPort 30032 X:long=-7 GONE:long=1",
        "10000 send TraceInnerPort 30049",
        "10000 reply TraceInnerPort 30049",
        "10000 reply TraceOuterPort 30032 STATUS:long=1 -GONE",
    };
    EXPECT_EQ(Lines(), expected);
}

// A message may itself be a name, which is written as its text. A unique name is written as # and
// its number, which the expected line takes from the atom.
TEST_F(TraceTest, UniqueNamesAndOwnMessagesAreWrittenByNumberOrText) {
    Trace trace(out_);
    const NameAtom unique = KoNameGetUnique();
    const NameAtom own_message = KoNameGet("msgTimeOut");
    EDict record = FreshRecord(own_message);
    EDictSetName(&record, KoNameGet("NAME"), unique);
    VlPortPost(KoNameGet("pScene"), &record, 250);

    EXPECT_EQ(Lines(), std::vector<std::string>{"10000 post pScene msgTimeOut delay=250 NAME:name=#" +
                                                std::to_string(unique)});
}

TEST_F(TraceTest, PostIsWrittenWhenQueuedAndAgainWhenDelivered) {
    Trace trace(out_);
    EDict record = FreshRecord(hostmsg::kClose);
    VlPortPost(KoNameGet("AppPort"), &record, -999);
    // A delay of -999 does not hold the record back: it is delivered at the very next tick, at
    // 10050.
    ferrule::Tick();

    const std::vector<std::string> expected = {
        "10000 post AppPort 30003 delay=-999",
        "10050 deliver AppPort 30003",
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(TraceTest, TicksAreLeftOutUnlessAsked) {
    {
        // The inner scope ends this Trace before the second one starts on the same stream. The run
        // leaves the clock at 11000, so the tick below is written at 11050.
        Trace quiet(out_);
        ferrule::RunFor(1000);
    }
    EXPECT_TRUE(out_.str().empty());

    Trace::Options options;
    options.ticks = true;
    Trace loud(out_, options);
    ferrule::Tick();
    EXPECT_EQ(Lines(), std::vector<std::string>{"11050 event TimerPortTick 30040"});
}

TEST_F(TraceTest, HostEventsAndNotesCarryTheClock) {
    Trace trace(out_);
    EDict record = FreshRecord(hostmsg::kActivate);
    EDictSetBool(&record, KoNameGet("ACTIVE"), true);
    ferrule::DeliverEvent(KoNameGet("PM_Main"), &record);
    ferrule::Tick();
    // The note comes after the tick, so it must carry 10050, the time of writing, and not that of
    // the event before it.
    trace.Note("dictionary dDemoSpec failed to load: no such file");

    const std::vector<std::string> expected = {
        "10000 event PM_Main 30021 ACTIVE:long=1",
        "10050 note dictionary dDemoSpec failed to load: no such file",
    };
    EXPECT_EQ(Lines(), expected);
}

}  // namespace
