// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lib/astro/body_table.h"
#include "lib/astro/calendar.h"
#include "lib/astro/constants.h"
#include "lib/astro/precession.h"
#include "tests/lib/astro/ephemeris_recorder.h"

namespace astralux::astro {
namespace {

using testing::EphemerisRecorder;

// Absolute tolerance for reference values written with four decimals.
constexpr float kTol4 = 1e-4f;

// A row of kind QA holds perihelion distance, eccentricity, inclination, node, argument of
// perihelion and the days from epoch to perihelion. With the last left at 0 the body is at
// perihelion at kEpoch, so computeState at kEpoch + dt can be compared with formulas that count dt
// from perihelion.
ElementRow perihelionRow(float q, float e, float perihelionDaysAfterEpoch = 0.0f) {
    ElementRow row;
    row.kind = "QA";
    row.e = {q, e, 10.0f, 20.0f, 30.0f, perihelionDaysAfterEpoch};
    row.epochYear = 85;
    row.epochMonth = 8;
    row.epochDay = 3;
    return row;
}

// It must name the same date as the epoch fields of perihelionRow; otherwise the offsets added to
// it would no longer be days from perihelion.
const float kEpoch = dayNumber(85, 8, 3);

void expectVector(const Vector3& v, double x, double y, double z, double tol) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

// Orientation of the test rows (i = 10, node = 20, argument = 30 degrees), double precision.
struct Frame {
    // P is the unit vector towards perihelion, Q the one 90 degrees ahead of it in the orbit
    // plane. A position is r (P cos nu + Q sin nu).
    double P[3], Q[3];
};
// Reads inclination, node and argument from the row in degrees. With all three at 0 it gives P =
// (1, 0, 0) and Q = (0, 1, 0).
Frame frameOf(const ElementRow& row) {
    const double d2r = M_PI / 180.0;
    const double i = row.e[2] * d2r, n = row.e[3] * d2r, w = row.e[4] * d2r;
    return {{std::cos(w) * std::cos(n) - std::sin(w) * std::sin(n) * std::cos(i),
             std::cos(w) * std::sin(n) + std::sin(w) * std::cos(n) * std::cos(i), std::sin(w) * std::sin(i)},
            {-std::sin(w) * std::cos(n) - std::cos(w) * std::sin(n) * std::cos(i),
             -std::sin(w) * std::sin(n) + std::cos(w) * std::cos(n) * std::cos(i), std::cos(w) * std::sin(i)}};
}

// Two-body position on a hyperbola, solved independently in double precision.
void hyperbolicReference(const ElementRow& row, double dt, double out[3]) {
    // Needs e above 1, as a is taken positive here: q = 1.2 and e = 1.5 give a = 2.4.
    const double q = row.e[0], e = row.e[1], gm = 0.000295899401;
    const double a = q / (e - 1.0);
    const double M = std::sqrt(gm / (a * a * a)) * dt;
    // The start value solves M = e sinh F - F without its last term. Newton then runs a fixed 100
    // steps with no test for convergence; the divisor e cosh F - 1 is at least e - 1, so it cannot
    // reach zero. F takes the sign of dt.
    double F = std::asinh(M / e);
    for (int k = 0; k < 100; ++k) F -= (e * std::sinh(F) - F - M) / (e * std::cosh(F) - 1.0);
    const double r = a * (e * std::cosh(F) - 1.0);
    // The half-angle form carries the sign of F into nu, so a date before perihelion gives a
    // negative sine without a separate case.
    const double nu = 2.0 * std::atan(std::sqrt((e + 1.0) / (e - 1.0)) * std::tanh(F / 2.0));
    const Frame f = frameOf(row);
    for (int k = 0; k < 3; ++k) out[k] = r * (f.P[k] * std::cos(nu) + f.Q[k] * std::sin(nu));
}

// Radius on a parabola of the same q after dt days (Barker's equation).
double parabolicRadius(double q, double dt) {
    // D stands for sqrt(p) tan(nu / 2), with p twice the perihelion distance. At dt = 0, B is 0, w
    // is sqrt(p) and D is 0, so the radius is p / 2 = q.
    const double gm = 0.000295899401, p = 2.0 * q;
    const double B = 2.0 * std::sqrt(gm) * dt;
    // As p is positive, the square root exceeds the size of 1.5 B even before perihelion. The sum
    // therefore stays above zero and p / w is defined.
    const double w = std::cbrt(1.5 * B + std::sqrt(2.25 * B * B + p * p * p));
    const double D = w - p / w;  // the real root of D^3/3 + p D = B
    const double nu = 2.0 * std::atan(D / std::sqrt(p));
    return p / (1.0 + std::cos(nu));
}

TEST(Ephemeris, EarthAtItsEpoch) {
    EphemerisRecorder rec;
    StateVector s;
    const EphemerisStatus st = computeState(builtInElementRow(kEarthSlot), kEpoch, rec, s);
    ASSERT_TRUE(st.success);
    EXPECT_EQ(st.path, SolverPath::Elliptic);
    expectVector(s.positionAU, 0.6633, -0.7679, -0.0000, kTol4);
    expectVector(s.velocityAUPerDay, 0.012740, 0.011182, 0.0000004, 1e-6);
    EXPECT_NEAR(st.radiusAU, 1.0147, kTol4);
    // The event list is compared whole: an ordinary ellipse reports its type and nothing else,
    // neither a question nor a failure.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"orbitType"}));
    EXPECT_EQ(rec.orbitTypes.front(), OrbitType::Elliptic);
}

TEST(Ephemeris, HalleyAtTheEpochSettlesInSevenSeriesPasses) {
    EphemerisRecorder rec;
    StateVector s;
    const EphemerisStatus st = computeState(builtInElementRow(kHalleySlot), kEpoch, rec, s);
    ASSERT_TRUE(st.success);
    EXPECT_EQ(st.path, SolverPath::EllipticNearParabolic);
    // The pass count is pinned exactly, so a changed start value or stopping test in the solver
    // shows here even when the position still agrees.
    EXPECT_EQ(st.passes, 7);
    EXPECT_NEAR(st.radiusAU, 3.0785, kTol4);
    expectVector(s.positionAU, 0.7562, 2.9694, -0.2963, kTol4);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"orbitType", "nearParabolic"}));

    // Precessed in the equatorial frame the matrix belongs to.
    const StateVector p = precessEclipticState1950To2000(s);
    expectVector(p.positionAU, 0.7199, 2.9784, -0.2959, kTol4);
    // Precession is a rotation and keeps lengths, so the speed must be the same before and after,
    // whatever the components do.
    const double speed = std::hypot(s.velocityAUPerDay.x, s.velocityAUPerDay.y, s.velocityAUPerDay.z);
    const double speedP = std::hypot(p.velocityAUPerDay.x, p.velocityAUPerDay.y, p.velocityAUPerDay.z);
    EXPECT_NEAR(speedP, speed, 1e-7);
}

