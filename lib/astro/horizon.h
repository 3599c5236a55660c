// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Horizon coordinates for an observer: altitude from the horizon (up
// positive), azimuth from north through east (0 N, pi/2 E, pi S, 3pi/2 W).

namespace astralux::astro {

struct SkyObserver {
    float localSiderealRad = 0.0f;  // localSiderealTime(siderealRadians, longitudeRad)
    float latitudeRad = 0.0f;
};

struct HorizonPosition {
    float altitudeRad = 0.0f;
    float azimuthRad = 0.0f;     // 0 .. 2 pi
    // Left for callers that draw from them; only altitude and azimuth are relied on.
    float sinDec = 0.0f, cosDec = 0.0f;
    float sinLat = 0.0f, cosLat = 0.0f;
    float sinHourAngle = 0.0f, cosHourAngle = 0.0f;
};

struct EquatorialPosition {
    float raHours = 0.0f;     // 0 .. 24
    float decDegrees = 0.0f;
};

// Given:    right ascension (hours) and declination (degrees) of the date.
// Returned: altitude and azimuth in radians.
// Notes:    within about 0.57 degrees of the zenith or nadir (cosine of the
//           altitude below 0.01) altitude is +-pi/2 and azimuth 0; within
//           0.01 of due east or west the azimuth is exactly pi/2 or 3pi/2.
HorizonPosition horizonFromEquatorial(const SkyObserver& observer, float raHours, float decDegrees);

// Given:    altitude and azimuth in radians.
// Returned: right ascension (hours, 0..24) and declination (degrees).
// Notes:    the zenith gives dec = latitude and ra = local sidereal time.
EquatorialPosition equatorialFromHorizon(const SkyObserver& observer, float altitudeRad, float azimuthRad);

}  // namespace astralux::astro
