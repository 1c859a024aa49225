/*
 * Feeds small input scripts as text through the parser and the player and checks what comes out at
 * the host's ports. Parse turns the text into events or one error. PlayInputScript sends the
 * events through the functions in InputPorts, some of which the tests replace to place sprites or
 * collect notes. A Watcher on the stack gathers the records the host delivers, and handlers
 * attached to ports catch posts, ticks and stop requests. All of this runs on one global host with
 * its own clock, so the fixture resets it around each test.
 */
#include "vellum/services/input_script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "wire/edict.h"
#include "vellum/ferrule/ferrule_host.h"

namespace {

using Kind = vellum::InputEvent::Kind;

// One delivery as the Watcher saw it. The record is held by value because OnRecord only gets a
// reference, and the tests read it after playback has ended.
struct Seen {
    NameAtom port;
    EDict record;
};

// Listens for exactly as long as it lives: the constructor registers its own address and the
// destructor takes it back. Declare it before PlayInputScript, or the records are missed.
class Watcher : public ferrule::Observer {
  public:
    Watcher() { ferrule::AddObserver(this); }
    ~Watcher() override { ferrule::RemoveObserver(this); }
    void OnRecord(ferrule::Delivery delivery, NameAtom port, const EDict& record, std::int32_t) override {
        // Posts do not pass this filter, as they are not delivered as events, and neither do
        // records with message 30040. The counts and indices checked in the tests rely on both
        // being left out.
        if (delivery == ferrule::Delivery::Event && record.message != 30040)
            seen.push_back(Seen{port, record});
    }
    std::vector<Seen> seen;
};

// Wraps the text in a stream, which is what the parser reads. A bad script comes back as a result
// with its error text set, so callers look at error before they use events.
vellum::ParsedScript Parse(const char* text) {
    std::istringstream in(text);
    return vellum::ParseInputScript(in);
}

// The same text gives the same atom, so ports, keys and names can be compared with == against N of
// their text.
NameAtom N(const char* text) {
    return KoNameGet(text);
}

// A quit request, an attached port or a moved clock left by one test would change the next one, so
// the host is reset on both sides.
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
    // Thirteen lines give eleven events, because the comment and the blank line produce none.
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
    // One number after key sets both the key code and the character. A second number replaces the
    // character alone, so "key 13 10" has ascii 10. A letter gives its capital as the key and
    // itself as the character.
    EXPECT_EQ(script.events[6].key, 19);
    EXPECT_EQ(script.events[6].ascii, 19);
    EXPECT_EQ(script.events[7].ascii, 10);
    EXPECT_EQ(script.events[8].key, 'A');
    EXPECT_EQ(script.events[8].ascii, 'a');
    EXPECT_EQ(script.events[9].ms, 201u);
    EXPECT_EQ(script.events[10].kind, Kind::Quit);
}

