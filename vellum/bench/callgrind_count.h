#pragma once
// Instruction counts of a program's run under valgrind's callgrind, for the benchmarks that report
// instructions: they do not depend on how busy the machine is, so they compare runs that timings could
// not.
#include <optional>
#include <string>
#include <vector>

namespace vellum::bench {

// Whether valgrind is installed (./dev bench installs it).
bool CallgrindInstalled();

// The instructions callgrind counted in one run of `program` with `arguments` (only those inside
// `counted_function` when it is not empty), or nothing when valgrind could not run the program or the
// program failed. The program's output is thrown away.
std::optional<unsigned long long> CallgrindCount(const std::string& program, const std::vector<std::string>& arguments,
                                                 const std::string& counted_function);

// This program's own path, to run it again under callgrind.
std::string ThisProgram();

}  // namespace vellum::bench
