#pragma once
// Keys of the scene command client's requests that are neither host keywords nor shared names.
// Interned when the module loads, by scene_client.cpp.
#include "vellum/ferrule/ferrule.h"

namespace scenekey {

extern const NameAtom ALL;
extern const NameAtom BITMAP;
extern const NameAtom CENTER;
extern const NameAtom EXIST;
extern const NameAtom FILENAME;
extern const NameAtom LOOP;
extern const NameAtom PANNING;

}  // namespace scenekey
