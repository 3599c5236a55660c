// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

#include "lib/platform/machine.h"

namespace astralux::picview {

// Creates the picture viewer, which keeps a reference to the given machine.
std::unique_ptr<platform::Program> makePicviewProgram(platform::Machine& machine);

}  // namespace astralux::picview
