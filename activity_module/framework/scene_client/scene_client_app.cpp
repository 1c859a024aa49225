// SceneClient: requests to the host application on AppPort.
#include "framework/scene_client/scene_client.h"
#include "host/host_keywords.h"
#include "host/host_messages.h"
#include "host/host_request.h"
#include "host/ports/app_port_keys.h"

void SceneClient::QuitApplication(std::int32_t delay) {
    HostRequest(hostmsg::kClose).SendAtMinusOne(hostkey::AppPort, delay);
}

void SceneClient::ShowMessageBox(const char* message, const char* title) {
    HostRequest(hostmsg::kMessageBox)
        .Text(hostkey::TITLETEXT, title)
        .Text(appkey::Message, message)
        .Send(hostkey::AppPort);
}
