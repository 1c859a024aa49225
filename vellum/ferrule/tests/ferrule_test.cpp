// Tests of Ferrule: names, ports, sends, posts, the virtual clock and the host side.
#include "vellum/ferrule/ferrule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "wire/edict.h"
#include "vellum/ferrule/ferrule_host.h"

namespace {

constexpr std::uint16_t kTick = 30040;

// Handlers are plain functions; they log what they saw here.
struct Seen {
    int handler;
    NameAtom message;
    std::uint32_t time;
    const EDict* address;
};
std::vector<Seen> gSeen;

// Each N is a function of its own with its own address, so one port can hold several loggers and
// the log can tell which of them ran.
template <int N>
bool Logger(EDict* record) {
    gSeen.push_back(Seen{N, EDictGetMsg(record), EDictGetTime(record), record});
    return true;
}

NameAtom Name(const char* text) {
    return KoNameGet(text);
}

EDict Message(NameAtom message) {
    EDict record;
    EDictInit(&record);
    EDictSetMsg(&record, message);
    return record;
}

// The host's state is shared by the whole process, so it is reset on both sides of a test. The
// reset afterwards also drops services whose context is a local of the test that just ended. Names
// outlive the reset, so tests compare names with each other and not with fixed numbers.
class FerruleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        gSeen.clear();
    }
    void TearDown() override { ferrule::Reset(); }

    static std::vector<int> HandlerOrder() {
        std::vector<int> order;
        for (const Seen& seen : gSeen) order.push_back(seen.handler);
        return order;
    }
};

// --- names ---

TEST_F(FerruleTest, NamesAreNeverZeroAndEqualForEqualTexts) {
    const NameAtom a = KoNameGet("FerruleAlpha");
    EXPECT_NE(a, 0);
    EXPECT_EQ(KoNameGet("FerruleAlpha"), a);
    // The copy lies at another address, so an equal name shows that the characters are compared
    // and not the pointers.
    const std::string copy = "FerruleAlpha";
    EXPECT_EQ(KoNameGet(copy.c_str()), a);
    EXPECT_NE(KoNameGet("FerruleBeta"), a);
    EXPECT_NE(KoNameGet(""), 0);
}

TEST_F(FerruleTest, NamesAreCaseSensitive) {
    const char* const texts[] = {"TRUE", "True", "true", "MESSAGE", "Message"};
    std::set<NameAtom> atoms;
    for (const char* text : texts) atoms.insert(KoNameGet(text));
    EXPECT_EQ(atoms.size(), std::size(texts));
}

TEST_F(FerruleTest, TextsStayValidAndUnchanged) {
    const NameAtom atom = KoNameGet("FerruleLasting");
    const char* text = KoNameGetString(atom);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "FerruleLasting");
    // The text's address is taken before 2000 more names arrive and compared afterwards, so a
    // table that moved its texts while growing would fail here.
    for (int i = 0; i < 2000; ++i) KoNameGet(("FerruleFiller" + std::to_string(i)).c_str());
    EXPECT_EQ(KoNameGetString(atom), text);
    EXPECT_STREQ(text, "FerruleLasting");
    ferrule::Reset();
    EXPECT_EQ(KoNameGet("FerruleLasting"), atom) << "names survive a reset of the host";
}

TEST_F(FerruleTest, NoNameGetsAHostMessageNumber) {
    // Enough names to pass the host message range whatever the numbering.
    std::set<NameAtom> atoms;
    // Only 30000 non-zero numbers lie below the host range, so 30200 different names must reach
    // past it, even if this test runs first. Texts and unique names alternate because both kinds
    // have to skip the range.
    for (int i = 0; i < 30200; ++i) {
        const NameAtom atom =
            (i % 2 == 0) ? KoNameGet(("FerruleRange" + std::to_string(i)).c_str()) : KoNameGetUnique();
        ASSERT_NE(atom, 0);
        ASSERT_FALSE(atom >= 30001 && atom <= 30086) << atom;
        atoms.insert(atom);
    }
    EXPECT_EQ(atoms.size(), 30200u);
}

