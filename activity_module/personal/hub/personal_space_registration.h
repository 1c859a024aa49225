#pragma once
// The personal space's registration: its entry for the framework (Links().personalSpace). The
// activities register their makers with the hub (personal_activity.h) from their own calls, which this
// one makes as they come.
void RegisterPersonalSpace();
