// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The main menu every program but PICVIEW carries: items 1-5 launch a module
// (which one depends on the program's column of ModulePaths), item 6 returns
// to the operating system. A failed launch shows its message, pauses 4
// seconds and redraws the whole menu. Never returns: it ends in a launch or
// an exit signal.

#include "lib/platform/machine.h"
#include "lib/suite/module_paths.h"
#include "lib/suite/suite_program.h"

namespace astralux::suite {

[[noreturn]] void mainMenu(platform::Machine& machine, const ModulePaths& paths, SuiteProgram program);

// "ERROR -- module will not load" with the bell at the program's error row,
// then the 4-second pause: what every failed launch of a module shows.
void reportModuleLoadFailure(platform::Machine& machine, SuiteProgram program);

}  // namespace astralux::suite
