// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/program_runner.h"

#include <cstdio>

#include "host/program_table.h"
#include "lib/platform/fault.h"

namespace astralux::host {

// Keeps one machine going through a chain of programs until something ends the run. Each pass
// calls machine.startProgram(), builds a program and runs it; a launch signal either leaves with a
// host path or replaces programName for the next pass. A plain return gives code 0, an exit signal
// its own code, and an unknown name or an escaped fault 1.
RunOutcome runPrograms(platform::Machine& machine, std::string programName, RunLog& log,
                       const astro::ElementRows& skyElementRows) {
    machine.launcher.setSuiteLookup(isSuiteProgram);
    machine.launcher.setOutsideFirstLookup(runsOutsideProgramFirst);
    for (;;) {
        machine.startProgram();
        std::unique_ptr<platform::Program> program = makeProgram(programName, machine, skyElementRows);
        if (!program) {
            std::fprintf(stderr, "astralux: no program %s\n", programName.c_str());
            return {1, {}};
        }
        // A program that ends closes its files, as the machine's END does.
        auto closeFiles = [&machine] {
            try {
                machine.files.closeAll();
            } catch (const platform::Fault&) {
                // The program has ended; a file that will not close has nobody left to tell.
            }
        };
        try {
            program->run();
            closeFiles();
            return {0, {}};
        } catch (const platform::LaunchSignal& launch) {
            // This path does not call closeFiles, unlike a return or an exit signal.
            log.event("LAUNCH " + launch.fullName);
            if (!launch.hostPath.empty()) return {0, launch.hostPath};
            // The next pass looks this name up, so an unlisted one ends the run there with code 1.
            programName = launch.programName;
        } catch (const platform::ExitSignal& exit) {
            closeFiles();
            return {exit.code, {}};
        } catch (const platform::Fault& fault) {
            std::fprintf(stderr, "astralux: internal error: unhandled failure in %s: %s\n", programName.c_str(),
                         fault.what());
            return {1, {}};
        }
    }
}

}  // namespace astralux::host
