// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// "Use INTERNAL <I> defaults or use LAST <L> inputs": the built-in rows, or
// the settings, bodies and rows of INPUTS.DAT.

#include "lib/forms/field_editor.h"
#include "lib/platform/machine.h"
#include "orbsetup/orbsetup_state.h"

namespace astralux::orbsetup {

// Asks, then loads the built-in element rows or reads INPUTS.DAT; sets
// state.source to Internal or LastInputs.
void chooseSettingsSource(platform::Machine& machine, forms::FieldEditor& editor, OrbsetupState& state);

// Reads INPUTS.DAT as the last inputs. When it cannot be read: the message,
// 3 seconds, and the internal defaults, keeping the body names and colours
// read before the failure.
void readLastInputs(platform::Machine& machine, OrbsetupState& state);

}  // namespace astralux::orbsetup
