#include "learning/learning_keys.h"

#include "vellum/ferrule/ferrule.h"

namespace learnkey {

const NameAtom QuasarQRecordManagerPort = KoNameGet("QuasarQRecordManagerPort");
const NameAtom ContentManagerPort = KoNameGet("ContentManagerPort");

const NameAtom PRODUCT = KoNameGet("PRODUCT");
const NameAtom UNIQUEFILENAME = KoNameGet("UNIQUEFILENAME");
const NameAtom STUDENT = KoNameGet("STUDENT");
const NameAtom WRITETOFILE = KoNameGet("WRITETOFILE");
const NameAtom RANDOMROUNDS = KoNameGet("RANDOMROUNDS");

const NameAtom ORIGINAL = KoNameGet("ORIGINAL");

const NameAtom RECORD_MANAGER = KoNameGet("RECORD_MANAGER");
const NameAtom ACTIVITY = KoNameGet("ACTIVITY");
const NameAtom LEVEL = KoNameGet("LEVEL");
const NameAtom ROUND = KoNameGet("ROUND");
const NameAtom CURRENT_LEVEL = KoNameGet("CURRENT_LEVEL");
const NameAtom CURRENT_ROUND = KoNameGet("CURRENT_ROUND");
const NameAtom PROBLEM_DICT = KoNameGet("PROBLEM_DICT");
const NameAtom cmCreateProblem = KoNameGet("cmCreateProblem");
const NameAtom cmDestroyProblem = KoNameGet("cmDestroyProblem");

}  // namespace learnkey