TEST_F(InputScriptTest, ReportsTheFirstBadLine) {
    // An error names the line, counted from 1, and then either the usage of that command or the
    // argument that could not be taken. A number outside the permitted range, such as key 300,
    // gets the same message as a word that is no number.
    EXPECT_EQ(Parse("click\n").error, "line 1: usage: click SPRITE [X Y]");
    EXPECT_EQ(Parse("wait 10\nwait ten\n").error, "line 2: not a number in range: ten");
    EXPECT_EQ(Parse("jump SpBall\n").error, "line 1: unknown event: jump");
    EXPECT_EQ(Parse("click SpBall 10\n").error, "line 1: usage: click SPRITE [X Y]");
    EXPECT_EQ(Parse("key 300\n").error, "line 1: not a number in range: 300");
    EXPECT_EQ(Parse("release now\n").error, "line 1: usage: release");
    // One bad line discards the whole script: the valid "wait 10" before it leaves no event
    // behind, so half a script cannot be played by mistake.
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
    // Read before playback, since the wait line moves this clock and the checks below compare
    // against the time at which the script began.
    const std::uint32_t start = ferrule::Now();
    vellum::PlayInputScript(script.events, vellum::DefaultInputPorts());

    // Seven lines make nine records: click 1, wait 0, press 2, release 3, in 1, out 1 and key 1.
    // The indices below follow that order.
    ASSERT_EQ(watcher.seen.size(), 9u);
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
    // No point was given on the press line, so the record to the scene has a single entry and
    // cannot hold an X and Y pair. The mouse port's record below has both keys all the same.
    EXPECT_EQ(EDictCount(&press), 1);
    // Every press also reports the pointer on the mouse's port.
    EXPECT_EQ(watcher.seen[2].port, N("pMouse"));
    EXPECT_EQ(watcher.seen[2].record.message, 30018);
    EXPECT_TRUE(EDictHas(&watcher.seen[2].record, N("X")));
    EXPECT_TRUE(EDictHas(&watcher.seen[2].record, N("Y")));

    // A release reaches the mouse's port and the scene on show; a press released is followed by the
    // event without keys on the mouse's port.
    EXPECT_EQ(watcher.seen[3].port, N("pMouse"));
    EXPECT_EQ(watcher.seen[3].record.message, 30025);
    EXPECT_EQ(watcher.seen[4].port, N("pScene"));
    EXPECT_EQ(watcher.seen[4].record.message, 30025);
    EXPECT_EQ(watcher.seen[5].port, N("pMouse"));
    EXPECT_EQ(watcher.seen[5].record.message, 30068);
    EXPECT_EQ(EDictCount(&watcher.seen[5].record), 0);

    // Rolling in is told from rolling out by the ACTION entry, BEGIN or END, and not by the
    // message number.
    const EDict& in = watcher.seen[6].record;
    EXPECT_EQ(in.message, 30027);
    EXPECT_EQ(EDictGetName(&in, N("CNAME")), N("CURSOR"));
    EXPECT_EQ(EDictGetName(&in, N("ACTION")), N("BEGIN"));
    EXPECT_EQ(EDictGetName(&watcher.seen[7].record, N("ACTION")), N("END"));

    EXPECT_EQ(watcher.seen[8].port, N("KeyboardPort"));
    EXPECT_EQ(watcher.seen[8].record.message, 30024);
    EXPECT_EQ(EDictGetLong(&watcher.seen[8].record, N("KEY")), 19);
}

// A press on no sprite reports the pointer and 30086; a release without a press before it has no 30068.
TEST_F(InputScriptTest, APressOnNothingAndAReleaseWithoutAPress) {
    Watcher watcher;
    const auto script = Parse("release\npress 120 300\nrelease\nrelease\n");
    ASSERT_TRUE(script.error.empty()) << script.error;
    vellum::PlayInputScript(script.events, vellum::DefaultInputPorts());
    std::vector<std::uint16_t> messages;
    for (const auto& seen : watcher.seen) messages.push_back(seen.record.message);
    // By line: the first release gives 30025 twice, the press 30018 and 30086, the next release
    // 30025 twice and then 30068, and the last release 30025 twice. The 30068 comes once because
    // the release before it used up the press.
    EXPECT_EQ(messages, (std::vector<std::uint16_t>{30025, 30025, 30018, 30086, 30025, 30025, 30068, 30025, 30025}));
    EXPECT_EQ(EDictGetLong(&watcher.seen[2].record, N("X")), 120);
    EXPECT_EQ(EDictGetLong(&watcher.seen[2].record, N("Y")), 300);
    // A press takes a sprite, a point, or a sprite and a point. "A 1" would need A to be a number,
    // "A 1 2 3" has one argument too many, and "1 x" fails on its second number.
    for (const char* bad : {"press A 1\n", "press A 1 2 3\n", "press 1 x\n"}) {
        EXPECT_FALSE(Parse(bad).error.empty()) << bad;
    }
}

TEST_F(InputScriptTest, APressAtAPointSaysWhereInTheSpriteItLanded) {
    Watcher watcher;
    vellum::InputPorts ports = vellum::DefaultInputPorts();
    // Puts every sprite on pScene with its corner at 100, 40. DX and DY are the point less that
    // corner: 130 - 100 = 30 and 52 - 40 = 12.
    ports.sprite_target = [](NameAtom, bool) { return vellum::SpriteTarget{N("pScene"), {}, 100, 40}; };
    vellum::PlayInputScript(Parse("press SpBall 130 52\n").events, ports);
    // Only the first record matters here, so the check leaves room for the pointer record that a
    // press also sends.
    ASSERT_GE(watcher.seen.size(), 1u);
    const EDict& press = watcher.seen[0].record;
    EXPECT_EQ(press.message, 30036);
    EXPECT_EQ(EDictGetLong(&press, N("X")), 130);
    EXPECT_EQ(EDictGetLong(&press, N("Y")), 52);
    EXPECT_EQ(EDictGetLong(&press, N("DX")), 30);
    EXPECT_EQ(EDictGetLong(&press, N("DY")), 12);
}

