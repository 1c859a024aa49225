/*
 * Interns the two sound request keys when the program loads.
 */
#include "wire/ports/sound_port_keys.h"

#include "wire/names.h"

namespace soundkey {

const NameAtom EXIST = KoNameGet("EXIST");
const NameAtom LOOP = KoNameGet("LOOP");

}  // namespace soundkey
