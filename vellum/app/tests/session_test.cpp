/*
 * Plays whole vellum sessions and checks their status, trace and error text. The SessionTest cases
 * change the fixture's options, call RunSession in the test process and read the two streams it
 * filled. The VellumProgramTest cases start the program as a separate process through RunProgram,
 * which hands back its exit status and printed text. In both, scripts and special folders are
 * written before the run, and TraceLines splits the trace for comparison. The expected status is 0
 * for a played session, 1 for a module that does not load, and 2 for an unusable script, data
 * folder, file area or command line.
 */
#include "vellum/app/session.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "wire/edict.h"
#include "vellum/app/program_path.h"
#include "vellum/ferrule/ferrule_host.h"
#include "test_support/trace_lines.h"

namespace {

// The inner quotes are part of the text searched for, since the trace puts quotes around a value
// with blanks in it.
const std::string kMissingRecords = "\"The student records could not be found. Please run setup again.\"";
// The default init keys as the trace prints them, in the order of options_.init_keys: counted from
// 0, STUDENT is entry 5 and EnableScrolling entry 7. A changed default has to be changed here too.
const std::string kInitKeys =
    "ID:name=PM PRODUCT:name=product SIGNIN:name=\"0\" WRITETOFILE:name=\"1\" UNIQUEFILENAME:name=guest "
    "STUDENT:name=guest RANDOMROUNDS:name=\"0\" EnableScrolling:name=True";

// Lines of a session whose start-up opens the student's records and starts the content manager.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    // Compares whole lines, clock value included, so the right message at another time does not
    // count.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Holds for a session with the default clock and time limit: it starts at 10000 and closes at
// 70000, 60000 ms later. Both the in-process test and the program test use it.
void ExpectRecordsOpened(const std::vector<std::string>& lines) {
    EXPECT_TRUE(HasLine(lines, "10000 send QuasarQRecordManagerPort 30032 PMDATA:dict={" + kInitKeys + "}"));
    EXPECT_TRUE(HasLine(lines, "10000 send QuasarQRecordManagerPort 30032 PMDATA:dict={ID:name=CM}"));
    EXPECT_TRUE(HasLine(lines, "10000 send QuasarQRecordManagerPort 30032 PMDATA:dict={ID:name=RM}"));
    // A start-up that fails to find the records could still trace the sends above, so the message
    // and a quit request are ruled out on every line.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(kMissingRecords), std::string::npos) << line;
        EXPECT_EQ(line.find("quit requested"), std::string::npos) << line;
    }
    // The closing sends are searched from this event on, so they must follow it, in either order.
    // The ASSERT below leaves just this helper, not the calling test, and keeps the searches from
    // starting at the end of the list.
    const auto end = std::find(lines.begin(), lines.end(), "70000 event PM_Main 30041");
    ASSERT_NE(end, lines.end());
    EXPECT_TRUE(std::find(end, lines.end(), "70000 send ContentManagerPort 30041") != lines.end());
    EXPECT_TRUE(std::find(end, lines.end(), "70000 send QuasarQRecordManagerPort 30041") != lines.end());
}

// GoogleTest builds a new fixture object for each test, so both streams start empty. A test that
// runs several sessions has to empty errors_ between them itself.
class SessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reset takes no session or fixture, so what it clears is not tied to one test. Calling it
        // here and in TearDown keeps one test's session from reaching the next.
        ferrule::Reset();
        // The project's data set, and a file area of the test's own.
        options_ = vellum::DefaultProgramOptions();
        // The test's name in the path keeps the tests of this fixture out of each other's files.
        // The folder is only named here, not made: the session makes it, and a test that needs it
        // earlier creates it itself.
        files_ = std::filesystem::path(::testing::TempDir()) /
                 ("session-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(files_);
        options_.file_root = files_.string();
    }
    void TearDown() override {
        ferrule::Reset();
        // With an error code remove_all reports a file error instead of throwing, so a failed
        // clean-up does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(files_, ignored);
    }

    std::filesystem::path files_;
    vellum::ProgramOptions options_;
    std::ostringstream trace_;
    std::ostringstream errors_;
};

TEST_F(SessionTest, WithTheDefaultInitKeysTheStudentsRecordsOpenUnderProductGuest) {
    // This folder lies outside files_, so TearDown does not remove it. Removing it first makes
    // sure that product/guest, checked below, comes from this run.
    const std::string files = ::testing::TempDir() + "/session-files";
    std::filesystem::remove_all(files);
    options_.file_root = files;
    EXPECT_EQ(vellum::RunSession(options_, trace_, errors_), 0) << errors_.str();
    ExpectRecordsOpened(TraceLines(trace_.str()));
    EXPECT_TRUE(std::filesystem::is_directory(files + "/product/guest"));
    EXPECT_TRUE(errors_.str().empty());
}

