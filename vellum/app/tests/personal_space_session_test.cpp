// The personal space's example scripts, each run as a program of its own on one file area, so that what
// one run stores is what the next run reads: the mail (read aloud, printed, a letter written and sent,
// the mailbox found again), the skills chart from the arcade hub's toolbar with its jump to a round,
// and the star chart of a level mastered in an earlier run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "vellum/app/program_path.h"
#include "vellum/services/host_paths.h"
#include "test_support/host_data_fixture.h"
#include "test_support/trace_lines.h"

namespace {

class PersonalSpaceSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        files_ = std::filesystem::path(::testing::TempDir()) /
                 ("personal-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(files_);
        std::filesystem::create_directories(files_);
    }
    void TearDown() override { std::filesystem::remove_all(files_); }

    // Runs vellum on one example script; the trace's lines.
    std::vector<std::string> Run(const std::string& script) {
        const std::string command = std::string(vellum::kProgramLauncher) + vellum::kVellumProgram +
                                    " --files '" + files_.string() + "' --time 240000 '" +
                                    vellum::kExampleScriptsRoot + "/" + script + "' 2>&1";
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return {};
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, got);
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << script;
        return TraceLines(out);
    }
    static std::size_t IndexFrom(const std::vector<std::string>& lines, std::size_t start,
                                 const std::string& part) {
        for (std::size_t i = start; i < lines.size(); ++i) {
            if (lines[i].find(part) != std::string::npos) return i;
        }
        return lines.size();
    }
    static int Count(const std::vector<std::string>& lines, const std::string& part) {
        int n = 0;
        for (const std::string& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }

    std::filesystem::path files_;
};

TEST_F(PersonalSpaceSessionTest, TheMailIsReadAloudPrintedWrittenToAndFoundAgainOnTheNextRun) {
    const auto first = Run("mail.txt");
    const std::string trace = Joined(first);
    ASSERT_EQ(Count(first, "input dropped"), 0) << trace;
    const std::size_t mail = IndexFrom(first, 0, "event pPersonalSpace 30032 NAME:name=Qmail");
    ASSERT_LT(mail, first.size()) << trace;
    // The welcome letter is opened, read aloud sentence by sentence, and printed.
    const std::size_t letter =
        IndexFrom(first, mail, "SpQmailTextLetter text \"Hello and welcome to your very own mailbox!");
    const std::size_t speak = IndexFrom(first, letter, "event pPersonalSpace 30035 NAME:name=SpQmSpeak");
    const std::size_t lastWord = IndexFrom(first, speak, "NAME:name=SndQmQuasar FX:name=Word END:long=1");
    ASSERT_LT(lastWord, first.size()) << trace;
    EXPECT_EQ(Count(first, "deliver pPersonalSpace msgHighlightSentence"), 3) << trace;
    EXPECT_LT(IndexFrom(first, lastWord, "deliver pPersonalSpace msgDone"), first.size()) << trace;
    const std::string page = vellum::testing::ReadText(files_ / "printed" / "job-0001.txt");
    EXPECT_NE(page.find("Hello and welcome to your very own mailbox!"), std::string::npos) << page;
    // The letter written and sent, then stored with the mailbox; Nova's reply comes in on leaving.
    const std::size_t written = IndexFrom(first, speak,
                                          "SpQmailTextLetter text \"Hello Nova! Today I saw a sleepy owl and "
                                          "it made me feel happy. Your friend, guest\"");
    const std::size_t sent = IndexFrom(first, written, "NAME:name=SndQMailDialog FX:name=LetterSent");
    ASSERT_LT(sent, first.size()) << trace;
    EXPECT_GE(Count(first, "FILENAME:text=\"QMAIL\""), 2) << trace;
    EXPECT_TRUE(std::filesystem::exists(files_ / "product" / "guest" / "QMAIL"));

    const auto second = Run("mail_again.txt");
    const std::string again = Joined(second);
    ASSERT_EQ(Count(second, "input dropped"), 0) << again;
    const std::size_t box = IndexFrom(second, 0, "event pPersonalSpace 30032 NAME:name=Qmail");
    const std::size_t nova = IndexFrom(second, box, "text \"Nova\"");
    const std::size_t news = IndexFrom(second, nova, "text \"Guess what?\"");
    const std::size_t welcome = IndexFrom(second, news, "text \"Welcome!\"");
    ASSERT_LT(welcome, second.size()) << again;
    // The welcome letter was read in the first run: its envelope opens; the reply's does not yet.
    EXPECT_LT(IndexFrom(second, welcome, "FX:name=open"), second.size()) << again;
    EXPECT_LT(
        IndexFrom(second, welcome,
                  "SpQmailTextLetter text \"Hi there! I wish I could see a sleepy owl too. It would make me "
                  "feel happy as well. Bye for now!\""),
        second.size())
        << again;
}

