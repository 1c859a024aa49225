#include "module_entry.h"

#include "app_requests.h"
#include "ferrule.h"
#include "host_keywords.h"
#include "host_messages.h"
#include "learning_ports.h"

NameAtom RecordManagerPort = 0;
std::uint32_t StudentRootRecord = 0;
NameAtom ContentPort = 0;
std::uint32_t ContentHandle = 0;
const char MissingRecordsTitle[] = "";
const char MissingRecordsMessage[] = "The student records could not be found. Please run setup again.";

namespace {

const NameAtom pScene = KoNameGet("pScene");

// The message box, then the quit request on the host's next turn.
void ReportMissingRecords() {
    ShowMessageBox(MissingRecordsMessage, MissingRecordsTitle);
    QuitApplication(0);
}

// The init record goes whole to the record manager and the content manager, which read the keys they
// need.
void StartUp(EDict* init) {
    RecordManagerPort = StartRecordManager(init, &StudentRootRecord);
    if (StudentRootRecord == 0) {
        ReportMissingRecords();
        return;
    }
    ContentPort = StartContentManager(RecordManagerPort, &ContentHandle);
    if (ContentHandle == 0) {
        ReportMissingRecords();
        return;
    }
    VlPortAttach(pScene, &PM_Scene);
    VlPortAttach(hostkey::KeyboardPort, &PM_Scene);
}

void ShutDown() {
    StopContentManager();
    StopRecordManager();
    VlPortDetach(pScene, &PM_Scene);
    VlPortDetach(hostkey::KeyboardPort, &PM_Scene);
}

}  // namespace

bool PM_Main(EDict* msg) {
    // The activation, stop-request, cue and cue-finished notifications (30021, 30026, 30028, 30033) are
    // for the main scene and the personal-space hub; with neither made, they change nothing here.
    switch (EDictGetMsg(msg)) {
        case hostmsg::kStart:
            StartUp(msg);
            break;
        case hostmsg::kEnd:
            ShutDown();
            break;
        default:
            break;
    }
    return true;
}

bool PM_Scene(EDict* /*msg*/) {
    // Input and scene events are for the main scene; while there is none they are dropped.
    return true;
}
