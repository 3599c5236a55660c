// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Heliocentric position and velocity of a body from its orbital elements by
// two-body motion around the Sun.

#include "lib/astro/element_row.h"
#include "lib/astro/ephemeris_reporter.h"
#include "lib/astro/state_vector.h"

namespace astralux::astro {

inline constexpr float kConvergenceTolerance = 1e-6f;
inline constexpr int kIterationLimit = 21;
inline constexpr float kNearParabolicThreshold = 0.1f;

enum class SolverPath {
    None,                    // the elements gave no orbit
    Elliptic,
    EllipticNearParabolic,   // series form of Kepler's equation
    Parabolic,
    Hyperbolic,
    HyperbolicNearParabolic,
};

struct EphemerisStatus {
    bool success = false;
    SolverPath path = SolverPath::None;
    int passes = 0;                   // iterations of the last solver run
    bool acceptedUnconverged = false; // the caller's reporter accepted a value
    float radiusAU = 0.0f;
    float cosTrueAnomaly = 0.0f;
    float sinTrueAnomaly = 0.0f;
};

// Given:    the element row (kind, e1-e6, epoch; the stored row is not
//           changed), the date as a day number, and the reporter of the
//           calling program.
// Returned: state, heliocentric, ecliptic of the row's own equinox (position
//           AU, velocity AU/day). On failure state is left untouched.
// Status:   success false when the user rejects an unconverged value or the
//           elements give no orbit; the reporter has then seen failedBody().
// Notes:    single precision throughout; convergence 1E-6 within 21 passes;
//           the series form of Kepler's equation when 1-e or e-1 is below 0.1.
EphemerisStatus computeState(const ElementRow& row, float dayNumber, EphemerisReporter& reporter,
                             StateVector& state);

// Series sums for Kepler's equation near e = 1.
// Given:    anomaly E (or F) and sign s: -1 elliptic, +1 hyperbolic.
// Returned: C = E^2/2! -+ ... up to E^20/20! (1 - cos E, or cosh F - 1),
//           S = E^3/3! -+ ... up to E^21/21! (E - sin E, or sinh F - F).
struct SeriesSums {
    float c = 0.0f;
    float s = 0.0f;
};
SeriesSums keplerSeries(float anomaly, float sign);

}  // namespace astralux::astro
