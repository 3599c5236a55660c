// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/ra_dec.h"

#include <cmath>

#include "lib/astro/constants.h"

namespace astralux::astro {

// Finds the length of the vector and its distance from the polar axis, then takes each angle from
// an arctangent, with fixed values where the divisor is nearly zero.
RaDec raDecFromEquatorial(const Vector3& v, const RaDecForm& form) {
    RaDec out;
    float rho2 = v.x * v.x + v.y * v.y;
    if (form.absoluteSums) rho2 = std::fabs(rho2);
    const float rho = std::sqrt(rho2);
    float len2 = v.z * v.z + rho * rho;
    if (form.absoluteSums) len2 = std::fabs(len2);
    out.lengthAU = std::sqrt(len2);
    // The measured length is still returned; only the angles stay at zero.
    if (out.lengthAU < form.zeroLengthAU) return out;

    if (std::fabs(rho) < 0.001f) out.decRad = sgn(v.z) * kPi / 2.0f;
    else out.decRad = std::atan(v.z / rho);

    if (std::fabs(v.x) < 0.001f) {
        out.raRad = sgn(v.y) * kPi / 2.0f;
    } else {
        out.raRad = std::atan(v.y / v.x);
        // For (-1, -1, 0) the arctangent gives pi/4, and adding pi makes it 5pi/4, or 15 h.
        if (v.x < 0.0f) out.raRad += kPi;
    }
    if (out.raRad < 0.0f) out.raRad += kTwoPi;

    out.raHours = out.raRad * kRadToHours;
    out.decDegrees = out.decRad * kRadToDeg;
    return out;
}

}  // namespace astralux::astro
