// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/suite/start_up.h"

namespace astralux::suite {

// The order matters: the traits supply the failure pause and the path column, and the drive table
// must be read before paths are composed from it.
SuiteStart startUp(platform::Machine& machine, SuiteProgram program) {
    const SuiteProgramTraits& traits = traitsOf(program);
    machine.console.hideFunctionKeyLine();
    SuiteStart start;
    start.drives = readDriveTable(machine, traits.driveFailurePauseSeconds);
    start.paths = composeModulePaths(start.drives, traits.pathColumn);
    return start;
}

}  // namespace astralux::suite
