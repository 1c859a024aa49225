// Sessions on the project's own data set: from start-up through the demonstration scene into the Gnat
// race, and the example scripts of vellum/README.md played to their ends.
#include <cctype>

#include "vellum/app/tests/script_session_fixture.h"

namespace {

class MainRoadSessionTest : public ScriptSessionTest {};

TEST_F(MainRoadSessionTest, TheStartSplashLeadsIntoTheGnatRaceWhichWaitsForTheSpaceBar) {
    // The start of the race script of vellum/README.md, with its first key too early.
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

// The first example script: start-up, the start splash, one race answered right and wrong from the
// keyboard up to the finish line, the round scored and the session record written, and the next race,
// which starts by itself.
TEST_F(MainRoadSessionTest, TheRaceScriptPlaysARoundToTheFinishLineScoresItAndRacesAgain) {
    const auto lines = PlayScript("gnat_race.txt", 120000);
    const std::string trace = trace_.str();
    EXPECT_FALSE(Has(lines, "input dropped")) << trace;
    // The first space bar came before the splash took keys: the race starts after the second.
    const std::size_t race = IndexOf(lines, "event pScene 30032 NAME:name=ScSsGnat");
    ASSERT_LT(race, lines.size()) << trace;
    EXPECT_GT(race, IndexOf(lines, "11500 event KeyboardPort 30024 KEY:long=32"));
    // The left arrow held and let go: the zapper stops at the left end of its track.
    EXPECT_TRUE(Has(lines, "NAME:name=SpSsGnatZapper X:long=255 Y:long=413")) << trace;

    // The first race's six catches: five right and one wrong, each checked once with the content manager.
    const std::size_t firstOver = IndexOf(lines, "deliver pScene msgRaceOver");
    ASSERT_LT(firstOver, lines.size()) << trace;
    const std::vector<std::string> first(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(firstOver));
    EXPECT_EQ(Count(first, "post pScene msgCorrect"), 5) << trace;
    EXPECT_EQ(Count(first, "post pScene msgWrong"), 1) << trace;
    EXPECT_EQ(Count(first, "send ContentManagerPort cmCheckProblem"), 6) << trace;
    EXPECT_EQ(Count(first, "send ContentManagerPort cmCheckProblem", "INPUT:dict={CORRECT:long=0"), 1) << trace;

    // The round is complete: the session is written to RM, the finish line scrolls in and the race ends
    // with the place said and a key for the mastered round; a second after the place is said the next
    // race starts by itself, with no click and no play-again dialog.
    const std::size_t written = IndexOf(lines, "CREATE:long=1 FILENAME:text=\"RM\"");
    const std::size_t finish = IndexOf(lines, "(a copy of SpSsFinishLine) loaded");
    const std::size_t over = IndexOf(lines, "deliver pScene msgRaceOver");
    const std::size_t place = IndexOf(lines, "ScSsGnat 30044 NAME:name=SndSsPostRace FX:name=Second");
    const std::size_t said = IndexAfter(lines, place, "event pScene 30033 NAME:name=SndSsPostRace FX:name=Second");
    const std::size_t restart = IndexAfter(lines, said, "deliver pScene msgRestartGame");
    const std::size_t again = IndexAfter(lines, restart, "ScSsGnat 30044 NAME:name=SndSsIntros FX:name=PlayAgain");
    EXPECT_LT(IndexOf(lines, "NAME:name=Session0"), written) << trace;
    EXPECT_LT(written, finish) << trace;
    EXPECT_LT(finish, over) << trace;
    EXPECT_LT(over, place) << trace;
    ASSERT_LT(again, lines.size()) << trace;
    EXPECT_EQ(Count(lines, "event pScene 30035"), 0) << "no click: " << trace;
    EXPECT_FALSE(Has(lines, "sprite SpUsSACancelBtn loaded")) << trace;
    EXPECT_TRUE(Has(lines, "NAME:name=SpUsTradingCard FX:name=Anim")) << trace;
    // The second race: its ReadyGo, then the zapper runs again, round 2 is checked catch by catch and
    // completes (written to RM as the second session), the finish line ends the race, its place is said,
    // and the third race starts by itself.
    const std::size_t ready = IndexAfter(lines, again, "event pScene 30033 NAME:name=SndSsIntros FX:name=ReadyGo");
    EXPECT_LT(IndexAfter(lines, ready, "ScSsGnat 30044 NAME:name=SpSsGnatZapper FX:name=Normal"), lines.size()) << trace;
    const std::size_t secondCheck = IndexAfter(lines, ready, "send ContentManagerPort cmCheckProblem");
    const std::size_t secondSession = IndexAfter(lines, secondCheck, "NAME:name=Session1");
    const std::size_t secondOver = IndexAfter(lines, secondSession, "deliver pScene msgRaceOver");
    const std::size_t secondPlace = IndexAfter(lines, secondOver, "ScSsGnat 30044 NAME:name=SndSsPostRace FX:name=Third2");
    const std::size_t third = IndexAfter(lines, secondPlace, "ScSsGnat 30044 NAME:name=SndSsIntros FX:name=PlayAgain");
    EXPECT_LT(third, lines.size()) << trace;

    // The student's session record: five problems, all in the end right, the wrong catch costing points.
    const std::string rm = vellum::testing::ReadText(files_ / "product" / "guest" / "RM");
    EXPECT_NE(rm.find("Session0"), std::string::npos) << rm;
    for (const char* entry : {"\"NUMBERATTEMPTED\",\n     \"type\": \"long\",\n     \"value\": 5",
                              "\"NUMBERCORRECT\",\n     \"type\": \"long\",\n     \"value\": 5",
                              "\"SCORE\",\n     \"type\": \"long\",\n     \"value\": 84",
                              "\"MASTERED\",\n     \"type\": \"long\",\n     \"value\": 1"}) {
        EXPECT_NE(rm.find(entry), std::string::npos) << entry << " in RM:\n" << rm;
    }
}

// The race script told for a person: the first race's six catches, the session written and the place
// said, the next race's, and what ended the session, in a view short enough to read.
TEST_F(MainRoadSessionTest, TheRaceScriptsReadableViewTellsTheRacesShortly) {
    options_.readable = true;
    const auto lines = PlayScript("gnat_race.txt", 120000);
    const std::string view = trace_.str();
    EXPECT_LT(lines.size(), 150u) << view;
    EXPECT_TRUE(Has(lines, " scene    ScSsGnat")) << view;
    EXPECT_TRUE(Has(lines, " player   key 37 (left arrow)")) << view;
    EXPECT_TRUE(Has(lines, " text     TxtSsQues \"1+2=\"")) << view;
    // The first race: six catches, five right and one wrong, then its session and the place.
    const std::size_t session = IndexOf(lines, " session  Session0 written to RM");
    ASSERT_LT(session, lines.size()) << view;
    const std::vector<std::string> first(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(session));
    EXPECT_EQ(Count(first, " checked  problem "), 6) << view;
    EXPECT_EQ(Count(first, " checked  problem ", ": right"), 5) << view;
    EXPECT_EQ(Count(first, " checked  problem ", ": wrong"), 1) << view;
    const std::size_t place = IndexAfter(lines, session, " sound    SndSsPostRace: Second");
    EXPECT_LT(place, IndexAfter(lines, session, " session  Session1 written to RM")) << view;
    // No line of the full trace is in it, nor the texts of the gnats' unnamed copies.
    EXPECT_FALSE(Has(lines, " send ")) << view;
    EXPECT_FALSE(Has(lines, " text     #")) << view;
    const std::size_t summary = IndexOf(lines, "summary");
    ASSERT_LT(summary + 5, lines.size()) << view;
    EXPECT_EQ(lines[summary + 1], "  scenes visited:  ScXsDemo, ScSsGnat") << view;
    EXPECT_EQ(lines[summary + 2], "  problems:        " + std::to_string(Count(lines, ": right")) + " right, " +
                                      std::to_string(Count(lines, ": wrong")) + " wrong")
        << view;
    EXPECT_EQ(lines[summary + 3], "  sessions:        2 written: Session0, Session1") << view;
    EXPECT_EQ(lines.back(), "  ended by:        the script's quit line") << view;
}

// The second example script: the navigation port opens Mancala; the toolbar's Go-Back leads to the
// arcade hub; the hub's personal-space door opens the personal space, whose back button leads to the
// hub; the hub's door leads into the race.
TEST_F(MainRoadSessionTest, TheHubScriptGoesFromMancalaThroughTheHubAndThePersonalSpaceIntoTheRace) {
    const auto lines = PlayScript("arcade_hub.txt", 120000);
    const std::string trace = trace_.str();
    EXPECT_FALSE(Has(lines, "input dropped")) << trace;

    const std::size_t nav = IndexOf(lines, "event ComNavPort 30052 ACTIVITY:name=ScMsMancala LEVEL:long=1 ROUND:long=1");
    const std::size_t mancala = IndexOf(lines, "event pScene 30032 NAME:name=ScMsMancala");
    ASSERT_LT(nav, mancala) << trace;
    // The start splash never led on by itself: Mancala came from the navigation port alone.
    EXPECT_EQ(Count(lines, "event pScene 30032 NAME:name=ScXsDemo"), 1) << trace;
    EXPECT_EQ(Count(lines, "event pScene 30032 NAME:name=ScSsGnat"), 1) << trace;

    const std::size_t back = IndexAfter(lines, mancala, "event pScene 30035 NAME:name=SpUsGoBack");
    const std::size_t hub1 = IndexAfter(lines, back, "event pScene 30032 NAME:name=ScUsMain");
    ASSERT_LT(hub1, lines.size()) << trace;
    // The first visit: the back story, skipped, then the story pages, then the doors.
    const std::size_t story = IndexAfter(lines, hub1, "ScUsMain 30044 NAME:name=SpBackStory FX:name=Intro");
    ASSERT_LT(story, lines.size()) << trace;

    const std::size_t room = IndexAfter(lines, story, "event pPersonalSpace 30032 NAME:name=PersonalSpace");
    ASSERT_LT(room, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, room, "NAME:name=SndPersonalDialog FX:name=Message"), lines.size()) << trace;
    const std::size_t hub2 = IndexAfter(lines, room, "event pScene 30032 NAME:name=ScUsMain");
    ASSERT_LT(hub2, lines.size()) << trace;
    // A later visit starts at the doors.
    EXPECT_EQ(IndexAfter(lines, hub2, "NAME:name=SpBackStory FX:name=Intro"), lines.size()) << trace;

    const std::size_t speech = IndexAfter(lines, hub2, "NAME:name=SpUsQuasar FX:name=GnatZapperLong");
    const std::size_t go = IndexAfter(lines, speech, "ScUsMain 30044 NAME:name=SpUsGnatZapper FX:name=Go");
    const std::size_t race = IndexAfter(lines, go, "event pScene 30032 NAME:name=ScSsGnat");
    ASSERT_LT(race, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, race, "ScSsGnat 30044 NAME:name=SpSsGnatZapper FX:name=Normal"), lines.size()) << trace;
}