TEST(Ephemeris, HalleyAtPerihelion) {
    EphemerisRecorder rec;
    StateVector s;
    const ElementRow halley = builtInElementRow(kHalleySlot);
    const EphemerisStatus st = computeState(halley, dayNumber(86, 2, 9), rec, s);
    ASSERT_TRUE(st.success);
    // The date is a whole calendar day, so the body is close to perihelion but not exactly there:
    // the radius must exceed q, by less than 0.001 AU.
    EXPECT_GT(st.radiusAU, halley.e[0]);
    EXPECT_LT(st.radiusAU - halley.e[0], 0.001f);
    EXPECT_NEAR(std::hypot(s.positionAU.x, s.positionAU.y, s.positionAU.z), st.radiusAU, 1e-5);
}

// computeState must leave its input row as it was, since the caller's row serves for further
// dates. The date lies 100 days from the epoch, so the anomaly has to be advanced.
TEST(Ephemeris, StoredRowUnchanged) {
    const ElementRow earth = builtInElementRow(kEarthSlot);
    ElementRow copy = earth;
    EphemerisRecorder rec;
    StateVector s;
    computeState(copy, kEpoch + 100.0f, rec, s);
    EXPECT_EQ(copy.e, earth.e);
    EXPECT_EQ(copy.kind, earth.kind);
}

