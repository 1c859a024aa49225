#pragma once
// How the race's parts speak to the race scene: its own messages posted to the scene port for the
// host's next turn, and the texts of its text sprites.
#include <cstdint>

#include "vellum/ferrule/ferrule.h"

namespace gnat_race {

// Posts `message` {INDEX = index when index is not 0} to the scene port, delay 0.
void PostToRace(NameAtom message, std::int32_t index);
// Plays `fx` on a sprite of the scene (30044, sent).
void PlayNow(NameAtom sprite, NameAtom fx);
// Sets the text of a text sprite of the scene (30052 {NAME, TEXT}, sent).
void SetSpriteText(NameAtom sprite, const char* text);

}  // namespace gnat_race
