// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

#include "lib/platform/machine.h"

namespace astralux::title {

// Makes the title program, which keeps a reference to machine, so machine must outlive it.
std::unique_ptr<platform::Program> makeTitleProgram(platform::Machine& machine);

}  // namespace astralux::title
