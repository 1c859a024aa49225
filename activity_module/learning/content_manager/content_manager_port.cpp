#include "learning/content_manager/content_manager_port.h"

#include <memory>

#include "host/host_keywords.h"
#include "host/host_messages.h"
#include "host/host_request.h"
#include "host/ports/port_keys.h"
#include "host/typed_entries.h"
#include "host/wire_address.h"
#include "learning/content_manager/content_manager.h"
#include "learning/content_manager/problem_record.h"
#include "learning/learning_keys.h"
#include "vellum/ferrule/ferrule.h"

namespace {

using learnkey::cmCreateProblem;
using learnkey::cmDestroyProblem;
using learnkey::PROBLEM_DICT;
using portkey::HANDLE;

// The manager and its problem records, made and deleted together.
struct ManagerState {
    ContentManager manager;
    ProblemRecords problems;
};

std::unique_ptr<ManagerState> State;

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
            if (!State) State = std::make_unique<ManagerState>();
            return true;
        case hostmsg::kOpen:
            EDictSetHandle(msg, HANDLE, AddressToWire(TheContentManager()));
            return true;
        case hostmsg::kEnd:
            State.reset();
            return true;
        case hostmsg::kClose:
            return true;
        default:
            break;
    }
    if (!State) return true;
    if (message == hostmsg::kQuery) {
        State->manager.Query(msg);
    } else if (message == hostmsg::kSet) {
        State->manager.Set(msg);
    } else if (message == cmCreateProblem) {
        EDictSetDict(msg, PROBLEM_DICT, State->problems.Create());
    } else if (message == cmDestroyProblem) {
        State->problems.Destroy(DictEntry(msg, PROBLEM_DICT));
    }
    return true;
}

EDict* CreateProblem(std::uint32_t contentHandle) {
    HostRequest request(cmCreateProblem);
    request.Handle(HANDLE, contentHandle).Send(learnkey::ContentManagerPort);
    return DictEntry(&request.record(), PROBLEM_DICT);
}

void DestroyProblem(EDict* root, std::uint32_t contentHandle) {
    HostRequest(cmDestroyProblem)
        .Dict(PROBLEM_DICT, root)
        .Handle(HANDLE, contentHandle)
        .Send(learnkey::ContentManagerPort);
}
