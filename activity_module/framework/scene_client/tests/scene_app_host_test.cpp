// The application requests against the whole stand-in host: the menu (loaded by name, never a scene),
// its items changed and chosen from an input script, printing to the file root's printed/ folder with
// 30063 after every job, the date and the clock, the host's port, the log and named messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/scene_client/scene_client.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/rk_port_keys.h"
#include "wire/ports/scene_port_keys.h"
#include "wire/wire_address.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/host_runtime.h"
#include "vellum/services/input_script.h"

namespace {

namespace fs = std::filesystem;

// Drives a SceneClient against a complete HostRuntime whose file root is a temporary folder. Each
// test makes client calls, lets the host take its turn with ferrule::RunFor, and then looks at the
// outcome: the host's trace text, the records collected in heard, the files written, or the host's
// own models. Requests that are posted, with a delay of 0 or more, need that RunFor before their
// effect shows, while those sent with -1 are handled within the call. The list heard is shared by
// the whole file because the port handler is a plain function, so the fixture empties it before
// each test.
const NameAtom ScPrint = KoNameGet("ScPrint");
const NameAtom LumoraMenu = KoNameGet("LumoraMenu");
const NameAtom msgPrintPage = KoNameGet("msgPrintPage");
const NameAtom msgHints = KoNameGet("msgHints");
const NameAtom msgSoundOnOff = KoNameGet("msgSoundOnOff");
const NameAtom msgTimeOut = KoNameGet("msgTimeOut");
const NameAtom TmIdle = KoNameGet("TmIdle");
const NameAtom TmHint = KoNameGet("TmHint");
const NameAtom TxtTop = KoNameGet("TxtTop");
const NameAtom TxtBottom = KoNameGet("TxtBottom");
const NameAtom TxtHidden = KoNameGet("TxtHidden");
const NameAtom LogGame = KoNameGet("LogGame");

// What reaches the module's scene port.
std::vector<EDict> heard;
// Stores the record by value, so a test can still read its message and names after the handler has
// returned.
bool SceneHandler(EDict* record) {
    heard.push_back(*record);
    return true;
}

// A file that cannot be opened gives an empty string, so a missing print job shows up as a text
// mismatch in the test.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SceneAppHost : public ::testing::Test {
  protected:
    // The ferrule host is reset before the runtime is built on it. The process id in the folder
    // name keeps test programs running at the same time apart, and remove_all clears what an
    // earlier run with the same id may have left.
    void SetUp() override {
        ferrule::Reset();
        heard.clear();
        files_ = fs::temp_directory_path() / ("scene_app_host_" + std::to_string(::getpid()));
        fs::remove_all(files_);
        fs::create_directories(files_);
        StartHost();
    }
    // The client is a member and is destroyed after TearDown. Emptying its cache first means its
    // destructor has no cached dictionary to unload through a host that is already gone.
    void TearDown() override {
        client_.ResetCache();
        host_.reset();
        ferrule::Reset();
        fs::remove_all(files_);
    }
    // Separate from SetUp because the printing test starts a second host on the same file root.
    // The trace is shared by both hosts, so it keeps the text of the first one.
    void StartHost() {
        vellum::HostOptions options;
        options.data_root = VELLUM_DATA_ROOT;
        options.file_root = files_;
        options.trace = &trace_;
        host_ = std::make_unique<vellum::HostRuntime>(options);
        VlPortAttach(scenekey::pScene, &SceneHandler);
    }
    // Runs one turn after the load so that whatever the scene's start raises has arrived, then
    // drops it. Tests that begin here therefore see only messages caused by their own calls.
    void StartScene() {
        client_.LoadScene(ScPrint, -1);
        ferrule::RunFor(0);
        heard.clear();
    }
    std::vector<std::uint16_t> HeardMessages() const {
        std::vector<std::uint16_t> out;
        for (const EDict& record : heard) out.push_back(EDictGetMsg(&record));
        return out;
    }
    // Searches everything traced since the fixture was built, so a hit tells neither when the line
    // was written nor how often.
    bool TraceHas(const std::string& text) const { return trace_.str().find(text) != std::string::npos; }
    // Plays one input script line as vellum does.
    void Play(const std::string& line) {
        std::istringstream in(line);
        const vellum::ParsedScript script = vellum::ParseInputScript(in);
        // A failed ASSERT leaves Play but not the test that called it. The events of a bad script
        // are not played, and the test goes on to its own checks.
        ASSERT_TRUE(script.error.empty()) << script.error;
        vellum::InputPorts ports = vellum::DefaultInputPorts();
        // Only the menu choice is redirected, to this fixture's host; the other input ports keep
        // their defaults. host_ is looked up when the choice is made.
        ports.choose_menu_item = [this](const std::string& message, NameAtom port) {
            host_->menu_service().Choose(message, port);
        };
        for (const vellum::InputEvent& event : script.events) vellum::PlayInputEvent(event, ports);
    }

    fs::path files_;
    std::ostringstream trace_;
    std::unique_ptr<vellum::HostRuntime> host_;
    SceneClient client_;
};