TEST(Ephemeris, SolverPathChosenByEccentricity) {
    struct Case {
        float e;
        SolverPath path;
        OrbitType type;
        bool nearParabolic;
    };
    // The type depends on the side of 1 on which e lies, the path also on how close it is. Thus
    // 1.05 is a hyperbola solved by the series and 1.5 one solved directly. 0.9999999 is still a
    // float below 1, so it must not be taken for a parabola.
    const Case cases[] = {
        {0.5f, SolverPath::Elliptic, OrbitType::Elliptic, false},
        {0.9f, SolverPath::Elliptic, OrbitType::Elliptic, false},
        {0.9999999f, SolverPath::EllipticNearParabolic, OrbitType::Elliptic, true},
        {1.0f, SolverPath::Parabolic, OrbitType::Parabolic, false},
        {1.05f, SolverPath::HyperbolicNearParabolic, OrbitType::Hyperbolic, true},
        {1.5f, SolverPath::Hyperbolic, OrbitType::Hyperbolic, false},
    };
    for (const Case& c : cases) {
        EphemerisRecorder rec;
        StateVector s;
        const EphemerisStatus st = computeState(perihelionRow(1.0f, c.e), kEpoch + 30.0f, rec, s);
        EXPECT_TRUE(st.success) << c.e;
        EXPECT_EQ(st.path, c.path) << c.e;
        ASSERT_EQ(rec.orbitTypes.size(), 1u);
        EXPECT_EQ(rec.orbitTypes[0], c.type) << c.e;
        // The size is tested first because an orbit away from the parabola leaves one event, and
        // index 1 would then be out of range.
        const bool sawNear = rec.events.size() > 1 && rec.events[1] == "nearParabolic";
        EXPECT_EQ(sawNear, c.nearParabolic) << c.e;
        EXPECT_TRUE(rec.failures.empty());
    }
}

TEST(Ephemeris, AtPerihelionVelocityIsTransverse) {
    for (float e : {0.2f, 0.9672736f, 1.0f, 1.05f, 1.5f}) {
        const float q = 0.75f;
        const ElementRow row = perihelionRow(q, e);
        EphemerisRecorder rec;
        StateVector s;
        const EphemerisStatus st = computeState(row, kEpoch, rec, s);
        ASSERT_TRUE(st.success) << e;
        EXPECT_FLOAT_EQ(st.radiusAU, q) << e;
        EXPECT_FLOAT_EQ(st.cosTrueAnomaly, 1.0f) << e;
        EXPECT_EQ(st.sinTrueAnomaly, 0.0f) << e;
        const Frame f = frameOf(row);
        // Indexing from the address of x relies on Vector3 holding x, y and z next to one another
        // in that order.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR((&s.positionAU.x)[k], q * f.P[k], 1e-6) << e;
        const Vector3& v = s.velocityAUPerDay;
        // At perihelion the distance is at its minimum, so the velocity has no part along P.
        const double radial = v.x * f.P[0] + v.y * f.P[1] + v.z * f.P[2];
        EXPECT_NEAR(radial, 0.0, 1e-8) << e;
        // The angular momentum is sqrt(GM p) with p = q (1 + e), and the perihelion speed is h /
        // q. For e = 1 and q = 0.75 that is 0.02107 / 0.75 = 0.0281 AU per day.
        const double h = std::sqrt(0.000295899401 * q * (1.0 + e));
        EXPECT_NEAR(std::hypot(v.x, v.y, v.z), h / q, 1e-6) << e;
    }
}

