#include "learning/learning_ports.h"

#include "host/host_keywords.h"
#include "host/host_messages.h"
#include "host/ports/port_keys.h"
#include "vellum/ferrule/ferrule.h"

namespace {

const NameAtom QuasarQRecordManagerPort = KoNameGet("QuasarQRecordManagerPort");
const NameAtom ContentManagerPort = KoNameGet("ContentManagerPort");
const NameAtom RECORD_MANAGER = KoNameGet("RECORD_MANAGER");

EDict Request(std::uint16_t message) {
    EDict request;
    EDictInit(&request);
    EDictSetMsg(&request, message);
    return request;
}

void SendWithoutEntries(NameAtom port, std::uint16_t message) {
    EDict request = Request(message);
    VlPortSend(port, &request);
}

}  // namespace

NameAtom StartRecordManager(EDict* init, std::uint32_t* root) {
    EDict request = Request(hostmsg::kStart);
    EDictSetDict(&request, hostkey::PMDATA, init);
    VlPortSend(QuasarQRecordManagerPort, &request);
    if (EDictGetBool(&request, hostkey::STATUS)) {
        *root = EDictGetHandle(&request, portkey::HANDLE);
    } else {
        *root = 0;
        StopRecordManager();
    }
    return QuasarQRecordManagerPort;
}

void StopRecordManager() {
    SendWithoutEntries(QuasarQRecordManagerPort, hostmsg::kEnd);
}

NameAtom StartContentManager(NameAtom record_manager_port, std::uint32_t* handle) {
    SendWithoutEntries(ContentManagerPort, hostmsg::kStart);
    EDict open = Request(hostmsg::kOpen);
    VlPortSend(ContentManagerPort, &open);
    *handle = EDictGetHandle(&open, portkey::HANDLE);

    EDict records = Request(hostmsg::kSet);
    EDictSetHandle(&records, portkey::HANDLE, *handle);
    EDictSetName(&records, RECORD_MANAGER, record_manager_port);
    VlPortSend(ContentManagerPort, &records);
    return ContentManagerPort;
}

void StopContentManager() {
    SendWithoutEntries(ContentManagerPort, hostmsg::kEnd);
}
