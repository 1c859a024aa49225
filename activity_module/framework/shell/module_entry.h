#pragma once
// The module's entry handlers and the module-wide state they keep. The host binds PM_Main by its
// export name and calls it with the init message (30032), the end message (30041) and a few
// notifications; PM_Scene is the handler the module attaches to pScene and KeyboardPort once start-up
// has succeeded. They, the tick handler PM_PrivateMsg (message_scheduler.h) and the navigation port's
// COM_NAV_PORT (navigation_port.h) are the only symbols that liblumora.so exports.
#include <cstdint>

#include "wire/edict.h"

extern "C" {
[[gnu::visibility("default")]] bool PM_Main(EDict* msg);
[[gnu::visibility("default")]] bool PM_Scene(EDict* msg);
}

// The title of the missing-records message box: empty.
extern const char MissingRecordsTitle[];
// The one failure the module shows to the user.
extern const char MissingRecordsMessage[];
