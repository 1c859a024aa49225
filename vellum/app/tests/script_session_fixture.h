#pragma once
// The fixture of the session tests that play input scripts on the project's own data set: each test
// runs vellum on a file area of its own and reads the trace's lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "wire/edict.h"
#include "vellum/app/session.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/host_paths.h"
#include "test_support/host_data_fixture.h"
#include "test_support/trace_lines.h"

class ScriptSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        options_ = vellum::DefaultProgramOptions();
        options_.data_root = vellum::kDefaultDataRoot;
        // A file area of the test's own: the scripts' records start from nothing.
        files_ = std::filesystem::path(::testing::TempDir()) /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(files_);
        std::filesystem::create_directories(files_);
        options_.file_root = files_.string();
    }
    void TearDown() override { ferrule::Reset(); }

    std::vector<std::string> Play(const std::string& lines) {
        const std::string script = ::testing::TempDir() + "/" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".script";
        std::ofstream(script) << lines;
        return Run(script, options_.time_ms);
    }
    // Plays one of the example scripts of vellum/README.md for `ms` of host time.
    std::vector<std::string> PlayScript(const std::string& name, std::uint32_t ms) {
        return Run(std::string(vellum::kExampleScriptsRoot) + "/" + name, ms);
    }
    std::vector<std::string> Run(const std::string& script, std::uint32_t ms) {
        options_.script = script;
        options_.time_ms = ms;
        EXPECT_EQ(vellum::RunSession(options_, trace_, errors_), 0) << errors_.str();
        return TraceLines(trace_.str());
    }
    // The lines that hold `part`, and `also` when it is given.
    static int Count(const std::vector<std::string>& lines, const std::string& part, const std::string& also = "") {
        int n = 0;
        for (const std::string& line : lines) {
            n += line.find(part) != std::string::npos && line.find(also) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    // The first line from `start` on that holds `part`; lines.size() when there is none.
    static std::size_t IndexFrom(const std::vector<std::string>& lines, std::size_t start, const std::string& part) {
        for (std::size_t i = start; i < lines.size(); ++i) {
            if (lines[i].find(part) != std::string::npos) return i;
        }
        return lines.size();
    }
    static std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& part) {
        return IndexFrom(lines, 0, part);
    }
    static std::size_t IndexAfter(const std::vector<std::string>& lines, std::size_t from, const std::string& part) {
        return IndexFrom(lines, from + 1, part);
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& part) {
        return IndexOf(lines, part) < lines.size();
    }

    std::filesystem::path files_;
    vellum::ProgramOptions options_;
    std::ostringstream trace_;
    std::ostringstream errors_;
};
