// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Precession from the 1950 to the 2000 equinox.
//
// The matrix is the equatorial rotation: V(equatorial 2000) = P * V(equatorial 1950).
// Heliocentric ecliptic states therefore go to the equator of 1950 first and
// come back to the ecliptic of the suite's obliquity afterwards.

#include <array>

#include "lib/astro/state_vector.h"

namespace astralux::astro {

struct PrecessionMatrix {
    std::array<std::array<float, 3>, 3> m{};  // m[row][column]
};

const PrecessionMatrix& builtInPrecessionMatrix();

// Equatorial vector referred to 1950 -> the same vector referred to 2000.
// Given:    an equatorial vector of the 1950 equinox and the matrix.
// Returned: P * v, single precision (new x = row 1 times v, and so on).
Vector3 precessEquatorial1950To2000(const Vector3& v, const PrecessionMatrix& p = builtInPrecessionMatrix());

// Heliocentric ecliptic state of the 1950 equinox -> ecliptic state of 2000.
// Given:    position (AU) and velocity (AU/day), ecliptic and equinox 1950.
// Returned: the same state, ecliptic and equinox 2000: turned to the 1950
//           equator (obliquity 23.4457889 degrees), precessed by P, and
//           turned back to the ecliptic with the suite's obliquity
//           23.439291 degrees. Position and velocity alike.
// Notes:    applying P directly to ecliptic vectors would tilt an orbit by
//           about a quarter of a degree.
StateVector precessEclipticState1950To2000(const StateVector& s, const PrecessionMatrix& p = builtInPrecessionMatrix());
Vector3 precessEcliptic1950To2000(const Vector3& v, const PrecessionMatrix& p = builtInPrecessionMatrix());

}  // namespace astralux::astro
