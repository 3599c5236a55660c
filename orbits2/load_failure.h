// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one handler for a run that cannot start: INPUTS.DAT missing or
// unreadable, or a saved picture that will not load.

#include "orbits2/orbits2_run.h"

namespace astralux::orbits2 {

[[noreturn]] void inputOrPictureFailure(Orbits2Run& run);

}  // namespace astralux::orbits2
