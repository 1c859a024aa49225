/*
 * Registers handlers for three application requests, each of which leaves a note and returns true;
 * only the close request also acts on the host.
 */
#include "vellum/services/app_service.h"

#include <string>
#include <utility>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/app_port_keys.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/request_text.h"
#include "vellum/services/trace.h"

namespace vellum {
AppService::AppService(PortRouter& app_port, NoteFunction note) : note_(std::move(note)) {
    // The handlers capture this, so the service must stay alive and in place while the router can
    // call them.
    app_port.On(hostmsg::kClose, [this](EDict& record) { return Quit(record); });
    app_port.On(hostmsg::kMessageBox, [this](EDict& record) { return ShowMessageBox(record); });
    app_port.On(hostmsg::kAppSignal, [this](EDict& /*record*/) {
        note_("application signalled");
        return true;
    });
}

bool AppService::Quit(EDict& /*record*/) {
    ferrule::RequestQuit();
    note_("quit requested");
    return true;
}

bool AppService::ShowMessageBox(EDict& record) {
    // Both texts pass through QuoteText before they are joined into one note.
    note_("message box: title " + QuoteText(RequestTextAddress(record, hostkey::TITLETEXT)) + " message " +
          QuoteText(RequestTextAddress(record, appkey::Message)));
    return true;
}

}  // namespace vellum
