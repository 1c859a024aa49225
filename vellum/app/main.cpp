// vellum: the stand-in host runtime. Loads the Lumora module and runs it headless, writing the trace
// of the session to standard output.
#include <iostream>
#include <string>
#include <vector>

#include "vellum/app/program_options.h"
#include "vellum/app/session.h"

int main(int argc, char** argv) {
    vellum::ProgramOptions options = vellum::DefaultProgramOptions();
    std::string error;
    if (!vellum::ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "vellum: " << error << '\n' << vellum::ProgramUsage();
        return 2;
    }
    if (options.help) {
        std::cout << vellum::ProgramUsage();
        return 0;
    }
    return vellum::RunSession(options, std::cout, std::cerr);
}
