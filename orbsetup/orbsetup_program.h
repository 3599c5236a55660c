// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

#include "lib/platform/machine.h"

namespace astralux::orbsetup {

// Declares the factory for the set-up program, which must not outlive machine.
std::unique_ptr<platform::Program> makeOrbsetupProgram(platform::Machine& machine);

}  // namespace astralux::orbsetup
