/*
 * Builds a fresh record for each request, sets its message and entries, and hands it to the host's
 * application port. The message box is sent directly, while the quit request can also be posted.
 */
#include "app_requests.h"

#include "edict.h"
#include "ferrule.h"
#include "host_keywords.h"
#include "host_messages.h"

namespace {

const NameAtom Message = KoNameGet("Message");
constexpr std::int32_t kSendNow = -1;

}  // namespace

void ShowMessageBox(const char* message, const char* title) {
    EDict request;
    EDictInit(&request);
    EDictSetMsg(&request, hostmsg::kMessageBox);
    EDictSetString(&request, hostkey::TITLETEXT, title);
    EDictSetString(&request, Message, message);
    VlPortSend(hostkey::AppPort, &request);
}

void QuitApplication(std::int32_t delay) {
    EDict request;
    EDictInit(&request);
    EDictSetMsg(&request, hostmsg::kClose);
    // Only -1 sends; a delay of 0 is still posted.
    if (delay == kSendNow) {
        VlPortSend(hostkey::AppPort, &request);
    } else {
        VlPortPost(hostkey::AppPort, &request, delay);
    }
}
