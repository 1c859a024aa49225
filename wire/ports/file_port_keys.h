#pragma once
// FileIOPort: the host's file service. Its name and the keys of its requests that are not host
// keywords, used by the module's file client and the host's file service alike. HANDLE and FILENAME
// are in port_keys.h.
#include "wire/edict.h"
#include "wire/ports/port_keys.h"

namespace filekey {

extern const NameAtom FileIOPort;

extern const NameAtom CHANGE;
extern const NameAtom CREATE;
extern const NameAtom DELETETREE;
extern const NameAtom DESTINATION;
extern const NameAtom DICT;
extern const NameAtom DIRECTORY;
extern const NameAtom FILECOUNT;
extern const NameAtom FioQuery;
extern const NameAtom FOLDERCOUNT;
extern const NameAtom FOLDERNAME;
extern const NameAtom PARENT;
extern const NameAtom ROOT;
extern const NameAtom SOURCE;
extern const NameAtom TREESIZE;

}  // namespace filekey
