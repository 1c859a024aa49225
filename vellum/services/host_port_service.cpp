/*
 * Turns three kinds of host request into lines of the trace. The constructor registers one handler
 * for each kind with the routers, and each handler builds its text, passes it to note_ and returns
 * true. The handlers capture this, so the object must stay alive while the routers can still call
 * them.
 */
#include "vellum/services/host_port_service.h"

#include <string>
#include <utility>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/record_text.h"
#include "vellum/services/request_text.h"

namespace vellum {

HostPortService::HostPortService(PortRouter& vellum_port, PortRouter& log_port, NoteFunction note)
    : note_(std::move(note)) {
    vellum_port.On(hostmsg::kPassText, [this](EDict& record) { return PassText(record); });
    vellum_port.On(hostmsg::kVellumSignal, [this](EDict& record) { return Signal(record); });
    log_port.On(hostmsg::kSet, [this](EDict& record) { return Log(record); });
}

bool HostPortService::PassText(EDict& record) {
    note_("host given " + QuoteText(RequestTextAddress(record, hostkey::STRING)) + " for " +
          QuoteText(RequestTextAddress(record, hostkey::CNAME)));
    // The answer goes into the caller's own record, which is passed by reference.
    EDictSetLong(&record, hostkey::AOK, 1);
    return true;
}

bool HostPortService::Signal(EDict& /*record*/) {
    note_("host signalled");
    return true;
}

bool HostPortService::Log(EDict& record) {
    note_("log " + FormatName(EDictGetName(&record, hostkey::KEY)) + ": " +
          QuoteText(RequestTextAddress(record, hostkey::STRING)));
    return true;
}

}  // namespace vellum