TEST_F(FerruleTest, UniqueNamesCollideWithNothing) {
    const NameAtom text = KoNameGet("FerruleTextName");
    const NameAtom u1 = KoNameGetUnique();
    const NameAtom u2 = KoNameGetUnique();
    EXPECT_NE(u1, 0);
    EXPECT_NE(u2, 0);
    EXPECT_NE(u1, u2);
    EXPECT_NE(u1, text);
    const NameAtom later = KoNameGet("FerruleInternedAfterUnique");
    EXPECT_NE(later, u1);
    EXPECT_NE(later, u2);
    ASSERT_NE(KoNameGetString(u1), nullptr);
    // A unique name fills no slot in the table, so interning the text it reports leads to some
    // other name.
    EXPECT_NE(KoNameGet(KoNameGetString(u1)), u1) << "no text gives a unique name";
}

TEST_F(FerruleTest, UnknownNamesGiveAnEmptyText) {
    ASSERT_NE(KoNameGetString(0), nullptr);
    EXPECT_STREQ(KoNameGetString(0), "");
    // A null text is answered with 0, the value that no real name has.
    EXPECT_EQ(KoNameGet(nullptr), 0);
}

// --- ports and sends ---

TEST_F(FerruleTest, HandlersRunInAttachOrderAndAttachingTwiceIsANoOp) {
    const NameAtom port = Name("FerrulePortOrder");
    VlPortAttach(port, &Logger<2>);
    VlPortAttach(port, &Logger<1>);
    VlPortAttach(port, &Logger<3>);
    // The second attach of Logger<1> must neither add a call nor move the handler to the end: the
    // order stays 2, 1, 3, not 2, 1, 3, 1 or 2, 3, 1.
    VlPortAttach(port, &Logger<1>);
    EDict record = Message(Name("msgOrder"));
    VlPortSend(port, &record);
    EXPECT_EQ(HandlerOrder(), (std::vector<int>{2, 1, 3}));
    for (const Seen& seen : gSeen) EXPECT_EQ(seen.address, &record) << "a send hands over the record itself";
}

TEST_F(FerruleTest, DetachedHandlersNoLongerRun) {
    const NameAtom port = Name("FerrulePortDetach");
    VlPortAttach(port, &Logger<1>);
    VlPortAttach(port, &Logger<2>);
    VlPortDetach(port, &Logger<1>);
    // Detaching a handler that is already gone must leave the rest of the list alone, so Logger<2>
    // still runs.
    VlPortDetach(port, &Logger<1>);
    EDict record = Message(1);
    VlPortSend(port, &record);
    EXPECT_EQ(HandlerOrder(), (std::vector<int>{2}));
}

NameAtom gChangingPort = 0;

// Changes the list of the port that is being delivered: it takes out itself and Logger<11>, which
// has not run yet, and adds Logger<13>. Starting from 10, 11, 12, the first send still runs those
// three and leaves 12, 13 for the second. The port is a global because a handler is given nothing
// but the record.
bool DetachesTheNext(EDict* record) {
    Logger<10>(record);
    VlPortDetach(gChangingPort, &DetachesTheNext);
    VlPortDetach(gChangingPort, &Logger<11>);
    VlPortAttach(gChangingPort, &Logger<13>);
    return true;
}

TEST_F(FerruleTest, ChangingTheHandlersDuringDeliveryIsSafe) {
    gChangingPort = Name("FerrulePortChanging");
    VlPortAttach(gChangingPort, &DetachesTheNext);
    VlPortAttach(gChangingPort, &Logger<11>);
    VlPortAttach(gChangingPort, &Logger<12>);
    EDict record = Message(1);
    VlPortSend(gChangingPort, &record);
    // This delivery works on the list as it was when it began.
    EXPECT_EQ(HandlerOrder(), (std::vector<int>{10, 11, 12}));
    gSeen.clear();
    VlPortSend(gChangingPort, &record);
    EXPECT_EQ(HandlerOrder(), (std::vector<int>{12, 13}));
}

