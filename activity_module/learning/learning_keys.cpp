/*
 * Interns the ports, message names and record keys of the learning managers once, while the module
 * loads, so that handlers and clients share one atom for each text. The constants get their
 * external linkage from the extern declarations in the header, which must therefore be included
 * here. They are set by static initialisers, so such an initialiser in another source file cannot
 * count on finding them filled.
 */
#include "learning/learning_keys.h"

#include "vellum/ferrule/ferrule.h"

namespace learnkey {

const NameAtom QuasarQRecordManagerPort = KoNameGet("QuasarQRecordManagerPort");
const NameAtom ContentManagerPort = KoNameGet("ContentManagerPort");

const NameAtom STUDENT = KoNameGet("STUDENT");
// Its value is a name whose text is a decimal number, as for WRITETOFILE; StartContentManager
// converts it.
const NameAtom RANDOMROUNDS = KoNameGet("RANDOMROUNDS");

// A delete request that lacks this entry is handled as if it held 1.
const NameAtom ORIGINAL = KoNameGet("ORIGINAL");

const NameAtom RECORD_MANAGER = KoNameGet("RECORD_MANAGER");
const NameAtom CURRENT_LEVEL = KoNameGet("CURRENT_LEVEL");
const NameAtom CURRENT_ROUND = KoNameGet("CURRENT_ROUND");
const NameAtom PROBLEM_DICT = KoNameGet("PROBLEM_DICT");
const NameAtom cmCreateProblem = KoNameGet("cmCreateProblem");
const NameAtom cmDestroyProblem = KoNameGet("cmDestroyProblem");

const NameAtom cmGetProblem = KoNameGet("cmGetProblem");
const NameAtom cmCheckProblem = KoNameGet("cmCheckProblem");
const NameAtom cmStartScore = KoNameGet("cmStartScore");
const NameAtom cmStopScore = KoNameGet("cmStopScore");
const NameAtom PROBLEM = KoNameGet("PROBLEM");
const NameAtom SKILL = KoNameGet("SKILL");
const NameAtom MASTER_DICT = KoNameGet("MASTER_DICT");
// The row of the skill in the dictionary that MASTER_DICT names; the help page is looked up by the
// same pair.
const NameAtom MASTER_IDX = KoNameGet("MASTER_IDX");
const NameAtom HELP_DICT = KoNameGet("HELP_DICT");
const NameAtom TEST = KoNameGet("TEST");
const NameAtom DESCRIPTION = KoNameGet("DESCRIPTION");
const NameAtom FORMATPARAMS = KoNameGet("FORMATPARAMS");
const NameAtom INPUT = KoNameGet("INPUT");
const NameAtom FEEDBACK = KoNameGet("FEEDBACK");
const NameAtom CORRECT = KoNameGet("CORRECT");
// Stands on both sides of a check: read from INPUT, where it can end a problem without a correct
// answer, and written to FEEDBACK.
const NameAtom PROBLEM_COMPLETE = KoNameGet("PROBLEM_COMPLETE");
const NameAtom PROBLEM_MASTERED = KoNameGet("PROBLEM_MASTERED");
const NameAtom ATTEMPTS = KoNameGet("ATTEMPTS");
const NameAtom CURRENT_PERCENTAGE = KoNameGet("CURRENT_PERCENTAGE");
const NameAtom ROUND_COMPLETE = KoNameGet("ROUND_COMPLETE");
const NameAtom ROUND_MASTERED = KoNameGet("ROUND_MASTERED");
const NameAtom LEVEL_COMPLETE = KoNameGet("LEVEL_COMPLETE");
const NameAtom LEVEL_MASTERED = KoNameGet("LEVEL_MASTERED");
const NameAtom POINTS = KoNameGet("POINTS");
const NameAtom PERCENTAGE = KoNameGet("PERCENTAGE");
const NameAtom MASTERED = KoNameGet("MASTERED");
const NameAtom NUM_LEVELS = KoNameGet("NUM_LEVELS");
const NameAtom NUM_ROUNDS = KoNameGet("NUM_ROUNDS");
const NameAtom NUM_PROBLEMS = KoNameGet("NUM_PROBLEMS");
const NameAtom TOTAL_LEARNING_POINTS = KoNameGet("TOTAL_LEARNING_POINTS");
const NameAtom cmGlobalRecord = KoNameGet("cmGlobalRecord");
const NameAtom SCORE = KoNameGet("SCORE");
const NameAtom SESSION_NUMBER = KoNameGet("SESSION_NUMBER");
const NameAtom LEARNING_POINTS = KoNameGet("LEARNING_POINTS");
const NameAtom REPLAY = KoNameGet("REPLAY");
const NameAtom VERSION_ID = KoNameGet("VERSION_ID");
const NameAtom DATE_LEVEL_MASTERED = KoNameGet("DATE_LEVEL_MASTERED");

}  // namespace learnkey
