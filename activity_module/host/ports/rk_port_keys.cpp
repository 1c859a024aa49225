/*
 * Both keys get their atoms from KoNameGet during startup.
 */
#include "host/ports/rk_port_keys.h"

#include "vellum/ferrule/ferrule.h"

namespace rkkey {

const NameAtom SHORTDATE = KoNameGet("SHORTDATE");
const NameAtom SIZE = KoNameGet("SIZE");

}  // namespace rkkey
