// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/machine_setup.h"

#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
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

// The outside program runs as a child in its own folder, where its drive
// prefix put it (with the usual DRIVES.DAT that is A:, so it finds
// A:INPUTS.DAT); its exit code is logged, and the suite, which handed over as
// it should, ends with its own code.
int runOutsideProgram(const std::string& hostPath, RunLog& log) {
    std::fflush(nullptr);
    // The path made whole first: a suite folder given relative to the
    // current folder would not name the program once the child is in its own.
    std::error_code ec;
    std::filesystem::path program = std::filesystem::absolute(hostPath, ec);
    if (ec) program = hostPath;
    const std::string path = program.string();
    const std::string folder = program.parent_path().string();
    const pid_t child = fork();
    if (child == 0) {
        char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
        if (folder.empty() || chdir(folder.c_str()) == 0) execv(path.c_str(), argv);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        std::fprintf(stderr, "astralux: cannot run %s\n", hostPath.c_str());
        return 1;
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (WIFEXITED(status) && code == 127) std::fprintf(stderr, "astralux: %s may not have started\n", hostPath.c_str());
    log.event("OUTSIDE EXIT " + std::to_string(code));
    return 0;
}

}  // namespace astralux::host