TEST_F(SceneAppHost, MenuLoadsByNameAndIsNoScene) {
    client_.LoadMenu(LumoraMenu);
    ferrule::RunFor(0);
    const vellum::MenuBar* menu = host_->menu_service().menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->name, LumoraMenu);
    EXPECT_TRUE(menu->visible);
    ASSERT_EQ(menu->menus.size(), 2u);
    // Indexes count from 0, so this is "Hints", the second item of the second menu, "Options". It
    // starts disabled.
    EXPECT_EQ(menu->menus[1].items[1].message, msgHints);
    EXPECT_FALSE(menu->menus[1].items[1].enabled);
    EXPECT_EQ(host_->scene_model().FindScene(LumoraMenu), nullptr);
    EXPECT_TRUE(TraceHas("note menu LumoraMenu loaded: \"Game\" (\"Print this page\", -, \"Quit\"); \"Options\" "
                         "(\"Sound\" [checked], \"Hints\" [disabled])"));
    EXPECT_TRUE(TraceHas("note menu LumoraMenu shown"));
    EXPECT_TRUE(heard.empty());  // no scene started

    client_.UnloadMenu(LumoraMenu);
    ferrule::RunFor(0);
    EXPECT_EQ(host_->menu_service().menu(), nullptr);
    EXPECT_TRUE(TraceHas("note menu LumoraMenu unloaded"));
    EXPECT_TRUE(heard.empty());  // no scene ended
}

TEST_F(SceneAppHost, MenuItemsChangeAndAreChosenFromTheScript) {
    client_.LoadMenu(LumoraMenu);
    client_.CheckMenuItem(msgSoundOnOff, false);
    client_.SetMenuItem(msgPrintPage, "Print the page", true, true);
    client_.EnableMenuItem(msgHints, true, 250);
    ferrule::RunFor(0);
    // The line break is part of the check: the line must end right after the title, which rules
    // out a following [checked].
    EXPECT_TRUE(TraceHas("note menu item msgSoundOnOff \"Sound\"\n"));
    EXPECT_TRUE(TraceHas("note menu item msgPrintPage \"Print the page\" [checked]"));

    Play("menu msgHints");  // still disabled: the enable comes after 250 ms
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(TraceHas("note menu item msgHints not chosen: it is disabled"));

    // The wait lets the delayed enable arrive, so the same choice that was refused above now gets
    // through. The last line names a message that is on no item.
    Play("wait 250\nmenu msgHints\nmenu msgNothing");
    EXPECT_EQ(HeardMessages(), std::vector<std::uint16_t>{msgHints});
    EXPECT_TRUE(TraceHas("note menu item msgNothing not chosen: the menu has no such item"));

    heard.clear();
    // The menu stays loaded and msgPrintPage stays enabled; being hidden is enough for the choice
    // to be refused.
    client_.HideMenu(true);
    ferrule::RunFor(0);
    Play("menu msgPrintPage");
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(TraceHas("note menu item msgPrintPage not chosen: no menu is shown"));
}

TEST_F(SceneAppHost, ScriptRefusesAMenuLineWithoutItsMessage) {
    std::istringstream in("menu\n");
    EXPECT_EQ(vellum::ParseInputScript(in).error, "line 1: usage: menu MESSAGE");
}

TEST_F(SceneAppHost, PrintingWritesOneNumberedFilePerJobThenRaises30063) {
    StartScene();
    // The lower text is created first on purpose. The printed file must list the texts from top to
    // bottom, y 20 before y 300, and not in the order of creation; the hidden text must be
    // missing.
    client_.CreateBlackTextSprite(ScPrint, TxtBottom, "See you soon.", 12, "Sans");
    client_.MoveSpriteNowInScene(TxtBottom, 10, 300, SceneClient::kKeep);
    client_.CreateBlackTextSprite(ScPrint, TxtTop, "My poster\nby Sam", 12, "Sans");
    client_.MoveSpriteNowInScene(TxtTop, 10, 20, SceneClient::kKeep);
    client_.CreateBlackTextSprite(ScPrint, TxtHidden, "not shown", 12, "Sans");
    client_.SetVisibleNowInScene(TxtHidden, false, 0);

    client_.PrintScreen(-1);
    EXPECT_TRUE(heard.empty());  // the end comes on the next turn
    ferrule::RunFor(0);
    EXPECT_EQ(HeardMessages(), std::vector<std::uint16_t>{hostmsg::kPrintDone});
    EXPECT_EQ(ReadFile(files_ / "printed" / "job-0001.txt"),
              "job ZT\nscene ScPrint\n\nMy poster\nby Sam\n\nSee you soon.\n");
    EXPECT_TRUE(TraceHas("note ScPrint: print job \"ZT\" printed to printed/job-0001.txt"));

    client_.PrintScreenNewJob(ScPrint, 0);
    ferrule::RunFor(0);
    EXPECT_TRUE(fs::exists(files_ / "printed" / "job-0002.txt"));

    // A later session numbers on past the jobs already there.
    host_.reset();
    // The new host gets the same folder, where job-0001 and job-0002 already lie, so its first job
    // must become 0003.
    StartHost();
    StartScene();
    client_.PrintScreen(-1);
    // Checked without a RunFor, because with -1 the file is written during the call. Only the
    // message that the job has ended waits for the next turn.
    EXPECT_TRUE(fs::exists(files_ / "printed" / "job-0003.txt"));
}