// The Mancala script: the navigation port opens Mancala; its help page opens, speaks and closes; a whole
// game is played against the bird with the eggs moving; the homes are counted onto the scoreboard, the won
// game is checked and the session recorded in RM; the next problem follows a press, the toolbar's
// Go-Back leads to the arcade hub, and the credits run from the hub's quit dialog and end.
TEST_F(MainRoadSessionTest, TheMancalaScriptPlaysAGameAgainstTheBirdAndLeavesForTheHub) {
    const auto lines = PlayScript("mancala.txt", 110000);
    const std::string trace = trace_.str();
    EXPECT_FALSE(Has(lines, "input dropped")) << trace;
    const std::size_t mancala = IndexOf(lines, "event pScene 30032 NAME:name=ScMsMancala");
    ASSERT_LT(IndexOf(lines, "event ComNavPort 30052 ACTIVITY:name=ScMsMancala"), mancala) << trace;

    // The help page of the problem (HELP_DICT hMancala), its speaker and its close button.
    const std::size_t help = IndexAfter(lines, mancala, "ScMsMancala: TxtMsHelp1 text \"Mancala: sowing eggs\"");
    const std::size_t speaks = IndexAfter(lines, help, "NAME:name=SndMsHelp FX:name=HelpSow");
    const std::size_t closed = IndexAfter(lines, speaks, "post pScene msgCloseHelp");
    ASSERT_LT(closed, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, closed, "deliver ScMsMancala 30004 NAME:name=TxtMsHelp1"), lines.size()) << trace;

    // Both sides play: the bird flies to its pits, and every move's eggs travel one by one.
    EXPECT_GT(Count(lines, "post ScMsMancala 30067", "NAME:name=#"), 50) << trace;
    EXPECT_GT(Count(lines, "send ScMsMancala 30044 NAME:name=SpMsMotherBird FX:name=Position"), 5) << trace;
    EXPECT_GT(Count(lines, "send ScMsMancala 30044 NAME:name=SndMsSndFX FX:name=YourSpace"), 3) << trace;
    EXPECT_GT(Count(lines, "deliver pScene msgFinishPick"), 10) << trace;

    // The end: the bird's row is empty, the homes are counted egg by egg, the player wins 15 to 9.
    const std::size_t over = IndexAfter(lines, closed, "NAME:name=SndMsInGame FX:name=NoBirdEggs");
    const std::size_t scoring = IndexAfter(lines, over, "deliver pScene msgStartScoring");
    ASSERT_LT(scoring, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, scoring, "NAME:name=TxtMsOppScore TEXT:text=\"9\""), lines.size()) << trace;
    const std::size_t counted = IndexAfter(lines, scoring, "NAME:name=TxtMsMyScore TEXT:text=\"15\"");
    ASSERT_LT(counted, lines.size()) << trace;
    EXPECT_GT(Count(lines, "ScMsMancala 30020", "Z:long=19"), 20) << "eggs laid on the scoreboard: " << trace;
    // The won game is checked once as right; the round is complete and its session written to RM.
    EXPECT_EQ(Count(lines, "send ContentManagerPort cmCheckProblem"), 1) << trace;
    const std::size_t check = IndexAfter(lines, counted, "send ContentManagerPort cmCheckProblem");
    EXPECT_NE(lines[check].find("INPUT:dict={CORRECT:long=1"), std::string::npos) << trace;
    EXPECT_LT(IndexAfter(lines, check, "CREATE:long=1 FILENAME:text=\"RM\""), lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, check, "NAME:name=SpMsMotherBird FX:name=LoseAnim"), lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, check, "NAME:name=SndMsPostGame FX:name=Mastery"), lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, check, "NAME:name=SpUsTradingCard FX:name=Anim"), lines.size()) << trace;
    const std::string rm = vellum::testing::ReadText(files_ / "product" / "guest" / "RM");
    EXPECT_NE(rm.find("ScMsMancala"), std::string::npos) << rm;
    EXPECT_NE(rm.find("\"MASTERED\",\n     \"type\": \"long\",\n     \"value\": 1"), std::string::npos) << rm;

    // A press released on the scoreboard starts the next problem, round 2.
    const std::size_t keyless = IndexAfter(lines, check, "event pMouse 30068");
    const std::size_t next = IndexAfter(lines, keyless, "deliver pScene msgRestartGame");
    ASSERT_LT(next, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, next, "SKILL:name=MA_SKILL_L1R2"), lines.size()) << trace;

    // Go-Back to the hub, whose quit dialog runs the credits; their back button ends them.
    const std::size_t hub = IndexAfter(lines, next, "event pScene 30032 NAME:name=ScUsMain");
    const std::size_t credits = IndexAfter(lines, hub, "NAME:name=TxtCreditsTitle TEXT:text=\"Game design\"");
    const std::size_t stopped = IndexAfter(lines, credits, "deliver pScene msgCreditsStopped");
    ASSERT_LT(stopped, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, credits, "deliver ScUsMain 30004 NAME:name=SpCreditsSpot"), stopped) << trace;
    EXPECT_LT(IndexAfter(lines, stopped, "event pScene 30035 NAME:name=SpUsSACancelBtn"), lines.size()) << trace;
}


