/*
 * Answers an application port's close request by asking the host to quit, and its message box
 * request by leaving a note; the handlers capture this, so the service must outlive their use.
 */
#include "app_service.h"

#include <string>
#include <utility>

#include "ferrule_host.h"
#include "host_keywords.h"
#include "host_messages.h"
#include "request_text.h"
#include "trace.h"

namespace vellum {
// The Message key is looked up once here and reused by each message box.
AppService::AppService(PortRouter& app_port, NoteFunction note)
    : note_(std::move(note)), message_key_(KoNameGet("Message")) {
    app_port.On(hostmsg::kClose, [this](EDict& record) { return Quit(record); });
    app_port.On(hostmsg::kMessageBox, [this](EDict& record) { return ShowMessageBox(record); });
}

bool AppService::Quit(EDict& /*record*/) {
    ferrule::RequestQuit();
    note_("quit requested");
    return true;
}

bool AppService::ShowMessageBox(EDict& record) {
    note_("message box: title " + QuoteText(RequestTextAddress(record, hostkey::TITLETEXT)) + " message " +
          QuoteText(RequestTextAddress(record, message_key_)));
    return true;
}

}  // namespace vellum