TEST_F(PersonalSpaceSessionTest, TheArcadeHubsProgressButtonOpensTheSkillsChartWhichJumpsToARound) {
    const auto lines = Run("skills_chart.txt");
    const std::string trace = Joined(lines);
    ASSERT_EQ(Count(lines, "input dropped"), 0) << trace;
    const std::size_t hub = IndexFrom(lines, 0, "event pScene 30032 NAME:name=ScUsMain");
    const std::size_t chart = IndexFrom(lines, hub, "event pSkillsChart 30032 NAME:name=SkillsChart");
    ASSERT_LT(chart, lines.size()) << trace;
    // Nothing was played yet: every level of the race at 0%; then the clock game's levels.
    EXPECT_LT(IndexFrom(lines, chart, "SpLevel1Desc text \"Adding to 6\""), lines.size()) << trace;
    const std::size_t none = IndexFrom(lines, chart, "SpLevel1Mastery text \"0%\"");
    EXPECT_LT(IndexFrom(lines, none, "SpLevel1Desc text \"Telling the hour\""), lines.size()) << trace;
    const std::size_t jump =
        IndexFrom(lines, chart, "send ComNavPort 30052 ACTIVITY:name=ScSsGnat LEVEL:long=2 ROUND:long=3");
    ASSERT_LT(jump, lines.size()) << trace;
    const std::size_t race = IndexFrom(lines, jump, "event pScene 30032 NAME:name=ScSsGnat");
    EXPECT_LT(IndexFrom(lines, race, "SKILL:name=GN_SKILL_L2R3"), lines.size()) << trace;
    // The chart's scene goes after the jump.
    EXPECT_LT(IndexFrom(lines, jump, "event pSkillsChart 30041 NAME:name=SkillsChart"), lines.size())
        << trace;
}

TEST_F(PersonalSpaceSessionTest, TheStarChartShowsALevelMasteredInAnEarlierRunWithItsDate) {
    const auto earlier = Run("gnat_level_one.txt");
    ASSERT_GT(Count(earlier, "LEVEL_MASTERED:long=1"), 0) << Joined(earlier);
    const auto lines = Run("star_chart.txt");
    const std::string trace = Joined(lines);
    ASSERT_EQ(Count(lines, "input dropped"), 0) << trace;
    const std::size_t chart = IndexFrom(lines, 0, "event pPersonalSpace 30032 NAME:name=StarChart");
    const std::size_t star = IndexFrom(lines, chart, "(a copy of SpSchStar) loaded at (90, 110, 51)");
    const std::size_t date = IndexFrom(lines, star, "(a copy of SpSchDate) loaded at (84, 140, 50)");
    ASSERT_LT(date, lines.size()) << trace;
    EXPECT_LT(IndexFrom(lines, date, "text \"9/2/2024\""), lines.size()) << trace;
    EXPECT_EQ(Count(lines, "(a copy of SpSchStar)"), 1) << trace;
    EXPECT_LT(IndexFrom(lines, date, "StarChart: print job"), lines.size()) << trace;
    EXPECT_LT(IndexFrom(lines, date, "event pPersonalSpace 30032 NAME:name=PersonalSpace"), lines.size())
        << trace;
}

}  // namespace
