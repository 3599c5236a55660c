// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Topocentric position of the Moon from the low-precision lunar series
// (six periodic terms in longitude, four in latitude, four in parallax).

namespace astralux::astro {

struct MoonPosition {
    float raHours = 0.0f;                  // 0 to 24, topocentric, equator of date
    float decDegrees = 0.0f;
    float geocentricDistanceEarthRadii = 0.0f;
    float topocentricDistanceEarthRadii = 0.0f;
};

// Julian centuries from J2000.0 for a sky day number (1985 January 1 = 1)
// and universal time in hours. Double precision; 0 at d = 5479, UT = 12 h.
double moonTimeArgument(float dayNumber, float universalHours);

// Given:    x in degrees (double).
// Returned: a whole number of degrees in -180..180 with the direction of x
//           modulo 360; the fraction of a degree is lost.
// Status:   throws platform::Fault when x is not finite or too large to
//           reduce (where the suite overflows).
double reduceAngle(double degrees);

// Given:    day number (1985 January 1 = 1), universal time in hours, the
//           observer's east longitude and latitude in radians.
// Returned: the Moon's right ascension (hours), declination (degrees) and
//           distances in Earth radii, as seen from the observer.
// Status:   throws platform::Fault on an arithmetic fault (an overflow,
//           a division by zero, a result that is not a number), so that the
//           sky view can show its overflow message.
// Notes:    angles in double precision until their sines and cosines; the
//           direction cosines, distance and topocentric vector in single.
MoonPosition computeMoon(float dayNumber, float universalHours, float longitudeEastRad, float latitudeRad);

// Right ascension (hours, 0..24) and declination (degrees) of the
// topocentric vector (Earth radii); within 0.01 of the y-z plane the right
// ascension is 6 h or 18 h by the sign of y. Throws platform::Fault at the
// poles of the vector, where the declination formula divides by zero.
struct MoonDirection {
    float raHours = 0.0f;
    float decDegrees = 0.0f;
};
MoonDirection moonDirectionFromTopocentric(float x, float y, float z);

}  // namespace astralux::astro