TEST_F(SessionTest, AnInitKeyWithoutValueIsLeftOutOfTheInitMessage) {
    // Entry 7 is EnableScrolling, which must vanish from the message, name and all. Entry 5 is
    // STUDENT, whose new value has a blank and so appears in quotes, unlike the bare guest.
    options_.init_keys[7].value.clear();
    options_.init_keys[5].value = "Ann Lee";
    ASSERT_EQ(vellum::RunSession(options_, trace_, errors_), 0);
    const std::vector<std::string> lines = TraceLines(trace_.str());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(
        lines[0],
        "10000 event PM_Main 30032 ID:name=PM PRODUCT:name=product SIGNIN:name=\"0\" WRITETOFILE:name=\"1\" "
        "UNIQUEFILENAME:name=guest STUDENT:name=\"Ann Lee\" RANDOMROUNDS:name=\"0\"");
}

TEST_F(SessionTest, AModuleThatCannotBeLoadedIsReported) {
    // The trace must stay empty as well: the failure comes before the module gets its first event.
    options_.module_path = ::testing::TempDir() + "/no-such-module.so";
    EXPECT_EQ(vellum::RunSession(options_, trace_, errors_), 1);
    EXPECT_NE(errors_.str().find("vellum: cannot load the module:"), std::string::npos) << errors_.str();
    EXPECT_TRUE(trace_.str().empty());
}

TEST_F(SessionTest, AScriptsEventsReachTheModuleWithTheHostClockAndAreTraced) {
    const std::string script = ::testing::TempDir() + "/clicks.script";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the session reads it. From 10000 the waits lead to 11000 and then 11201; the lines
    // after the second wait take no time. The click after quit must leave no trace.
    std::ofstream(script) << "# two clicks, the Pause key, a roll-over, a release and a key release\n"
                             "wait 1000\nclick SpUsHelp\nwait 201\nclick SpUsHelp 5 6\nkey 19\n"
                             "in SpBall\nrelease\nkeyup 19\nquit\nclick SpNever\n";
    options_.script = script;
    ASSERT_EQ(vellum::RunSession(options_, trace_, errors_), 0) << errors_.str();
    std::vector<std::string> events;
    for (const std::string& line : TraceLines(trace_.str())) {
        // Keeps delivered events and input notes, leaving out the sends and other lines, so that
        // the whole list can be compared in order.
        if (line.find(" event ") != std::string::npos || line.find(" note input ") != std::string::npos) {
            events.push_back(line);
        }
    }
    // The scene on show has neither sprite, so the host delivers no click or roll-over on them.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "10000 event PM_Main 30032 " + kInitKeys,
                          // The demonstration scene starts (its start music plays for 12 s).
                          "10050 event pScene 30032 NAME:name=ScXsDemo",
                          "11000 note input dropped: 30035 on SpUsHelp: not loaded",
                          "11201 note input dropped: 30035 on SpUsHelp: not loaded",
                          "11201 event KeyboardPort 30024 KEY:long=19 ASCII:long=19",
                          "11201 note input dropped: 30027 on SpBall: not loaded",
                          "11201 event pMouse 30025",
                          "11201 event pScene 30025",  // over the scene on show as well
                          "11201 event KeyboardPort 30065 KEY:long=19 ASCII:long=19",
                          "11201 event PM_Main 30041",
                      }));
}

TEST_F(SessionTest, AScriptsMenuLineReachesTheHostsMenu) {
    const std::string script = ::testing::TempDir() + "/menu.script";
    // The clock starts at 10000, so the menu line is due at 10100. The session still ends with 0,
    // because a choice without a menu is noted and not treated as an error.
    std::ofstream(script) << "wait 100\nmenu msgPrintPage\nquit\n";
    options_.script = script;
    ASSERT_EQ(vellum::RunSession(options_, trace_, errors_), 0) << errors_.str();
    EXPECT_NE(trace_.str().find("10100 note menu item msgPrintPage not chosen: no menu is shown"), std::string::npos)
        << trace_.str();
}

TEST_F(SessionTest, TheSeedStartsTheHostClock) {
    options_.clock_start = 777;
    ASSERT_EQ(vellum::RunSession(options_, trace_, errors_), 0) << errors_.str();
    const auto lines = TraceLines(trace_.str());
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 can match only at the front, so this tests that the line starts with
    // the text.
    EXPECT_EQ(lines.front().rfind("777 event PM_Main 30032 ", 0), 0u) << lines.front();
}