// With 1 - e = 1E-7 the ordinary radius 1 - e cos E loses every digit in
// single precision; the series keeps the parabola-like distance.
TEST(Ephemeris, NearParabolicRadiusFromTheSeries) {
    EphemerisRecorder rec;
    StateVector s;
    const EphemerisStatus st = computeState(perihelionRow(1.0f, 0.9999999f), kEpoch + 30.0f, rec, s);
    ASSERT_TRUE(st.success);
    EXPECT_NEAR(st.radiusAU, 1.123, 0.001);
    // An eccentricity 1E-7 short of 1 hardly differs from a parabola after 30 days, so Barker's
    // equation gives an independent check: D = 0.4957 with p = 2 makes tan(nu / 2) 0.3505 and the
    // radius 1 + 0.3505 squared, or 1.1228.
    EXPECT_NEAR(st.radiusAU, parabolicRadius(1.0, 30.0), 1e-4);
    EXPECT_NEAR(std::hypot(s.positionAU.x, s.positionAU.y, s.positionAU.z), st.radiusAU, 1e-5);
    // Cosine and sine must still belong to one angle; an error in the radius or in either sum
    // would break the unit circle.
    EXPECT_NEAR(st.cosTrueAnomaly * st.cosTrueAnomaly + st.sinTrueAnomaly * st.sinTrueAnomaly, 1.0, 1e-5);
}

TEST(Ephemeris, ParabolaFollowsBarker) {
    for (float dt : {-200.0f, -30.0f, 30.0f, 365.0f}) {
        EphemerisRecorder rec;
        StateVector s;
        const EphemerisStatus st = computeState(perihelionRow(0.8f, 1.0f), kEpoch + dt, rec, s);
        ASSERT_TRUE(st.success);
        // The tolerance grows with the radius, as single precision keeps relative accuracy. The
        // sign of the sine tells the incoming branch from the outgoing one, which the radius
        // cannot.
        EXPECT_NEAR(st.radiusAU, parabolicRadius(0.8, dt), 1e-4 * st.radiusAU) << dt;
        EXPECT_EQ(st.sinTrueAnomaly < 0.0f, dt < 0.0f) << dt;
    }
}

// Far out on a parabola D is above 16, where a float moves in steps of at
// least 1.9E-6: D' - D is nothing or a whole step, so a correction below
// 1E-6 but above half a step still moves D and the iteration runs into the
// dialog.
TEST(Ephemeris, ParabolaConvergesOnTheChangeOfD) {
    EphemerisRecorder reject({NonConvergenceAnswer::Reject});
    StateVector s;
    // Here p = 1 and D comes to about -22.5, well inside the range where floats are 1.9E-6 apart.
    // The radius is near 254 AU.
    const EphemerisStatus far = computeState(perihelionRow(0.5f, 1.0f), kEpoch - 111000.0f, reject, s);
    EXPECT_FALSE(far.success);
    EXPECT_EQ(far.passes, kIterationLimit);
    ASSERT_EQ(reject.questions.size(), 1u);
    EXPECT_LT(reject.questions[0].newestValue, -16.0f);
    // The last two values differ by at least one float step, which is already more than the 1E-6
    // allowed, so further passes could not be relied on to settle it.
    EXPECT_GE(std::fabs(reject.questions[0].newestValue - reject.questions[0].previousValue), 1.9e-6f);

    EphemerisRecorder accept({NonConvergenceAnswer::Accept});
    const EphemerisStatus taken = computeState(perihelionRow(0.5f, 1.0f), kEpoch - 111000.0f, accept, s);
    ASSERT_TRUE(taken.success);
    // Accepting the newest value costs little: one step in 22.5 is a relative error of 8.5E-8,
    // about twice that in the radius, far inside 1E-5.
    EXPECT_NEAR(taken.radiusAU, parabolicRadius(0.5, -111000.0), 1e-5 * taken.radiusAU);

    // Nearer in, the test on the change ends the iteration as soon as D stops moving.
    EphemerisRecorder rec;
    // With p = 0.2, D is about -12.7. Below 16 floats are 9.5E-7 apart, so even a change of one
    // whole step passes the 1E-6 test and no question is asked.
    const EphemerisStatus nearer = computeState(perihelionRow(0.1f, 1.0f), kEpoch - 20000.0f, rec, s);
    ASSERT_TRUE(nearer.success);
    EXPECT_EQ(nearer.passes, 19);
    EXPECT_TRUE(rec.questions.empty());
}

