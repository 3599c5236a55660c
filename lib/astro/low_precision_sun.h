// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The Sun's place from the low-precision solar formulae of The Astronomical
// Almanac (mean longitude, mean anomaly and two terms of the equation of
// centre; about 0.01 degree between 1950 and 2050).

namespace astralux::astro {

struct SunPlace {
    float raHours = 0.0f;      // -6 to 18: the arctangent's quadrant, not brought into 0-24
    float decDegrees = 0.0f;
};

// Given:    n, days from 2000 January 1.5 (single precision).
// Returned: the Sun's right ascension (hours) and declination (degrees) on
//           the equator of 2000 (obliquity 23.439291 degrees).
// Notes:    the sky view's ecliptic trace passes its own day count; any n
//           gives a point of the ecliptic, so that only slides the trace
//           along it. The mean anomaly is reduced once by 2 pi, the
//           longitude while it exceeds 2 pi; the right ascension is the
//           arctangent's, plus pi when pi/2 < longitude < 3 pi/2. For n
//           below 0 the longitude is not brought up into 0-2 pi, and the
//           right ascension may lie 12 hours off.
SunPlace lowPrecisionSun(float n);

}  // namespace astralux::astro
