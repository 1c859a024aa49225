// Sessions on the project's own data set, from start-up through the demonstration scene into the Gnat
// race.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/edict.h"
#include "vellum/app/session.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/host/host_paths.h"
#include "vellum/host/tests/trace_lines.h"

namespace {

class MainRoadSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        options_ = vellum::DefaultProgramOptions();
        options_.data_root = vellum::kDefaultDataRoot;
        options_.file_root = ::testing::TempDir();
    }
    void TearDown() override { ferrule::Reset(); }

    std::vector<std::string> Play(const std::string& lines) {
        const std::string script = ::testing::TempDir() + "/main_road.script";
        std::ofstream(script) << lines;
        options_.script = script;
        EXPECT_EQ(vellum::RunSession(options_, trace_, errors_), 0) << errors_.str();
        return TraceLines(trace_.str());
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& part) {
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    static std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& part) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(part) != std::string::npos) return i;
        }
        return lines.size();
    }

    vellum::ProgramOptions options_;
    std::ostringstream trace_;
    std::ostringstream errors_;
};

TEST_F(MainRoadSessionTest, TheStartSplashLeadsIntoTheGnatRaceWhichWaitsForTheSpaceBar) {
    // The example of vellum/README.md.
    const auto lines = Play(
        "# too early: the start splash takes no key yet\nwait 1000\nkey 32\n"
        "# into the race\nwait 500\nkey 32\n"
        "# after the race's intro: ReadyGo, then the race starts\nwait 5000\nkey 32\n"
        "wait 2000\nquit\n");
    const std::string trace = trace_.str();
    ASSERT_TRUE(Has(lines, "event pScene 30032 NAME:name=ScXsDemo")) << trace;
    EXPECT_TRUE(Has(lines, "send ScXsDemo 30052 BACKGROUND:text=\"BgXsStartSplash\"")) << trace;
    const std::size_t race = IndexOf(lines, "event pScene 30032 NAME:name=ScSsGnat");
    ASSERT_LT(race, lines.size()) << trace;
    // The first space bar came before the splash took keys: the race starts after the second.
    EXPECT_GT(race, IndexOf(lines, "11500 event KeyboardPort 30024 KEY:long=32"));
    EXPECT_TRUE(Has(lines, "ScSsGnat 30044 NAME:name=SndSsIntros FX:name=Intro")) << trace;
    EXPECT_TRUE(Has(lines, "ScSsGnat 30044 NAME:name=SndSsIntros FX:name=ReadyGo")) << trace;
    // ReadyGo's end starts the race: the zapper runs, the rule frame flashes and the music plays.
    EXPECT_TRUE(Has(lines, "ScSsGnat 30044 NAME:name=SpSsGnatZapper FX:name=Normal")) << trace;
    EXPECT_TRUE(Has(lines, "ScSsGnat 30044 NAME:name=SpSsRuleFrame FX:name=Flash")) << trace;
}

}  // namespace
