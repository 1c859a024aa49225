/*
 * Interns the shared names once, during static initialisation. Including the header here matters:
 * its extern declarations give these constants external linkage, which a const at namespace scope
 * lacks by default.
 */
#include "personal/hub/personal_names.h"

#include "vellum/ferrule/ferrule.h"

namespace personal_names {

const NameAtom dPersonalSpace = KoNameGet("dPersonalSpace");
const NameAtom SCENEPORT = KoNameGet("SCENEPORT");
const NameAtom StarChart = KoNameGet("StarChart");
const NameAtom StoryCorner = KoNameGet("StoryCorner");
const NameAtom MessageBoard = KoNameGet("MessageBoard");
const NameAtom WordCards = KoNameGet("WordCards");
const NameAtom FunctionFactory = KoNameGet("FunctionFactory");
const NameAtom WordSearch = KoNameGet("WordSearch");
const NameAtom Poster = KoNameGet("Poster");
const NameAtom Qmail = KoNameGet("Qmail");
const NameAtom BackButton = KoNameGet("BackButton");
const NameAtom PrintButton = KoNameGet("PrintButton");
// Differs in case from "Highlight", which the hub interns for itself and plays on its roll-over
// sprites.
const NameAtom highlight = KoNameGet("highlight");
const NameAtom select = KoNameGet("select");
const NameAtom dummy = KoNameGet("dummy");
const NameAtom Zero = KoNameGet("Zero");
const NameAtom LISTNAME = KoNameGet("LISTNAME");
const NameAtom WORD = KoNameGet("WORD");
const NameAtom StartX = KoNameGet("StartX");
const NameAtom StartY = KoNameGet("StartY");
const NameAtom OffsetX = KoNameGet("OffsetX");
const NameAtom OffsetY = KoNameGet("OffsetY");

}  // namespace personal_names
