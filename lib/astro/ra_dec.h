// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Right ascension and declination of an equatorial vector.

#include "lib/astro/state_vector.h"

namespace astralux::astro {

// The copies differ in the zero-length limit and in taking the absolute
// value of each sum of squares before the root.
struct RaDecForm {
    float zeroLengthAU = 1e-5f;
    bool absoluteSums = false;
};
inline constexpr RaDecForm kRaDecSuite{1e-5f, false};     // ORBSETUP, NIGHTSKY
inline constexpr RaDecForm kRaDecNightsky2{1e-4f, false}; // NIGHTSKY2
inline constexpr RaDecForm kRaDecOrbits2{1e-4f, true};    // ORBITS2

struct RaDec {
    float raRad = 0.0f;     // 0 <= ra < 2 pi
    float decRad = 0.0f;    // -pi/2 .. pi/2
    float lengthAU = 0.0f;
    float raHours = 0.0f;
    float decDegrees = 0.0f;
};

// Given:    equatorial vector (x', y', z') in AU; the copy's form.
// Returned: ra, dec in radians and in hours/degrees, and the vector's length.
// Notes:    shorter than form.zeroLengthAU gives ra = dec = 0. Within 0.001
//           of the polar axis dec is +-pi/2 by the sign of z'; within 0.001
//           of the y'-z' plane ra is +-pi/2 by the sign of y' (0 when y' = 0).
RaDec raDecFromEquatorial(const Vector3& v, const RaDecForm& form = kRaDecSuite);

}  // namespace astralux::astro
