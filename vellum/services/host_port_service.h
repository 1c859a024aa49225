#pragma once
// HostPortService: the host's own port and its log. VellumPort 30009 {STRING, CNAME} hands the host a
// text, which it notes and answers with AOK = 1; VellumPort 30002 (posted without keys) is noted;
// LogPort 30052 {KEY = a category, STRING} writes a line of the log into the trace.
#include "wire/edict.h"
#include "vellum/services/app_service.h"
#include "vellum/services/port_router.h"

namespace vellum {

class HostPortService {
  public:
    HostPortService(PortRouter& vellum_port, PortRouter& log_port, NoteFunction note);
    HostPortService(const HostPortService&) = delete;
    HostPortService& operator=(const HostPortService&) = delete;

  private:
    bool PassText(EDict& record);
    bool Signal(EDict& record);
    bool Log(EDict& record);

    NoteFunction note_;
};

}  // namespace vellum
