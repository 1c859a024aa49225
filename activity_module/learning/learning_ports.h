#pragma once
// The start and stop of the student-record manager and the content manager, which the shell makes
// through its learning link (learning_subsystem.h): each attaches its manager's handler to the
// manager's named port, talks to it through that port, and detaches it again at the stop.
#include <cstdint>

#include "wire/edict.h"

// Attaches PM_QRecordManager to QuasarQRecordManagerPort and sends 30032 {PMDATA = init}; returns that
// port. *root gets the reply's HANDLE when the reply's STATUS is true; otherwise it gets 0 and
// StopRecordManager runs.
NameAtom StartRecordManager(EDict* init, std::uint32_t* root);

// Sends 30041 to QuasarQRecordManagerPort, then detaches PM_QRecordManager.
void StopRecordManager();

// Attaches PM_ContentManager to ContentManagerPort, sends 30032 and then 30062, whose reply's HANDLE
// goes to *handle (0 when nobody answered); returns ContentManagerPort.
NameAtom AttachContentManagerPort(std::uint32_t* handle);

// AttachContentManagerPort, then 30052 {HANDLE, RECORD_MANAGER = recordManagerPort}, which opens the
// student's records; then the random-rounds flag from the init record (on only when WRITETOFILE is 0
// and RANDOMROUNDS is not). Returns ContentManagerPort.
NameAtom StartContentManager(const EDict* init, NameAtom recordManagerPort, std::uint32_t* handle);

// Sends 30041 to ContentManagerPort, then detaches PM_ContentManager.
void StopContentManager();
void DetachContentManagerPort();
