#pragma once
// Chooser dictionaries: which sequence a hot sprite or a fidget plays next. A chooser is a FORMS table
// of rows {TIMES, PLAYSEQUENCE} that keeps its own state, CURINDEX (the current row) and COUNT (plays of
// that row so far), in the dictionary itself, so the choice carries on wherever the chooser is used.
// A TIMES of -1 repeats its row for ever; a row whose TIMES is -2 sends the choice back to row 0.
#include <cstdint>

#include "wire/edict.h"

class DataDictionary;

// Whether choosers marked TALKING may choose: true when the module loads.
void SetTalkAllowed(bool allowed);
bool TalkAllowed();

// The next sequence of the chooser, with its state advanced and written back; 0 for none (the chooser
// does not open, talking is not allowed, or its current row holds no sequence). A table that ends
// without a -2 row wraps to row 0 as if it had one.
NameAtom ChooseSequence(NameAtom chooser);
NameAtom ChooseSequence(DataDictionary& chooser);

// Resets the chooser's state to row 0, no plays.
void ResetChooser(NameAtom chooser);