// The personal space's function machines: a set at each difficulty shown on the machines' texts, the
// hard set printed on a page of its own, and back to the personal space.
TEST_F(MainRoadSessionTest, TheFunctionMachineScriptMakesSetsAndPrintsTheHardOne) {
    const std::vector<std::string> lines = PlayScript("function_machines.txt", 60000);
    const std::string trace = trace_.str();
    const std::size_t opened = IndexOf(lines, "note FunctionFactory: loaded");
    ASSERT_LT(opened, lines.size()) << trace;
    // Four sets: easy, medium, the next medium and hard; the second click on Medium makes none.
    EXPECT_EQ(Count(lines, "note FunctionFactory: FFTextIn1 text"), 4) << trace;
    const std::size_t hard = IndexOf(lines, "event pPersonalSpace 30035 NAME:name=SpFfHardBtn");
    const std::size_t printed = IndexAfter(lines, hard, "note FunctionFactory: print job");
    ASSERT_LT(printed, lines.size()) << trace;
    EXPECT_NE(lines[printed].find("printed/job-0001.txt"), std::string::npos) << lines[printed];
    const std::string page = vellum::testing::ReadText(files_ / "printed" / "job-0001.txt");
    EXPECT_NE(page.find("scene FunctionFactory"), std::string::npos) << page;
    // The hard set's numbers are on the page: its outputs and inputs are at least 20 or so.
    int numbers = 0;
    std::istringstream rows(page);
    for (std::string row; std::getline(rows, row);) numbers += !row.empty() && std::isdigit(static_cast<unsigned char>(row[0]));
    EXPECT_GE(numbers, 15) << page;
    EXPECT_LT(IndexAfter(lines, printed, "note PersonalSpace: loaded"), lines.size()) << trace;
}

