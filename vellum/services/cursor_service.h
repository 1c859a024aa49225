#pragma once
// CursorService: the cursor request 30053 {NAME} on AppPort. The host's own system cursors and the
// cursor groups of the common resources library can be set; the trace says which cursor was set or
// that there is no such cursor, in which case the cursor stays as it was. Scenes resolve the cursor
// names of their own 30053 requests with ResolveCursor and CursorNote.
#include <string>
#include <string_view>

#include "corvina.h"
#include "wire/edict.h"
#include "vellum/services/app_service.h"
#include "vellum/services/port_router.h"
#include "vellum/services/resource_library.h"

namespace vellum {

// Where a cursor name was found.
enum class CursorSource {
    kSystem,   // the host's own: CURSORARROW, CURSORWAIT, CURSORNULL (no visible cursor)
    kLibrary,  // a cursor group of the common resources library
    kAbsent,   // nowhere
};

struct CursorLookup {
    CursorSource source = CursorSource::kAbsent;
    const corvina::Resource* group = nullptr;  // the cursor group, for kLibrary
};

// The system cursors first, then the library's cursor groups; `library` may be null (not loaded).
CursorLookup ResolveCursor(const ResourceLibrary* library, std::string_view name);
CursorLookup ResolveCursor(const ResourceLibrary* library, NameAtom name);

// The trace note for a cursor request: "cursor NAME set", "cursor NAME set (system cursor)" or
// "no such cursor: NAME".
std::string CursorNote(NameAtom name, const CursorLookup& lookup);

class CursorService {
  public:
    // `library` may be null; it must outlive the service otherwise.
    CursorService(PortRouter& app_port, const ResourceLibrary* library, NoteFunction note);
    CursorService(const CursorService&) = delete;
    CursorService& operator=(const CursorService&) = delete;

    // The cursor last set on AppPort; 0 while none has been.
    NameAtom current() const { return current_; }

  private:
    bool SetCursor(EDict& record);

    const ResourceLibrary* library_;
    NoteFunction note_;
    NameAtom current_ = 0;
};

}  // namespace vellum
