// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Loading a saved simulation run from the help screen: the file lists, the
// run's name (".DAT" is added) and the read.

#include "lib/forms/field_editor.h"
#include "lib/platform/machine.h"
#include "orbsetup/orbsetup_state.h"

namespace astralux::orbsetup {

// True when a run was loaded: the state then holds the run file's values
// as they stand (colours as numbers), marked as a loaded run. False for an
// empty name or a file that does not load (after its message); the state is
// then unchanged.
bool loadSavedRun(platform::Machine& machine, forms::FieldEditor& editor, OrbsetupState& state);

}  // namespace astralux::orbsetup
