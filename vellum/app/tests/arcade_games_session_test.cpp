// The example scripts of Woozerps and Clock played from start-up on the project's own data set: each
// game reached from the arcade hub's door and through the navigation port, played with right and wrong
// answers that the content manager checks, its rounds recorded in the student's records, and a level
// changed in the level dialog.
#include <sys/wait.h>

#include <cstdio>

#include "vellum/app/program_path.h"
#include "vellum/app/tests/script_session_fixture.h"

namespace {

// The scripts name the copies of sprites by the numbers of their pool names (#819 ...), which the host
// gives out in order from its start: each script runs in a program of its own, as a player runs it.
class ArcadeGamesSessionTest : public ScriptSessionTest {
  protected:
    std::vector<std::string> PlayScriptInProgram(const std::string& name, std::uint32_t ms) {
        return RunProgram(std::string(vellum::kExampleScriptsRoot) + "/" + name, ms, "");
    }
    // Runs the program on the script file, on `data` when it is given.
    std::vector<std::string> RunProgram(const std::string& script, std::uint32_t ms, const std::string& data) {
        const std::string command = std::string(vellum::kProgramLauncher) + vellum::kVellumProgram + " --files " +
                                    files_.string() + " --time " + std::to_string(ms) +
                                    (data.empty() ? std::string() : " --data " + data) + " " + script;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return {};
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) trace_.write(buffer, got);
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        return TraceLines(trace_.str());
    }
};

TEST_F(ArcadeGamesSessionTest, TheWoozerpsScriptPlaysAllThreeGamesAndChangesLevel) {
    const auto lines = PlayScriptInProgram("woozerps.txt", 120000);
    const std::string trace = trace_.str();
    EXPECT_FALSE(Has(lines, "input dropped")) << trace;
    // Through the navigation port first, then back to the hub and through its door.
    const std::size_t first = IndexOf(lines, "event pScene 30032 NAME:name=ScPsWoozerps");
    const std::size_t hub = IndexAfter(lines, first, "event pScene 30032 NAME:name=ScUsMain");
    const std::size_t door = IndexAfter(lines, hub, "event pScene 30035 NAME:name=SpUsWoozerpsMatte");
    const std::size_t visit = IndexAfter(lines, door, "event pScene 30032 NAME:name=ScPsWoozerps");
    ASSERT_LT(visit, lines.size()) << trace;

    // The measuring game's three environments, each checked right, the weight's unweighed bag refused.
    const std::size_t money = IndexAfter(lines, visit, "deliver pScene msgStartMoney");
    ASSERT_LT(money, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, visit, "TxtPsBag TEXT:text=\"4 units\""), money);
    EXPECT_LT(IndexAfter(lines, visit, "FX:name=BeforeMeasure"), money);
    EXPECT_LT(IndexAfter(lines, visit, "TxtScale TEXT:text=\"5\""), money);
    int checks = 0;
    for (std::size_t i = visit; i < money; ++i) checks += lines[i].find("send ContentManagerPort cmCheckProblem") != std::string::npos;
    EXPECT_EQ(checks, 3);

    // The money game: 3 cents asked, a nickel is wrong, three pennies right; the round is complete and
    // mastered, and its session is written to RM before the feeding arcade starts.
    const std::size_t owed = IndexAfter(lines, money, "TxtPsOwe TEXT:text=\"3&cent;\"");
    const std::size_t wrong = IndexAfter(lines, owed, "cmCheckProblem HANDLE:handle=@6 PROBLEM:dict=");
    ASSERT_LT(wrong, lines.size()) << trace;
    EXPECT_NE(lines[wrong].find("CORRECT:long=0"), std::string::npos) << lines[wrong];
    const std::size_t right = IndexAfter(lines, wrong, "cmCheckProblem HANDLE:handle=@6 PROBLEM:dict=");
    ASSERT_LT(right, lines.size()) << trace;
    EXPECT_NE(lines[right].find("CORRECT:long=1"), std::string::npos) << lines[right];
    const std::size_t session = IndexAfter(lines, right, "NAME:name=Session0");
    // CM with the round's result first, then RM with the session.
    const std::size_t written = IndexAfter(lines, session, "send FileIOPort 30073 HANDLE");
    ASSERT_LT(written, lines.size()) << trace;
    EXPECT_NE(lines[written].find("FILENAME:text=\"CM\""), std::string::npos) << trace;
    EXPECT_LT(IndexAfter(lines, written, "FILENAME:text=\"RM\""), lines.size()) << trace;
    const std::size_t feed = IndexAfter(lines, right, "deliver pScene msgStartFeed");
    EXPECT_LT(IndexAfter(lines, right, "SndPsMoneyGame FX:name=Mastery"), feed);
    ASSERT_LT(feed, lines.size()) << trace;

    // The feeding arcade: thrown food eaten by open mouths scores, the bucket runs dry, the game ends and
    // the visit starts again at the measuring game.
    EXPECT_LT(IndexAfter(lines, feed, "overlap"), lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, feed, "SndPsSndFX3 FX:name=Eat"), lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, feed, "TxtCsScore TEXT:text=\"150\""), lines.size()) << trace;
    const std::size_t over = IndexAfter(lines, feed, "SndPsArcadeGame FX:name=GameOver");
    const std::size_t restart = IndexAfter(lines, over, "deliver pScene msgRestartGame");
    ASSERT_LT(restart, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, restart, "SndPsIntros FX:name=PlayAgain"), lines.size()) << trace;

    // The level dialog's level 2 makes a new Woozerps at that level, which greets with NewLevel2 and
    // checks its answers there.
    const std::size_t ok = IndexAfter(lines, restart, "event pScene 30035 NAME:name=SpUsLevelOKBtn");
    const std::size_t level = IndexAfter(lines, ok, "ACTIVITY:name=ScPsWoozerps LEVEL:long=2");
    const std::size_t renewed = IndexAfter(lines, level, "event pScene 30032 NAME:name=ScPsWoozerps");
    ASSERT_LT(renewed, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, renewed, "SndPsIntros FX:name=NewLevel2"), lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, renewed, "TxtPsBag TEXT:text=\"shortest\""), lines.size()) << trace;
    const std::size_t back = IndexAfter(lines, renewed, "event pScene 30032 NAME:name=ScUsMain");
    ASSERT_LT(back, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, renewed, "NAME:name=Session1"), back) << trace;
}

