/*
 * Serves load and unload requests for data dictionaries kept as files below a data root. One load
 * request gives a relative path; the other load and the unload give a bare name. Both loads
 * succeed at once when the store already has the name, and otherwise go through Load, which reads,
 * builds and installs. A handler returns false, with STATUS untouched, when the request is not
 * about a dictionary; otherwise it returns true and STATUS carries the outcome. Names once asked
 * for are remembered, so they count as dictionaries even without a file.
 */
#include "vellum/services/dictionary_service.h"

#include <cstring>
#include <new>
#include <utility>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "vellum/ferrule/ferrule.h"
#include "vellum/services/atomic_file.h"
#include "vellum/services/dictionary_loader.h"
#include "vellum/services/request_text.h"
#include "vellum/services/trace.h"

namespace vellum {

namespace {

constexpr std::string_view kExtension = ".dct";
// The base name of a file name: without its last extension.
std::string BaseName(std::string_view file_name) {
    const std::size_t dot = file_name.rfind('.');
    // "a.b.dct" gives "a.b". A name whose last dot comes first, such as ".dct", is kept whole, so
    // the result is not empty.
    return std::string(dot == std::string_view::npos || dot == 0 ? file_name : file_name.substr(0, dot));
}

}  // namespace

DictionaryService::DictionaryService(PortRouter& app_port, PortRouter& res_port, PropertyStore& store,
                                     const std::filesystem::path& data_root, NoteFunction note)
    : store_(store), data_root_(data_root, false), note_(std::move(note)) {
    res_port.On(hostmsg::kLoad, [this](EDict& record) { return LoadFile(record); });
    app_port.On(hostmsg::kLoad, [this](EDict& record) { return LoadByName(record); });
    app_port.On(hostmsg::kUnload, [this](EDict& record) { return Unload(record); });
}

bool DictionaryService::Load(const std::string& file, NameAtom name, const std::string& shown) {
    std::string error;
    BuiltDictionary built;
    try {
        std::optional<std::string> text = ReadWholeFile(file, kMaxDictionaryBytes, error);
        if (!text) {
            note_("dictionary " + shown + " not loaded: " + error);
            return false;
        }
        // The text is moved because the loader parses it in place; it is not needed here
        // afterwards.
        built = BuildDictionary(std::move(*text), store_);
    } catch (const std::bad_alloc&) {
        // The limits bound what a dictionary takes; should memory run out all the same, the load fails
        // and the host goes on.
        note_("dictionary " + shown + " not loaded: out of memory");
        return false;
    }
    if (built.root == nullptr) {
        note_("dictionary " + shown + " is damaged and was not loaded: " + built.error);
        return false;
    }
    // Reached with a built root alone, so a failed load does not replace what the store holds
    // under this name.
    store_.Install(name, built.root);
    return true;
}

bool DictionaryService::LoadFile(EDict& record) {
    if (EDictGetName(&record, hostkey::TYPE) != hostkey::DATADICT) return false;
    // The NAME that came with the request is dropped first, so a failed load does not send it
    // back; success sets it anew below.
    EDictRemove(&record, hostkey::NAME);
    const std::optional<std::string_view> xfile = RequestText(record, hostkey::XFILE);
    const std::optional<std::vector<std::string>> names = xfile ? SplitRelativePath(*xfile) : std::nullopt;
    if (!names) {
        note_("dictionary file refused: XFILE is not a path below the data root");
        EDictSetBool(&record, hostkey::STATUS, false);
        return true;
    }
    const std::string shown = "\"" + std::string(*xfile) + "\"";
    // The directories do not count: "x/main.dct" and "y/main.dct" both give "main", so once one is
    // loaded, a request for the other succeeds without reading its file.
    const std::string base = BaseName(names->back());
    const NameAtom name = KoNameGet(base.c_str());
    // Asked for as a dictionary file, the name is a dictionary's from now on, loaded or not.
    if (name != 0) dictionary_names_.insert(name);
    if (!store_.IsLoaded(name)) {
        const std::optional<ResolvedPath> file = data_root_.Resolve(*names, false);
        if (!file) {
            note_("dictionary " + shown + " not loaded: no such file below the data root");
            EDictSetBool(&record, hostkey::STATUS, false);
            return true;
        }
        if (!Load(file->path, name, shown)) {
            EDictSetBool(&record, hostkey::STATUS, false);
            return true;
        }
    }
    EDictSetName(&record, hostkey::NAME, name);
    EDictSetBool(&record, hostkey::STATUS, true);
    return true;
}

std::optional<ResolvedPath> DictionaryService::FileOf(NameAtom name) const {
    const char* text = KoNameGetString(name);
    if (name == 0 || text == nullptr || *text == '\0') return std::nullopt;
    const std::string file_name = std::string(text) + std::string(kExtension);
    if (!IsSingleName(file_name)) return std::nullopt;
    std::optional<ResolvedPath> file = data_root_.Resolve({file_name}, false);
    if (!file || !IsRegularFile(file->path)) return std::nullopt;
    return file;
}

bool DictionaryService::NamesDictionary(NameAtom name) const {
    // The two lookups in memory come before FileOf, which has to look at the disk.
    return name != 0 && (store_.IsLoaded(name) || dictionary_names_.count(name) != 0 || FileOf(name));
}

bool DictionaryService::LoadByName(EDict& record) {
    const NameAtom name = EDictGetName(&record, hostkey::NAME);
    if (!NamesDictionary(name)) return false;
    // Remembered before the load is tried, so a later unload of this name is still answered here
    // if the load fails.
    dictionary_names_.insert(name);
    if (store_.IsLoaded(name)) {
        EDictSetBool(&record, hostkey::STATUS, true);
        return true;
    }
    const std::optional<ResolvedPath> file = FileOf(name);
    // Possible although NamesDictionary agreed: a remembered name passes there without a file.
    if (!file) {
        note_("dictionary " + QuoteText(KoNameGetString(name)) + " not loaded: no such file in the data root");
        EDictSetBool(&record, hostkey::STATUS, false);
        return true;
    }
    EDictSetBool(&record, hostkey::STATUS, Load(file->path, name, "\"" + file->names.back() + "\""));
    return true;
}

bool DictionaryService::Unload(EDict& record) {
    const NameAtom name = EDictGetName(&record, hostkey::NAME);
    if (!NamesDictionary(name)) return false;
    // The name stays in dictionary_names_, so a second unload is still answered, with a note and a
    // false STATUS.
    const bool unloaded = store_.Unload(name);
    if (!unloaded) {
        note_("AppPort: 30059 has nothing to do: the dictionary " + QuoteText(KoNameGetString(name)) +
              " is not loaded");
    }
    EDictSetBool(&record, hostkey::STATUS, unloaded);
    return true;
}

}  // namespace vellum
