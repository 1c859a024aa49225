#pragma once
// RKPORT: the keys of its date request (30049 {DATE, SHORTDATE, STRING, SIZE}) that are not host
// keywords, used by the module's scene client and the host alike.
#include "wire/edict.h"

namespace rkkey {

// The date is asked for in its short form.
extern const NameAtom SHORTDATE;
// The size in bytes of the buffer that STRING gives, its NUL included.
extern const NameAtom SIZE;

}  // namespace rkkey