NameAtom gInnerPort = 0;
NameAtom gStatusKey = 0;

bool InnerReplies(EDict* record) {
    Logger<21>(record);
    EDictSetLong(record, gStatusKey, 1);
    return true;
}

// Sends a second record from inside a handler and uses its reply at once, which works because a
// send returns only after the inner handlers have run. InnerReplies writes 1, so this handler
// stores 1 + 10 = 11, and the log reads 20, 21, 22.
bool OuterAsksInner(EDict* record) {
    Logger<20>(record);
    EDict request = Message(Name("msgInner"));
    VlPortSend(gInnerPort, &request);
    EDictSetLong(record, gStatusKey, EDictGetLong(&request, gStatusKey) + 10);
    Logger<22>(record);
    return true;
}

TEST_F(FerruleTest, SendsNest) {
    gInnerPort = Name("FerrulePortInner");
    gStatusKey = Name("STATUS");
    const NameAtom outer = Name("FerrulePortOuter");
    VlPortAttach(outer, &OuterAsksInner);
    VlPortAttach(gInnerPort, &InnerReplies);
    EDict record = Message(Name("msgOuter"));
    VlPortSend(outer, &record);
    EXPECT_EQ(HandlerOrder(), (std::vector<int>{20, 21, 22}));
    EXPECT_EQ(EDictGetLong(&record, gStatusKey), 11);
}

TEST_F(FerruleTest, SendStampsTheClock) {
    const NameAtom port = Name("FerrulePortClock");
    VlPortAttach(port, &Logger<1>);
    EDict record = Message(1);
    VlPortSend(port, &record);
    EXPECT_EQ(EDictGetTime(&record), 10000u);
    ASSERT_EQ(gSeen.size(), 1u);
    // The handler saw the same time as the caller's record holds, so the stamp is written before
    // the handlers run.
    EXPECT_EQ(gSeen[0].time, 10000u);
    ferrule::Tick();
    VlPortSend(port, &record);
    EXPECT_EQ(EDictGetTime(&record), 10000u + ferrule::kTickMs);
}

TEST_F(FerruleTest, SendAndPostToAPortWithNobodyBehindItDoNothing) {
    const NameAtom port = Name("FerrulePortEmpty");
    const NameAtom key = Name("X");
    EDict record = Message(Name("msgNobody"));
    EDictSetLong(&record, key, 5);
    EDict before = record;
    VlPortSend(port, &record);
    // A send stamps the clock even when nobody is behind the port, so the time is evened out
    // first; the rest of the record must be unchanged byte for byte.
    before.time = record.time;
    EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
    VlPortPost(port, &record, 0);
    ferrule::Tick();
    // The post was due at this tick. With no handler to take it, it is dropped and does not wait
    // in the queue for one to be attached.
    EXPECT_EQ(ferrule::PendingPosts(), 0u);
    EXPECT_TRUE(gSeen.empty());
}

// --- posts ---

TEST_F(FerruleTest, PostsAreCopies) {
    const NameAtom port = Name("FerrulePortCopy");
    const NameAtom key = Name("X");
    VlPortAttach(port, &Logger<1>);
    {
        EDict record = Message(Name("msgCopied"));
        EDictSetLong(&record, key, 41);
        VlPortPost(port, &record, 0);
        // The record is first changed and then overwritten whole before delivery, so 41 can arrive
        // only if the queue took its own copy at the time of the post.
        EDictSetLong(&record, key, 99);
        std::memset(&record, 0xCD, sizeof record);
    }
    struct Checker {
        static bool Check(EDict* record) {
            Logger<2>(record);
            EXPECT_EQ(EDictGetLong(record, KoNameGet("X")), 41);
            return true;
        }
    };
    // Attached after the post was queued, yet expected to run: the handlers are those on the port
    // at delivery, not those at posting.
    VlPortAttach(port, &Checker::Check);
    ferrule::DeliverDuePosts();
    EXPECT_EQ(HandlerOrder(), (std::vector<int>{1, 2}));
    EXPECT_EQ(gSeen[0].message, Name("msgCopied"));
}

