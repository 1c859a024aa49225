#include "framework/shell/module_entry.h"

#include <memory>
#include <utility>

#include "framework/scene/framework_links.h"
#include "framework/scene/message_scheduler.h"
#include "framework/scene/module_state.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/navigation_port.h"
#include "framework/shell/scene_classes.h"
#include "framework/shell/subsystems.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/scene_port_keys.h"
#include "vellum/ferrule/ferrule.h"

const char MissingRecordsTitle[] = "";
const char MissingRecordsMessage[] = "The student records could not be found. Please run setup again.";

namespace {

const NameAtom kEnableScrolling = KoNameGet("EnableScrolling");
const NameAtom kFalse = KoNameGet("False");
const NameAtom& kProduct = names::PRODUCT;
const NameAtom& kUniqueFileName = names::UNIQUEFILENAME;
const NameAtom& kWriteToFile = names::WRITETOFILE;
const NameAtom kZero = KoNameGet("0");
const NameAtom kDefaultProduct = KoNameGet("product");
const NameAtom kDefaultStudentFolder = KoNameGet("guest");

// The message box, then the quit request on the host's next turn.
void ReportMissingRecords() {
    GlobalSceneClient.ShowMessageBox(MissingRecordsMessage, MissingRecordsTitle);
    GlobalSceneClient.QuitApplication(0);
}

// Where the personal space keeps its own records: the student's folder, as the record manager opens it.
void NoteStudentFolder(const EDict* init) {
    const NameAtom product = EDictGetName(init, kProduct);
    const NameAtom folder = EDictGetName(init, kUniqueFileName);
    TheModule.studentProduct = product != 0 ? product : kDefaultProduct;
    TheModule.studentFolder = folder != 0 ? folder : kDefaultStudentFolder;
    TheModule.writeToFile = !EDictHas(init, kWriteToFile) || EDictGetName(init, kWriteToFile) != kZero;
}

// The init record goes whole to the record manager and the content manager, which read the keys they
// need.
void StartUp(EDict* init) {
    // The host's clock at the start seeds every random choice, so a session on a virtual clock replays.
    SeedModuleRandom(EDictGetTime(init));
    GlobalSceneClient.SetSceneHandler(&PM_Scene);
    AttachPrivateMsgPort();
    StartNavigationPort();
    TheMainScene = std::make_unique<MainScene>(scenekey::pScene);
    LearningLink* learning = Links().learning;
    TheModule.studentRootRecord = 0;
    TheModule.contentHandle = 0;
    NoteStudentFolder(init);
    if (learning != nullptr) {
        TheModule.recordManagerPort = learning->StartRecordManager(init, &TheModule.studentRootRecord);
    }
    if (TheModule.studentRootRecord == 0) {
        ReportMissingRecords();
        return;
    }
    TheModule.contentPort =
        learning->StartContentManager(init, TheModule.recordManagerPort, &TheModule.contentHandle);
    if (TheModule.contentHandle == 0) {
        ReportMissingRecords();
        return;
    }
    if (auto demo = MakeScene(scene_names::ScXsDemo)) TheMainScene->SwitchScene(std::move(demo));
    // Scrolling stays on unless the init record says False.
    TheMainScene->SetScrollingEnabled(!EDictHas(init, kEnableScrolling) ||
                                      EDictGetName(init, kEnableScrolling) != kFalse);
    VlPortAttach(scenekey::pScene, &PM_Scene);
    VlPortAttach(hostkey::KeyboardPort, &PM_Scene);
}

void ShutDown() {
    // The personal space leaves first, while everything it may use still runs.
    if (PersonalSpaceLink* space = Links().personalSpace) space->CloseHub();
    DetachPrivateMsgPort();
    StopNavigationPort();
    if (LearningLink* learning = Links().learning) {
        learning->StopContentManager();
        learning->StopRecordManager();
    }
    VlPortDetach(scenekey::pScene, &PM_Scene);
    VlPortDetach(hostkey::KeyboardPort, &PM_Scene);
    TheMainScene.reset();
}

}  // namespace

bool PM_Main(EDict* msg) {
    // The subsystems register before the module acts on the host's first call: the init message starts
    // the learning managers through their link, and an end stops them whether or not a start came first.
    // Once only: registering again would undo what the module has set since.
    if (!TheModule.subsystemsRegistered) {
        TheModule.subsystemsRegistered = true;
        RegisterSubsystems();
    }
    switch (EDictGetMsg(msg)) {
        // The activation, stop-request, cue and cue-finished notifications are for the main scene; the
        // cues reach the personal-space hub as well, with or without a main scene.
        case hostmsg::kActivate:
        case hostmsg::kStopRequest:
            if (TheMainScene) TheMainScene->OnMessage(msg);
            break;
        case hostmsg::kCue:
        case hostmsg::kFinished:
            if (TheMainScene) TheMainScene->OnMessage(msg);
            if (PersonalSpaceLink* space = Links().personalSpace; space != nullptr && space->HubExists()) {
                space->OnNotification(msg);
            }
            break;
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

bool PM_Scene(EDict* msg) {
    // Input and scene events are for the main scene; while there is none they are dropped.
    if (TheMainScene) TheMainScene->OnMessage(msg);
    return true;
}
