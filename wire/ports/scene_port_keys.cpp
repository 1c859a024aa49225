/*
 * Interns the scene ports' names and the scene request keys at load time, grouped as ports,
 * sprites, texts and printing.
 */
#include "wire/ports/scene_port_keys.h"

#include "wire/names.h"

namespace scenekey {

const NameAtom pScene = KoNameGet("pScene");
const NameAtom pMouse = KoNameGet("pMouse");

const NameAtom ALL = KoNameGet("ALL");
const NameAtom BITMAP = KoNameGet("BITMAP");
// Names are case-sensitive, so this atom differs from BITMAP above and the two keys cannot replace
// each other.
const NameAtom Bitmap = KoNameGet("Bitmap");
const NameAtom CENTER = KoNameGet("CENTER");
const NameAtom NOTIFY = KoNameGet("NOTIFY");
const NameAtom PANNING = KoNameGet("PANNING");
const NameAtom STARTTIME = KoNameGet("STARTTIME");

const NameAtom PARSER = KoNameGet("PARSER");
const NameAtom PLAIN = KoNameGet("PLAIN");
const NameAtom FONTSTYLE = KoNameGet("FONTSTYLE");
const NameAtom BOLD = KoNameGet("BOLD");
const NameAtom ALIGNMENT = KoNameGet("ALIGNMENT");
const NameAtom SENTENCE = KoNameGet("SENTENCE");
const NameAtom LINE = KoNameGet("LINE");

const NameAtom NEWPRINT = KoNameGet("NEWPRINT");

}  // namespace scenekey
