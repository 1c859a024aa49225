/*
 * Interns the navigation port's name and its three request keys at load time.
 */
#include "wire/ports/nav_port_keys.h"

#include "wire/names.h"

namespace navkey {

const NameAtom ComNavPort = KoNameGet("ComNavPort");
const NameAtom ACTIVITY = KoNameGet("ACTIVITY");
const NameAtom LEVEL = KoNameGet("LEVEL");
const NameAtom ROUND = KoNameGet("ROUND");

}  // namespace navkey
