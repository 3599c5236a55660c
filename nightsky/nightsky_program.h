#pragma once

#include <memory>

#include "lib/platform/machine.h"

namespace astralux::nightsky {

std::unique_ptr<platform::Program> makeNightskyProgram(platform::Machine& machine);

}  // namespace astralux::nightsky
