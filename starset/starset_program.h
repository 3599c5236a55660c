// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

#include "lib/platform/machine.h"

namespace astralux::starset {

// Creates the options program, which keeps a reference to machine that must outlive it.
std::unique_ptr<platform::Program> makeStarsetProgram(platform::Machine& machine);

}  // namespace astralux::starset