TEST_F(InputScriptTest, ADropLetsGoOverTheSpriteThatFollowsThePointer) {
    Watcher watcher;
    vellum::InputPorts ports = vellum::DefaultInputPorts();
    std::vector<std::string> notes;
    ports.note = [&notes](std::string_view note) { notes.emplace_back(note); };
    NameAtom following = 0;
    // Captured by reference, so the test can change which sprite follows between two plays of the
    // same parsed script. A 0 means that none does.
    ports.following = [&following] { return following; };
    const auto script = Parse("drop 30 40\n");
    ASSERT_TRUE(script.error.empty());
    vellum::PlayInputScript(script.events, ports);
    // Without a following sprite the drop is no error and stops nothing: it delivers no record and
    // leaves one note that says why.
    EXPECT_TRUE(watcher.seen.empty());
    EXPECT_EQ(notes, (std::vector<std::string>{"input dropped: drop: no sprite follows the pointer"}));

    // Even a name without text will do, because the drop takes the atom straight from the
    // following function. It arrives as 30035, the message a click has, with that atom under NAME.
    following = KoNameGetUnique();
    vellum::PlayInputScript(script.events, ports);
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(watcher.seen[0].record.message, 30035);
    EXPECT_EQ(EDictGetName(&watcher.seen[0].record, N("NAME")), following);
    EXPECT_EQ(EDictGetLong(&watcher.seen[0].record, N("X")), 30);
    EXPECT_EQ(Parse("drop 30\n").error, "line 1: usage: drop X Y");
}

TEST_F(InputScriptTest, WaitRunsTheHostLoopAndQuitStopsTheScript) {
    Watcher watcher;
    int ticks = 0;
    // The handler is a lambda without captures, so it cannot hold ticks itself. It reaches the
    // count through this static pointer, which is set again on each run because ticks is a local.
    static int* counter = nullptr;
    counter = &ticks;
    VlPortAttach(N("TimerPortTick"), [](EDict*) {
        ++*counter;
        return true;
    });
    const auto script = Parse("wait 120\nquit\nclick SpNever\n");
    const std::uint32_t start = ferrule::Now();
    vellum::PlayInputScript(script.events, vellum::DefaultInputPorts());
    // The tick port is called twice during the wait, yet the clock ends exactly 120 ms on: a wait
    // is not rounded to whole ticks.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(ferrule::Now(), start + 120);
    EXPECT_TRUE(ferrule::QuitRequested());
    EXPECT_TRUE(watcher.seen.empty()) << "nothing after the quit line is delivered";
}

TEST_F(InputScriptTest, SpriteEventsGoWhereTheHostPutsTheSpriteOrAreDroppedWithANote) {
    Watcher watcher;
    std::vector<std::string> notes;
    vellum::InputPorts ports = vellum::DefaultInputPorts();
    std::vector<bool> pointing;
    // Notes the second argument of each call, which tells whether the event needs the pointer on
    // the sprite (a click) or only the sprite to be there (rolling out).
    ports.sprite_target = [&pointing](NameAtom sprite, bool is_pointing) {
        pointing.push_back(is_pointing);
        // Port 0 means the event cannot be delivered. The text beside it is the reason, and it
        // ends up as the last part of the note.
        if (sprite == N("SpHidden")) return vellum::SpriteTarget{0, "hidden"};
        return vellum::SpriteTarget{N("pPersonalSpace"), {}};
    };
    ports.note = [&notes](std::string_view text) { notes.emplace_back(text); };
    vellum::PlayInputScript(Parse("click A\nclick SpHidden\nout SpHidden\n").events, ports);
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(watcher.seen[0].port, N("pPersonalSpace"));
    EXPECT_EQ(notes, (std::vector<std::string>{"input dropped: 30035 on SpHidden: hidden",
                                               "input dropped: 30027 on SpHidden: hidden"}));
    EXPECT_EQ(pointing, (std::vector<bool>{true, true, false})) << "leaving asks only that the sprite is there";
}