// The message board: pieces copied from the palette and let go on the message area stay, one let go
// off it goes, a page is turned, a hint heard and the message area printed.
TEST_F(MainRoadSessionTest, TheMessageBoardScriptPlacesPiecesAndPrintsTheMessage) {
    const std::vector<std::string> lines = PlayScript("message_board.txt", 60000);
    const std::string trace = trace_.str();
    ASSERT_TRUE(Has(lines, "note MessageBoard: loaded")) << trace;
    EXPECT_TRUE(Has(lines, "send MessageBoard 30013 SPRITENAME:name=SpMbCat X:long=575 Y:long=90 Z:long=5 INAME:name=#"))
        << trace;
    // Two pieces placed, above the palette; the fish let go over the palette is taken away.
    EXPECT_EQ(Count(lines, "post MessageBoard 30044", "FX:name=Place"), 2) << trace;
    EXPECT_EQ(Count(lines, "post MessageBoard 30052", "Z:long=62"), 2) << trace;
    const std::size_t fish = IndexOf(lines, "event pPersonalSpace 30035 NAME:name=#");
    const std::size_t let_go = IndexAfter(lines, fish, "X:long=600 Y:long=300");
    ASSERT_LT(let_go, lines.size()) << trace;
    const std::size_t name = lines[let_go].find("NAME:name=#");
    const std::string copy = lines[let_go].substr(name, lines[let_go].find(' ', name) - name);
    EXPECT_LT(IndexAfter(lines, let_go, "send MessageBoard 30004 " + copy), lines.size()) << trace;
    // The second page's sun, a hint, and the message area printed without the trash can.
    EXPECT_TRUE(Has(lines, "note MessageBoard: sprite SpMbSun loaded")) << trace;
    EXPECT_TRUE(Has(lines, "SPRITENAME:name=SndZQ1Message")) << trace;
    const std::size_t print = IndexOf(lines, "post MessageBoard 30047 delay=500 X:long=20 Y:long=20 WIDTH:long=500 HEIGHT:long=380");
    ASSERT_LT(print, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, print, "note MessageBoard: print job \"Screen Capture\" printed"), lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, print, "note PersonalSpace: loaded"), lines.size()) << trace;
}

