// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one table that names the nine programs of the suite.

#include <memory>
#include <string>

#include "lib/astro/body_table.h"
#include "lib/platform/machine.h"

namespace astralux::host {

bool isSuiteProgram(const std::string& upperName);
// ORBITS was long a program of the user's own: one in the module folder
// still runs in place of the built-in one.
bool runsOutsideProgramFirst(const std::string& upperName);
// nullptr for a name that is not a suite program. skyElementRows: the built-in
// element rows of the sky programs (STARPREP, STARPREP2, NIGHTSKY, NIGHTSKY2).
std::unique_ptr<platform::Program> makeProgram(const std::string& upperName, platform::Machine& machine,
                                              const astro::ElementRows& skyElementRows = astro::builtInElementRows());

}  // namespace astralux::host