TEST_F(ArcadeGamesSessionTest, TheClockScriptPlaysARoundAndTheWhackRound) {
    const auto lines = PlayScriptInProgram("clock.txt", 130000);
    const std::string trace = trace_.str();
    EXPECT_FALSE(Has(lines, "input dropped")) << trace;
    const std::size_t first = IndexOf(lines, "event pScene 30032 NAME:name=ScRsClock");
    const std::size_t hub = IndexAfter(lines, first, "event pScene 30032 NAME:name=ScUsMain");
    const std::size_t door = IndexAfter(lines, hub, "event pScene 30035 NAME:name=SpUsClockersMatte");
    const std::size_t visit = IndexAfter(lines, door, "event pScene 30032 NAME:name=ScRsClock");
    ASSERT_LT(visit, lines.size()) << trace;

    // The main clock shows the first clocker's time; its big face is drawn with its two hands.
    EXPECT_LT(IndexAfter(lines, visit, "TxtRsMainHour TEXT:text=\"11\""), lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, visit, "2 polygons, 3 steps, updated"), lines.size()) << trace;

    // Six checks in the round: the first answer wrong (Incorrect1 said), five right; then the round is
    // complete and mastered and recorded before the whack round starts.
    std::vector<std::size_t> checks;
    for (std::size_t i = visit; i < lines.size(); ++i) {
        if (lines[i].find("send ContentManagerPort cmCheckProblem") != std::string::npos) checks.push_back(i);
    }
    ASSERT_EQ(checks.size(), 7u) << trace;
    EXPECT_NE(lines[checks[0]].find("CORRECT:long=0"), std::string::npos) << lines[checks[0]];
    for (std::size_t k = 1; k < checks.size(); ++k) {
        EXPECT_NE(lines[checks[k]].find("CORRECT:long=1"), std::string::npos) << lines[checks[k]];
    }
    EXPECT_LT(IndexAfter(lines, checks[0], "SndRsInGame FX:name=Incorrect1"), checks[1]);
    const std::size_t session = IndexAfter(lines, checks[5], "NAME:name=Session0");
    const std::size_t whack = IndexAfter(lines, session, "deliver pScene msgStartWhack");
    ASSERT_LT(whack, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, checks[5], "SndRsIntros FX:name=Mastery"), whack);

    // The whack round: two bonus characters squirted for 200 and 300 points, misses, the water gone.
    EXPECT_LT(IndexAfter(lines, whack, "TxtCsScore TEXT:text=\"200\""), lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, whack, "TxtCsScore TEXT:text=\"500\""), lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, whack, "event pMouse 30086"), lines.size()) << trace;
    const std::size_t over = IndexAfter(lines, whack, "deliver pScene msgWhackGameOver");
    const std::size_t end = IndexAfter(lines, over, "SndRsArcadeGame FX:name=EndBonusNo");
    const std::size_t restart = IndexAfter(lines, end, "deliver pScene msgRestartGame");
    ASSERT_LT(restart, lines.size()) << trace;

    // The next round's first answer is checked, and the way back to the hub records it.
    EXPECT_LT(restart, checks[6]);
    const std::size_t back = IndexAfter(lines, checks[6], "event pScene 30032 NAME:name=ScUsMain");
    ASSERT_LT(back, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, checks[6], "NAME:name=Session1"), back);
}

