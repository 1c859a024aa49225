#pragma once
// The names that the personal-space activities share with each other and with the hub: the
// activities' names (their ACTIVITY values of dPersonalSpace and the host scenes they show), the
// buttons and effects of their screens, and the keys of the data they read. Interned when the module
// loads (personal_names.cpp); a unit that needs one during its own static initialisation binds a
// reference or keeps an address. Names that the framework shares are in
// framework/scene_client/shared_names.h, the toolbar's in framework/ui/toolbar_names.h.
#include "wire/names.h"

namespace personal_names {

// The personal space's data dictionary, and the key of its rows that names a row's scene port.
extern const NameAtom dPersonalSpace;
extern const NameAtom SCENEPORT;

// The activities that the hub makes, by their ACTIVITY value; each also names its host scene. Qmail is
// the mail's host scene and cue.
extern const NameAtom StarChart;
extern const NameAtom StoryCorner;
extern const NameAtom MessageBoard;
extern const NameAtom WordCards;
extern const NameAtom FunctionFactory;
extern const NameAtom WordSearch;
extern const NameAtom Poster;
extern const NameAtom Qmail;

// The buttons of the activities' screens and their effects.
extern const NameAtom BackButton;
extern const NameAtom PrintButton;
extern const NameAtom highlight;
extern const NameAtom select;
extern const NameAtom dummy;
// The clip said for no keys: by the hub, and first of the poster's counts.
extern const NameAtom Zero;

// The keys of the word lists (the word search and the word cards) and of the charts' layout (the star
// chart and the skills chart).
extern const NameAtom LISTNAME;
extern const NameAtom WORD;
extern const NameAtom StartX;
extern const NameAtom StartY;
extern const NameAtom OffsetX;
extern const NameAtom OffsetY;

}  // namespace personal_names
