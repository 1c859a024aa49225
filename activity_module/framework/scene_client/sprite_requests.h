#pragma once
// The sprite requests that both editions of the scene client build the same way; each edition adds
// its own entries after them (the current edition a NOTIFY, for one) and sends or posts them.
#include <cstdint>

#include "wire/edict.h"
#include "host/host_request.h"

// Sends 30055 {NAME = sprite} to `port`; the reply is in the returned request.
HostRequest SpriteQuery(NameAtom port, NameAtom sprite);
// 30020 {NAME, X, Y, Z}, each coordinate left out when it is -999 (the coordinate stays unchanged).
HostRequest SpriteMove(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z);
// 30020 {NAME, LOCATION}.
HostRequest SpriteMoveToLocation(NameAtom sprite, NameAtom location);
