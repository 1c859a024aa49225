#pragma once
// DictionaryService: the data-dictionary requests of the stand-in host.
//   ResPort 30013 {XFILE, TYPE = DATADICT}: loads a *.dct file below the data root and replies NAME (the
//     file's base name) and STATUS.
//   AppPort 30013 {NAME}: loads NAME.dct from the data root when it is not loaded yet.
//   AppPort 30059 {NAME}: unloads a loaded dictionary.
// A name on AppPort is a dictionary's when it is loaded, when the data root holds NAME.dct, or when it
// was loaded or asked for as a dictionary before (by name, or as a file through ResPort); such a request
// is answered here alone (a missing file or a dictionary not loaded fails with a trace line). Any other
// name is left to the next handler (a scene of that name).
// File names are matched without regard to case. A file that cannot be loaded gives no NAME, STATUS
// false and a line in the trace; it is only read, never written.
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>

#include "wire/edict.h"
#include "vellum/services/app_service.h"
#include "vellum/services/confined_path.h"
#include "vellum/services/port_router.h"
#include "vellum/services/property_store.h"

namespace vellum {

class DictionaryService {
  public:
    DictionaryService(PortRouter& app_port, PortRouter& res_port, PropertyStore& store,
                      const std::filesystem::path& data_root, NoteFunction note);
    DictionaryService(const DictionaryService&) = delete;
    DictionaryService& operator=(const DictionaryService&) = delete;

  private:
    bool LoadFile(EDict& record);
    bool LoadByName(EDict& record);
    bool Unload(EDict& record);
    // NAME.dct in the data root, when there is such a file.
    std::optional<ResolvedPath> FileOf(NameAtom name) const;
    bool NamesDictionary(NameAtom name) const;
    // Builds the dictionary of `file` under `name`; false (with a note) when it cannot.
    bool Load(const std::string& file, NameAtom name, const std::string& shown);

    PropertyStore& store_;
    ConfinedRoot data_root_;
    NoteFunction note_;
    std::unordered_set<NameAtom> dictionary_names_;
};

}  // namespace vellum
