#include "host/machine_setup.h"

#include <cstdio>
#include <unistd.h>

#include "host/program_table.h"

namespace astralux::host {

void setUpMachine(platform::Machine& machine, const std::filesystem::path& folder) {
    machine.drives.setDefaultFolder(folder);
    machine.drives.mapDrivesFromEnvironment();
    machine.printer.setFile(folder / "PRINTER.TXT");
    if (const char* printer = std::getenv("ASTRALUX_PRINTER"); printer && std::string(printer) == "spooler")
        machine.printer.useSpooler();
    machine.launcher.setSuiteLookup(isSuiteProgram);
    machine.launcher.setOutsideFirstLookup(runsOutsideProgramFirst);
}

int runOutsideProgram(const std::string& hostPath) {
    std::fflush(nullptr);
    char* const argv[] = {const_cast<char*>(hostPath.c_str()), nullptr};
    execv(hostPath.c_str(), argv);
    std::fprintf(stderr, "astralux: cannot run %s\n", hostPath.c_str());
    return 1;
}

}  // namespace astralux::host
