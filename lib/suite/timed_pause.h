// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The wait that follows every message: N whole seconds by the clock's seconds
// field (so between N-1 and N seconds), ended at once by a key, which is
// consumed and discarded.

#include "lib/platform/machine.h"

namespace astralux::suite {

void timedPause(platform::Machine& machine, int seconds);

}  // namespace astralux::suite
