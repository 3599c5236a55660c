// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

#include "lib/astro/body_table.h"
#include "lib/platform/machine.h"

namespace astralux::nightsky {

// NIGHTSKY draws at 320x200, NIGHTSKY2 at 640x200; one program, two builds.
enum class NightskyVariant { Nightsky, Nightsky2 };

// builtInRows: the element rows a restart with the default values takes.
std::unique_ptr<platform::Program> makeNightskyProgram(platform::Machine& machine, NightskyVariant variant,
                                                       const astro::ElementRows& builtInRows);

}  // namespace astralux::nightsky