// A player who leaves the message board alone is prompted now and then, each time with the next of
// its idle clips.
TEST_F(MainRoadSessionTest, TheMessageBoardPromptsAnIdlePlayerWithItsIdleClipsInTurn) {
    options_.time_ms = 90000;
    const std::vector<std::string> lines = Play(
        "wait 500\nnav ScMsMancala 1 1\nwait 3000\nkey 32\nwait 3000\nclick SpUsGoBack\nwait 1500\nkey 32\n"
        "wait 1500\nkey 32\nwait 1500\nin SpUsZooHutMatte\nwait 1000\nclick SpUsZooHutMatte\nwait 3000\n"
        "click SpHsMessageMatte\nwait 70000\nquit\n");
    const std::string trace = trace_.str();
    ASSERT_TRUE(Has(lines, "note MessageBoard: loaded")) << trace;
    const std::size_t first = IndexOf(lines, "NAME:name=SndMessageBoardDialog FX:name=Idle");
    ASSERT_LT(first, lines.size()) << trace;
    const std::size_t second = IndexAfter(lines, first, "NAME:name=SndMessageBoardDialog FX:name=Idle2");
    EXPECT_LT(IndexAfter(lines, second, "NAME:name=SndMessageBoardDialog FX:name=Idle3"), lines.size()) << trace;
    EXPECT_FALSE(Has(lines, "NAME:name=SndMessageBoardDialog FX:name=0")) << trace;
}

// The poster of a student who won a race in an earlier session: the Gnat race's picture group in the
// first slot, "One" said, the poster printed, and back to the personal space with the key kept.
TEST_F(MainRoadSessionTest, ThePosterScriptShowsTheKeyWonInAnEarlierSession) {
    PlayScript("gnat_race.txt", 70000);
    trace_.str("");
    ferrule::Reset();
    const std::vector<std::string> lines = PlayScript("poster.txt", 60000);
    const std::string trace = trace_.str();
    ASSERT_TRUE(Has(lines, "note Poster: loaded")) << trace;
    EXPECT_TRUE(Has(lines, "note Poster: sprite SPRITE10 (a copy of SpPoGnat) loaded at (40, 60, 0)")) << trace;
    EXPECT_TRUE(Has(lines, "note Poster: sprite SPRITE20 (a copy of SpPoGnatTitle) loaded at (40, 144, 0)")) << trace;
    EXPECT_FALSE(Has(lines, "INAME:name=SPRITE11")) << trace;
    EXPECT_TRUE(Has(lines, "post Poster 30044 delay=0 NAME:name=SndPosterDialog FX:name=One")) << trace;
    const std::size_t printed = IndexOf(lines, "note Poster: print job");
    ASSERT_LT(printed, lines.size()) << trace;
    const std::size_t back = IndexAfter(lines, printed, "event pPersonalSpace 30035 NAME:name=SpTcDoneBtn");
    EXPECT_LT(IndexAfter(lines, back, "note PersonalSpace: loaded"), lines.size()) << trace;
    EXPECT_FALSE(Has(lines, "KEY_COUNT:long=0")) << trace;
}

}  // namespace