TEST_F(FerruleTest, PostsArriveByDueTimeThenInPostingOrder) {
    const NameAtom port = Name("FerrulePortDue");
    VlPortAttach(port, &Logger<1>);
    const struct {
        NameAtom message;
        std::int32_t delay;
    } posts[] = {{1, 200}, {2, 100}, {3, 100}, {4, 0}, {5, -1}, {6, 120}, {7, -999}, {8, 100}};
    for (const auto& post : posts) {
        EDict record = Message(post.message);
        VlPortPost(port, &record, post.delay);
    }
    // Turns come every 50 ms, so message 6, due at 10120, is delivered at 10150. The posts with no
    // delay are expected at 10000, before the clock first moves.
    ferrule::RunFor(300);
    std::vector<NameAtom> order;
    std::vector<std::uint32_t> times;
    for (const Seen& seen : gSeen) {
        order.push_back(seen.message);
        times.push_back(seen.time);
    }
    EXPECT_EQ(order, (std::vector<NameAtom>{4, 5, 7, 2, 3, 8, 6, 1}));
    // Each is stamped with the clock when it is delivered, at the first turn at or after its due time.
    EXPECT_EQ(times, (std::vector<std::uint32_t>{10000, 10000, 10000, 10100, 10100, 10100, 10150, 10200}));
}

NameAtom gSelfPort = 0;
int gRepostsLeft = 0;

// Queues the record it was handed once more while reposts are left. With gRepostsLeft at 3, the
// send and the first two turns each queue one post, and the third turn finds the count at 0 and
// queues none. That makes four calls in all.
bool PostsAgain(EDict* record) {
    Logger<1>(record);
    if (gRepostsLeft-- > 0) VlPortPost(gSelfPort, record, 0);
    return true;
}

TEST_F(FerruleTest, ImmediatePostsWaitForTheNextTurn) {
    gSelfPort = Name("FerrulePortSelf");
    VlPortAttach(gSelfPort, &PostsAgain);
    gRepostsLeft = 3;
    EDict record = Message(1);
    VlPortSend(gSelfPort, &record);  // the handler posts from inside the send
    EXPECT_EQ(gSeen.size(), 1u) << "nothing posted is delivered inside the current call";
    EXPECT_EQ(ferrule::PendingPosts(), 1u);
    for (std::size_t turn = 1; turn <= 3; ++turn) {
        // A post queued by a handler during this call must wait for the next one. If it were
        // delivered in the same call, all three reposts would arrive in the first turn.
        ferrule::DeliverDuePosts();
        EXPECT_EQ(gSeen.size(), 1u + turn) << "one delivery per turn";
    }
    ferrule::DeliverDuePosts();
    EXPECT_EQ(gSeen.size(), 4u);
    EXPECT_EQ(ferrule::PendingPosts(), 0u);
}

TEST_F(FerruleTest, NegativeAndZeroDelaysAreNeverDeliveredInsideThePost) {
    const NameAtom port = Name("FerrulePortNow");
    VlPortAttach(port, &Logger<1>);
    for (std::int32_t delay : {0, -1, -999}) {
        EDict record = Message(1);
        VlPortPost(port, &record, delay);
        EXPECT_TRUE(gSeen.empty()) << delay;
    }
    // All three are still queued after the loop, so neither a zero nor a negative delay runs a
    // handler from within VlPortPost. The tick below then delivers them together.
    EXPECT_EQ(ferrule::PendingPosts(), 3u);
    ferrule::Tick();
    EXPECT_EQ(gSeen.size(), 3u);
}

