#pragma once
// RecordWrites: the content manager's writes of the student's records CM and RM through the record
// manager (30003). CM is written before RM, so that RM never holds a session whose round CM lacks. A
// write that the record manager reports failed (STATUS false: a full or read-only file area) leaves its
// record unsaved: it is written again at the next write, and by WriteUnsaved when the manager ends.
#include "host/host_request.h"
#include "wire/edict.h"
#include "wire/edict_chain.h"

class RecordWrites {
  public:
    void SetRecords(NameAtom recordManagerPort, EDictChain* cm, EDictChain* rm);

    // CM's file by `request`, a 30003 for CM that the caller built; RM follows when it was left unsaved.
    void WriteCm(HostRequest& request);
    // RM's file by `request`, a 30003 for RM that the caller built, once CM is saved: while CM is
    // unsaved, RM waits for CM's next write.
    void WriteRm(HostRequest& request);
    // Whatever is unsaved, CM first.
    void WriteUnsaved();
    // The host's name table had no room for a name a record needs: the records would be written without
    // entries, so neither is written again in this session (the files keep what they hold).
    void NameMissing() { namesMissing_ = true; }
    bool namesMissing() const { return namesMissing_; }

    bool cmUnsaved() const { return cmUnsaved_; }
    bool rmUnsaved() const { return rmUnsaved_; }

  private:
    // True when the record manager wrote the file.
    bool Send(HostRequest& request) const;

    NameAtom port_ = 0;
    EDictChain* cm_ = nullptr;
    EDictChain* rm_ = nullptr;
    bool cmUnsaved_ = false;
    bool rmUnsaved_ = false;
    bool namesMissing_ = false;
};
