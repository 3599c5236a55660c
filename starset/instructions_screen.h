// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The page of hints shown before the form on the first visit in a chain.

#include "lib/platform/machine.h"

namespace astralux::starset {

enum class InstructionsChoice { Form, MainMenu };

InstructionsChoice showInstructions(platform::Machine& machine);

}  // namespace astralux::starset
