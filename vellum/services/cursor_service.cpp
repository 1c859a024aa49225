/*
 * Looks a cursor name up among the fixed system names and then in a resource library, and answers
 * cursor requests with the result. The constructor registers SetCursor on the port. SetCursor
 * resolves the record's name, remembers it when it was found, and passes CursorNote's text to the
 * note function if there is one.
 */
#include "vellum/services/cursor_service.h"

#include <utility>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "vellum/services/trace.h"

namespace vellum {
namespace {

constexpr std::string_view kSystemCursors[] = {"CURSORARROW", "CURSORWAIT", "CURSORNULL"};

}  // namespace

CursorLookup ResolveCursor(const ResourceLibrary* library, std::string_view name) {
    for (std::string_view system : kSystemCursors)
        if (name == system) return {CursorSource::kSystem, nullptr};
    if (library != nullptr) {
        if (const corvina::Resource* group = library->Find(corvina::ResourceKind::kCursorGroup, name))
            return {CursorSource::kLibrary, group};
    }
    return {};
}

CursorLookup ResolveCursor(const ResourceLibrary* library, NameAtom name) {
    // Atom 0 and an atom without text both end as kAbsent, so the string_view below is not made
    // from a null pointer.
    const char* text = name != 0 ? KoNameGetString(name) : nullptr;
    if (text == nullptr) return {};
    return ResolveCursor(library, std::string_view(text));
}

std::string CursorNote(NameAtom name, const CursorLookup& lookup) {
    switch (lookup.source) {
        case CursorSource::kSystem:
            return "cursor " + FormatName(name) + " set (system cursor)";
        case CursorSource::kLibrary:
            return "cursor " + FormatName(name) + " set";
        case CursorSource::kAbsent:
            break;
    }
    return "no such cursor: " + FormatName(name);
}

CursorService::CursorService(PortRouter& app_port, const ResourceLibrary* library, NoteFunction note)
    : library_(library), note_(std::move(note)) {
    app_port.On(hostmsg::kCursor, [this](EDict& record) { return SetCursor(record); });
}

bool CursorService::SetCursor(EDict& record) {
    const NameAtom name = EDictGetName(&record, hostkey::NAME);
    const CursorLookup lookup = ResolveCursor(library_, name);
    if (lookup.source != CursorSource::kAbsent) current_ = name;
    if (note_) note_(CursorNote(name, lookup));
    // True for an unknown name too: the note tells of the failure, not the return value.
    return true;
}

}  // namespace vellum