// Before perihelion F is negative; it must be used as it stands.
TEST(Ephemeris, HyperbolicBodyWhereTwoBodyMotionPutsIt) {
    // Covers ordinary and series solutions on both sides of perihelion. Components are checked,
    // not just the radius, because a lost sign of F would mirror the position about the perihelion
    // axis and leave the radius right.
    for (float e : {1.5f, 1.05f, 3.0f}) {
        for (float dt : {-120.0f, -50.0f, -5.0f, 5.0f, 50.0f, 120.0f}) {
            const ElementRow row = perihelionRow(1.2f, e);
            EphemerisRecorder rec;
            StateVector s;
            const EphemerisStatus st = computeState(row, kEpoch + dt, rec, s);
            ASSERT_TRUE(st.success) << e << " " << dt;
            double ref[3];
            hyperbolicReference(row, dt, ref);
            const double r = std::hypot(ref[0], ref[1], ref[2]);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR((&s.positionAU.x)[k], ref[k], 2e-5 * r) << "e " << e << " dt " << dt << " axis " << k;
            EXPECT_EQ(st.sinTrueAnomaly < 0.0f, dt < 0.0f) << e << " " << dt;
        }
    }
}

// Velocity is the time derivative of the position the solver gives.
TEST(Ephemeris, VelocityMatchesPositionDifferences) {
    struct Case {
        ElementRow row;
        float t;
    };
    // The rows cover ellipses, a hyperbola before perihelion and a parabola after it.
    const Case cases[] = {
        {builtInElementRow(kEarthSlot), kEpoch},
        {builtInElementRow(6), kEpoch + 1000.0f},
        {perihelionRow(1.2f, 1.5f), kEpoch - 40.0f},
        {perihelionRow(0.9f, 1.0f), kEpoch + 40.0f},
    };
    for (const Case& c : cases) {
        EphemerisRecorder rec;
        StateVector a, b, m;
        ASSERT_TRUE(computeState(c.row, c.t - 1.0f, rec, a).success);
        ASSERT_TRUE(computeState(c.row, c.t + 1.0f, rec, b).success);
        ASSERT_TRUE(computeState(c.row, c.t, rec, m).success);
        const double speed = std::hypot(m.velocityAUPerDay.x, m.velocityAUPerDay.y, m.velocityAUPerDay.z);
        // A central difference over the two days from t - 1 to t + 1. The allowance of 1 percent
        // of the speed takes up the curvature of the path and the rounding of the float positions.
        EXPECT_NEAR((b.positionAU.x - a.positionAU.x) / 2.0, m.velocityAUPerDay.x, 0.01 * speed);
        EXPECT_NEAR((b.positionAU.y - a.positionAU.y) / 2.0, m.velocityAUPerDay.y, 0.01 * speed);
        EXPECT_NEAR((b.positionAU.z - a.positionAU.z) / 2.0, m.velocityAUPerDay.z, 0.01 * speed);
    }
}

TEST(Ephemeris, UnusableElementsFailCleanly) {
    struct Case {
        const char* kind;
        float e1;
        float e;
    };
    // The first number is read according to the kind, so the same 0 is a missing mean motion for
    // one kind and q = 0 for another. For kind A, 2 (1 - 1) = 0 although neither element is zero.
    const Case cases[] = {
        {"L", 0.0f, 0.2f},   // no mean motion
        {"M", 0.0f, 0.2f},
        {"ML", 0.0f, 1.0f},
        {"QA", 0.0f, 0.5f},  // q = 0
        {"A", 2.0f, 1.0f},   // q = a (1 - e) = 0
        {"L", -1.0f, 0.2f},  // a negative semi-major axis gives no real mean motion
    };
    for (const Case& c : cases) {
        ElementRow row = perihelionRow(c.e1, c.e);
        row.kind = c.kind;
        EphemerisRecorder rec;
        // The state starts with recognisable values so that any write to it on failure shows: a
        // failed body must leave the caller's previous state in place.
        StateVector s{{7, 8, 9}, {1, 2, 3}};
        const EphemerisStatus st = computeState(row, kEpoch + 10.0f, rec, s);
        EXPECT_FALSE(st.success) << c.kind << " " << c.e1;
        // No orbitType comes before failedBody, so unusable elements are turned away before the
        // orbit is classified or an iteration begins.
        EXPECT_EQ(rec.events, (std::vector<std::string>{"failedBody"})) << c.kind << " " << c.e1;
        ASSERT_EQ(rec.failures.size(), 1u);
        EXPECT_EQ(rec.failures[0], EphemerisFailure::UnusableElements);
        EXPECT_EQ(s.positionAU.x, 7.0f);
        EXPECT_EQ(s.velocityAUPerDay.z, 3.0f);
    }
}

