/*
 * Checks the input script parser and player against the ferrule host. The parser tests feed text
 * to ParseInputScript and look at the events or the error. The player tests run parsed events
 * through PlayInputScript while a Watcher, registered as a host observer, collects the delivered
 * records, so that port, message, time stamp and entries can be compared afterwards. The host's
 * state is shared by all the tests, so the fixture resets it before and after each one.
 */
#include "vellum/host/input_script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "host/edict.h"
#include "vellum/ferrule/ferrule_host.h"

namespace {

using Kind = vellum::InputEvent::Kind;

// The record is held by value, because the tests look at it after the delivery has ended.
struct Seen {
    NameAtom port;
    EDict record;
};

class Watcher : public ferrule::Observer {
  public:
    // Registration lasts as long as the object: a Watcher local to a test is removed before
    // TearDown resets the host.
    Watcher() { ferrule::AddObserver(this); }
    ~Watcher() override { ferrule::RemoveObserver(this); }
    void OnRecord(ferrule::Delivery delivery, NameAtom port, const EDict& record, std::int32_t) override {
        // Other kinds of delivery and message 30040 are left out, so the indexes into seen count
        // only the remaining events, in order of delivery.
        if (delivery == ferrule::Delivery::Event && record.message != 30040)
            seen.push_back(Seen{port, record});
    }
    std::vector<Seen> seen;
};

vellum::ParsedScript Parse(const char* text) {
    std::istringstream in(text);
    return vellum::ParseInputScript(in);
}

NameAtom N(const char* text) {
    return KoNameGet(text);
}

class InputScriptTest : public ::testing::Test {
  protected:
    void SetUp() override { ferrule::Reset(); }
    void TearDown() override { ferrule::Reset(); }
};

TEST_F(InputScriptTest, ParsesEveryKindOfLine) {
    const auto script = Parse(
        "# a comment\n"
        "\n"
        "click SpUsHelp\n"
        "click SpBall 120 -40\n"
        "press SpBall\n"
        "release\n"
        "in SpUsHelp\n"
        "out SpUsHelp\n"
        "key 19\n"
        "key 13 10\n"
        "key a\n"
        "wait 201\n"
        "quit\n");
    ASSERT_TRUE(script.error.empty()) << script.error;
    ASSERT_EQ(script.events.size(), 11u);
    EXPECT_EQ(script.events[0].kind, Kind::Click);
    EXPECT_EQ(script.events[0].sprite, "SpUsHelp");
    EXPECT_FALSE(script.events[0].has_position);
    EXPECT_EQ(script.events[0].line, 3);
    EXPECT_TRUE(script.events[1].has_position);
    EXPECT_EQ(script.events[1].x, 120);
    EXPECT_EQ(script.events[1].y, -40);
    EXPECT_EQ(script.events[2].kind, Kind::Press);
    EXPECT_EQ(script.events[3].kind, Kind::Release);
    EXPECT_EQ(script.events[4].kind, Kind::RollIn);
    EXPECT_EQ(script.events[5].kind, Kind::RollOut);
    EXPECT_EQ(script.events[6].key, 19);
    // A key line with one number uses it for both the code and the character; a second number sets
    // the character apart, as 10 does in "key 13 10".
    EXPECT_EQ(script.events[6].ascii, 19);
    EXPECT_EQ(script.events[7].ascii, 10);
    // A letter gives the upper-case letter as its key code and keeps its own case as the
    // character.
    EXPECT_EQ(script.events[8].key, 'A');
    EXPECT_EQ(script.events[8].ascii, 'a');
    EXPECT_EQ(script.events[9].ms, 201u);
    EXPECT_EQ(script.events[10].kind, Kind::Quit);
}

TEST_F(InputScriptTest, ReportsTheFirstBadLine) {
    EXPECT_EQ(Parse("click\n").error, "line 1: usage: click SPRITE [X Y]");
    EXPECT_EQ(Parse("wait 10\nwait ten\n").error, "line 2: not a number in range: ten");
    EXPECT_EQ(Parse("jump SpBall\n").error, "line 1: unknown event: jump");
    EXPECT_EQ(Parse("click SpBall 10\n").error, "line 1: usage: click SPRITE [X Y]");
    EXPECT_EQ(Parse("key 300\n").error, "line 1: not a number in range: 300");
    EXPECT_EQ(Parse("release now\n").error, "line 1: usage: release");
    // One bad line empties the whole result: the good wait before it is not kept either, so half a
    // script cannot be played by mistake.
    EXPECT_TRUE(Parse("wait 10\nquit 1\n").events.empty());
}

TEST_F(InputScriptTest, DeliversEachEventToItsPortWithTheHostClock) {
    Watcher watcher;
    const auto script = Parse(
        "click SpBall 5 6\n"
        "wait 201\n"
        "press SpBall\n"
        "release\n"
        "in SpBall\n"
        "out SpBall\n"
        "key 19\n");
    ASSERT_TRUE(script.error.empty());
    const std::uint32_t start = ferrule::Now();
    vellum::PlayInputScript(script.events, vellum::DefaultInputPorts());

    // Seven lines give six records, because the wait only moves the clock.
    ASSERT_EQ(watcher.seen.size(), 6u);
    const EDict& click = watcher.seen[0].record;
    EXPECT_EQ(watcher.seen[0].port, N("pScene"));
    EXPECT_EQ(click.message, 30035);
    EXPECT_EQ(click.time, start);
    EXPECT_EQ(EDictGetName(&click, N("NAME")), N("SpBall"));
    EXPECT_EQ(EDictGetLong(&click, N("X")), 5);
    EXPECT_EQ(EDictGetLong(&click, N("Y")), 6);

    const EDict& press = watcher.seen[1].record;
    EXPECT_EQ(press.message, 30036);
    EXPECT_EQ(press.time, start + 201) << "a wait moves the clock by exactly its milliseconds";
    // The single entry shows that a press carries no X or Y, unlike the click above.
    EXPECT_EQ(EDictCount(&press), 1);

    EXPECT_EQ(watcher.seen[2].port, N("pMouse"));
    EXPECT_EQ(watcher.seen[2].record.message, 30025);

    const EDict& in = watcher.seen[3].record;
    EXPECT_EQ(in.message, 30027);
    EXPECT_EQ(EDictGetName(&in, N("CNAME")), N("CURSOR"));
    EXPECT_EQ(EDictGetName(&in, N("ACTION")), N("BEGIN"));
    EXPECT_EQ(EDictGetName(&watcher.seen[4].record, N("ACTION")), N("END"));

    EXPECT_EQ(watcher.seen[5].port, N("KeyboardPort"));
    EXPECT_EQ(watcher.seen[5].record.message, 30024);
    EXPECT_EQ(EDictGetLong(&watcher.seen[5].record, N("KEY")), 19);
}

TEST_F(InputScriptTest, WaitRunsTheHostLoopAndQuitStopsTheScript) {
    Watcher watcher;
    int ticks = 0;
    static int* counter = nullptr;
    // The handler below captures nothing, so it reaches this test's count through the static
    // pointer, which must be set before the handler can run.
    counter = &ticks;
    VlPortAttach(N("TimerPortTick"), [](EDict*) {
        ++*counter;
        return true;
    });
    const auto script = Parse("wait 120\nquit\nclick SpNever\n");
    const std::uint32_t start = ferrule::Now();
    vellum::PlayInputScript(script.events, vellum::DefaultInputPorts());
    // Ticks and clock are checked apart: the handler must have run twice, and the clock must stand
    // at exactly start + 120.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(ferrule::Now(), start + 120);
    EXPECT_TRUE(ferrule::QuitRequested());
    EXPECT_TRUE(watcher.seen.empty()) << "nothing after the quit line is delivered";
}

TEST_F(InputScriptTest, SceneEventsFollowTheSceneReportPort) {
    Watcher watcher;
    NameAtom current = N("pScene");
    vellum::InputPorts ports = vellum::DefaultInputPorts();
    // Captures by reference, so changing current between the two plays changes the answer; the
    // same script must then arrive at the other port without new ports being made.
    ports.scene_port = [&current] { return current; };
    const auto script = Parse("click A\n");
    vellum::PlayInputScript(script.events, ports);
    current = N("pPersonalSpace");
    vellum::PlayInputScript(script.events, ports);
    ASSERT_EQ(watcher.seen.size(), 2u);
    EXPECT_EQ(watcher.seen[0].port, N("pScene"));
    EXPECT_EQ(watcher.seen[1].port, N("pPersonalSpace"));
}

}  // namespace
