// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The help screen, the options form and its end keys.

#include "lib/forms/field_editor.h"
#include "lib/platform/machine.h"
#include "orbsetup/orbsetup_state.h"

namespace astralux::orbsetup {

// Runs until the user accepts the form with RETURN (first and last body
// set, cursor hidden) or loads a saved run from the help screen
// (state.source is then LoadedRun). "M" runs the main menu, which does not
// return.
void runOptionsForm(platform::Machine& machine, forms::FieldEditor& editor, OrbsetupState& state);

}  // namespace astralux::orbsetup
