// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Plain single-precision vectors for heliocentric positions and velocities.

namespace astralux::astro {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Heliocentric state; the frame (ecliptic or equatorial, and its equinox) is
// named by whoever produces it.
struct StateVector {
    Vector3 positionAU;
    Vector3 velocityAUPerDay;
};

}  // namespace astralux::astro