// The help button shows the page of the problem row: in Woozerps the stage's own page (here the
// length environment's), in Clock the problem's help dictionary once a big clock is up.
TEST_F(ArcadeGamesSessionTest, TheHelpButtonOpensThePageOfTheGameOnShow) {
    const auto lines = Play(
        "wait 500\nnav ScPsWoozerps 1 1\nwait 2500\nclick SpUsHelp\nwait 1500\nclick SpUsHelpClose\n"
        "wait 500\nnav ScRsClock 1 1\nwait 9000\nclick SpUsHelp\nwait 1000\n");
    const std::string trace = trace_.str();
    const std::size_t woozerps = IndexOf(lines, "event pScene 30035 NAME:name=SpUsHelp");
    EXPECT_LT(IndexAfter(lines, woozerps, "XFILE:text=\"hPsLength.dct\""), lines.size()) << trace;
    const std::size_t clock = IndexAfter(lines, woozerps, "event pScene 30032 NAME:name=ScRsClock");
    const std::size_t help = IndexAfter(lines, clock, "event pScene 30035 NAME:name=SpUsHelp");
    ASSERT_LT(help, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, help, "hRsClockAnalog"), lines.size()) << trace;
}

// Woozerps's money game where one amount is paid two ways (a copy of the data whose first row asks
// for 10 cents every time, in pennies, nickels and dimes): a dime is accepted, the same dime again is
// a way paid before (Incorrect3), two nickels are the second way, and then a new amount is asked.
TEST_F(ArcadeGamesSessionTest, AnAmountPaidTwoWaysRefusesTheSameCoinsTwice) {
    const std::filesystem::path data = files_.parent_path() / (files_.filename().string() + "-data");
    std::filesystem::remove_all(data);
    std::filesystem::copy(vellum::kDefaultDataRoot, data, std::filesystem::copy_options::recursive);
    {
        std::ifstream in(data / "qcmWoozerpsSkills.dct");
        std::stringstream text;
        text << in.rdbuf();
        std::string body = text.str();
        const std::string from = "\"Measure1\",\n  10,\n  1,\n  1,\n  2,\n  4";
        const std::size_t at = body.find(from);
        ASSERT_NE(at, std::string::npos);
        body.replace(at, from.size(), "\"Measure1\", 11, 10, 2, 3, 4");
        std::ofstream(data / "qcmWoozerpsSkills.dct", std::ios::trunc) << body;
    }
    options_.data_root = data.string();
    const std::string pay = "wait 300\npress SpCounterSpot\nwait 300\n";
    const auto lines = Play("wait 500\nnav ScPsWoozerps 1 1\nwait 2000\npost pScene msgStartMoney\nwait 500\n"
                            "key 32\nwait 3000\n"
                            "press SpDimeSpot\n" + pay + "press SpPsDoneBtn\nwait 5000\n"
                            "press SpDimeSpot\n" + pay + "press SpPsDoneBtn\nwait 2000\n"
                            "press SpPsClearBtn\nwait 300\n"
                            "press SpNickleSpot\n" + pay + "press SpNickleSpot\n" + pay +
                            "press SpPsDoneBtn\nwait 5000\n");
    const std::string trace = trace_.str();
    std::vector<std::size_t> checks;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("send ContentManagerPort cmCheckProblem") != std::string::npos) checks.push_back(i);
    }
    ASSERT_EQ(checks.size(), 3u) << trace;
    EXPECT_NE(lines[checks[0]].find("CORRECT:long=1"), std::string::npos);
    EXPECT_NE(lines[checks[1]].find("CORRECT:long=0"), std::string::npos);
    EXPECT_NE(lines[checks[2]].find("CORRECT:long=1"), std::string::npos);
    const std::size_t again = IndexAfter(lines, checks[0], "deliver pScene msgResetQuestion");
    EXPECT_LT(again, checks[1]) << trace;
    // Each accepted way is shown on its small bucket's text.
    EXPECT_EQ(Count(lines, "send ScPsWoozerps 30052 NAME:name=#", "TEXT:text=\"10&cent;\""), 2) << trace;
    EXPECT_LT(IndexAfter(lines, checks[1], "SndPsMoneyGame FX:name=Incorrect3"), checks[2]) << trace;
    // Both ways of the amount are paid: the next question is a new amount.
    EXPECT_LT(IndexAfter(lines, checks[2], "deliver pScene msgNextQuestion"), lines.size()) << trace;
    std::filesystem::remove_all(data);
}

