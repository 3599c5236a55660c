// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/ephemeris.h"

#include <cmath>

#include "lib/astro/calendar.h"
#include "lib/astro/constants.h"

namespace astralux::astro {

// Turns an element row and a date into a heliocentric position and velocity. computeState reduces
// the row to perihelion distance, argument of perihelion and perihelion time, then picks a solver
// by eccentricity. Each solver runs iterate on its own equation and hands back an Anomaly, the
// place within the orbital plane, which computeState turns into ecliptic axes. Close to a parabola
// the solvers use the sums of keplerSeries, which avoid subtracting nearly equal numbers. One
// status and one reporter pass through the whole chain.
SeriesSums keplerSeries(float anomaly, float sign) {
    const float E = anomaly;
    float c = E * E / 2.0f;
    float t = c * E / 3.0f;
    SeriesSums sums{c, t};
    int k = 4;
    do {
        // Each term comes from the one before, so no factorial or power is formed: at k = 4, E^3/6
        // becomes E^4/24 and then E^5/120. The last pass has k = 20 and ends with E^21/21!.
        c = sign * t * E / static_cast<float>(k);
        t = c * E / static_cast<float>(k + 1);
        k += 2;
        sums.c += c;
        sums.s += t;
    } while (k < 21);
    return sums;
}

namespace {

struct Anomaly {
    float cosNu = 0.0f;
    float sinNu = 0.0f;
    float r = 0.0f;
};

enum class IterationEnd { Converged, Accepted, Rejected };

// What the convergence test looks at. The two differ in single precision:
// once an ulp of x exceeds the tolerance, x' - x is a whole ulp or nothing,
// whatever the size of the correction.
enum class ConvergenceTest { Correction, Change };

// Newton iteration shared by the three solvers: step(x) gives the correction
// D with x' = x - D; the test is on |D| (Correction) or on |x' - x| (Change).
// Leaves the final value in x.
template <typename Step>
IterationEnd iterate(float& x, Step step, ConvergenceTest test, EphemerisReporter& reporter,
                     EphemerisStatus& status) {
    int passes = 0;
    for (;;) {
        ++passes;
        const float d = step(x);
        const float next = x - d;
        const float change = test == ConvergenceTest::Correction ? d : next - x;
        // A NaN correction fails this test, so the loop still ends at the pass limit and the
        // reporter is asked.
        if (std::fabs(change) < kConvergenceTolerance) {
            status.passes = passes;
            x = next;
            return IterationEnd::Converged;
        }
        if (passes < kIterationLimit) {
            x = next;
            continue;
        }
        // The last step is not yet applied here, so the reporter can be given both values; after a
        // rejection x keeps the older one.
        status.passes = passes;
        const NonConvergenceAnswer answer = reporter.nonConvergence(x, next);
        if (answer == NonConvergenceAnswer::Reject) return IterationEnd::Rejected;
        x = next;
        status.acceptedUnconverged = true;
        return IterationEnd::Accepted;
    }
}

bool solveElliptic(float e, float q, float dt, EphemerisReporter& reporter, EphemerisStatus& status, Anomaly& out) {
    const float d = 1.0f - e;
    const float aAU = q / d;
    const float period = kTwoPi * std::sqrt(aAU * aAU * aAU / kGM);
    const float sign = -1.0f;

    // Drops whole revolutions so that the iteration starts near its root: 1.7 periods after
    // perihelion becomes 0.3 before it. From 32767 periods on, floor leaves 0 to 1 period instead.
    const float x = dt / period;
    if (std::fabs(x) < 32767.0f) dt = dt - nearest(x) * period;
    else dt = dt - std::floor(x) * period;

    // d / q is 1 / a, so the root is the mean motion and M the mean anomaly in radians.
    const float dq = d / q;
    const float M = std::sqrt(dq * dq * dq * kGM) * dt;
    float E = M;

    // HALLEY, with e = 0.9672736, has d = 0.0327 and takes the series; MERCURY, with d = 0.794,
    // does not.
    const bool series = d < kNearParabolicThreshold;
    status.path = series ? SolverPath::EllipticNearParabolic : SolverPath::Elliptic;
    if (series) reporter.nearParabolic();

    IterationEnd end;
    if (series) {
        end = iterate(E, [&](float En) {
            const SeriesSums cs = keplerSeries(En, sign);
            // E - e sin E rewritten as (1 - e) E + e (E - sin E), and its derivative 1 - e cos E
            // as (1 - e) + e (1 - cos E). Both are sums of small terms, so no digits cancel.
            return (d * En + e * cs.s - M) / (e * cs.c + d);
        }, ConvergenceTest::Correction, reporter, status);
    } else {
        end = iterate(E, [&](float En) {
            return (En - e * std::sin(En) - M) / (1.0f - e * std::cos(En));
        }, ConvergenceTest::Correction, reporter, status);
    }
    if (end == IterationEnd::Rejected) return false;

    if (series) {
        // 1 - e cos E cancels completely near e = 1; the series keeps the digits.
        const SeriesSums cs = keplerSeries(E, sign);
        out.r = (e * cs.c + d) * q / d;
        out.cosNu = (d - cs.c) / (e * cs.c + d);
        // The first root is sqrt((1 + e) / (1 - e)). The sign comes from sin E, negative on the
        // way in to perihelion.
        out.sinNu = std::sqrt(2.0f / d - 1.0f) * q * std::sin(E) / out.r;
    } else {
        const float cosE = std::cos(E);
        out.r = (1.0f - e * cosE) * q / d;
        out.cosNu = (cosE - e) / (1.0f - e * cosE);
        out.sinNu = std::sqrt(1.0f - e * e) * q * std::sin(E) / (d * out.r);
    }
    return true;
}

bool solveParabolic(float p, float dt, EphemerisReporter& reporter, EphemerisStatus& status, Anomaly& out) {
    status.path = SolverPath::Parabolic;
    // A parabola has no period, so dt is used whole. The root sought is that of D^3/3 + p D = B,
    // whose derivative D^2 + p stays positive because p is.
    const float B = 2.0f * std::sqrt(kGM) * dt;
    float D = 0.0f;
    const IterationEnd end = iterate(D, [&](float Dn) {
        return ((Dn * Dn / 3.0f + p) * Dn - B) / (Dn * Dn + p);
    }, ConvergenceTest::Change, reporter, status);
    if (end == IterationEnd::Rejected) return false;
    const float nu = 2.0f * std::atan(D / std::sqrt(p));
    out.sinNu = std::sin(nu);
    out.cosNu = std::cos(nu);
    out.r = p / (1.0f + out.cosNu);
    return true;
}

bool solveHyperbolic(float e, float q, float p, float dt, EphemerisReporter& reporter, EphemerisStatus& status,
                     Anomaly& out) {
    const float d = e - 1.0f;
    const float dq = d / q;
    const float M = std::sqrt(dq * dq * dq * kGM) * dt;
    float F = 0.0f;
    const float sign = 1.0f;

    const bool series = d < kNearParabolicThreshold;
    status.path = series ? SolverPath::HyperbolicNearParabolic : SolverPath::Hyperbolic;
    if (series) reporter.nearParabolic();

    IterationEnd end;
    if (series) {
        end = iterate(F, [&](float Fn) {
            const SeriesSums cs = keplerSeries(Fn, sign);
            return (d * Fn + e * cs.s - M) / (e * cs.c + d);
        }, ConvergenceTest::Correction, reporter, status);
    } else {
        end = iterate(F, [&](float Fn) {
            const float ep = std::exp(Fn);
            const float em = std::exp(-Fn);
            const float sinhF = (ep - em) / 2.0f;
            const float coshF = (ep + em) / 2.0f;
            return (e * sinhF - Fn - M) / (e * coshF - 1.0f);
        }, ConvergenceTest::Correction, reporter, status);
    }
    if (end == IterationEnd::Rejected) return false;

    // F is used as it came out of the iteration: before perihelion it is
    // negative, and any reduction by whole turns would move the body.
    if (series) {
        const SeriesSums cs = keplerSeries(F, sign);
        // The same quotient as in the elliptic series, since here c is cosh F - 1.
        out.cosNu = (d - cs.c) / (e * cs.c + d);
    } else {
        const float coshF = (std::exp(F) + std::exp(-F)) / 2.0f;
        out.cosNu = (coshF - e) / (1.0f - e * coshF);
    }
    // Rounding can carry cosNu just past 1 in size; the clamp below keeps the square root from
    // giving NaN. The cosine is the same on both sides of perihelion, so the sign has to come from
    // F.
    const float sin2 = 1.0f - out.cosNu * out.cosNu;
    out.sinNu = sgn(F) * std::sqrt(sin2 > 0.0f ? sin2 : 0.0f);
    out.r = p / (1.0f + e * out.cosNu);
    return true;
}

bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

EphemerisStatus fail(EphemerisStatus status, EphemerisFailure reason, EphemerisReporter& reporter) {
    status.success = false;
    reporter.failedBody(reason);
    return status;
}

}  // namespace

EphemerisStatus computeState(const ElementRow& row, float dayNumberT, EphemerisReporter& reporter,
                             StateVector& state) {
    EphemerisStatus status;
    const ElementKind kind = decodeKind(row.kind);
    const float e1 = row.e[0];
    const float e = row.e[1];
    const float incl = row.e[2] * kDegToRad;
    const float node = row.e[3] * kDegToRad;
    const float e5 = row.e[4] * kDegToRad;
    const float e6 = row.e[5];

    const float q = kind.perihelionDistance ? e1 : e1 * (1.0f - e);
    const float omega = kind.argumentOfPerihelion ? e5 : e5 - node;

    const float t0 = dayNumber(row.epochYear, row.epochMonth, row.epochDay);
    float perihelionT;
    if (kind.epochElement == EpochElement::PerihelionTime) {
        perihelionT = t0 + e6;
    } else {
        // Mean longitude less the longitude of perihelion, which is omega + node. For EARTH
        // 311.726 - 102.830 = 208.896 degrees, which puts perihelion about 212 days before the
        // epoch.
        const float M0 = kind.epochElement == EpochElement::MeanAnomaly ? e6 * kDegToRad
                                                                         : e6 * kDegToRad - omega - node;
        const float n = std::sqrt(kGM / (e1 * e1 * e1));
        // A negative e1 makes n NaN and an infinite one makes it 0; both stop here, before the
        // division by n.
        if (!(e1 != 0.0f) || !std::isfinite(n) || !(n > 0.0f)) {
            return fail(status, EphemerisFailure::UnusableElements, reporter);
        }
        perihelionT = t0 - M0 / n;
    }
    // The solvers divide by q and take roots of p. A row with e = 1 needs "Q", because a (1 - e)
    // would be 0.
    if (!(q > 0.0f) || !std::isfinite(q)) return fail(status, EphemerisFailure::UnusableElements, reporter);

    // Negative before perihelion. Day numbers near 31261 are single-precision values 1/512 day
    // apart, which limits how finely dt can resolve time.
    const float dt = dayNumberT - perihelionT;
    const float p = q * (1.0f + e);
    const float h = std::sqrt(kGM * p);

    Anomaly an;
    bool solved;
    if (e < 1.0f) {
        reporter.orbitType(OrbitType::Elliptic);
        solved = solveElliptic(e, q, dt, reporter, status, an);
    } else if (e == 1.0f) {
        // The exact comparison matters: the other two solvers divide by 1 - e or e - 1.
        reporter.orbitType(OrbitType::Parabolic);
        solved = solveParabolic(p, dt, reporter, status, an);
    } else {
        reporter.orbitType(OrbitType::Hyperbolic);
        solved = solveHyperbolic(e, q, p, dt, reporter, status, an);
    }
    if (!solved) return fail(status, EphemerisFailure::Rejected, reporter);

    const float ci = std::cos(incl), si = std::sin(incl);
    const float cn = std::cos(node), sn = std::sin(node);
    const float cw = std::cos(omega), sw = std::sin(omega);
    // P is the unit vector towards perihelion and Q the one 90 degrees ahead of it in the orbital
    // plane, both in ecliptic axes.
    const Vector3 P{cw * cn - sw * sn * ci, cw * sn + sw * cn * ci, sw * si};
    const Vector3 Q{-sw * cn - cw * sn * ci, -sw * sn + cw * cn * ci, cw * si};

    StateVector out;
    out.positionAU = {an.r * (P.x * an.cosNu + Q.x * an.sinNu), an.r * (P.y * an.cosNu + Q.y * an.sinNu),
                      an.r * (P.z * an.cosNu + Q.z * an.sinNu)};
    // Radial and transverse speeds from the angular momentum h; a and b are the same velocity
    // turned onto P and Q.
    const float vr = e * h * an.sinNu / p;
    const float vt = h / an.r;
    const float a = vr * an.cosNu - vt * an.sinNu;
    const float b = vr * an.sinNu + vt * an.cosNu;
    out.velocityAUPerDay = {P.x * a + Q.x * b, P.y * a + Q.y * b, P.z * a + Q.z * b};

    status.radiusAU = an.r;
    status.cosTrueAnomaly = an.cosNu;
    status.sinTrueAnomaly = an.sinNu;
    // Catches overflow and NaN from any earlier step. state is assigned only after this, so a
    // failure leaves the caller's value as it was.
    if (!finite(out.positionAU) || !finite(out.velocityAUPerDay)) {
        return fail(status, EphemerisFailure::UnusableElements, reporter);
    }
    status.success = true;
    state = out;
    return status;
}

}  // namespace astralux::astro
