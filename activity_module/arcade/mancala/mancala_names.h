#pragma once
// The names of Mancala that its tests and its scene share: the scene, its settings and layout
// dictionaries, and its own messages.
#include "vellum/ferrule/ferrule.h"

namespace mancala_names {

extern const NameAtom& ScMsMancala;
extern const NameAtom dMsLayout;
extern const NameAtom dMsEggDef;
extern const NameAtom NUMEGGS;
extern const NameAtom MOVESPEED;
extern const NameAtom INTEL;

extern const NameAtom& msgRestart;
extern const NameAtom& msgRestartGame;
extern const NameAtom msgNextPlayer;
extern const NameAtom msgFreeTurn;
extern const NameAtom msgFinishPick;
extern const NameAtom msgStartScoring;
extern const NameAtom msgContinueScoring;
extern const NameAtom msgDoAI;
extern const NameAtom msgMotherFidget;

}  // namespace mancala_names
