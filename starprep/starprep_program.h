#pragma once

#include <memory>

#include "lib/platform/machine.h"

namespace astralux::starprep {

std::unique_ptr<platform::Program> makeStarprepProgram(platform::Machine& machine);

}  // namespace astralux::starprep
