// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/suite/timed_pause.h"

#include <cstdio>

namespace astralux::suite {

namespace {

// The seconds of the clock's "HH:MM:SS" (its last two characters), read once
// a poll: taken from the time as it stands rather than written out as text
// and read back on every poll.
int clockSeconds(const platform::Clock& clock) {
    const int second = clock.now().second % 100;
    if (second >= 0) return second;
    char text[8];
    const int n = std::snprintf(text, sizeof text, "%02d", second);
    return (text[n - 2] - '0') * 10 + (text[n - 1] - '0');
}

}  // namespace

void timedPause(platform::Machine& machine, int seconds) {
    int target = clockSeconds(machine.clock) + seconds;
    if (target > 59) target -= 60;
    for (;;) {
        const bool keyRead = !machine.keyboard.readKey().empty();
        if (keyRead || clockSeconds(machine.clock) == target) return;
    }
}

}  // namespace astralux::suite
