// The cursor request 30053 {NAME} on AppPort, resolved against the host's system cursors and the
// common resources library.
#include "vellum/services/cursor_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/host_runtime.h"

namespace {

using vellum::CursorService;
using vellum::CursorSource;
using vellum::PortRouter;
using vellum::ResourceLibrary;

// The path comes from a macro that must expand to a string literal, since it initializes a
// constexpr pointer.
constexpr const char* kCorvinaPath = CORVINA_LIBRARY_PATH;

// The library is loaded once per suite and shared through a static pointer, while the notes belong
// to one test, because gtest makes a new fixture object for each test. CursorRequest derives from
// this class but is a suite of its own, so the load and the delete run again for it.
class CursorServiceTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        // The static pointer takes ownership from the unique_ptr here. TearDownTestSuite deletes
        // the library and clears the pointer, so that the next suite does not start with a
        // dangling one.
        library_ = ResourceLibrary::Load(kCorvinaPath, &error).release();
        ASSERT_NE(library_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
    }
    void SetUp() override { ferrule::Reset(); }
    // A test's router and service are locals of its body, so they are already destroyed when this
    // second reset runs.
    void TearDown() override { ferrule::Reset(); }

    // The callback holds `this` and copies each note into notes_, so the service must not outlive
    // the fixture. The router is passed by reference; the tests declare it before the service, so
    // that it is destroyed after it. The library may be null.
    std::unique_ptr<CursorService> Serve(PortRouter& router, const ResourceLibrary* library) {
        return std::make_unique<CursorService>(router, library,
                                               [this](std::string_view note) { notes_.emplace_back(note); });
    }

    static void SendCursor(NameAtom port, NameAtom name) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, hostmsg::kCursor);
        // A name of 0 leaves the NAME key out of the record instead of sending it with the value
        // 0.
        if (name != 0) EDictSetName(&record, hostkey::NAME, name);
        // The tests read the notes and the current cursor straight after this call, so they depend
        // on the request being handled before it returns.
        VlPortSend(port, &record);
    }

    static ResourceLibrary* library_;
    std::vector<std::string> notes_;
};

ResourceLibrary* CursorServiceTest::library_ = nullptr;

struct CursorCase {
    const char* name;
    const char* note;
    // When false, current() must still be 0 after the request.
    bool is_set;
};

// gtest finds this function by argument-dependent lookup, so it must stay in the namespace of
// CursorCase; without it a failing case is printed as raw bytes.
void PrintTo(const CursorCase& c, std::ostream* os) {
    *os << c.name;
}

class CursorRequest : public CursorServiceTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorRequest, TheTraceSaysWhichCursorWasSetOrThatThereIsNone) {
    PortRouter app_port(hostkey::AppPort);
    const auto service = Serve(app_port, library_);
    SendCursor(hostkey::AppPort, KoNameGet(GetParam().name));
    // Comparing the whole vector also fails when one request leaves no note or more than one.
    EXPECT_EQ(notes_, std::vector<std::string>{GetParam().note});
    EXPECT_EQ(service->current(), GetParam().is_set ? KoNameGet(GetParam().name) : 0);
}

// The cases cover a cursor from the library, a system cursor, which the note marks as such, and an
// absent one. CURSORGLOVE is found but cursorglove is not, so letter case counts. CURSORNULL is
// set like the others: current() becomes its name, not 0.
INSTANTIATE_TEST_SUITE_P(
    Names, CursorRequest,
    ::testing::Values(CursorCase{"CURSORGLOVE", "cursor CURSORGLOVE set", true},
                      CursorCase{"CURSORCROSS1", "cursor CURSORCROSS1 set", true},
                      CursorCase{"HANDPOINT", "cursor HANDPOINT set", true},
                      CursorCase{"CURSORARROW", "cursor CURSORARROW set (system cursor)", true},
                      CursorCase{"CURSORWAIT", "cursor CURSORWAIT set (system cursor)", true},
                      CursorCase{"CURSORNULL", "cursor CURSORNULL set (system cursor)", true},
                      CursorCase{"CURSORNOSUCH", "no such cursor: CURSORNOSUCH", false},
                      CursorCase{"cursorglove", "no such cursor: cursorglove", false},
                      CursorCase{"ALLBLACK", "no such cursor: ALLBLACK", false}));

TEST_F(CursorServiceTest, AnAbsentCursorLeavesTheCursorAsItWas) {
    PortRouter app_port(hostkey::AppPort);
    const auto service = Serve(app_port, library_);
    SendCursor(hostkey::AppPort, KoNameGet("CURSORGLOVE"));
    SendCursor(hostkey::AppPort, KoNameGet("CURSORNOSUCH"));
    EXPECT_EQ(service->current(), KoNameGet("CURSORGLOVE"));
    SendCursor(hostkey::AppPort, KoNameGet("CURSORCROSS1"));
    EXPECT_EQ(service->current(), KoNameGet("CURSORCROSS1"));
    // Three requests give three notes: the one for the absent cursor is reported too, although it
    // changes nothing.
    EXPECT_EQ(notes_.size(), 3u);
}

TEST_F(CursorServiceTest, ARequestWithoutANameFindsNoCursor) {
    PortRouter app_port(hostkey::AppPort);
    const auto service = Serve(app_port, library_);
    SendCursor(hostkey::AppPort, 0);
    // With no NAME in the record, the note shows 0 where the name would stand.
    EXPECT_EQ(notes_, std::vector<std::string>{"no such cursor: 0"});
    EXPECT_EQ(service->current(), 0);
}

