#pragma once
// A scene's port: the keys of the scene requests that are not host keywords, and the module's ports
// that scene input reaches (the scenes report to pScene, button releases go to pMouse). Used by the
// module's scene client and the host's scene model alike.
#include "host/edict.h"

namespace scenekey {

extern const NameAtom pScene;
extern const NameAtom pMouse;

extern const NameAtom ALL;
extern const NameAtom BITMAP;
extern const NameAtom CENTER;
extern const NameAtom NOTIFY;
extern const NameAtom PANNING;
extern const NameAtom STARTTIME;

}  // namespace scenekey
