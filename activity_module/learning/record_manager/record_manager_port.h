#pragma once
// PM_QRecordManager: the student-record manager's handler on QuasarQRecordManagerPort. It keeps the
// one RecordStore of the module (made by the first open, ended by 30041) and answers:
//   30032 {PMDATA = {ID, WRITETOFILE, PRODUCT, UNIQUEFILENAME, STUDENT}}  opens a root record: STATUS, HANDLE
//   30062 {HANDLE, NAME}  opens a sub-record: PMDATA
//   30003 {HANDLE}        writes the root record's file
//   30004 {HANDLE} | {PRODUCT, UNIQUEFILENAME, [ORIGINAL], [STUDENT]}  deletes files
//   30049 {HANDLE}        STUDENT
//   30041                 ends the store; nothing is written
// A HANDLE that the store did not hand out is ignored.
#include "wire/edict.h"

extern "C" {
[[gnu::visibility("default")]] bool PM_QRecordManager(EDict* msg);
}

// Whether a store exists (between the first 30032 and 30041).
bool RecordStoreExists();
