// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Splitting hours and degrees into whole units and minutes for display.

namespace astralux::astro {

struct HoursMinutes {
    int hours = 0;
    int minutes = 0;
};

struct SignedDegreesMinutes {
    int sign = 0;     // sgn of the value: shown separately, so -0.5 shows as "-" 0 30
    int degrees = 0;  // whole degrees, truncated toward 0
    int minutes = 0;
};

// Hours with the minute carry folding into the next day: 23.999 -> 0 h 0 m.
HoursMinutes splitHours(float hours);

// Hours without the 60-minute carry (the right ascension centre of the
// orbit options form): floor of the value, then the rounded minutes.
HoursMinutes splitHoursNoCarry(float hours);

// Degrees: truncated whole degrees, rounded minutes, a 60-minute carry away from 0.
SignedDegreesMinutes splitDegrees(float degrees);

}  // namespace astralux::astro
