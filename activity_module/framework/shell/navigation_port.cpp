/*
 * Turns a set request on the navigation port into a content manager setting and, for an arcade
 * game, a scene switch. The port's handler ignores other messages, including the start and end
 * that the two functions below send to it.
 */
#include "framework/shell/navigation_port.h"

#include <array>

#include "framework/scene/module_state.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/scene_classes.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/nav_port_keys.h"
#include "wire/ports/port_keys.h"
#include "vellum/ferrule/ferrule.h"

namespace {

// The games that a navigation request switches to (their names are read when a request comes).
const std::array<const NameAtom*, 5> kArcadeGames = {&scene_names::ScMsMancala, &scene_names::ScPsWoozerps,
                                                     &scene_names::ScQsBugOff, &scene_names::ScRsClock,
                                                     &scene_names::ScSsGnat};

bool IsArcadeGame(NameAtom activity) {
    for (const NameAtom* game : kArcadeGames) {
        if (*game == activity) return true;
    }
    return false;
}

void Navigate(const EDict* msg) {
    const NameAtom activity = EDictGetName(msg, navkey::ACTIVITY);
    // A request that names no handle is for the module's own content manager.
    const std::uint32_t handle =
        EDictHas(msg, portkey::HANDLE) ? EDictGetHandle(msg, portkey::HANDLE) : TheModule.contentHandle;
    // Sent before the scene is made, so the level and round are requested first. A content port of
    // 0 skips only this step; the switch below can still happen.
    if (TheModule.contentPort != 0) {
        HostRequest(hostmsg::kSet)
            .Name(navkey::ACTIVITY, activity)
            .Long(navkey::LEVEL, EDictGetLong(msg, navkey::LEVEL))
            .Long(navkey::ROUND, EDictGetLong(msg, navkey::ROUND))
            .Handle(portkey::HANDLE, handle)
            .Send(TheModule.contentPort);
    }
    // The port is attached before start-up makes the main scene, so null is possible here.
    if (!TheMainScene || !IsArcadeGame(activity)) return;
    if (auto scene = MakeScene(activity)) TheMainScene->SwitchScene(std::move(scene));
}

}  // namespace

void StartNavigationPort() {
    // Attached first, so that the start request finds its handler; stopping runs in the reverse
    // order.
    VlPortAttach(navkey::ComNavPort, &COM_NAV_PORT);
    HostRequest(hostmsg::kStart).Send(navkey::ComNavPort);
}

void StopNavigationPort() {
    HostRequest(hostmsg::kEnd).Send(navkey::ComNavPort);
    VlPortDetach(navkey::ComNavPort, &COM_NAV_PORT);
}

bool COM_NAV_PORT(EDict* msg) {
    if (msg != nullptr && EDictGetMsg(msg) == hostmsg::kSet) Navigate(msg);
    return true;
}
