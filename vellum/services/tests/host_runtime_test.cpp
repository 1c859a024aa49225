/*
 * Builds the whole host runtime with its trace going to a string, sends records to its ports and
 * compares the replies and the exact trace lines. After a reset the host clock stands at 10000 and
 * moves only when a test advances it or runs the loop, so times and dates in the expected lines
 * are fixed. Each test creates its own runtime after the fixture has filled the options, and the
 * ports are served only as long as that object lives.
 */
#include "vellum/services/host_runtime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/rk_port_keys.h"
#include "wire/wire_address.h"
#include "vellum/ferrule/ferrule_host.h"
#include "test_support/trace_lines.h"

namespace {

// Ports, clock and quit flag are process-wide, so both hooks reset them. The stream is a member
// because the runtime keeps writing to it through the options, and it has to outlive the runtime
// local to the test.
class HostRuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        options_.trace = &out_;
        options_.data_root = ::testing::TempDir();
        options_.file_root = ::testing::TempDir();
    }
    void TearDown() override { ferrule::Reset(); }

    std::vector<std::string> Lines() const { return TraceLines(out_.str()); }

    std::ostringstream out_;
    vellum::HostOptions options_;
};

TEST_F(HostRuntimeTest, TheHostPortsAreServed) {
    vellum::HostRuntime runtime(options_);
    for (const NameAtom port :
         {hostkey::AppPort, hostkey::ResPort, KoNameGet("FileIOPort"), hostkey::SoundPort, hostkey::MIDIPort,
          hostkey::RegionalPort, hostkey::RKPORT}) {
        EXPECT_TRUE(ferrule::IsServed(port)) << KoNameGetString(port);
    }
}

