/*
 * Interns the two keys that several ports share at load time.
 */
#include "wire/ports/port_keys.h"

#include "wire/names.h"

namespace portkey {

const NameAtom HANDLE = KoNameGet("HANDLE");
const NameAtom FILENAME = KoNameGet("FILENAME");

}  // namespace portkey