// A near-parabolic hyperbola far from perihelion: the series form does not
// settle in 21 passes in single precision.
ElementRow slowRow() { return perihelionRow(1.0f, 1.05f); }
// Built from kEpoch, which is defined earlier in this file and is therefore initialised first;
// moving it above kEpoch could leave it reading a zero.
const float kSlowDate = kEpoch + 30000.0f;

TEST(Ephemeris, NonConvergenceRejected) {
    EphemerisRecorder rec({NonConvergenceAnswer::Reject});
    StateVector s{{7, 8, 9}, {1, 2, 3}};
    const EphemerisStatus st = computeState(slowRow(), kSlowDate, rec, s);
    EXPECT_FALSE(st.success);
    EXPECT_EQ(st.passes, kIterationLimit);
    // The order is part of the contract: the question comes after the type and the series notice,
    // and the failure is reported once the answer is Reject.
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"orbitType", "nearParabolic", "nonConvergence", "failedBody"}));
    EXPECT_EQ(rec.failures[0], EphemerisFailure::Rejected);
    EXPECT_EQ(s.positionAU.y, 8.0f);
    EXPECT_EQ(s.velocityAUPerDay.x, 1.0f);
}

TEST(Ephemeris, NonConvergenceAcceptedUsesNewestValue) {
    EphemerisRecorder rec({NonConvergenceAnswer::Accept});
    StateVector s;
    const EphemerisStatus st = computeState(slowRow(), kSlowDate, rec, s);
    ASSERT_TRUE(st.success);
    // An accepted result counts as a success, and this flag is what tells it from a converged one.
    // No failedBody event may follow.
    EXPECT_TRUE(st.acceptedUnconverged);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"orbitType", "nearParabolic", "nonConvergence"}));
    ASSERT_EQ(rec.questions.size(), 1u);
    const float previous = rec.questions[0].previousValue;
    const float newest = rec.questions[0].newestValue;
    EXPECT_NE(previous, newest);
    EXPECT_GT(std::fabs(previous - newest), kConvergenceTolerance);

    // The state is that of the newest anomaly F: cos nu from the series sums.
    const float d = 1.05f - 1.0f;
    const SeriesSums cs = keplerSeries(newest, 1.0f);
    // With c = cosh F - 1 and d = e - 1, the usual cos nu = (e - cosh F) / (e cosh F - 1) becomes
    // (d - c) / (e c + d). This avoids subtracting nearly equal numbers, and feeding in the newest
    // value proves that the previous one was not used.
    EXPECT_FLOAT_EQ(st.cosTrueAnomaly, (d - cs.c) / (1.05f * cs.c + d));
    EXPECT_GT(st.sinTrueAnomaly, 0.0f);
}

// The second argument picks the sign: -1 gives 1 - cos E and E - sin E, +1 gives cosh E - 1 and
// sinh E - E. The references are taken in double, where the subtraction costs little for small E.
// At E = 0 both sums must be 0, and -0.7 checks that s is odd.
TEST(KeplerSeries, MatchesClosedForms) {
    for (float E : {0.0f, 0.1f, -0.7f, 1.5f, 2.5f}) {
        const SeriesSums ell = keplerSeries(E, -1.0f);
        EXPECT_NEAR(ell.c, 1.0 - std::cos(static_cast<double>(E)), 1e-6) << E;
        EXPECT_NEAR(ell.s, E - std::sin(static_cast<double>(E)), 1e-6) << E;
        const SeriesSums hyp = keplerSeries(E, 1.0f);
        EXPECT_NEAR(hyp.c, std::cosh(static_cast<double>(E)) - 1.0, 1e-5) << E;
        EXPECT_NEAR(hyp.s, std::sinh(static_cast<double>(E)) - E, 1e-5) << E;
    }
}

}  // namespace
}  // namespace astralux::astro
