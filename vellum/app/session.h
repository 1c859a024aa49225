#pragma once
// Session: one run of a module in the stand-in host, from loading it to unloading it.
#include <ostream>

#include "vellum/app/program_options.h"

namespace vellum {

// Loads the module, binds PM_Main to the port "PM_Main", delivers the init message (30032), runs the
// host loop for the session's time or until the quit request, delivers the end message (30041) and
// unloads the module. The trace goes to `trace`, problems to `errors`. Returns the exit status.
int RunSession(const ProgramOptions& options, std::ostream& trace, std::ostream& errors);

}  // namespace vellum
