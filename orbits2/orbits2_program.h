#pragma once

#include <memory>

#include "lib/platform/machine.h"

namespace astralux::orbits2 {

std::unique_ptr<platform::Program> makeOrbits2Program(platform::Machine& machine);

}  // namespace astralux::orbits2
