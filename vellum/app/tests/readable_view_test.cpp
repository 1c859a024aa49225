// The readable view of a session: trace lines in, the lines a person reads out, and the summary.
#include "vellum/app/readable_view.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "test_support/trace_lines.h"

namespace {

// The start of every case: a scene loaded whose sprites are a sound and a picture.
const std::vector<std::string> kSceneLoaded = {
    "10000 note ScTest: loaded, scene file ScTest.json, events to pScene",
    "10000 note ScTest: sprite SndVoice loaded at (0, 0, 0), a sound",
    "10000 note ScTest: sprite SpPicture loaded at (10, 20, 30)",
};

// Feeds the scene's loading first, because the view has to know which sprites are sounds:
// "SndVoice plays Second" gives a sound line, while "SpPicture plays Anim1" gives none. The three
// loading lines write nothing themselves, so the result holds only what the given lines caused.
// Finish is not called, which keeps the summary out of the result.
std::vector<std::string> Read(const std::vector<std::string>& lines) {
    std::ostringstream out;
    vellum::ReadableView view(out);
    for (const std::string& line : kSceneLoaded) view.Line(line);
    for (const std::string& line : lines) view.Line(line);
    return TraceLines(out.str());
}

// One row of the table below. Several trace lines may belong to one row, since the view carries
// state from line to line, as with a send and its later reply.
struct ViewCase {
    const char* what;
    std::vector<std::string> trace;
    std::vector<std::string> readable;  // what the view writes for it; empty for nothing
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ViewCase. Without it a failing row would be shown as raw bytes instead of its name.
void PrintTo(const ViewCase& c, std::ostream* out) {
    *out << c.what;
}

class ReadableViewCase : public ::testing::TestWithParam<ViewCase> {};

// Every row gets a view of its own through Read, so problem numbers start again at 1 and no open
// request leaks into the next row.
TEST_P(ReadableViewCase, TellsTheLineAsAPersonReadsIt) {
    EXPECT_EQ(Read(GetParam().trace), GetParam().readable);
}

// Rows with fewer readable lines than trace lines matter most. The two 30025 events, to pMouse and
// pScene, make one release, and "plays 0 for 0 ms" stops a sound and is not told. A file write is
// told at its reply, because only STATUS says whether it worked. The session's send encloses the
// write, so its line follows the inner one: RM written first, then Session0 written to RM. The
// later CM write has no such request around it and gets no session line. In the failed write,
// STATUS 0 marks both the file and Session2 as not written.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadableViewCase,
    ::testing::Values(
        ViewCase{"the start", {"10000 event PM_Main 30032 ID:name=PM"}, {"  10000 start    the host starts the module"}},
        ViewCase{"a scene", {"10050 event pScene 30032 NAME:name=ScTest"}, {"  10050 scene    ScTest"}},
        ViewCase{"the personal space",
                 {"10050 event pPersonalSpace 30032 NAME:name=PersonalSpace"},
                 {"  10050 scene    PersonalSpace"}},
        ViewCase{"a key and its release",
                 {"11000 event KeyboardPort 30024 KEY:long=32 ASCII:long=32",
                  "11050 event KeyboardPort 30065 KEY:long=65 ASCII:long=97"},
                 {"  11000 player   key 32 (space bar)", "  11050 player   key up 65"}},
        ViewCase{"clicks, a press, the pointer and a release",
                 {"12000 event pScene 30035 NAME:name=SpPicture", "12000 event pScene 30035 NAME:name=SpPicture X:long=5 Y:long=6",
                  "12000 event pScene 30036 NAME:name=SpPicture",
                  "12000 event pScene 30027 NAME:name=SpPicture CNAME:name=CURSOR ACTION:name=BEGIN",
                  "12000 event pScene 30027 NAME:name=SpPicture CNAME:name=CURSOR ACTION:name=END",
                  "12000 event pMouse 30025", "12000 event pScene 30025"},
                 {"  12000 player   click SpPicture", "  12000 player   click SpPicture at (5, 6)",
                  "  12000 player   press SpPicture", "  12000 player   pointer onto SpPicture",
                  "  12000 player   pointer off SpPicture", "  12000 player   release"}},
        ViewCase{"a way through the navigation port",
                 {"10500 event ComNavPort 30052 ACTIVITY:name=ScSsGnat LEVEL:long=1 ROUND:long=2"},
                 {"  10500 player   go to ScSsGnat, level 1, round 2"}},
        ViewCase{"input the host did not deliver",
                 {"11000 note input dropped: 30035 on SpUsHelp: not loaded"},
                 {"  11000 player   not delivered: 30035 on SpUsHelp: not loaded"}},
        ViewCase{"a sound said, a picture's animation, a sound stopped",
                 {"13000 note ScTest: SndVoice plays Second for 2000 ms", "13000 note ScTest: SndVoice plays Music (endless)",
                  "13000 note ScTest: SpPicture plays Anim1 for 1000 ms", "13000 note ScTest: SndVoice plays 0 for 0 ms"},
                 {"  13000 sound    SndVoice: Second (2000 ms)", "  13000 sound    SndVoice: Music"}},
        ViewCase{"texts and a background, but not the texts of unnamed copies",
                 {"14000 note ScTest: TxtQuestion text \"1+2=\"", "14000 note ScTest: background \"BgSplash\"",
                  "14000 note ScTest: #597 text \"3\""},
                 {"  14000 text     TxtQuestion \"1+2=\"", "  14000 shows    background \"BgSplash\""}},
        ViewCase{"the scene's other notes and the frames' requests",
                 {"14000 note ScTest: cursor CURSORARROW set (system cursor)", "14000 send ScTest 30020 NAME:name=SpPicture",
                  "14000 reply ScTest 30020 X:long=1", "14000 post SceneTimers 30030 delay=100 NAME:name=SpPicture"},
                 {}},
        ViewCase{"problems checked",
                 {"18450 send ContentManagerPort cmCheckProblem HANDLE:handle=@6 PROBLEM:dict={INPUT:dict={CORRECT:long=1 "
                  "PROBLEM_COMPLETE:long=1} SKILL:name=GN_SKILL_L1R1}",
                  "18450 reply ContentManagerPort cmCheckProblem",
                  "20100 send ContentManagerPort cmCheckProblem HANDLE:handle=@6 PROBLEM:dict={INPUT:dict={CORRECT:long=0}}",
                  "20100 reply ContentManagerPort cmCheckProblem"},
                 {"  18450 checked  problem 1 (GN_SKILL_L1R1): right", "  20100 checked  problem 2: wrong"}},
        ViewCase{"a session record written inside the record manager's request, nested sends between",
                 {"50150 send QuasarQRecordManagerPort 30003 HANDLE:handle=@12 NAME:name=Session0 PMDATA:handle=@15",
                  "50150 send FileIOPort 30062", "50150 reply FileIOPort 30062 HANDLE:handle=@11",
                  "50150 send FileIOPort 30073 HANDLE:handle=@11 CREATE:long=1 FILENAME:text=\"RM\" DICT:handle=@12",
                  "50150 reply FileIOPort 30073 STATUS:long=1", "50150 reply QuasarQRecordManagerPort 30003",
                  "61950 send FileIOPort 30073 HANDLE:handle=@11 CREATE:long=1 FILENAME:text=\"CM\" DICT:handle=@9",
                  "61950 reply FileIOPort 30073 STATUS:long=1"},
                 {"  50150 written  the record file RM", "  50150 session  Session0 written to RM",
                  "  61950 written  the record file CM"}},
        ViewCase{"a write that failed",
                 {"50150 send QuasarQRecordManagerPort 30003 NAME:name=Session2",
                  "50150 send FileIOPort 30073 HANDLE:handle=@11 FILENAME:text=\"RM\" DICT:handle=@12",
                  "50150 note record file \"product/guest/RM\" not written: No space left on device",
                  "50150 reply FileIOPort 30073 STATUS:long=0", "50150 reply QuasarQRecordManagerPort 30003"},
                 {"  50150 host     record file \"product/guest/RM\" not written: No space left on device",
                  "  50150 written  the record file RM could NOT be written",
                  "  50150 session  Session2 NOT written to RM"}},
        ViewCase{"the module's message box and quit request",
                 {"10000 note message box: title \"Records\" message \"The student records could not be found.\"",
                  "10000 note quit requested"},
                 {"  10000 message  title \"Records\" message \"The student records could not be found.\"",
                  "  10000 quit     the module asks the host to quit"}},
        ViewCase{"a stop the module refused",
                 {"15000 event PM_Main 30026", "15000 note stop refused by the module (AOK 0)"},
                 {"  15000 player   stop", "  15000 player   the stop is refused by the module"}},
        ViewCase{"the host's own problems",
                 {"10000 note dictionary \"qcmX.dct\" is damaged and was not loaded: bad"},
                 {"  10000 host     dictionary \"qcmX.dct\" is damaged and was not loaded: bad"}}));

// The summary, and the end told from what ended the session.
std::vector<std::string> Summary(const std::vector<std::string>& lines, bool quit_requested) {
    std::ostringstream out;
    vellum::ReadableView view(out);
    // The same loading lines as in Read. Loading alone is not a visit: ScTest is missing from the
    // scenes listed in the test below, which come from the 30032 events.
    for (const std::string& line : kSceneLoaded) view.Line(line);
    for (const std::string& line : lines) view.Line(line);
    // 70000 is the session's time limit, and it comes back in the text "--time 70000" when the
    // time ran out. The flag says whether a quit was asked for; the trace lines seen before decide
    // whose quit it was.
    view.Finish(quit_requested, 70000);
    std::vector<std::string> all = TraceLines(out.str());
    std::vector<std::string> tail;
    // Keeps the last seven lines: the end line, the heading "summary" and its five rows. Walking
    // backwards and inserting at the front restores the written order. A summary with another row
    // would push the end line out, so this number has to follow the summary's length.
    for (auto it = all.rbegin(); it != all.rend() && tail.size() < 7; ++it) tail.insert(tail.begin(), *it);
    return tail;
}

TEST(ReadableView, SumsUpTheScenesProblemsSessionsAndRecords) {
    // The trace covers each row of the summary: two scenes, one right and one wrong problem, one
    // session, and three file writes of which the last fails.
    const std::vector<std::string> tail = Summary(
        {"10050 event pScene 30032 NAME:name=ScXsDemo", "11700 event pScene 30032 NAME:name=ScSsGnat",
         "18450 send ContentManagerPort cmCheckProblem PROBLEM:dict={INPUT:dict={CORRECT:long=1}}",
         "18450 reply ContentManagerPort cmCheckProblem",
         "20100 send ContentManagerPort cmCheckProblem PROBLEM:dict={INPUT:dict={CORRECT:long=0}}",
         "20100 reply ContentManagerPort cmCheckProblem",
         "50150 send QuasarQRecordManagerPort 30003 NAME:name=Session0",
         "50150 send FileIOPort 30073 FILENAME:text=\"RM\"", "50150 reply FileIOPort 30073 STATUS:long=1",
         "50150 reply QuasarQRecordManagerPort 30003", "61950 send FileIOPort 30073 FILENAME:text=\"CM\"",
         "61950 reply FileIOPort 30073 STATUS:long=1", "62900 send FileIOPort 30073 FILENAME:text=\"CM\"",
         "62900 reply FileIOPort 30073 STATUS:long=0", "62900 event PM_Main 30041"},
        true);
    // The end line carries 62900, the time of the closing PM_Main 30041 event, not the 70000 given
    // to Finish. CM was sent twice, but the second reply has STATUS 0, so it counts as "CM once"
    // and adds one failed write.
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "  62900 end      the script's quit line",
                        "summary",
                        "  scenes visited:  ScXsDemo, ScSsGnat",
                        "  problems:        1 right, 1 wrong",
                        "  sessions:        1 written: Session0",
                        "  records written: RM once, CM once; 1 write failed",
                        "  ended by:        the script's quit line",
                    }));
}

