// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

#include "lib/platform/machine.h"
#include "orbits2/resolution_profile.h"

namespace astralux::orbits2 {

// ORBITS draws at 320x200 in four colours, ORBITS2 at 640x200; one program,
// two builds.
std::unique_ptr<platform::Program> makeOrbitsProgram(platform::Machine& machine, OrbitsVariant variant);

}  // namespace astralux::orbits2
