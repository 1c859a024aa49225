/*
 * Resolves the Message key during static initialization, before main.
 */
#include "host/ports/app_port_keys.h"

#include "vellum/ferrule/ferrule.h"

namespace appkey {

const NameAtom Message = KoNameGet("Message");

}  // namespace appkey
