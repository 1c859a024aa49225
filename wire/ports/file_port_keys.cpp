/*
 * Interns the file service's port name and request keys while the program loads, so that requests
 * are built and matched with 16-bit atoms.
 */
#include "wire/ports/file_port_keys.h"

#include "wire/names.h"

namespace filekey {

// Another file's static initializer may run before these and would then still read 0.
const NameAtom FileIOPort = KoNameGet("FileIOPort");

const NameAtom CHANGE = KoNameGet("CHANGE");
const NameAtom CREATE = KoNameGet("CREATE");
const NameAtom DELETETREE = KoNameGet("DELETETREE");
const NameAtom DESTINATION = KoNameGet("DESTINATION");
const NameAtom DICT = KoNameGet("DICT");
const NameAtom DIRECTORY = KoNameGet("DIRECTORY");
const NameAtom FILECOUNT = KoNameGet("FILECOUNT");
const NameAtom FioQuery = KoNameGet("FioQuery");
const NameAtom FOLDERCOUNT = KoNameGet("FOLDERCOUNT");
const NameAtom FOLDERNAME = KoNameGet("FOLDERNAME");
const NameAtom PARENT = KoNameGet("PARENT");
const NameAtom ROOT = KoNameGet("ROOT");
const NameAtom SOURCE = KoNameGet("SOURCE");
const NameAtom TREESIZE = KoNameGet("TREESIZE");

}  // namespace filekey
