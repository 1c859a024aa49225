#pragma once
// The four-slot cache of the data dictionaries loaded last, most recently used first; each edition of
// the scene client keeps one. These are its two steps; the client sends the host requests.
#include <array>

#include "wire/edict.h"

using DictionarySlots = std::array<NameAtom, 4>;

// A cached load of `dictionary`: moves it to the front. True when it was not cached, so the host must
// load it; then *evicted is the dictionary pushed out of the last slot (0 for none), which the caller
// unloads.
bool TakeIntoCache(DictionarySlots& slots, NameAtom dictionary, NameAtom* evicted);
// Drops an unloaded dictionary from the slots, closing the gap.
void DropFromCache(DictionarySlots& slots, NameAtom dictionary);
