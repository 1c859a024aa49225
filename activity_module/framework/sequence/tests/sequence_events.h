#pragma once
// Test support for the sequence tests: a host event {NAME, FX} as the scene would hand it on.
#include <cstdint>

#include "wire/edict.h"
#include "wire/host_keywords.h"

inline EDict SequenceEvent(std::uint16_t message, NameAtom name, NameAtom fx) {
    EDict event;
    EDictInit(&event);
    EDictSetMsg(&event, message);
    if (name != 0) EDictSetName(&event, hostkey::NAME, name);
    if (fx != 0) EDictSetName(&event, hostkey::FX, fx);
    return event;
}
