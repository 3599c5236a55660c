// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/ecliptic_equatorial.h"

namespace astralux::astro {

// Turns a vector about the x axis by the obliquity; the two functions are inverses only when given
// the same cosine and sine.
Vector3 eclipticToEquatorial(const Vector3& v, float cosObliquity, float sinObliquity) {
    return {v.x, v.y * cosObliquity - v.z * sinObliquity, v.y * sinObliquity + v.z * cosObliquity};
}

Vector3 equatorialToEcliptic(const Vector3& v, float cosObliquity, float sinObliquity) {
    return {v.x, v.y * cosObliquity + v.z * sinObliquity, -v.y * sinObliquity + v.z * cosObliquity};
}

}  // namespace astralux::astro
