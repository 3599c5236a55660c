// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What every host does to a fresh machine before the first program: the
// drives, the printer file, and the table of suite programs.

#include <filesystem>

#include "host/run_log.h"
#include "lib/platform/machine.h"

namespace astralux::host {

void setUpMachine(platform::Machine& machine, const std::filesystem::path& folder);
// Runs a host program in place of the suite, in the folder it was found in,
// and logs "OUTSIDE EXIT <code>" when it ends; returns the suite's exit code.
int runOutsideProgram(const std::string& hostPath, RunLog& log);

}  // namespace astralux::host
