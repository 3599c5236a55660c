// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Runs programs of the suite one after the other in one machine: a launch
// ends the running program (its stack unwound by the launch signal, its
// object destroyed) and starts the next one fresh.

#include <functional>
#include <string>

#include "host/run_log.h"
#include "lib/platform/machine.h"

namespace astralux::host {

struct RunOutcome {
    int exitCode = 0;
    std::string outsideProgram;   // a host program to run in place of the suite
};

RunOutcome runPrograms(platform::Machine& machine, std::string firstProgram, RunLog& log);

}  // namespace astralux::host
