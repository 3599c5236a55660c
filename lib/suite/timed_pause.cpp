// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/suite/timed_pause.h"

namespace astralux::suite {

// Polls keyboard and clock until the seconds field equals the target, wrapped past 59: 5 seconds
// from 57 ends at 2.
void timedPause(platform::Machine& machine, int seconds) {
    int target = machine.clock.secondsField() + seconds;
    if (target > 59) target -= 60;
    for (;;) {
        const bool keyRead = !machine.keyboard.readKey().empty();
        if (keyRead || machine.clock.secondsField() == target) return;
    }
}

}  // namespace astralux::suite
