// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The settings the form starts from with the internal defaults, and after
// "D" at the end of the form. Element rows, names and colours are not
// touched.

#include "orbsetup/orbsetup_state.h"

namespace astralux::orbsetup {

void setRunDefaults(OrbsetupState& state);

}  // namespace astralux::orbsetup
