#pragma once
// AppService: the application requests of AppPort that the stand-in host answers itself: the quit
// request (30003), which ends the host loop, the message box (30016), which the host has no window for
// and writes into the trace instead, and the application signal (30012), which it notes.
#include <functional>
#include <string_view>

#include "wire/edict.h"
#include "vellum/services/port_router.h"

namespace vellum {

// Where a service writes a line of its own into the trace.
using NoteFunction = std::function<void(std::string_view)>;

class AppService {
  public:
    AppService(PortRouter& app_port, NoteFunction note);
    AppService(const AppService&) = delete;
    AppService& operator=(const AppService&) = delete;

  private:
    bool Quit(EDict& record);
    bool ShowMessageBox(EDict& record);

    NoteFunction note_;
};

}  // namespace vellum
