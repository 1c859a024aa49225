/*
 * Interns the two date request keys when the program loads.
 */
#include "wire/ports/rk_port_keys.h"

#include "wire/names.h"

namespace rkkey {

const NameAtom SHORTDATE = KoNameGet("SHORTDATE");
const NameAtom SIZE = KoNameGet("SIZE");

}  // namespace rkkey
