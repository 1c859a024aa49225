#pragma once
// The requests that start and stop the student-record manager and the content manager through their
// named ports; the shell makes them through its learning link (learning_subsystem.h). A port with nobody
// behind it answers nothing: the start then gives no root record or no content handle, which the shell
// reports as missing records.
#include <cstdint>

#include "host/edict.h"

// Sends 30032 {PMDATA = init} to QuasarQRecordManagerPort and returns that port. *root gets the reply's
// HANDLE when the reply's STATUS is true; otherwise it gets 0 and StopRecordManager runs.
NameAtom StartRecordManager(EDict* init, std::uint32_t* root);

// Sends 30041 to QuasarQRecordManagerPort.
void StopRecordManager();

// Sends 30032 and then 30062 to ContentManagerPort and takes the 30062 reply's HANDLE into *handle (0 when
// nobody answered); then sends 30052 {HANDLE = *handle, RECORD_MANAGER = record_manager_port}, which opens
// the student's records. Returns ContentManagerPort.
NameAtom StartContentManager(NameAtom record_manager_port, std::uint32_t* handle);

// Sends 30041 to ContentManagerPort.
void StopContentManager();
