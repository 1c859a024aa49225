#pragma once
// The navigation port ComNavPort: a 30052 sent to it names an activity with its level and round, and
// the module goes there. The stand-in host's input script sends it; the module serves it.
#include "wire/edict.h"

namespace navkey {

extern const NameAtom ComNavPort;
// The 30052's keys (with portkey::HANDLE, the content manager's handle).
extern const NameAtom ACTIVITY;
extern const NameAtom LEVEL;
extern const NameAtom ROUND;

}  // namespace navkey
