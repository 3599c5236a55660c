// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/suite/timed_pause.h"

#include <string>

namespace astralux::suite {

namespace {

// The seconds of the clock's "HH:MM:SS".
int secondsOf(const std::string& time) {
    const std::size_t n = time.size();
    return (time[n - 2] - '0') * 10 + (time[n - 1] - '0');
}

}  // namespace

void timedPause(platform::Machine& machine, int seconds) {
    int target = secondsOf(machine.clock.timeString()) + seconds;
    if (target > 59) target -= 60;
    for (;;) {
        const bool keyRead = !machine.keyboard.readKey().empty();
        if (keyRead || secondsOf(machine.clock.timeString()) == target) return;
    }
}

}  // namespace astralux::suite
