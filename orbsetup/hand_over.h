// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Writing INPUTS.DAT and launching the simulation. Any failure of the file
// or the launch ends the program with one message.

#include "lib/forms/field_editor.h"
#include "lib/platform/machine.h"
#include "orbsetup/orbsetup_state.h"

namespace astralux::orbsetup {

// A computed run takes INPUTS.DAT's full name as its run name, asks for the
// resolution and launches ORBITS2 ("H") or ORBITS ("M", the default).
[[noreturn]] void handOverComputedRun(platform::Machine& machine, forms::FieldEditor& editor, OrbsetupState& state);

// A loaded run is written as it was read and launched in its own
// resolution (0: ORBITS, otherwise ORBITS2) without asking.
[[noreturn]] void handOverLoadedRun(platform::Machine& machine, OrbsetupState& state);

}  // namespace astralux::orbsetup
