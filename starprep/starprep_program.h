// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

#include "lib/astro/body_table.h"
#include "lib/platform/machine.h"

namespace astralux::starprep {

// STARPREP starts NIGHTSKY, STARPREP2 asks for a colour and starts NIGHTSKY2.
enum class StarprepVariant { Starprep, Starprep2 };

// skyRows: the element rows the fresh NIGHTSKY.DAT gets as the built-in ones.
std::unique_ptr<platform::Program> makeStarprepProgram(platform::Machine& machine, StarprepVariant variant,
                                                       const astro::ElementRows& skyRows);

}  // namespace astralux::starprep
