// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Rotation between ecliptic and equatorial axes about the common x axis
// (the equinox direction).

#include "lib/astro/constants.h"
#include "lib/astro/state_vector.h"

namespace astralux::astro {

// Ecliptic -> equatorial: x' = x; y' = y cos e - z sin e; z' = y sin e + z cos e.
// Given:    a vector in ecliptic axes; the obliquity's cosine and sine
//           (by default the suite's 23.439291 degrees).
// Returned: the vector in equatorial axes of the same equinox.
Vector3 eclipticToEquatorial(const Vector3& v, float cosObliquity = kCosObliquity,
                             float sinObliquity = kSinObliquity);

// The inverse turn, equatorial -> ecliptic.
Vector3 equatorialToEcliptic(const Vector3& v, float cosObliquity = kCosObliquity,
                             float sinObliquity = kSinObliquity);

}  // namespace astralux::astro
