#pragma once
// AppPort: the keys of its requests that are not host keywords, used by the module's scene client and
// the host's application service alike.
#include "wire/edict.h"

namespace appkey {

// The text of a message box (30016), beside TITLETEXT.
extern const NameAtom Message;

}  // namespace appkey