TEST_F(SceneAppHost, APrintThatCannotBeWrittenFailsInTheTraceAndStillEnds) {
    StartScene();
    // The temporary stream closes at the end of this statement, so the plain file exists before
    // the print and blocks making a folder of that name.
    std::ofstream(files_ / "printed") << "a file where the folder should be";
    client_.PrintScreen(-1);
    ferrule::RunFor(0);
    // The end message comes after a failed job too, so a module that waits for it is not left
    // hanging.
    EXPECT_EQ(HeardMessages(), std::vector<std::uint16_t>{hostmsg::kPrintDone});
    EXPECT_TRUE(TraceHas("note ScPrint: print job \"ZT\" failed: printed/ cannot be made"));
}

// RKPORT's date service: a stand-in that writes as many bytes as SIZE allows and no NUL.
bool FillDateBuffer(EDict* record) {
    char* buffer = WireToAddress<char>(EDictGetHandle(record, hostkey::STRING));
    const std::int32_t size = EDictGetLong(record, rkkey::SIZE);
    const char text[] = "02/09/2024";
    // The index runs over the 10 visible characters, leaving out the literal's own NUL, and starts
    // again when SIZE is larger. The ending must therefore come from the client.
    for (std::int32_t i = 0; i < size; ++i) buffer[i] = text[i % (sizeof text - 1)];
    return true;
}

TEST_F(SceneAppHost, FormattedDateAlwaysEndsWithinTheBuffer) {
    char date[16] = "old";
    client_.FormatDate(20241225, date);
    EXPECT_STREQ(date, "12/25/2024") << "the host's short date";
    // Eight bytes hold seven characters and the NUL, so "12/25/2024" becomes "12/25/2".
    char cut[8] = "old";
    client_.FormatDate(20241225, cut);
    EXPECT_STREQ(cut, "12/25/2") << "cut to the buffer";
    char none[8] = "old";
    client_.FormatDate(20240230, none);  // no day of the calendar: an empty text
    EXPECT_STREQ(none, "");

    VlPortAttach(hostkey::RKPORT, &FillDateBuffer);
    // Two char arrays in a row have no padding between them, so a write past date lands in guard
    // and is noticed.
    struct {
        char date[6];
        char guard[4];
    } area;
    // Filling with 'x' leaves no NUL in the buffer, so the string can end only if FormatDate
    // writes one.
    std::memset(&area, 'x', sizeof area);
    client_.FormatDate(20240902, area.date);
    EXPECT_STREQ(area.date, "02/09");
    EXPECT_EQ(std::string(area.guard, sizeof area.guard), "xxxx");
    VlPortDetach(hostkey::RKPORT, &FillDateBuffer);
}

TEST_F(SceneAppHost, TimeAndTimeStampAreTheHostClock) {
    // Moves the clock on, so that the values compared are not just those of a freshly reset host.
    ferrule::RunFor(1000);
    EXPECT_EQ(client_.GetTimeStamp(), ferrule::Now());
    EXPECT_EQ(client_.GetTime(), static_cast<std::int32_t>(ferrule::Now()));
}

TEST_F(SceneAppHost, HostPortAnswersAndTheLogIsTraced) {
    EXPECT_EQ(client_.SendStringToHost("hello", "Greeting"), 1);
    EXPECT_TRUE(TraceHas("note host given \"hello\" for \"Greeting\""));
    client_.Log(LogGame, "level 2 started");
    EXPECT_TRUE(TraceHas("note log LogGame: \"level 2 started\""));
    // This one is posted, so its trace line needs a turn, unlike the calls before and after it.
    client_.PostEmptyToHost();
    ferrule::RunFor(0);
    EXPECT_TRUE(TraceHas("note host signalled"));
    client_.SendApp30012();
    EXPECT_TRUE(TraceHas("note application signalled"));
}

TEST_F(SceneAppHost, NamedMessagesComeBackThroughTheOwnPort) {
    // The own port is set to the port that SceneHandler listens on, which is how the posted
    // message ends up in heard.
    client_.SetOwnPort(scenekey::pScene);
    client_.PostToOwnPortWithNames(msgTimeOut, TmIdle, TmHint, 300);
    // The delay is 300 ms: nothing may have come at 250, and the message must be there at 350.
    ferrule::RunFor(250);
    EXPECT_TRUE(heard.empty());
    ferrule::RunFor(100);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(EDictGetMsg(&heard[0]), msgTimeOut);
    EXPECT_EQ(EDictGetName(&heard[0], hostkey::NAME), TmIdle);
    EXPECT_EQ(EDictGetName(&heard[0], KoNameGet("NAME2")), TmHint);
}

}  // namespace