// Clock's digital clockers (a copy of the data whose first row has CLOCKTYPE 1): the main clock has
// hands, the fourth clocker asks for 5:00 and its big clock, which starts at 12:00, is set with its
// hour button; four presses are wrong, the fifth gives the answer.
TEST_F(ArcadeGamesSessionTest, ADigitalClockIsSetWithItsButtons) {
    const std::filesystem::path data = files_.parent_path() / (files_.filename().string() + "-data");
    std::filesystem::remove_all(data);
    std::filesystem::copy(vellum::kDefaultDataRoot, data, std::filesystem::copy_options::recursive);
    {
        std::ifstream in(data / "qcmClockSkills.dct");
        std::stringstream text;
        text << in.rdbuf();
        std::string body = text.str();
        const std::string from = " 100,\n  0,\n  0,\n  0,\n  10,\n  \"CK_SKILL_L1R2\"";
        const std::size_t at = body.find(from);
        ASSERT_NE(at, std::string::npos);
        body.replace(at, from.size(), " 100, 0, 1, 0, 10, \"CK_SKILL_L1R2\"");
        std::ofstream(data / "qcmClockSkills.dct", std::ios::trunc) << body;
    }
    std::string script = "wait 500\nnav ScRsClock 1 1\nwait 1500\nkey 32\nwait 5500\n";
    for (int press = 0; press < 4; ++press) script += "press SpRsClockHourBtnUp@4\nwait 300\n";
    script += "click SpRsDoneBtn\nwait 2500\npress SpRsClockHourBtnUp@4\nwait 300\nclick SpRsDoneBtn\nwait 2000\n";
    const std::filesystem::path file = files_.parent_path() / (files_.filename().string() + ".script");
    std::ofstream(file) << script;
    const auto lines = RunProgram(file.string(), 20000, data.string());
    const std::string trace = trace_.str();
    EXPECT_FALSE(Has(lines, "input dropped")) << trace;
    // The main clock's face is drawn with its hands once for the question.
    EXPECT_LT(IndexOf(lines, "2 polygons, 3 steps, updated"), lines.size()) << trace;
    const std::size_t big = IndexOf(lines, "FX:name=BigD");
    ASSERT_LT(big, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, big, "TEXT:text=\"4\""), lines.size()) << trace;
    std::vector<std::size_t> checks;
    for (std::size_t i = big; i < lines.size(); ++i) {
        if (lines[i].find("send ContentManagerPort cmCheckProblem") != std::string::npos) checks.push_back(i);
    }
    ASSERT_EQ(checks.size(), 2u) << trace;
    EXPECT_NE(lines[checks[0]].find("CORRECT:long=0"), std::string::npos);
    EXPECT_NE(lines[checks[1]].find("CORRECT:long=1"), std::string::npos);
    EXPECT_LT(IndexAfter(lines, checks[0], "TEXT:text=\"5\""), checks[1]) << "5 is set before Done";
    std::filesystem::remove_all(data);
    std::filesystem::remove(file);
}

