// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/horizon.h"

#include <cmath>

#include "lib/astro/constants.h"

namespace astralux::astro {

// Converts between equatorial and horizon coordinates by solving the same spherical triangle in
// both directions. Each function finds the sine of the wanted altitude or declination first,
// derives its cosine, then recovers the other angle from a sine and cosine pair. Directions too
// close to a pole get fixed angles before any division by that cosine.
HorizonPosition horizonFromEquatorial(const SkyObserver& observer, float raHours, float decDegrees) {
    HorizonPosition out;
    const float alpha = raHours * kPi / 12.0f;
    const float delta = decDegrees * kPi / 180.0f;
    const float H = observer.localSiderealRad - alpha;
    out.sinDec = std::sin(delta);
    out.cosDec = std::cos(delta);
    out.sinLat = std::sin(observer.latitudeRad);
    out.cosLat = std::cos(observer.latitudeRad);
    out.sinHourAngle = std::sin(H);
    out.cosHourAngle = std::cos(H);

    const float s = out.sinDec * out.sinLat + out.cosDec * out.cosHourAngle * out.cosLat;
    // Rounding can lift s * s just above 1 near the zenith or nadir, and the root would then be
    // NaN.
    float c = 1.0f - s * s;
    if (c < 0.0f) c = 0.0f;
    const float k = std::sqrt(c);
    if (k < 0.01f) {
        out.altitudeRad = sgn(s) * kPi / 2.0f;
        out.azimuthRad = 0.0f;
        return out;
    }
    out.altitudeRad = std::atan(s / k);
    const float sinA = -out.cosDec * out.sinHourAngle / k;
    const float cosA = (out.cosLat * out.sinDec - out.sinLat * out.cosDec * out.cosHourAngle) / k;
    if (std::fabs(cosA) < 0.01f) {
        out.azimuthRad = sgn(sinA) * kPi / 2.0f;
    } else {
        out.azimuthRad = std::atan(sinA / cosA);
        // The arctangent covers only the half turn around north, so a southern direction needs pi
        // added: sinA 0.7 with cosA -0.7 gives -pi/4, then 3pi/4, south-east.
        if (cosA < 0.0f) out.azimuthRad += kPi;
    }
    if (out.azimuthRad < 0.0f) out.azimuthRad += kTwoPi;
    return out;
}

EquatorialPosition equatorialFromHorizon(const SkyObserver& observer, float altitudeRad, float azimuthRad) {
    const float sinLat = std::sin(observer.latitudeRad);
    const float cosLat = std::cos(observer.latitudeRad);
    const float sinAlt = std::sin(altitudeRad);
    const float cosAlt = std::cos(altitudeRad);
    const float cosAz = std::cos(azimuthRad);
    const float sinAz = std::sin(azimuthRad);

    const float s = sinLat * sinAlt + cosAz * cosAlt * cosLat;
    const float c = 1.0f - s * s;
    float alpha;
    float delta;
    // c is the squared cosine of the declination, so this covers about 1.8 degrees around each
    // pole; it also catches a c rounded below zero before the root.
    if (c < 0.001f) {
        delta = sgn(s) * kPi / 2.0f;
        alpha = 0.0f;
    } else {
        delta = std::atan(s / std::sqrt(c));
        const float cosDelta = std::cos(delta);
        const float cosH = (cosLat * sinAlt - cosAz * cosAlt * sinLat) / cosDelta;
        const float sinH = -cosAlt * sinAz / cosDelta;
        float H;
        if (std::fabs(cosH) < 0.001f) {
            H = sgn(sinH) * kPi / 2.0f;
        } else {
            H = std::atan(sinH / cosH);
            if (cosH < 0.0f) H += kPi;
        }
        alpha = observer.localSiderealRad - H;
        // The sidereal angle may hold several turns, so floor removes them all and also lifts
        // negatives: -1 becomes 5.28.
        alpha = alpha - std::floor(alpha / kTwoPi) * kTwoPi;
    }
    if (alpha < 0.0f) alpha += kTwoPi;
    if (alpha > kTwoPi) alpha -= kTwoPi;
    return {alpha * 12.0f / kPi, delta * 180.0f / kPi};
}

}  // namespace astralux::astro