// ended_by holds only the words after the label, and quit_requested is passed on to Finish. The
// trace may lack the closing 30041 event, as the last row does, and the summary still has to name
// an end.
struct EndCase {
    const char* what;
    std::vector<std::string> trace;
    bool quit_requested;
    const char* ended_by;
};

// An overload for this type, again so that failures show the row's name.
void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.what;
}

class ReadableViewEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(ReadableViewEnd, SaysWhatEndedTheSession) {
    const std::vector<std::string> tail = Summary(GetParam().trace, GetParam().quit_requested);
    // The reason is the last line of the summary, so back() finds it; the spaces after the label
    // are part of the expected text and must match the view's column width.
    EXPECT_EQ(tail.back(), std::string("  ended by:        ") + GetParam().ended_by);
}

// The rows separate ends that look alike. With the flag set and no "quit requested" note, the quit
// is the script's. A 30026 stop followed by that note is the player's, told with the stop's time,
// 15000. Once the stop is refused it no longer counts: a note at 16000 is then the module's own
// request, and without a note the time limit is the reason.
INSTANTIATE_TEST_SUITE_P(
    Ends, ReadableViewEnd,
    ::testing::Values(
        EndCase{"time", {"70000 event PM_Main 30041"}, false, "the session's time ran out (--time 70000)"},
        EndCase{"quit line", {"20000 event PM_Main 30041"}, true, "the script's quit line"},
        EndCase{"stop", {"15000 event PM_Main 30026", "15000 note quit requested", "15000 event PM_Main 30041"}, true,
                "the player's stop at 15000"},
        EndCase{"refused stop, then the module's quit",
                {"15000 event PM_Main 30026", "15000 note stop refused by the module (AOK 0)", "16000 note quit requested",
                 "16000 event PM_Main 30041"},
                true, "the module's quit request at 16000"},
        EndCase{"refused stop, then the time", {"15000 event PM_Main 30026", "15000 note stop refused by the module (AOK 0)"},
                false, "the session's time ran out (--time 70000)"}));

TEST(LineSink, HandsOnWholeLinesHoweverTheyAreWritten) {
    std::vector<std::string> lines;
    // The callback copies each view into a string, so the list does not depend on how long the
    // sink keeps the text behind it.
    vellum::LineSink sink([&lines](std::string_view line) { lines.emplace_back(line); });
    std::ostream out(&sink);
    // The pieces mix strings, single characters and a number, so both ways into a stream buffer
    // are used, and the breaks fall inside lines: 1, "0050", a space and "note x" must join into
    // "10050 note x".
    out << "10000 event" << ' ' << "PM_Main 30032\n10000 send A 1\n" << 1 << "0050";
    out.put(' ');
    out << "note x\n\nlast";
    // Two newlines in a row hand on an empty line instead of being swallowed. "last" has no
    // newline yet, so it is still held back and missing here.
    EXPECT_EQ(lines, (std::vector<std::string>{"10000 event PM_Main 30032", "10000 send A 1", "10050 note x", ""}));
    // Flush hands on the unfinished rest; without it a final line lacking its newline would not
    // reach the callback.
    sink.Flush();
    EXPECT_EQ(lines.back(), "last");
}

}  // namespace
