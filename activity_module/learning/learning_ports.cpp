/*
 * Brings the two learning managers up and down by messages to their named ports. A handler is
 * attached before the first message and detached after the last, because the port reaches it only
 * in between. The record manager's port is handed to the content manager's start, so the record
 * manager has to be started first.
 */
#include "learning/learning_ports.h"

#include <cstdlib>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/port_keys.h"
#include "wire/typed_entries.h"
#include "learning/content_manager/activity_content_manager.h"
#include "learning/content_manager/content_manager_port.h"
#include "learning/learning_keys.h"
#include "learning/record_manager/record_manager_port.h"
#include "learning/score_client.h"
#include "vellum/ferrule/ferrule.h"

namespace {

// The decimal value of a name's text.
long DecimalName(const EDict* record, NameAtom key) {
    // Missing text counts as 0, and so does text that does not begin with a number.
    const char* text = KoNameGetString(EDictGetName(record, key));
    return text == nullptr ? 0 : std::strtol(text, nullptr, 10);
}

}  // namespace

NameAtom StartRecordManager(EDict* init, std::uint32_t* root) {
    VlPortAttach(learnkey::QuasarQRecordManagerPort, &PM_QRecordManager);
    HostRequest request(hostmsg::kStart);
    request.Dict(hostkey::PMDATA, init).Send(learnkey::QuasarQRecordManagerPort);
    if (request.Status()) {
        *root = EDictGetHandle(&request.record(), portkey::HANDLE);
    } else {
        *root = 0;
        // A start can fail after the store was made, so the end message is sent to drop it before
        // the handler goes. The port is still returned; the caller recognises the failure by the 0
        // in *root.
        StopRecordManager();
    }
    return learnkey::QuasarQRecordManagerPort;
}

void StopRecordManager() {
    HostRequest(hostmsg::kEnd).Send(learnkey::QuasarQRecordManagerPort);
    VlPortDetach(learnkey::QuasarQRecordManagerPort, &PM_QRecordManager);
}

NameAtom AttachContentManagerPort(std::uint32_t* handle) {
    VlPortAttach(learnkey::ContentManagerPort, &PM_ContentManager);
    HostRequest(hostmsg::kStart).Send(learnkey::ContentManagerPort);
    HostRequest open(hostmsg::kOpen);
    open.Send(learnkey::ContentManagerPort);
    *handle = EDictGetHandle(&open.record(), portkey::HANDLE);
    return learnkey::ContentManagerPort;
}

NameAtom StartContentManager(const EDict* init, NameAtom recordManagerPort, std::uint32_t* handle) {
    AttachContentManagerPort(handle);
    HostRequest(hostmsg::kSet)
        .Handle(portkey::HANDLE, *handle)
        .Name(learnkey::RECORD_MANAGER, recordManagerPort)
        .Send(learnkey::ContentManagerPort);
    // Random rounds only for a session that writes no records.
    if (EntryType(init, learnkey::WRITETOFILE) == kEDictName &&
        EntryType(init, learnkey::RANDOMROUNDS) == kEDictName &&
        DecimalName(init, learnkey::WRITETOFILE) == 0) {
        // With WRITETOFILE "0", RANDOMROUNDS "1" turns the flag on and "0" turns it off. When
        // WRITETOFILE is not 0 or either name is missing, the flag keeps its value.
        SetRandomRounds(DecimalName(init, learnkey::RANDOMROUNDS) != 0);
    }
    return learnkey::ContentManagerPort;
}

void DetachContentManagerPort() {
    // Sent while the handler is still attached, or the manager would not receive it.
    HostRequest(hostmsg::kEnd).Send(learnkey::ContentManagerPort);
    VlPortDetach(learnkey::ContentManagerPort, &PM_ContentManager);
}

void StopContentManager() {
    // The problem that the score client holds belongs to the manager that ends now.
    GlobalScoreClient.ReleaseProblem();
    DetachContentManagerPort();
}
