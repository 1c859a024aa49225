/*
 * Receives the port's messages and passes each to the manager, the problem records or the current
 * activity. All of them hang on one state object: kStart makes it, kEnd deletes it, and between
 * the two the other requests work on it. Problem roots travel as addresses inside messages, so
 * ownership stays with the state and a root is looked up before it is used.
 */
#include "learning/content_manager/content_manager_port.h"

#include <memory>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/port_keys.h"
#include "wire/typed_entries.h"
#include "wire/wire_address.h"
#include "learning/content_manager/content_manager.h"
#include "learning/content_manager/problem_record.h"
#include "learning/learning_keys.h"
#include "vellum/ferrule/ferrule.h"

namespace {

using learnkey::cmCheckProblem;
using learnkey::cmCreateProblem;
using learnkey::cmDestroyProblem;
using learnkey::cmGetProblem;
using learnkey::cmGlobalRecord;
using learnkey::cmStartScore;
using learnkey::cmStopScore;
using learnkey::PROBLEM;
using learnkey::PROBLEM_DICT;
using portkey::HANDLE;

// The manager and its problem records, made and deleted together.
struct ManagerState {
    // Members are destroyed in reverse order, so the problem records are freed before the manager
    // writes and closes its own records.
    ContentManager manager;
    ProblemRecords problems;
};

std::unique_ptr<ManagerState> State;

// The requests that the current activity serves; nothing while none is selected. A problem is served
// or checked only in a root that this manager made and has not freed.
void ServeActivity(ManagerState& state, EDict* msg, NameAtom message) {
    ActivityContentManager* activity = state.manager.Current();
    if (activity == nullptr) return;
    if (message == cmGetProblem || message == cmCheckProblem) {
        EDict* root = DictEntry(msg, PROBLEM);
        // Only the address is looked up, so a root that was already freed is refused without being
        // read.
        if (root == nullptr || !state.problems.Owns(root)) return;
        if (message == cmGetProblem) {
            activity->GetProblem(root);
        } else if (!activity->CheckProblem(root)) {
            EDictSetBool(msg, hostkey::STATUS, false);
        }
    } else if (message == cmStartScore) {
        // The message's own time stamp is passed on; when it is 0, StartScore and StopScore ask
        // the host instead.
        activity->StartScore(EDictGetTime(msg));
    } else if (message == cmStopScore) {
        activity->StopScore(EDictGetTime(msg));
    }
}

}  // namespace

ContentManager* TheContentManager() {
    return State ? &State->manager : nullptr;
}

ProblemRecords* TheProblemRecords() {
    return State ? &State->problems : nullptr;
}

bool PM_ContentManager(EDict* msg) {
    const NameAtom message = EDictGetMsg(msg);
    switch (message) {
        case hostmsg::kStart:
            // A repeated start keeps the existing manager with its selected activity and the
            // problem roots already handed out.
            if (!State) State = std::make_unique<ManagerState>();
            return true;
        case hostmsg::kOpen:
            EDictSetHandle(msg, HANDLE, AddressToWire(TheContentManager()));
            return true;
        case hostmsg::kEnd:
            // Deleting the state ends every problem root still in use. The pointer is cleared
            // before the destructor runs, so TheContentManager already gives null while the
            // records are being closed.
            State.reset();
            return true;
        case hostmsg::kClose:
            return true;
        default:
            break;
    }
    // Before a start and after an end the remaining messages get no reply entries; CreateProblem
    // then finds no PROBLEM_DICT and returns null.
    if (!State) return true;
    if (message == hostmsg::kQuery) {
        State->manager.Query(msg);
    } else if (message == hostmsg::kSet) {
        // The result of Set is not passed on; a requester learns of a refused activity, level or
        // round from STATUS.
        State->manager.Set(msg);
    } else if (message == cmCreateProblem) {
        EDictSetDict(msg, PROBLEM_DICT, State->problems.Create());
    } else if (message == cmDestroyProblem) {
        // Destroy compares the address with its own roots, so a missing entry or a second release
        // does nothing.
        State->problems.Destroy(DictEntry(msg, PROBLEM_DICT));
    } else if (message == cmGlobalRecord) {
        const NameAtom name =
            EntryType(msg, hostkey::NAME) == kEDictName ? EDictGetName(msg, hostkey::NAME) : 0;
        if (EDictChain* record = State->manager.GlobalRecord(name))
            EDictSetHandle(msg, hostkey::PMDATA, AddressToWire(record));
    } else {
        ServeActivity(*State, msg, message);
    }
    return true;
}

EDict* CreateProblem(std::uint32_t contentHandle) {
    HostRequest request(cmCreateProblem);
    request.Handle(HANDLE, contentHandle).Send(learnkey::ContentManagerPort);
    // The root belongs to ProblemRecords and not to this request, so it outlives the function and
    // is given back through DestroyProblem.
    return DictEntry(&request.record(), PROBLEM_DICT);
}

void DestroyProblem(EDict* root, std::uint32_t contentHandle) {
    HostRequest(cmDestroyProblem)
        .Dict(PROBLEM_DICT, root)
        .Handle(HANDLE, contentHandle)
        .Send(learnkey::ContentManagerPort);
}