// However long the script waits, the session ends at its time limit, and the clock never wraps.
TEST_F(SessionTest, ASessionEndsAtItsTimeLimitWhateverTheScriptWaits) {
    const std::string script = ::testing::TempDir() + "/long-waits.script";
    {
        // The block closes the stream before the session opens the file. The waits add up to 50 x
        // 86400000 = 4320000000 ms, more than the 4294967295 a 32-bit count holds, so a clock that
        // followed them all would wrap.
        std::ofstream out(script);
        for (int i = 0; i < 50; ++i) out << "wait 86400000\nkey 65\n";
    }
    options_.script = script;
    options_.time_ms = 5000;
    ASSERT_EQ(vellum::RunSession(options_, trace_, errors_), 0) << errors_.str();
    const std::vector<std::string> lines = TraceLines(trace_.str());
    ASSERT_FALSE(lines.empty());
    // 10000 at the start plus the limit of 5000 gives 15000. The first wait alone goes past that,
    // so not even the first key may arrive.
    EXPECT_EQ(lines.back().rfind("15000 ", 0), 0u) << lines.back();
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(" event KeyboardPort"), std::string::npos) << line;
    }
}

TEST_F(SessionTest, AFolderAsScriptOrAMissingDataFolderEndsWithStatusTwo) {
    options_.script = ::testing::TempDir();
    EXPECT_EQ(vellum::RunSession(options_, trace_, errors_), 2);
    EXPECT_EQ(errors_.str(), "vellum: cannot read the script " + ::testing::TempDir() + ": it is a folder\n");
    // Without the script the second run can fail only for its data folder, and emptying errors_
    // keeps the first message out of the checks below.
    options_.script.reset();
    errors_.str("");
    options_.data_root = ::testing::TempDir() + "/no-such-data";
    EXPECT_EQ(vellum::RunSession(options_, trace_, errors_), 2);
    EXPECT_NE(errors_.str().find("vellum: the data folder "), std::string::npos) << errors_.str();
    EXPECT_NE(errors_.str().find("no-such-data does not exist"), std::string::npos) << errors_.str();
    EXPECT_TRUE(trace_.str().empty());
}

TEST_F(SessionTest, AScriptThatCannotBeReadSaysWhy) {
    options_.script = ::testing::TempDir() + "/no-such.script";
    EXPECT_EQ(vellum::RunSession(options_, trace_, errors_), 2);
    EXPECT_EQ(errors_.str(), "vellum: cannot read the script " + *options_.script + ": No such file or directory\n");
    EXPECT_TRUE(trace_.str().empty());
}

TEST_F(SessionTest, ADataFolderWithoutTheModulesDataEndsWithStatusTwoBeforeTheModuleStarts) {
    // The folder holds a subfolder and a text file, so it exists and is not empty: what counts is
    // the lack of a *.dct file.
    const std::filesystem::path empty = files_ / "empty-data";
    std::filesystem::create_directories(empty / "scenes");
    std::ofstream(empty / "notes.txt") << "not a dictionary\n";
    options_.data_root = empty.string();
    EXPECT_EQ(vellum::RunSession(options_, trace_, errors_), 2);
    EXPECT_EQ(errors_.str(), "vellum: the data folder " + empty.string() +
                                 " holds none of the module's data (no data dictionary, *.dct)\n");
    EXPECT_TRUE(trace_.str().empty());
}

// File areas that no user can write into, root included: below a plain file, and a folder of the
// kernel's that takes no new file.
TEST_F(SessionTest, AFileAreaThatCannotBeMadeOrWrittenEndsWithStatusTwo) {
    std::filesystem::create_directories(files_);
    std::ofstream(files_ / "plain") << "a file, not a folder\n";
    struct Case {
        std::string root;
        std::string says;
    };
    // The first root lies below a plain file and the second is that file itself, so neither can
    // become a folder. The third exists already and fails at the write instead; its reason is left
    // open, so the check stops after the colon.
    for (const Case& c : {Case{(files_ / "plain" / "files").string(), "cannot be made: Not a directory"},
                          Case{(files_ / "plain").string(), "cannot be made: Not a directory"},
                          Case{"/proc/self", "cannot be written: "}}) {
        SCOPED_TRACE(c.root);
        options_.file_root = c.root;
        errors_.str("");
        EXPECT_EQ(vellum::RunSession(options_, trace_, errors_), 2);
        // Compares the start of the message only, as the third case gives no full text.
        EXPECT_EQ(errors_.str().rfind("vellum: the file area " + c.root + " " + c.says, 0), 0u) << errors_.str();
    }
    EXPECT_TRUE(trace_.str().empty());
}

