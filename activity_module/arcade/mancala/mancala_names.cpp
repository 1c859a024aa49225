/*
 * Defines the atoms that Mancala's files share, binding references to those the framework already
 * holds and getting the rest by their text from KoNameGet during static initialisation.
 */
#include "arcade/mancala/mancala_names.h"

#include "framework/scene_client/shared_names.h"
#include "framework/shell/scene_classes.h"

namespace mancala_names {

// A reference rather than a copy: a copy could be taken before the framework's own file had
// initialised its atom.
const NameAtom& ScMsMancala = scene_names::ScMsMancala;
const NameAtom dMsLayout = KoNameGet("dMsLayout");
const NameAtom dMsEggDef = KoNameGet("dMsEggDef");
const NameAtom NUMEGGS = KoNameGet("NUMEGGS");
const NameAtom MOVESPEED = KoNameGet("MOVESPEED");
const NameAtom INTEL = KoNameGet("INTEL");

const NameAtom& msgRestart = names::msgRestart;
const NameAtom& msgRestartGame = names::msgRestartGame;
const NameAtom msgNextPlayer = KoNameGet("msgNextPlayer");
const NameAtom msgFreeTurn = KoNameGet("msgFreeTurn");
const NameAtom msgFinishPick = KoNameGet("msgFinishPick");
const NameAtom msgStartScoring = KoNameGet("msgStartScoring");
const NameAtom msgContinueScoring = KoNameGet("msgContinueScoring");
const NameAtom msgDoAI = KoNameGet("msgDoAI");
const NameAtom msgMotherFidget = KoNameGet("msgMotherFidget");

}  // namespace mancala_names