namespace {

// BugOff's script: the navigation port opens BugOff; its back button leads to the arcade hub, whose
// BugOff door leads into BugOff again; three puzzles are solved with the mouse, one of them after a
// wrong check, and the round's session is recorded.
TEST_F(MainRoadSessionTest, TheBugOffScriptSolvesARoundOfPuzzlesFromTheHubsDoor) {
    const auto lines = PlayScript("bug_off.txt", 70000);
    const std::string trace = trace_.str();
    EXPECT_FALSE(Has(lines, "input dropped")) << trace;
    const std::size_t first = IndexOf(lines, "event pScene 30032 NAME:name=ScQsBugOff");
    const std::size_t hub = IndexAfter(lines, first, "event pScene 30032 NAME:name=ScUsMain");
    const std::size_t door = IndexAfter(lines, hub, "event pScene 30035 NAME:name=SpUsBugOffMatte");
    const std::size_t game = IndexAfter(lines, door, "event pScene 30032 NAME:name=ScQsBugOff");
    ASSERT_LT(game, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, first, "event pScene 30035 NAME:name=SpUsGoBack"), hub) << trace;

    // Two circles and three bugs: two placed in their circles, one carried with the mouse.
    EXPECT_LT(IndexAfter(lines, game, "SPRITENAME:name=SpQsCircleLarge X:long=220 Y:long=300"), lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, game, "NAME:name=SndQsSndFX FX:name=Pickup"), lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, game, "NAME:name=SpQsDoneBtn INTERACTIVE:long=1"), lines.size()) << trace;

    // Four checks: right, wrong (with its hint and the bug walking away), right, right.
    EXPECT_EQ(Count(lines, "send ContentManagerPort cmCheckProblem"), 4) << trace;
    EXPECT_EQ(Count(lines, "send ContentManagerPort cmCheckProblem", "INPUT:dict={CORRECT:long=0"), 1) << trace;
    const std::size_t wrong = IndexOf(lines, "INPUT:dict={CORRECT:long=0");
    EXPECT_LT(IndexAfter(lines, wrong, "NAME:name=SndQsInGame FX:name=Incorrect10"), lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, door, "30067 delay=-999"), wrong) << trace;
    EXPECT_EQ(Count(lines, "deliver pScene msgPuzzleOver"), 3) << trace;

    // The round is complete: the session goes to RM; not mastered, the round starts again.
    const std::size_t written = IndexOf(lines, "CREATE:long=1 FILENAME:text=\"RM\"");
    ASSERT_LT(written, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, written, "NAME:name=SndQsInGame FX:name=NoMastery1"), lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, written, "NAME:name=SndQsIntros FX:name=PlayAgain"), lines.size()) << trace;
    const std::string rm = vellum::testing::ReadText(files_ / "product" / "guest" / "RM");
    EXPECT_NE(rm.find("ScQsBugOff"), std::string::npos) << rm;
    EXPECT_NE(rm.find("\"NUMBERATTEMPTED\",\n     \"type\": \"long\",\n     \"value\": 3"), std::string::npos) << rm;
}

}  // namespace

namespace {

// TickleTag's script, on a student who holds four keys: BugOff's mastered round earns the fifth, which
// opens the maze; the first maze is cleared of its feathers and scored, and in the second the chaser
// tickles the player three times and the game ends in the personal space.
TEST_F(MainRoadSessionTest, TheTickleTagScriptReachesTheMazeWithTheFifthKeyAndPlaysItToTheEnd) {
    std::filesystem::copy(std::filesystem::path(vellum::kExampleScriptsRoot) / "four_keys", files_,
                          std::filesystem::copy_options::recursive);
    const auto lines = PlayScript("tickle_tag.txt", 125000);
    const std::string trace = trace_.str();
    EXPECT_FALSE(Has(lines, "input dropped")) << trace;

    // BugOff: three right checks, the round recorded in RM, the fifth key and the way to the maze.
    const std::size_t written = IndexOf(lines, "CREATE:long=1 FILENAME:text=\"RM\"");
    const std::size_t cards = IndexAfter(lines, written, "NAME:name=SndQsInGame FX:name=AllCards");
    const std::size_t lost = IndexAfter(lines, cards, "deliver pScene msgGoToLost");
    const std::size_t maze = IndexAfter(lines, lost, "event pScene 30032 NAME:name=ScVsTickleTag");
    ASSERT_LT(maze, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, written, "NAME:name=SpUsTradingCard FX:name=Anim"), cards) << trace;
    for (std::size_t i = 0; i < maze; ++i) {
        if (lines[i].find("send ContentManagerPort cmCheckProblem") != std::string::npos) {
            EXPECT_NE(lines[i].find("INPUT:dict={CORRECT:long=1"), std::string::npos) << lines[i];
        }
    }