TEST_F(SessionTest, AReadOnlyFileAreaEndsWithStatusTwo) {
    // Permission bits do not hold root back, so the session would run and the test would prove
    // nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    std::filesystem::create_directories(files_);
    std::filesystem::permissions(files_, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    // The status is kept and the write permission given back before the checks, so TearDown meets
    // a folder with its usual rights whatever they find.
    const int status = vellum::RunSession(options_, trace_, errors_);
    std::filesystem::permissions(files_, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_EQ(status, 2);
    EXPECT_NE(errors_.str().find("cannot be written: Permission denied"), std::string::npos) << errors_.str();
    EXPECT_TRUE(trace_.str().empty());
}

TEST_F(SessionTest, TheProbeOfTheFileAreaLeavesNothingBehind) {
    options_.time_ms = 100;
    ASSERT_EQ(vellum::RunSession(options_, trace_, errors_), 0) << errors_.str();
    // SetUp has removed the folder, so the session must have made it, or the iterator would throw.
    // Only the top level is listed, not the folders below.
    for (const auto& entry : std::filesystem::directory_iterator(files_)) {
        EXPECT_EQ(entry.path().filename().string().rfind(".vellum-probe", 0), std::string::npos) << entry.path();
    }
}

// The status is -1 when the program could not be started or did not exit by itself, for instance
// when a signal ended it. The text holds standard output and standard error together.
struct ProgramRun {
    int status;
    std::string out;
};

// The command goes through the shell, which splits the arguments at blanks; 2>&1 sends error
// messages into the same pipe as the trace.
ProgramRun RunProgram(const std::string& arguments) {
    const std::string command =
        std::string(vellum::kProgramLauncher) + vellum::kVellumProgram + " " + arguments + " 2>&1";
    ProgramRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    // Reads until fread returns 0, before pclose waits for the program, which could otherwise
    // block on a full pipe. The buffer has no closing zero, hence the length in append.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, got);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code, so the code has to be taken out of it.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(VellumProgramTest, PrintsTheWholeSessionOnStandardOutput) {
    const ProgramRun run = RunProgram("--files " + ::testing::TempDir());
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = TraceLines(run.out);
    ASSERT_FALSE(lines.empty());
    // Errors share this output, so a message printed ahead of the trace would fail here too.
    EXPECT_EQ(lines.front(), "10000 event PM_Main 30032 " + kInitKeys);
    ExpectRecordsOpened(lines);
}

TEST(VellumProgramTest, AScriptWithAWrongLineEndsBeforeTheSession) {
    const std::string script = ::testing::TempDir() + "/wrong.script";
    std::ofstream(script) << "wait 100\njump SpBall\n";
    const ProgramRun run = RunProgram("--files " + ::testing::TempDir() + " " + script);
    EXPECT_EQ(run.status, 2);
    // The one message is the whole output: the good first line was not played, as the script is
    // checked before the session starts.
    EXPECT_EQ(TraceLines(run.out),
              std::vector<std::string>{"vellum: " + script + ": line 2: unknown event: jump"});
}

TEST(VellumProgramTest, AFolderGivenAsTheScriptEndsWithStatusTwo) {
    // The first path is the file area; the second, without an option, is taken as the script.
    const ProgramRun run = RunProgram("--files " + ::testing::TempDir() + " " + ::testing::TempDir());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("it is a folder"), std::string::npos) << run.out;
}

TEST(VellumProgramTest, AnEmptyDataFolderOrAnUnwritableFileAreaExitsWithStatusTwo) {
    const std::filesystem::path empty = std::filesystem::path(::testing::TempDir()) / "vellum-empty-data";
    std::filesystem::remove_all(empty);
    std::filesystem::create_directories(empty);
    ProgramRun run = RunProgram("--data " + empty.string());
    EXPECT_EQ(run.status, 2);
    // The exact comparison also shows that no trace line was printed.
    EXPECT_EQ(run.out, "vellum: the data folder " + empty.string() +
                           " holds none of the module's data (no data dictionary, *.dct)\n");
    run = RunProgram("--files /proc/self");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out.rfind("vellum: the file area /proc/self cannot be written: ", 0), 0u) << run.out;
    std::filesystem::remove_all(empty);
}

TEST(VellumProgramTest, TheUsageListsTheReadableViewAndMenuLines) {
    const ProgramRun run = RunProgram("--help");
    // Usage that was asked for ends with 0, while a wrong command line prints it and ends with 2.
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--readable"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("post, menu and quit lines"), std::string::npos) << run.out;
}

TEST(VellumProgramTest, AWrongCommandLineExitsWithUsage) {
    // The option takes a number of milliseconds, so a word must be refused rather than read as 0.
    const ProgramRun run = RunProgram("--time soon");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("usage: vellum"), std::string::npos);
}

}  // namespace
