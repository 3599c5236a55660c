// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Runs programs of the suite one after the other in one machine: a launch
// ends the running program (its stack unwound by the launch signal, its
// object destroyed) and starts the next one fresh.

#include <functional>
#include <string>

#include "host/run_log.h"
#include "lib/astro/body_table.h"
#include "lib/platform/machine.h"

namespace astralux::host {

struct RunOutcome {
    int exitCode = 0;
    std::string outsideProgram;   // a host program to run in place of the suite
};

// skyElementRows: the built-in element rows of the sky programs.
RunOutcome runPrograms(platform::Machine& machine, std::string firstProgram, RunLog& log,
                       const astro::ElementRows& skyElementRows = astro::builtInElementRows());

}  // namespace astralux::host
