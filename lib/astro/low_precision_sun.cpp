// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/low_precision_sun.h"

#include <cmath>

#include "lib/astro/constants.h"

namespace astralux::astro {

// Corrects the mean longitude with two sine terms in the mean anomaly, then projects that point of
// the ecliptic, at latitude zero, onto the equator.
SunPlace lowPrecisionSun(float D) {
    const float degToRad = kPi / 180.0f;
    const float L = (280.46f + 0.9856474f * D) * degToRad;
    float g = (357.528f + 0.9856003f * D) * degToRad;
    if (g > 2.0f * kPi) g = g - 2.0f * kPi;
    float lambda = L + (1.915f * std::sin(g) + 0.020f * std::sin(2.0f * g)) * degToRad;
    while (lambda > 2.0f * kPi) lambda = lambda - 2.0f * kPi;
    float alpha = std::atan(std::tan(lambda) * kCosObliquity);
    // For longitude 3 the arctangent gives about -0.13; adding pi makes it 3.01, back beside the
    // longitude.
    if (lambda > kPi / 2.0f && lambda < 3.0f * kPi / 2.0f) alpha = alpha + kPi;
    const float delta = std::asin(std::sin(lambda) * kSinObliquity);
    return {alpha * 12.0f / kPi, delta * 180.0f / kPi};
}

}  // namespace astralux::astro
