// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

#include "lib/platform/machine.h"

namespace astralux::starprep {

// STARPREP starts NIGHTSKY, STARPREP2 asks for a colour and starts NIGHTSKY2.
enum class StarprepVariant { Starprep, Starprep2 };

std::unique_ptr<platform::Program> makeStarprepProgram(platform::Machine& machine, StarprepVariant variant);

}  // namespace astralux::starprep
