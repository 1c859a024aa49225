#pragma once
// Ferrule: the host's messaging library. These eight calls are all that the module uses to reach
// the host: named ports, names and the property store.
#include <cstdint>

#include "wire/names.h"

struct EDict;
struct PSValue;

// A port handler takes one record and answers true.
using VlPortHandler = bool (*)(EDict* record);

extern "C" {
// Runs every handler attached to the port (or the host service behind it) before returning;
// stamps the host clock into the record's time field.
bool VlPortSend(NameAtom port, EDict* record);
// Queues a copy of the record for the port, delivered after `delay` ms; delay <= 0 means the next turn.
bool VlPortPost(NameAtom port, const EDict* record, std::int32_t delay);
bool VlPortAttach(NameAtom port, VlPortHandler handler);
bool VlPortDetach(NameAtom port, VlPortHandler handler);

// The three name calls (KoNameGet, KoNameGetString, KoNameGetUnique) are declared with the names
// themselves, in wire/names.h.

// The property-store value of a name-kind key, or null when the name has no value.
PSValue* PSGet(const PSValue* key);
}
