#pragma once
// The navigation port: COM_NAV_PORT serves ComNavPort, where a 30052 {ACTIVITY, LEVEL, ROUND, HANDLE}
// jumps straight into an arcade game. The content manager is set to that level and round first, then
// the main scene switches to a new scene of the game's class. Only the arcade games are reached so; any
// other ACTIVITY sets the content manager and switches nothing.
#include "wire/edict.h"

// Attaches COM_NAV_PORT to ComNavPort, then sends it 30032.
void StartNavigationPort();
// Sends 30041 to ComNavPort, then detaches COM_NAV_PORT from it.
void StopNavigationPort();

// Exported; always answers true.
extern "C" {
[[gnu::visibility("default")]] bool COM_NAV_PORT(EDict* msg);
}