// --- clock and ticks ---

TEST_F(FerruleTest, ClockStartsAt10000) {
    EXPECT_EQ(ferrule::Now(), 10000u);
    ferrule::Tick();
    EXPECT_EQ(ferrule::Now(), 10000u + ferrule::kTickMs);
    ferrule::Reset();
    EXPECT_EQ(ferrule::Now(), 10000u);
}

TEST_F(FerruleTest, TicksReachTimerPortTickAndWholeSecondsTimerPortSeconds) {
    VlPortAttach(Name("TimerPortTick"), &Logger<1>);
    VlPortAttach(Name("TimerPortSeconds"), &Logger<2>);
    ferrule::RunFor(3000);
    EXPECT_EQ(ferrule::Now(), 13000u);
    std::vector<std::uint32_t> ticks, seconds;
    // Both timer ports carry the same message number, so the handler's number is what separates
    // ticks from seconds.
    for (const Seen& seen : gSeen) {
        EXPECT_EQ(seen.message, kTick);
        (seen.handler == 1 ? ticks : seconds).push_back(seen.time);
    }
    ASSERT_EQ(ticks.size(), 3000u / ferrule::kTickMs);
    // The clock moves before the tick is delivered, so the first tick is stamped 10050 and the
    // sixtieth 13000; none carries the starting time 10000.
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i], 10000u + (i + 1) * ferrule::kTickMs);
    EXPECT_EQ(seconds, (std::vector<std::uint32_t>{11000, 12000, 13000}));
}

// Asks to quit on the tick stamped 10500, the tenth. RunFor finishes that tick and stops, so the
// clock stays at 10500 and does not go on to 15000.
bool QuitsAtHalfASecond(EDict* record) {
    if (EDictGetTime(record) >= 10500) ferrule::RequestQuit();
    return true;
}

TEST_F(FerruleTest, RunForStopsAtTheQuitRequest) {
    VlPortAttach(Name("TimerPortTick"), &QuitsAtHalfASecond);
    ferrule::RunFor(5000);
    EXPECT_TRUE(ferrule::QuitRequested());
    EXPECT_EQ(ferrule::Now(), 10500u);
    ferrule::Reset();
    EXPECT_FALSE(ferrule::QuitRequested());
}

TEST_F(FerruleTest, EventsAreStampedAndDelivered) {
    const NameAtom port = Name("FerrulePortEvent");
    VlPortAttach(port, &Logger<1>);
    ferrule::Tick();
    EDict record = Message(30035);
    ferrule::DeliverEvent(port, &record);
    ASSERT_EQ(gSeen.size(), 1u);
    // One tick has passed, so the stamp is 10000 + 50. It must show both in what the handler saw
    // and in the caller's record.
    EXPECT_EQ(gSeen[0].time, 10050u);
    EXPECT_EQ(EDictGetTime(&record), 10050u);
}

// --- property store ---

TEST_F(FerruleTest, PSGetIsNullWithoutAStore) {
    alignas(8) unsigned char key[8] = {};
    EXPECT_EQ(PSGet(reinterpret_cast<const PSValue*>(key)), nullptr);
    EXPECT_EQ(PSGet(nullptr), nullptr);
}

// Used for its address alone: the test checks that PSGet hands back exactly the pointer the
// installed lookup returned.
alignas(8) unsigned char gStoredValue[8];

PSValue* FixedLookup(const PSValue* /*key*/) {
    return reinterpret_cast<PSValue*>(gStoredValue);
}

TEST_F(FerruleTest, PSGetAsksTheInstalledStoreUntilReset) {
    alignas(8) unsigned char key[8] = {};
    ferrule::SetPropertyLookup(&FixedLookup);
    EXPECT_EQ(PSGet(reinterpret_cast<const PSValue*>(key)), reinterpret_cast<PSValue*>(gStoredValue));
    // A reset also uninstalls the lookup, so the same key gives null again.
    ferrule::Reset();
    EXPECT_EQ(PSGet(reinterpret_cast<const PSValue*>(key)), nullptr);
}

