/*
 * Looks up both atoms once, while static objects initialize.
 */
#include "host/ports/sound_port_keys.h"

#include "vellum/ferrule/ferrule.h"

namespace soundkey {

const NameAtom EXIST = KoNameGet("EXIST");
const NameAtom LOOP = KoNameGet("LOOP");

}  // namespace soundkey
