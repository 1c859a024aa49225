#pragma once
// Keys that the requests of more than one port carry and that are not host keywords. The module's
// clients and the stand-in host's services both take them from here, so both sides spell them alike.
// Interned when the program or module loads (port_keys.cpp).
#include "wire/edict.h"

namespace portkey {

// A handle: of a file client (FileIOPort), of a record manager's root record, of a content manager.
extern const NameAtom HANDLE;
// A file's name: in the current folder of a file handle (FileIOPort), or a sound or music file.
extern const NameAtom FILENAME;

}  // namespace portkey
