/*
 * Sends the writes of CM and RM and remembers which of them failed. CM goes first: while it is
 * unsaved RM is held back, and a later successful CM write or WriteUnsaved sends RM after it.
 */
#include "learning/content_manager/record_writes.h"

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/port_keys.h"
#include "wire/typed_entries.h"
#include "wire/wire_address.h"

void RecordWrites::SetRecords(NameAtom recordManagerPort, EDictChain* cm, EDictChain* rm) {
    port_ = recordManagerPort;
    cm_ = cm;
    rm_ = rm;
    // The marks belonged to the previous records, so new ones start with nothing owed.
    cmUnsaved_ = false;
    rmUnsaved_ = false;
    namesMissing_ = false;
}

bool RecordWrites::Send(HostRequest& request) const {
    // Nothing is sent while names are missing; the write counts as failed and stays marked.
    if (namesMissing_) return false;
    request.Send(port_);
    // The record manager says STATUS false only when the file could not be written.
    return EntryType(&request.record(), hostkey::STATUS) != kEDictLong || request.Status();
}

void RecordWrites::WriteCm(HostRequest& request) {
    if (port_ == 0 || cm_ == nullptr) return;
    cmUnsaved_ = !Send(request);
    if (!cmUnsaved_ && rmUnsaved_) {
        HostRequest rm(hostmsg::kClose);
        rm.Handle(portkey::HANDLE, AddressToWire(rm_));
        rmUnsaved_ = !Send(rm);
    }
}

void RecordWrites::WriteRm(HostRequest& request) {
    if (port_ == 0 || rm_ == nullptr) return;
    // CM's next write brings RM along.
    if (cmUnsaved_) {
        // The caller's request is dropped, not queued; RM is later written by a new one that
        // carries only its handle.
        rmUnsaved_ = true;
        return;
    }
    rmUnsaved_ = !Send(request);
}

void RecordWrites::WriteUnsaved() {
    if (port_ == 0) return;
    if (cmUnsaved_ && cm_ != nullptr) {
        HostRequest request(hostmsg::kClose);
        request.Handle(portkey::HANDLE, AddressToWire(cm_));
        cmUnsaved_ = !Send(request);
    }
    if (cmUnsaved_ || !rmUnsaved_ || rm_ == nullptr) return;
    HostRequest request(hostmsg::kClose);
    request.Handle(portkey::HANDLE, AddressToWire(rm_));
    rmUnsaved_ = !Send(request);
}
