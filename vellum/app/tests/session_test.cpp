#include "session.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "ferrule_host.h"
#include "program_path.h"
#include "trace_lines.h"

namespace {

const std::string kMissingRecords = "\"The student records could not be found. Please run setup again.\"";
const std::string kInitKeys =
    "ID:name=PM PRODUCT:name=product SIGNIN:name=\"0\" WRITETOFILE:name=\"1\" UNIQUEFILENAME:name=guest "
    "STUDENT:name=guest RANDOMROUNDS:name=\"0\" EnableScrolling:name=True";

// The whole session of a module that finds no student records.
const std::vector<std::string> kFailedSession = {
    "10000 event PM_Main 30032 " + kInitKeys,
    "10000 send QuasarQRecordManagerPort 30032 PMDATA:dict={" + kInitKeys + "}",
    "10000 reply QuasarQRecordManagerPort 30032",
    "10000 send QuasarQRecordManagerPort 30041",
    "10000 reply QuasarQRecordManagerPort 30041",
    "10000 send AppPort 30016 TITLETEXT:text=\"\" Message:text=" + kMissingRecords,
    "10000 note message box: title \"\" message " + kMissingRecords,
    "10000 reply AppPort 30016",
    "10000 post AppPort 30003 delay=0",
    "10000 deliver AppPort 30003",
    "10000 note quit requested",
    "10000 event PM_Main 30041",
    "10000 send ContentManagerPort 30041",
    "10000 reply ContentManagerPort 30041",
    "10000 send QuasarQRecordManagerPort 30041",
    "10000 reply QuasarQRecordManagerPort 30041",
};

class SessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        options_ = vellum::DefaultProgramOptions();
        options_.data_root = ::testing::TempDir();
        options_.file_root = ::testing::TempDir();
    }
    void TearDown() override { ferrule::Reset(); }

    vellum::ProgramOptions options_;
    std::ostringstream trace_;
    std::ostringstream errors_;
};

TEST_F(SessionTest, WithoutStudentRecordsTheModuleReportsThemMissingQuitsAndShutsDown) {
    EXPECT_EQ(vellum::RunSession(options_, trace_, errors_), 0) << errors_.str();
    EXPECT_EQ(TraceLines(trace_.str()), kFailedSession);
    EXPECT_TRUE(errors_.str().empty());
}

TEST_F(SessionTest, AnInitKeyWithoutValueIsLeftOutOfTheInitMessage) {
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
    options_.module_path = ::testing::TempDir() + "/no-such-module.so";
    EXPECT_EQ(vellum::RunSession(options_, trace_, errors_), 1);
    EXPECT_NE(errors_.str().find("vellum: cannot load the module:"), std::string::npos) << errors_.str();
    EXPECT_TRUE(trace_.str().empty());
}

struct ProgramRun {
    int status;
    std::string out;
};

ProgramRun RunProgram(const std::string& arguments) {
    const std::string command = std::string(vellum::kVellumProgram) + " " + arguments + " 2>&1";
    ProgramRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(VellumProgramTest, PrintsTheWholeSessionOnStandardOutput) {
    const ProgramRun run = RunProgram("--files " + ::testing::TempDir());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(TraceLines(run.out), kFailedSession);
}

TEST(VellumProgramTest, SaysPlainlyThatAScriptIsNotRead) {
    const ProgramRun run = RunProgram("--files " + ::testing::TempDir() + " -");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = TraceLines(run.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "vellum: input scripts are not read; the session runs without input events");
    EXPECT_EQ(lines.size(), kFailedSession.size() + 1);
}

TEST(VellumProgramTest, AWrongCommandLineExitsWithUsage) {
    const ProgramRun run = RunProgram("--time soon");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("usage: vellum"), std::string::npos);
}

}  // namespace