// A "#" followed by a number from 1 to 65535 stands for the atom with that number. Whatever does
// not fit this form is looked up as an ordinary name, the "#" included.
TEST_F(InputScriptTest, NamesWithoutTextAreWrittenAsTheTraceWritesThem) {
    const NameAtom unique = KoNameGetUnique();
    EXPECT_EQ(vellum::ScriptName("#" + std::to_string(unique)), unique);
    EXPECT_EQ(vellum::ScriptName("SpBall"), N("SpBall"));
    EXPECT_EQ(vellum::ScriptName("#"), N("#"));
    EXPECT_EQ(vellum::ScriptName("#0"), N("#0")) << "0 names nothing";
    EXPECT_EQ(vellum::ScriptName("#70000"), N("#70000")) << "beyond the 16-bit names";

    Watcher watcher;
    // The "#" starts a comment at the beginning of a line, as the first test shows, but here,
    // after the command, it belongs to the sprite's name.
    const std::string line = "click #" + std::to_string(unique) + "\n";
    vellum::PlayInputScript(Parse(line.c_str()).events, vellum::DefaultInputPorts());
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(EDictGetName(&watcher.seen[0].record, N("NAME")), unique);
}

TEST_F(InputScriptTest, ParsesAndDeliversKeyReleasesNavigationAndPosts) {
    const auto script = Parse(
        "keyup a\n"
        "nav ScSsGnat 2 3\n"
        "post pScene msgGoToScene NAME=SpUsGnatZapperMatte INDEX=4 X=-2\n"
        "post AppPort 30012\n");
    ASSERT_TRUE(script.error.empty()) << script.error;
    Watcher watcher;
    vellum::PlayInputScript(script.events, vellum::DefaultInputPorts());
    // Four lines but two records: the Watcher keeps only event deliveries, so neither post shows
    // up and the key release and the navigation stand at 0 and 1.
    ASSERT_EQ(watcher.seen.size(), 2u) << "posts are not host events";
    EXPECT_EQ(watcher.seen[0].port, N("KeyboardPort"));
    EXPECT_EQ(watcher.seen[0].record.message, 30065);
    EXPECT_EQ(EDictGetLong(&watcher.seen[0].record, N("KEY")), 'A');
    EXPECT_EQ(EDictGetLong(&watcher.seen[0].record, N("ASCII")), 'a');
    const EDict& nav = watcher.seen[1].record;
    EXPECT_EQ(watcher.seen[1].port, N("ComNavPort"));
    EXPECT_EQ(nav.message, 30052);
    EXPECT_EQ(EDictGetName(&nav, N("ACTIVITY")), N("ScSsGnat"));
    EXPECT_EQ(EDictGetLong(&nav, N("LEVEL")), 2);
    EXPECT_EQ(EDictGetLong(&nav, N("ROUND")), 3);

    EXPECT_EQ(Parse("nav ScSsGnat 2\n").error, "line 1: usage: nav ACTIVITY LEVEL ROUND");
    EXPECT_EQ(Parse("post pScene\n").error, "line 1: usage: post PORT MESSAGE [KEY=VALUE ...]");
    // A message given as a number has to lie in the host's range, so 12 is refused. One given as
    // text, like msgX in the next check, is taken as a name, and there it is the entry without a
    // key that fails.
    EXPECT_EQ(Parse("post pScene 12\n").error, "line 1: not a host message (30001 to 30086): 12");
    EXPECT_EQ(Parse("post pScene msgX =1\n").error, "line 1: not KEY=VALUE: =1");
    EXPECT_EQ(Parse("stop now\n").error, "line 1: usage: stop");
}

// A post of the script reaches its port on the host's next turn, with numbers as longs and the rest as
// names.
std::vector<EDict> posted;
// Copies the record during the call, so the test does not depend on it living on afterwards. The
// list is at namespace scope because a plain function has no other place to put it.
bool KeepPosted(EDict* record) {
    posted.push_back(*record);
    return true;
}

