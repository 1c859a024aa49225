// SceneClient: requests to the host application on AppPort.
#include "host_keywords.h"
#include "host_messages.h"
#include "scene_client.h"
#include "scene_request.h"

namespace {

const NameAtom Message = KoNameGet("Message");

}  // namespace

void SceneClient::QuitApplication(std::int32_t delay) {
    SceneRequest(hostmsg::kClose).SendAtMinusOne(hostkey::AppPort, delay);
}

// Both texts travel in one request to AppPort, not to a scene's port, so the box does not depend
// on which scene is open.
void SceneClient::ShowMessageBox(const char* message, const char* title) {
    SceneRequest(hostmsg::kMessageBox)
        .Text(hostkey::TITLETEXT, title)
        .Text(Message, message)
        .Send(hostkey::AppPort);
}
