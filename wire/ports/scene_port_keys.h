#pragma once
// A scene's port: the keys of the scene requests that are not host keywords, and the module's ports
// that scene input reaches (the scenes report to pScene, button releases go to pMouse). Used by the
// module's scene client and the host's scene model alike: sprites, texts and edit fields, printing.
#include "wire/edict.h"

namespace scenekey {

extern const NameAtom pScene;
extern const NameAtom pMouse;

extern const NameAtom ALL;
extern const NameAtom BITMAP;
// The drawing object of a bitmap draw request (30072): wire/host_bitmap.h.
extern const NameAtom Bitmap;
extern const NameAtom CENTER;
extern const NameAtom NOTIFY;
extern const NameAtom PANNING;
extern const NameAtom STARTTIME;

// Texts (30052, 30011): the parser and style of a text, its alignment (a name: LEFT, RIGHT or CENTER),
// a sentence to colour and a line counted from 1.
extern const NameAtom PARSER;
extern const NameAtom PLAIN;
extern const NameAtom FONTSTYLE;
extern const NameAtom BOLD;
extern const NameAtom ALIGNMENT;
extern const NameAtom SENTENCE;
extern const NameAtom LINE;

// Printing (30047): the job is a new one.
extern const NameAtom NEWPRINT;

}  // namespace scenekey
