#pragma once
// SoundPort and MIDIPort: the keys of their requests that are not host keywords, used by the module's
// scene client and the host's sound model alike. FILENAME is in port_keys.h.
#include "wire/edict.h"
#include "wire/ports/port_keys.h"

namespace soundkey {

extern const NameAtom EXIST;
extern const NameAtom LOOP;

}  // namespace soundkey
