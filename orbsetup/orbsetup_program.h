#pragma once

#include <memory>

#include "lib/platform/machine.h"

namespace astralux::orbsetup {

std::unique_ptr<platform::Program> makeOrbsetupProgram(platform::Machine& machine);

}  // namespace astralux::orbsetup