// RegionalPort answers the clock and the date; the date starts on a fixed day and follows the clock.
TEST_F(HostRuntimeTest, RegionalPortAnswersTheHostClockAndDate) {
    vellum::HostRuntime runtime(options_);
    EDict time = FreshRecord(hostmsg::kGet);
    // The keys in the request choose what is answered and the value 0 is replaced. DATE is left
    // out here, so the reply must not gain one.
    EDictSetLong(&time, hostkey::TIME, 0);
    VlPortSend(hostkey::RegionalPort, &time);
    EXPECT_EQ(EDictGetLong(&time, hostkey::TIME), 10000);
    EXPECT_EQ(time.time, 10000u);
    EXPECT_FALSE(EDictHas(&time, hostkey::DATE));
    ferrule::AdvanceClock(1234);
    EDict both = FreshRecord(hostmsg::kGet);
    EDictSetLong(&both, hostkey::TIME, 0);
    EDictSetLong(&both, hostkey::DATE, 0);
    VlPortSend(hostkey::RegionalPort, &both);
    // The clock started at 10000 and was advanced by 1234.
    EXPECT_EQ(EDictGetLong(&both, hostkey::TIME), 11234);
    EXPECT_EQ(EDictGetLong(&both, hostkey::DATE), 20240902);
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines.back(), "11234 reply RegionalPort 30011 TIME:long=11234 DATE:long=20240902");
    for (const std::string& line : lines) EXPECT_EQ(line.find("no service"), std::string::npos) << line;
    // One day per 86400000 ms of the host clock, across a month's end.
    EXPECT_EQ(vellum::HostDate(10000 + 86'399'999u, 10000), 20240902);
    EXPECT_EQ(vellum::HostDate(10000 + 86'400'000u, 10000), 20240903);
    EXPECT_EQ(vellum::HostDate(10000 + 29u * 86'400'000u, 10000), 20241001);
    EXPECT_EQ(vellum::HostDate(10000 + 49u * 86'400'000u, 10000), 20241021);
    // This time does not fit a signed 32-bit number, so the calculation has to stay unsigned. The
    // difference of 3999990000 ms holds 46 whole days, which leads from September 2 to October 18.
    EXPECT_EQ(vellum::HostDate(4'000'000'000u, 10000), 20241018);
}

// RKPORT writes a date's short text into the request's buffer, never past its SIZE.
TEST_F(HostRuntimeTest, RkPortWritesTheShortDateWithinTheBuffer) {
    vellum::HostRuntime runtime(options_);
    // The guard follows the text directly, as char arrays need no padding, so a write past the 12
    // bytes would change it.
    struct Area {
        char text[12];
        char guard[4];
    };
    // Sends one date request and returns its STATUS. The buffer goes over as an address, so SIZE
    // is the only thing that tells the port where it ends.
    auto ask = [](std::int32_t date, char* buffer, std::int32_t size) {
        EDict record = FreshRecord(hostmsg::kQuery);
        EDictSetLong(&record, hostkey::DATE, date);
        EDictSetLong(&record, rkkey::SHORTDATE, 1);
        EDictSetHandle(&record, hostkey::STRING, AddressToWire(buffer));
        EDictSetLong(&record, rkkey::SIZE, size);
        VlPortSend(hostkey::RKPORT, &record);
        return EDictGetBool(&record, hostkey::STATUS);
    };
    struct Case {
        std::int32_t date;
        std::int32_t size;
        const char* text;
        bool status;
    };
    // SIZE includes the closing zero: 6 leaves room for "12/25" and 1 for an empty text, and a cut
    // text still counts as success. February 30 does not exist, so it fails with an empty text.
    // Date 0 stands for the host's current date.
    for (const Case c : {Case{20241225, 12, "12/25/2024", true}, Case{20240902, 12, "9/2/2024", true},
                         Case{20241225, 6, "12/25", true}, Case{20241225, 1, "", true},
                         Case{20240230, 12, "", false}, Case{0, 12, "9/2/2024", true}}) {
        Area area;
        // Filling the area with a known character makes any byte that the port wrote visible.
        std::memset(&area, 'x', sizeof area);
        EXPECT_EQ(ask(c.date, area.text, c.size), c.status) << c.date;
        EXPECT_STREQ(area.text, c.text) << c.date << " in " << c.size;
        EXPECT_EQ(std::string(area.guard, sizeof area.guard), "xxxx");
        // With size 12 the index would lie outside the text array, and the guard covers that case
        // instead.
        if (c.size < 12) {
            EXPECT_EQ(area.text[c.size], 'x') << "nothing past SIZE";
        }
    }
    // No buffer, or no room: nothing is written.
    char untouched[4] = {'a', 'b', 'c', '\0'};
    // With size 0 there is no room even for the closing zero, so the port may not touch the
    // buffer.
    EXPECT_FALSE(ask(20241225, untouched, 0));
    EXPECT_STREQ(untouched, "abc");
    EDict number = FreshRecord(hostmsg::kQuery);
    // STRING is set as a long here, not as a handle, so the type of the entry has to be checked
    // before its value is used as a pointer.
    EDictSetLong(&number, hostkey::STRING, 1234);
    EDictSetLong(&number, rkkey::SIZE, 8);
    VlPortSend(hostkey::RKPORT, &number);
    EXPECT_FALSE(EDictGetBool(&number, hostkey::STATUS)) << "a number where the buffer belongs is not an address";
}

TEST_F(HostRuntimeTest, AMessageBoxIsWrittenIntoTheTrace) {
    vellum::HostRuntime runtime(options_);
    EDict record = FreshRecord(hostmsg::kMessageBox);
    // An empty title is a text and is traced as "", unlike the null of a title that is no text.
    // The line break in the message is written as an escape, which keeps the note on one trace
    // line.
    EDictSetString(&record, hostkey::TITLETEXT, "");
    EDictSetString(&record, KoNameGet("Message"), "Line one\nline two");
    VlPortSend(hostkey::AppPort, &record);

    const std::vector<std::string> expected = {
        "10000 send AppPort 30016 TITLETEXT:text=\"\" Message:text=\"Line one\\nline two\"",
        "10000 note message box: title \"\" message \"Line one\\nline two\"",
        "10000 reply AppPort 30016",
    };
    EXPECT_EQ(Lines(), expected);
    EXPECT_FALSE(ferrule::QuitRequested());
}

TEST_F(HostRuntimeTest, AMessageBoxWhoseTextsAreNumbersIsNotFollowed) {
    vellum::HostRuntime runtime(options_);
    EDict record = FreshRecord(hostmsg::kMessageBox);
    EDictSetLong(&record, hostkey::TITLETEXT, 0x1234);
    EDictSetName(&record, KoNameGet("Message"), hostkey::NAME);
    VlPortSend(hostkey::AppPort, &record);

    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // Neither a long nor a name counts as text. Both are noted as null, and the number 0x1234 is
    // not read as an address.
    EXPECT_EQ(lines[1], "10000 note message box: title null message null");
}

TEST_F(HostRuntimeTest, TheQuitRequestEndsTheLoopAtTheEndOfItsTurn) {
    vellum::HostRuntime runtime(options_);
    EDict record = FreshRecord(hostmsg::kClose);
    // The post is due 100 ms later, at 10100. The loop may run for 60000 ms but stops there,
    // because the quit flag is checked once the turn is over. A posted record gets a deliver line
    // and no reply line.
    VlPortPost(hostkey::AppPort, &record, 100);
    ferrule::RunFor(60000);

    EXPECT_TRUE(ferrule::QuitRequested());
    EXPECT_EQ(ferrule::Now(), 10100u);
    const std::vector<std::string> expected = {
        "10000 post AppPort 30003 delay=100",
        "10100 deliver AppPort 30003",
        "10100 note quit requested",
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(HostRuntimeTest, ARequestNoServiceTakesIsNoted) {
    vellum::HostRuntime runtime(options_);
    // Nothing in the runtime handles this message. The send still returns and is traced with a
    // reply line, and the note between the two tells that nobody took it.
    EDict record = FreshRecord(hostmsg::kDraw);
    VlPortSend(hostkey::AppPort, &record);

    const std::vector<std::string> expected = {
        "10000 send AppPort 30072",
        "10000 note AppPort: no service for 30072",
        "10000 reply AppPort 30072",
    };
    EXPECT_EQ(Lines(), expected);
}

// The runtime lives only within the inner braces. After that a close request finds no handler, so
// it cannot set the quit flag.
TEST_F(HostRuntimeTest, TheHostPortsAreReleasedWithTheRuntime) {
    { vellum::HostRuntime runtime(options_); }
    EXPECT_FALSE(ferrule::IsServed(hostkey::AppPort));
    EDict record = FreshRecord(hostmsg::kClose);
    VlPortSend(hostkey::AppPort, &record);
    EXPECT_FALSE(ferrule::QuitRequested());
    // An empty trace shows that building and destroying the runtime writes nothing, and that the
    // late send no longer reaches the stream.
    EXPECT_TRUE(out_.str().empty());
}

}  // namespace