// --- host services and observers ---

struct ServiceLog {
    int calls = 0;
    NameAtom port = 0;
};

// Stands in for a host service. Unlike a module handler it is given a context, so its calls are
// counted in a log local to the test, which must outlive the time the service is installed.
void RepliesWithStatus(void* context, NameAtom port, EDict* record) {
    auto* log = static_cast<ServiceLog*>(context);
    ++log->calls;
    log->port = port;
    EDictSetLong(record, KoNameGet("STATUS"), 1);
    EDictSetName(record, KoNameGet("NAME"), KoNameGet("FerruleReplyName"));
}

// Finds STATUS already set, which holds only if the service wrote its reply before the module's
// handlers were called.
bool SeesTheReply(EDict* record) {
    Logger<1>(record);
    EXPECT_EQ(EDictGetLong(record, KoNameGet("STATUS")), 1) << "the service runs before module handlers";
    return true;
}

TEST_F(FerruleTest, HostServiceWritesItsReplyIntoTheSentRecord) {
    const NameAtom port = Name("FerrulePortServed");
    ServiceLog log;
    EXPECT_FALSE(ferrule::IsServed(port));
    ferrule::ServePort(port, &RepliesWithStatus, &log);
    EXPECT_TRUE(ferrule::IsServed(port));
    VlPortAttach(port, &SeesTheReply);
    EDict record = Message(30062);
    VlPortSend(port, &record);
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(log.port, port);
    EXPECT_EQ(EDictGetLong(&record, Name("STATUS")), 1);
    EXPECT_EQ(EDictGetName(&record, Name("NAME")), Name("FerruleReplyName"));
    EXPECT_EQ(gSeen.size(), 1u);
    ferrule::UnservePort(port);
    VlPortDetach(port, &SeesTheReply);
    EXPECT_FALSE(ferrule::IsServed(port));
    // A new record is needed here, because the first one still holds the STATUS of its reply and
    // would hide whether the service ran again.
    EDict again = Message(30062);
    VlPortSend(port, &again);
    EXPECT_EQ(log.calls, 1);
    EXPECT_FALSE(EDictHas(&again, Name("STATUS")));
}

// Copies the fields it needs into a row, since the record's address must not be kept after the
// call. Whether STATUS is present tells a request from its reply, as both are the same record seen
// at two moments.
class Recorder : public ferrule::Observer {
  public:
    struct Row {
        ferrule::Delivery delivery;
        NameAtom port;
        NameAtom message;
        bool hasStatus;
        std::int32_t delay;
    };
    std::vector<Row> rows;
    NameAtom watched = 0;
    void OnRecord(ferrule::Delivery delivery, NameAtom port, const EDict& record,
                  std::int32_t delay) override {
        if (port != watched) return;  // the clock's ticks cross too
        rows.push_back(
            Row{delivery, port, EDictGetMsg(&record), EDictHas(&record, KoNameGet("STATUS")), delay});
    }
};

