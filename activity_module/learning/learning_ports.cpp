#include "learning/learning_ports.h"

#include "host/host_keywords.h"
#include "host/host_messages.h"
#include "host/host_request.h"
#include "host/ports/port_keys.h"
#include "vellum/ferrule/ferrule.h"

namespace {

const NameAtom QuasarQRecordManagerPort = KoNameGet("QuasarQRecordManagerPort");
const NameAtom ContentManagerPort = KoNameGet("ContentManagerPort");
const NameAtom RECORD_MANAGER = KoNameGet("RECORD_MANAGER");

}  // namespace

NameAtom StartRecordManager(EDict* init, std::uint32_t* root) {
    HostRequest request(hostmsg::kStart);
    request.Dict(hostkey::PMDATA, init).Send(QuasarQRecordManagerPort);
    if (request.Status()) {
        *root = EDictGetHandle(&request.record(), portkey::HANDLE);
    } else {
        *root = 0;
        StopRecordManager();
    }
    return QuasarQRecordManagerPort;
}

void StopRecordManager() {
    HostRequest(hostmsg::kEnd).Send(QuasarQRecordManagerPort);
}

NameAtom StartContentManager(NameAtom record_manager_port, std::uint32_t* handle) {
    HostRequest(hostmsg::kStart).Send(ContentManagerPort);
    HostRequest open(hostmsg::kOpen);
    open.Send(ContentManagerPort);
    *handle = EDictGetHandle(&open.record(), portkey::HANDLE);

    HostRequest(hostmsg::kSet)
        .Handle(portkey::HANDLE, *handle)
        .Name(RECORD_MANAGER, record_manager_port)
        .Send(ContentManagerPort);
    return ContentManagerPort;
}

void StopContentManager() {
    HostRequest(hostmsg::kEnd).Send(ContentManagerPort);
}