TEST_F(CursorServiceTest, WithoutTheLibraryOnlyTheSystemCursorsAreFound) {
    PortRouter app_port(hostkey::AppPort);
    const auto service = Serve(app_port, nullptr);
    SendCursor(hostkey::AppPort, KoNameGet("CURSORGLOVE"));
    // System cursors resolve without a library, so this request succeeds after the one before it
    // has failed.
    SendCursor(hostkey::AppPort, KoNameGet("CURSORWAIT"));
    EXPECT_EQ(notes_, (std::vector<std::string>{"no such cursor: CURSORGLOVE",
                                                "cursor CURSORWAIT set (system cursor)"}));
    EXPECT_EQ(service->current(), KoNameGet("CURSORWAIT"));
}

TEST_F(CursorServiceTest, OtherRequestsOfTheSamePortAreLeftToOtherServices) {
    PortRouter app_port(hostkey::AppPort);
    const auto service = Serve(app_port, library_);
    std::vector<std::uint16_t> unhandled;
    // Only the message box may arrive here; the cursor request sent after it is taken by the
    // service and leaves the single note.
    app_port.OnUnhandled([&](const EDict& record) { unhandled.push_back(EDictGetMsg(&record)); });
    EDict record;
    EDictInit(&record);
    EDictSetMsg(&record, hostmsg::kMessageBox);
    VlPortSend(hostkey::AppPort, &record);
    SendCursor(hostkey::AppPort, KoNameGet("CURSORGLOVE"));
    EXPECT_EQ(unhandled, std::vector<std::uint16_t>{hostmsg::kMessageBox});
    EXPECT_EQ(notes_.size(), 1u);
}

TEST_F(CursorServiceTest, ScenesResolveTheirCursorNamesTheSameWay) {
    const vellum::CursorLookup glove = vellum::ResolveCursor(library_, KoNameGet("CURSORGLOVE"));
    EXPECT_EQ(glove.source, CursorSource::kLibrary);
    // This must stop the test on failure, because the next lines read through the pointer.
    ASSERT_NE(glove.group, nullptr);
    EXPECT_EQ(glove.group->kind, corvina::ResourceKind::kCursorGroup);
    EXPECT_STREQ(glove.group->name, "CURSORGLOVE");
    // ResolveCursor takes a text as well as a name atom, and both forms are exercised here.
    EXPECT_EQ(vellum::ResolveCursor(library_, std::string_view("CURSORNULL")).source, CursorSource::kSystem);
    EXPECT_EQ(vellum::ResolveCursor(library_, std::string_view("SONGWAIT")).source, CursorSource::kLibrary);
    EXPECT_EQ(vellum::ResolveCursor(library_, KoNameGet("SONG")).source, CursorSource::kAbsent);
    EXPECT_EQ(vellum::ResolveCursor(library_, NameAtom{0}).source, CursorSource::kAbsent);
    EXPECT_EQ(
        vellum::CursorNote(KoNameGet("HANDOPEN"), vellum::ResolveCursor(library_, KoNameGet("HANDOPEN"))),
        "cursor HANDOPEN set");
}

TEST_F(CursorServiceTest, TheHostRuntimeLoadsTheLibraryAndServesCursorsOnAppPort) {
    std::ostringstream trace;
    vellum::HostOptions options;
    options.trace = &trace;
    options.data_root = ::testing::TempDir();
    options.file_root = ::testing::TempDir();
    options.resource_library = kCorvinaPath;
    {
        // The inner block destroys the runtime before the trace is compared, so the exact text
        // also covers anything written during its destruction. Each note stands between its send
        // and its reply.
        vellum::HostRuntime runtime(options);
        ASSERT_NE(runtime.resources(), nullptr);
        EXPECT_NE(runtime.resources()->Find(corvina::ResourceKind::kCursorGroup, "CURSORCROSS1"), nullptr);
        SendCursor(hostkey::AppPort, KoNameGet("CURSORCROSS1"));
        SendCursor(hostkey::AppPort, KoNameGet("CURSORNOSUCH"));
    }
    EXPECT_EQ(trace.str(),
              "10000 send AppPort 30053 NAME:name=CURSORCROSS1\n"
              "10000 note cursor CURSORCROSS1 set\n"
              "10000 reply AppPort 30053\n"
              "10000 send AppPort 30053 NAME:name=CURSORNOSUCH\n"
              "10000 note no such cursor: CURSORNOSUCH\n"
              "10000 reply AppPort 30053\n");
}

TEST_F(CursorServiceTest, AHostRuntimeWithoutTheLibrarySaysSoAndFindsNoLibraryCursor) {
    std::ostringstream trace;
    vellum::HostOptions options;
    options.trace = &trace;
    options.data_root = ::testing::TempDir();
    options.file_root = ::testing::TempDir();
    options.resource_library = "/nonexistent/libcorvina.so";
    vellum::HostRuntime runtime(options);
    EXPECT_EQ(runtime.resources(), nullptr);
    SendCursor(hostkey::AppPort, KoNameGet("CURSORGLOVE"));
    const std::string text = trace.str();
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // prefix test. What follows the path is left unchecked.
    EXPECT_EQ(text.rfind("10000 note common resources not loaded: /nonexistent/libcorvina.so: ", 0), 0u)
        << text;
    EXPECT_NE(text.find("10000 note no such cursor: CURSORGLOVE\n"), std::string::npos) << text;
}

}  // namespace