TEST_F(FerruleTest, ObserversSeeEveryCrossing) {
    const NameAtom port = Name("FerrulePortObserved");
    ServiceLog log;
    ferrule::ServePort(port, &RepliesWithStatus, &log);
    Recorder recorder;
    recorder.watched = port;
    ferrule::AddObserver(&recorder);
    EDict request = Message(30062);
    VlPortSend(port, &request);
    EDict posted = Message(30041);
    VlPortPost(port, &posted, 70);
    // The post is due at 10070, between the turns at 10050 and 10100, so 100 ms are needed for it
    // to arrive.
    ferrule::RunFor(100);
    // The recorder is a local that the host does not own, so it has to be removed before it goes
    // out of scope. The send that follows must add no row, which keeps the count at four: Send,
    // Reply, Post, Delivered.
    ferrule::RemoveObserver(&recorder);
    VlPortSend(port, &request);
    using D = ferrule::Delivery;
    ASSERT_EQ(recorder.rows.size(), 4u);
    EXPECT_EQ(recorder.rows[0].delivery, D::Send);
    EXPECT_FALSE(recorder.rows[0].hasStatus);
    EXPECT_EQ(recorder.rows[1].delivery, D::Reply);
    EXPECT_TRUE(recorder.rows[1].hasStatus);
    EXPECT_EQ(recorder.rows[2].delivery, D::Post);
    EXPECT_EQ(recorder.rows[2].delay, 70);
    EXPECT_EQ(recorder.rows[2].message, 30041);
    EXPECT_EQ(recorder.rows[3].delivery, D::Delivered);
    for (const auto& row : recorder.rows) EXPECT_EQ(row.port, port);
}

TEST_F(FerruleTest, ResetForgetsHandlersServicesAndPosts) {
    const NameAtom port = Name("FerrulePortReset");
    ServiceLog log;
    ferrule::ServePort(port, &RepliesWithStatus, &log);
    VlPortAttach(port, &Logger<1>);
    EDict record = Message(1);
    VlPortPost(port, &record, 0);
    VlPortPost(port, &record, 500);
    // One tick delivers the post without delay to both the service and the handler, and leaves the
    // one due at 10500 in the queue for the reset to discard.
    ferrule::Tick();
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(ferrule::PendingPosts(), 1u);
    ferrule::Reset();
    // The log belongs to the tests and not to the host, so Reset does not empty it.
    gSeen.clear();
    EXPECT_EQ(ferrule::PendingPosts(), 0u);
    EXPECT_FALSE(ferrule::IsServed(port));
    VlPortSend(port, &record);
    // Runs past the 500 ms of the discarded post, so it would show up here if the reset had kept
    // it.
    ferrule::RunFor(1000);
    EXPECT_TRUE(gSeen.empty());
    EXPECT_EQ(log.calls, 1);
}

}  // namespace

namespace {

// Global because the note function is a plain function pointer, and a lambda that captures nothing
// is the only kind that converts to one.
std::vector<std::string> full_notes;

// Filling the name table runs in a child process, so that the table of this one stays usable.
void FillTheNameTable() {
    const NameAtom early = KoNameGet("EarlyName");
    ferrule::SetNameTableFullNote([](void*, std::string_view text) { full_notes.emplace_back(text); }, nullptr);
    // NamesLeft ends the loop, so no text should be refused while it runs. A refusal here means
    // the count promised more names than the table could give, and it exits with 3 to stand apart
    // from the checks below, which exit with 1.
    for (int i = 0; ferrule::NamesLeft() > 0; ++i) {
        if (KoNameGet(("Filler" + std::to_string(i)).c_str()) == 0) std::exit(3);
    }
    // The unique name is asked for only after the text was refused, so two refusals leave two
    // notes with the text's first.
    const bool refused = KoNameGet("OneTooMany") == 0 && KoNameGetUnique() == 0;
    const bool noted = full_notes.size() == 2 && full_notes[0] == "OneTooMany";
    // Names given before the table filled must still be found by text and give their text back,
    // both the one made before the loop and the first one made inside it.
    const bool kept = KoNameGet("EarlyName") == early && std::strcmp(KoNameGetString(early), "EarlyName") == 0 &&
                      KoNameGet("Filler0") != 0;
    std::exit(refused && noted && kept ? 0 : 1);
}

// The child's exit code carries the result: 0 only when the refusals, the notes and the old names
// all came out as expected.
TEST(FerruleNameTableTest, AFullTableRefusesNewNamesVisiblyAndKeepsTheOldOnes) {
    EXPECT_EXIT(FillTheNameTable(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
