#pragma once
// What every host does to a fresh machine before the first program: the
// drives, the printer file, and the table of suite programs.

#include <filesystem>

#include "lib/platform/machine.h"

namespace astralux::host {

void setUpMachine(platform::Machine& machine, const std::filesystem::path& folder);
// Runs a host program in place of the suite; returns only when that fails.
int runOutsideProgram(const std::string& hostPath);

}  // namespace astralux::host
