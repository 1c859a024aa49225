#pragma once
// HostRequest: the module's one way to build a request to a port (a host port, a scene, the module's
// own ports), on the stack, and send or post it at once. Entries are added in call order; the *Unless
// and *IfGiven forms leave an entry out when its argument holds the operation's unset value. After a
// send, the reply is read from the same object. Nothing here allocates.
#include <cstdint>

#include "wire/edict.h"
#include "wire/host_keywords.h"
#include "vellum/ferrule/ferrule.h"

class HostRequest {
  public:
    explicit HostRequest(std::uint16_t message) {
        EDictInit(&record_);
        EDictSetMsg(&record_, message);
    }

    HostRequest& Long(NameAtom key, std::int32_t value) {
        EDictSetLong(&record_, key, value);
        return *this;
    }
    HostRequest& LongUnless(NameAtom key, std::int32_t value, std::int32_t unset) {
        if (value != unset) EDictSetLong(&record_, key, value);
        return *this;
    }
    // Truth values travel as integers 1 or 0.
    HostRequest& Flag(NameAtom key, bool value) { return Long(key, value ? 1 : 0); }
    HostRequest& Name(NameAtom key, NameAtom value) {
        EDictSetName(&record_, key, value);
        return *this;
    }
    // A name entry left out when the name is 0 (none).
    HostRequest& NameIfGiven(NameAtom key, NameAtom value) {
        if (value != 0) EDictSetName(&record_, key, value);
        return *this;
    }
    HostRequest& Text(NameAtom key, const char* text) {
        EDictSetString(&record_, key, text);
        return *this;
    }
    HostRequest& Handle(NameAtom key, std::uint32_t handle) {
        EDictSetHandle(&record_, key, handle);
        return *this;
    }
    // A record entry: the address of `dict`, which must outlive the request's delivery.
    HostRequest& Dict(NameAtom key, const EDict* dict) {
        EDictSetDict(&record_, key, dict);
        return *this;
    }

    EDict& record() { return record_; }
    const EDict& record() const { return record_; }
    // The reply's STATUS, after a send.
    bool Status() const { return EDictGetBool(&record_, hostkey::STATUS); }

    // VlPortSend: the host's handlers have run when it returns; the reply is in record().
    void Send(NameAtom port) { VlPortSend(port, &record_); }
    // VlPortPost: the host copies the record; a delay of 0 or less is the host's next turn.
    void Post(NameAtom port, std::int32_t delay) { VlPortPost(port, &record_, delay); }
    // The "-1 sends" rule: delay -1 sends, any other delay posts with that delay.
    void SendAtMinusOne(NameAtom port, std::int32_t delay) {
        if (delay == kSendNow) {
            Send(port);
        } else {
            Post(port, delay);
        }
    }
    // The "0 sends" rule: delay 0 sends, any other delay posts with that delay.
    void SendAtZero(NameAtom port, std::int32_t delay) {
        if (delay == 0) {
            Send(port);
        } else {
            Post(port, delay);
        }
    }

    static constexpr std::int32_t kSendNow = -1;

  private:
    EDict record_;
};
