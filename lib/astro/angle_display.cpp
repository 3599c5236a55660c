// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/angle_display.h"

#include <cmath>

#include "lib/astro/constants.h"

namespace astralux::astro {

// Splits a value into a whole part and the rest times 60, rounded to minutes. That rounding can
// reach 60, which splitHours and splitDegrees carry into the whole part and splitHoursNoCarry
// leaves standing.
HoursMinutes splitHours(float hours) {
    HoursMinutes out;
    const float h = std::trunc(hours);
    out.hours = static_cast<int>(h);
    out.minutes = static_cast<int>(nearest((hours - h) * 60.0f));
    if (out.minutes == 60) {
        out.minutes = 0;
        out.hours = (out.hours + 1) % 24;
    }
    return out;
}

HoursMinutes splitHoursNoCarry(float hours) {
    HoursMinutes out;
    const float h = std::floor(hours);
    out.hours = static_cast<int>(h);
    // With floor the minutes are never negative: -0.25 gives -1 h 45 m.
    out.minutes = static_cast<int>(nearest((hours - h) * 60.0f));
    return out;
}

SignedDegreesMinutes splitDegrees(float degrees) {
    SignedDegreesMinutes out;
    const float g = std::trunc(degrees);
    out.sign = static_cast<int>(sgn(degrees));
    out.degrees = static_cast<int>(g);
    out.minutes = static_cast<int>(nearest((std::fabs(degrees) - std::fabs(g)) * 60.0f));
    if (out.minutes == 60) {
        out.minutes = 0;
        // The carry follows the sign: -9.995 gives -9 and 60, then -10 and 0.
        out.degrees += out.sign;
    }
    return out;
}

}  // namespace astralux::astro
