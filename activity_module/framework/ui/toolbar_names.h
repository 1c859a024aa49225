#pragma once
// The toolbar's names: its buttons and texts, and the level dialog's sound, which the main scene, the
// arcade hub and the games name too. The toolbar interns them when the module loads (toolbar.cpp); a
// unit that needs one during its own static initialisation binds a reference to it.
#include "wire/names.h"

namespace toolbar_names {

extern const NameAtom SpUsProgress;
extern const NameAtom SpUsHelp;
extern const NameAtom SpUsCollection;
extern const NameAtom SpUsGoBack;
extern const NameAtom SpUsStop;
extern const NameAtom TxtUsKey;
extern const NameAtom TxtUsLevel;
extern const NameAtom SndLevelDialog;
// The dialog panel that the level dialog, the play-again dialog and the arcade hub's quit dialog show,
// and its OK and Cancel buttons.
extern const NameAtom SpUsSADialog;
extern const NameAtom SpUsSAOKBtn;
extern const NameAtom SpUsSACancelBtn;
// The progress meter, the first level's button (the level buttons are SpUsLevel0 .. SpUsLevel5) and the
// clip said when the whole game is mastered.
extern const NameAtom SpUsProgressMeter;
extern const NameAtom SpUsLevel0;
extern const NameAtom MasterGame;

}  // namespace toolbar_names
