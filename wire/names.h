#pragma once
// Names: the 16-bit atoms that a record's keys, names and own messages are. The host's messaging library
// (ferrule) holds the one name table and defines these calls; a program that uses the wire links it.
#include <cstdint>

using NameAtom = std::uint16_t;

extern "C" {
// Never 0, equal for equal texts (case-sensitive), never inside 30001-30086.
NameAtom KoNameGet(const char* text);
const char* KoNameGetString(NameAtom name);
NameAtom KoNameGetUnique();
}