TEST_F(InputScriptTest, APostArrivesWithItsEntriesBeforeTheNextLine) {
    // Resetting the host does not empty this list, so the test does it itself.
    posted.clear();
    VlPortAttach(N("pScene"), &KeepPosted);
    vellum::PlayInputScript(Parse("post pScene msgGoToScene NAME=SpUsGnatZapperMatte INDEX=4\n").events,
                            vellum::DefaultInputPorts());
    ASSERT_EQ(posted.size(), 1u);
    // A message written as text travels as its atom in the same field that holds numbers such as
    // 30035 for host messages.
    EXPECT_EQ(posted[0].message, N("msgGoToScene"));
    EXPECT_EQ(EDictGetName(&posted[0], N("NAME")), N("SpUsGnatZapperMatte"));
    EXPECT_EQ(EDictGetLong(&posted[0], N("INDEX")), 4);
}

// The module's answer to a stop request: AOK = 0 refuses it, anything else lets the host quit.
std::int32_t stopAnswer = -1;
// The answer goes back through the record itself: the handler writes AOK into it. A negative
// stopAnswer writes nothing, which plays a module that ignores the request.
bool AnswerStop(EDict* record) {
    if (record->message == 30026 && stopAnswer >= 0) EDictSetLong(record, N("AOK"), stopAnswer);
    return true;
}

TEST_F(InputScriptTest, AStopQuitsUnlessTheModuleAnswersAokZero) {
    VlPortAttach(N("PM_Main"), &AnswerStop);
    std::vector<std::string> notes;
    vellum::InputPorts ports = vellum::DefaultInputPorts();
    ports.note = [&notes](std::string_view text) { notes.emplace_back(text); };

    stopAnswer = 0;
    vellum::PlayInputScript(Parse("stop\n").events, ports);
    EXPECT_FALSE(ferrule::QuitRequested());
    EXPECT_EQ(notes, (std::vector<std::string>{"stop refused by the module (AOK 0)"}));

    // The refused stop left the host running, so the same host can be asked again with the other
    // answer.
    stopAnswer = 1;
    vellum::PlayInputScript(Parse("stop\nclick SpNever\n").events, ports);
    EXPECT_TRUE(ferrule::QuitRequested());

    // The quit request from the stop above would make the last check pass by itself, so the host
    // is reset, and the handler is then attached anew.
    ferrule::Reset();
    VlPortAttach(N("PM_Main"), &AnswerStop);
    stopAnswer = -1;  // no answer at all
    vellum::PlayInputScript(Parse("stop\n").events, ports);
    EXPECT_TRUE(ferrule::QuitRequested());
}

}  // namespace

namespace {

// The pointer's own events go to the mouse's port with the position, wherever the pointer is.
TEST_F(InputScriptTest, PointerMovesAndPressesReachTheMousePortWithTheirPosition) {
    const auto script = Parse("move 310 -5\ndown 55 50\n");
    ASSERT_TRUE(script.error.empty()) << script.error;
    Watcher watcher;
    vellum::PlayInputScript(script.events, vellum::DefaultInputPorts());
    ASSERT_EQ(watcher.seen.size(), 2u);
    // The expected values repeat the script's numbers unchanged: the negative -5 arrives as it is
    // and is not clipped to 0.
    const struct {
        std::uint16_t message;
        std::int32_t x, y;
    } expected[] = {{30019, 310, -5}, {30018, 55, 50}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(watcher.seen[i].port, N("pMouse"));
        EXPECT_EQ(watcher.seen[i].record.message, expected[i].message);
        EXPECT_EQ(EDictGetLong(&watcher.seen[i].record, N("X")), expected[i].x);
        EXPECT_EQ(EDictGetLong(&watcher.seen[i].record, N("Y")), expected[i].y);
    }
    EXPECT_EQ(Parse("move 3\n").error, "line 1: usage: move X Y");
    // Both arguments are bad, and the error names the first.
    EXPECT_EQ(Parse("down a b\n").error, "line 1: not a number in range: a");
}

}  // namespace