    // The maze: tiles, the player and its chaser, nine feathers falling onto their nodes.
    EXPECT_LT(IndexAfter(lines, maze, "(a copy of SpVsTilePost)"), lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, maze, "(a copy of SpVsSpot)"), lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, maze, "(a copy of SpVsTickler1)"), lines.size()) << trace;
    // The arrows set the player going; every feather is eaten and counted on the bag; the music note
    // is the first special.
    const std::size_t go = IndexAfter(lines, maze, "event KeyboardPort 30024 KEY:long=39");
    const std::size_t clear = IndexAfter(lines, go, "deliver pScene msgLevelClear");
    ASSERT_LT(clear, lines.size()) << trace;
    EXPECT_EQ(Count(lines, "send ScVsTickleTag 30044 NAME:name=SndVsFx FX:name=Eat"), 9) << trace;
    EXPECT_LT(IndexAfter(lines, go, "text \"9\""), clear) << trace;
    EXPECT_LT(IndexAfter(lines, go, "SPRITENAME:name=SpVsMusicNote"), clear) << trace;
    EXPECT_EQ(Count(lines, "deliver pScene msgCollision"), 3) << trace;
    // The maze cleared: the cut scene, a right answer, the round recorded, and the next maze.
    const std::size_t laugh = IndexAfter(lines, clear, "NAME:name=SpVsCutSpot FX:name=Laugh");
    const std::size_t check = IndexAfter(lines, laugh, "send ContentManagerPort cmCheckProblem");
    ASSERT_LT(check, lines.size()) << trace;
    EXPECT_NE(lines[check].find("INPUT:dict={CORRECT:long=1"), std::string::npos) << lines[check];
    EXPECT_LT(IndexAfter(lines, check, "CREATE:long=1 FILENAME:text=\"RM\""), IndexAfter(lines, check, "deliver pScene msgNextGame"))
        << trace;
    const std::string rm = vellum::testing::ReadText(files_ / "product" / "guest" / "RM");
    EXPECT_NE(rm.find("ScVsTickleTag"), std::string::npos) << rm;

    // The second maze: three tickles, three lives: two turns lost, then the game over and the poster of
    // the personal space, which counts the five keys.
    const std::size_t turn1 = IndexAfter(lines, check, "FX:name=LoseTurn1");
    const std::size_t turn2 = IndexAfter(lines, turn1, "FX:name=LoseTurn2");
    const std::size_t over = IndexAfter(lines, turn2, "NAME:name=SndVsPostGame FX:name=GameOver");
    const std::size_t room = IndexAfter(lines, over, "event pPersonalSpace 30032 NAME:name=Poster");
    ASSERT_LT(room, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, room, "NAME:name=SndPosterDialog FX:name=Five"), lines.size()) << trace;
    EXPECT_EQ(Count(lines, "send ScVsTickleTag 30044 NAME:name=SndVsFx FX:name=SpVsTickler1"), 3) << trace;
    EXPECT_LT(IndexAfter(lines, over, "send AppPort 30059 NAME:name=ScVsTickleTag"), room) << trace;

    // The student's records keep the five keys.
    const std::string cm = vellum::testing::ReadText(files_ / "product" / "guest" / "CM");
    EXPECT_NE(cm.find("\"KEY_COUNT\",\n     \"type\": \"long\",\n     \"value\": 5"), std::string::npos) << cm;
}

// The race script with a line put in before the first line that starts with `before`.
std::string RaceScriptWith(const std::string& line, const std::string& before) {
    std::string script =
        vellum::testing::ReadText(std::filesystem::path(vellum::kExampleScriptsRoot) / "gnat_race.txt");
    const std::size_t at = script.find("\n" + before);
    EXPECT_NE(at, std::string::npos) << before;
    script.insert(at + 1, line + "\n");
    return script;
}

