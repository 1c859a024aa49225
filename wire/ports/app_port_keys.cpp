/*
 * Interns the message box text key while the program loads.
 */
#include "wire/ports/app_port_keys.h"

#include "wire/names.h"

namespace appkey {

const NameAtom Message = KoNameGet("Message");

}  // namespace appkey
