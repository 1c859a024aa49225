#pragma once
// Test support for the learning managers: the real host services over a temporary file root, and the
// requests a test sends to the managers' ports.
#include <filesystem>
#include <string>

#include "wire/edict.h"
#include "wire/edict_chain.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/wire_address.h"
#include "learning/content_manager/content_manager_port.h"
#include "learning/learning_ports.h"
#include "learning/record_manager/record_manager_port.h"
#include "vellum/ferrule/ferrule.h"
#include "test_support/host_data_fixture.h"

namespace learning_test {

inline NameAtom N(const char* text) {
    return KoNameGet(text);
}

inline const NameAtom kRecordPort = KoNameGet("QuasarQRecordManagerPort");
inline const NameAtom kContentPort = KoNameGet("ContentManagerPort");
inline const NameAtom kHandle = KoNameGet("HANDLE");

// A request record: message set, entries added by the caller.
struct Message {
    explicit Message(std::uint16_t message) {
        EDictInit(&record);
        EDictSetMsg(&record, message);
    }
    Message& Name(const char* key, const char* value) {
        EDictSetName(&record, N(key), N(value));
        return *this;
    }
    Message& Long(const char* key, std::int32_t value) {
        EDictSetLong(&record, N(key), value);
        return *this;
    }
    Message& Text(const char* key, const char* value) {
        EDictSetString(&record, N(key), value);
        return *this;
    }
    Message& Handle(const void* address) {
        EDictSetHandle(&record, kHandle, AddressToWire(address));
        return *this;
    }
    Message& Dict(const char* key, const EDict* dict) {
        EDictSetDict(&record, N(key), dict);
        return *this;
    }
    // The reply: a copy, so that it outlives a temporary request.
    EDict Send(NameAtom port) {
        VlPortSend(port, &record);
        return record;
    }
    EDict record;
};

// The shell's start of both managers with the init keys WRITETOFILE and RANDOMROUNDS; false when the
// record manager gave no root record or the content manager no handle.
inline bool StartManagers(const char* write, const char* random, std::uint32_t* handle) {
    Message init(hostmsg::kStart);
    init.Name("WRITETOFILE", write).Name("RANDOMROUNDS", random);
    std::uint32_t root = 0;
    const NameAtom port = StartRecordManager(&init.record, &root);
    if (root == 0) return false;
    StartContentManager(&init.record, port, handle);
    return *handle != 0;
}

inline EDictChain* ReplyRecord(const EDict& reply, NameAtom key) {
    return WireToAddress<EDictChain>(EDictGetHandle(&reply, key));
}

// The project's data set.
inline std::filesystem::path ProjectData() {
    return VELLUM_DATA_ROOT;
}

}  // namespace learning_test