// An end posted to the record manager at start-up, or to a learning port in the middle of the race, is
// refused: the race goes on with the same records and problems, and its round is scored and written.
TEST_F(MainRoadSessionTest, AnEndPostedToALearningPortWhileTheModuleRunsIsRefused) {
    struct Case {
        const char* line;
        const char* before;
    };
    // At start-up, and in the race once the zapper has been moved (the left arrow let go).
    for (const Case& c : {Case{"post QuasarQRecordManagerPort 30041", "wait"},
                          Case{"post ContentManagerPort 30041", "keyup"},
                          Case{"post QuasarQRecordManagerPort 30041", "keyup"}}) {
        SCOPED_TRACE(std::string(c.line) + " before " + c.before);
        SetUp();
        trace_.str("");
        options_.time_ms = 120000;
        const auto lines = Play(RaceScriptWith(c.line, c.before));
        // The first race, to its end.
        const std::size_t over = IndexOf(lines, "deliver pScene msgRaceOver");
        ASSERT_LT(over, lines.size()) << trace_.str();
        const std::vector<std::string> first(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(over));
        EXPECT_EQ(Count(first, "send ContentManagerPort cmCheckProblem"), 6);
        EXPECT_EQ(Count(first, "post pScene msgCorrect"), 5);
        const std::string rm = vellum::testing::ReadText(files_ / "product" / "guest" / "RM");
        EXPECT_NE(rm.find("Session0"), std::string::npos) << rm;
        EXPECT_NE(rm.find("\"NUMBERATTEMPTED\",\n     \"type\": \"long\",\n     \"value\": 5"), std::string::npos)
            << rm;
    }
}

// The level dialog in the race (opened by its button, as the toolbar shows it): a new level chosen with
// OK stops the scoring, sets the level and starts a new race, whose sums are that level's.
TEST_F(MainRoadSessionTest, ALevelChosenInTheRaceRestartsItWithThatLevelsSums) {
    const auto lines = Play(
        "wait 1000\nkey 32\nwait 500\nkey 32\nwait 1000\n"
        "post pScene 30035 NAME=SpUsLevel0\nwait 300\n"
        "post pScene 30035 NAME=SpUsLevelSpot3\nwait 300\n"
        "post pScene 30035 NAME=SpUsLevelOKBtn\nwait 4000\n");
    const std::string trace = trace_.str();
    const std::size_t first = IndexOf(lines, "event pScene 30032 NAME:name=ScSsGnat");
    const std::size_t ok = IndexOf(lines, "deliver pScene 30035 NAME:name=SpUsLevelOKBtn");
    const std::size_t level = IndexAfter(lines, ok, "send ContentManagerPort 30052 ACTIVITY:name=ScSsGnat LEVEL:long=3");
    const std::size_t second = IndexAfter(lines, ok, "event pScene 30032 NAME:name=ScSsGnat");
    ASSERT_LT(first, ok) << trace;
    EXPECT_LT(IndexAfter(lines, ok, "send ContentManagerPort cmStopScore"), level) << trace;
    ASSERT_LT(level, second) << trace;
    ASSERT_LT(second, lines.size()) << trace;
    EXPECT_LT(IndexAfter(lines, second, "SKILL:name=GN_SKILL_L3R1"), lines.size()) << trace;
}

// A session that ends in the personal space: the hub leaves inside the module's end message, before the
// learning managers stop, and nothing of it reaches the host after the end.
TEST_F(MainRoadSessionTest, ASessionEndingInThePersonalSpaceClosesTheHubInsideTheEndMessage) {
    std::string script =
        vellum::testing::ReadText(std::filesystem::path(vellum::kExampleScriptsRoot) / "arcade_hub.txt");
    // Up to the personal space's back button: the session ends in the personal space.
    script = script.substr(0, script.find("click SpUsGoBack", script.find("click SpUsZooHutMatte"))) + "quit\n";
    options_.time_ms = 240000;
    const auto lines = Play(script);
    const std::string trace = trace_.str();
    const std::size_t end = IndexOf(lines, "event PM_Main 30041");
    ASSERT_LT(end, lines.size()) << trace;
    ASSERT_LT(IndexOf(lines, "event pPersonalSpace 30032 NAME:name=PersonalSpace"), end) << trace;
    const std::size_t cut = IndexAfter(lines, end, "send PersonalSpace 30044 ACTION:name=CUTTOCOLOR");
    const std::size_t unload = IndexAfter(lines, end, "post AppPort 30059 delay=0 NAME:name=PersonalSpace");
    const std::size_t managers = IndexAfter(lines, end, "send ContentManagerPort 30041");
    EXPECT_LT(cut, unload) << trace;
    EXPECT_LT(unload, managers) << trace;
    ASSERT_LT(managers, lines.size()) << trace;
    EXPECT_EQ(IndexAfter(lines, managers, "PersonalSpace"), lines.size()) << trace;
}

}  // namespace
