/*
 * Static initialization resolves both keys; earlier readers see zero.
 */
#include "host/ports/port_keys.h"

#include "vellum/ferrule/ferrule.h"

namespace portkey {

const NameAtom HANDLE = KoNameGet("HANDLE");
const NameAtom FILENAME = KoNameGet("FILENAME");

}  // namespace portkey
