// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// From the accepted form to a complete run: the plot window, the day count
// from 1985 August 3, the position and velocity of every body that takes
// part, the signed time step and its step factor, the hardcopy flag and the
// colours back to numbers.

#include "lib/forms/field_editor.h"
#include "lib/platform/machine.h"
#include "orbsetup/orbsetup_state.h"

namespace astralux::orbsetup {

// Runs the form, completes the settings and hands over. Never returns.
[[noreturn]] void prepareRun(platform::Machine& machine, forms::FieldEditor& editor, OrbsetupState& state);

// The plot window of the mode, in 320 by 200 coordinates.
data::PlotWindow plotWindowFor(ViewMode mode);

// Everything after the form for a run that is not a loaded one: the
// "Calculating ..." screen and the ephemeris of each taking-part slot.
void computeStartOfRun(platform::Machine& machine, forms::FieldEditor& editor, OrbsetupState& state);

}  // namespace astralux::orbsetup