// A copy of the project's data set whose first rows of Woozerps and Clock hold settings that would
// stall a draw or read outside a table: the games say so in the trace and play on.
TEST_F(ArcadeGamesSessionTest, BadSettingsAreNotedAndHeldToValuesThatPlay) {
    const std::filesystem::path data = files_.parent_path() / (files_.filename().string() + "-data");
    std::filesystem::remove_all(data);
    std::filesystem::copy(vellum::kDefaultDataRoot, data, std::filesystem::copy_options::recursive);
    auto rewrite = [&](const char* file, const std::string& from, const std::string& to) {
        std::ifstream in(data / file);
        std::stringstream text;
        text << in.rdbuf();
        std::string body = text.str();
        const std::size_t at = body.find(from);
        ASSERT_NE(at, std::string::npos) << file << ": " << from;
        body.replace(at, from.size(), to);
        std::ofstream(data / file, std::ios::trunc) << body;
    };
    // Woozerps, level 1 round 1: two measures a carrot, 30 measures of weight, amounts of one value in
    // nine coin types, 20 coins of each.
    rewrite("qcmWoozerpsSkills.dct",
            "\"WZ_SKILL_L1R1\",\n  \"qcmWoozerpsSkills\",\n  \"null\",\n  0,\n  1,\n  5,\n  5,\n  5,\n  \"Measure1\",\n  10,\n  1,\n  1,\n  2,\n  4",
            "\"WZ_SKILL_L1R1\", \"qcmWoozerpsSkills\", \"null\", 0, 1, 2, 30, 5, \"Measure1\", 6, 5, 1, 9, 20");
    // Clock, level 1 round 1: a first time of 13:10 and a fourth voice.
    rewrite("qcmClockSkills.dct", "\"CK_SKILL_L1R1\",\n  \"qcmClockSkills\",\n  \"hRsClockAnalog\",\n  300,",
            "\"CK_SKILL_L1R1\", \"qcmClockSkills\", \"hRsClockAnalog\", 1310,");
    rewrite("qcmClockSkills.dct", "  0,\n  0,\n  0,\n  10,\n  \"CK_SKILL_L1R2\"", " 0, 0, 7, 10, \"CK_SKILL_L1R2\"");
    options_.data_root = data.string();
    // The money game is started at once with a post, as the measuring game does after its third answer.
    const auto lines =
        Play("wait 500\nnav ScPsWoozerps 1 1\nwait 2000\npost pScene msgStartMoney\nwait 500\nnav ScRsClock 1 1\nwait 2000\n");
    const std::string trace = trace_.str();
    EXPECT_TRUE(Has(lines, "log Woozerps: \"measuring: TYPE held to 0-5")) << trace;
    EXPECT_TRUE(Has(lines, "log Woozerps: \"money: NUMCOINTYPE held to 1-5")) << trace;
    // The measuring game still shows a question with three different carrots.
    EXPECT_TRUE(Has(lines, "send ScPsWoozerps 30052 NAME:name=TxtPsBag TEXT:text=\"")) << trace;
    EXPECT_TRUE(Has(lines, "log Clock: \"clock: INSTRUCT held to 0-2")) << trace;
    EXPECT_TRUE(Has(lines, "log Clock: \"clock: a time of the problem row is no clock time")) << trace;
    // 13:10 is read as 1:00: the first clocker's speech sprite says so.
    EXPECT_TRUE(Has(lines, "SPRITENAME:name=SndRs100")) << trace;
    std::filesystem::remove_all(data);
}

}  // namespace
