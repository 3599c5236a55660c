// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/precession.h"

#include "lib/astro/constants.h"
#include "lib/astro/ecliptic_equatorial.h"

namespace astralux::astro {

// Turns 1950 vectors to 2000 with plain row-times-vector products. The built-in matrix is set up
// once, on first use, and shared by reference. Position and velocity go through the same
// rotations: both frames are fixed, so no rate term is needed.
const PrecessionMatrix& builtInPrecessionMatrix() {
    static const PrecessionMatrix p{{{
        {.9999256782f, -.0111820611f, -.0048579477f},
        {.0111820610f, .9999374784f, -.0000271765f},
        {.0048579479f, -.0000271474f, .9999881997f},
    }}};
    return p;
}

Vector3 precessEquatorial1950To2000(const Vector3& v, const PrecessionMatrix& p) {
    const auto& m = p.m;
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vector3 precessEcliptic1950To2000(const Vector3& v, const PrecessionMatrix& p) {
    // The way out uses the obliquity of the ecliptic the vector comes from, the way back that of
    // its destination; one value for both would leave a tilt of about 0.0065 degrees.
    const Vector3 eq1950 = eclipticToEquatorial(v, kCosObliquity1950, kSinObliquity1950);
    const Vector3 eq2000 = precessEquatorial1950To2000(eq1950, p);
    return equatorialToEcliptic(eq2000, kCosObliquity, kSinObliquity);
}

StateVector precessEclipticState1950To2000(const StateVector& s, const PrecessionMatrix& p) {
    return {precessEcliptic1950To2000(s.positionAU, p), precessEcliptic1950To2000(s.velocityAUPerDay, p)};
}

}  // namespace astralux::astro
