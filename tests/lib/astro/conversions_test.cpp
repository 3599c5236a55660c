// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "lib/astro/angle_display.h"
#include "lib/astro/constants.h"
#include "lib/astro/ecliptic_equatorial.h"
#include "lib/astro/precession.h"
#include "lib/astro/ra_dec.h"

namespace astralux::astro {
namespace {

// The comparisons are exact, so each constant must round to the same float as this
// single-precision arithmetic. The form matters too: 1 / (180 / pi) rounds twice and need not
// equal pi / 180 to the last bit.
TEST(Constants, FormedAsAtStartUp) {
    const float pi = std::atan(1.0f) * 4.0f;
    EXPECT_EQ(kPi, pi);
    EXPECT_EQ(kTwoPi, pi + pi);
    EXPECT_EQ(kRadToDeg, 180.0f / pi);
    EXPECT_EQ(kDegToRad, 1.0f / (180.0f / pi));
    EXPECT_EQ(kHoursToRad, 1.0f / (12.0f / pi));
    EXPECT_EQ(kInvLn10, 1.0f / std::log(10.0f));
    // The float kDegToRad is widened first, so the product and the cosine or sine are formed in
    // double and rounded to float once, at the end. Doing the product in float could move the last
    // bit and fail the exact comparison.
    const auto viaDouble = [](double (*f)(double), double degrees) {
        return static_cast<float>(f(static_cast<double>(kDegToRad) * degrees));
    };
    EXPECT_EQ(kCosObliquity, viaDouble(std::cos, 23.439291));
    EXPECT_EQ(kSinObliquity, viaDouble(std::sin, 23.439291));
    EXPECT_EQ(kCosObliquity1950, viaDouble(std::cos, 23.4457889));
    EXPECT_EQ(kSinObliquity1950, viaDouble(std::sin, 23.4457889));
    // With AU and days as units, the square root of kGM is the mean motion in radians per day of a
    // light body with a semi-major axis of 1 AU.
    EXPECT_NEAR(std::sqrt(kGM), 0.0172017f, 1e-7);
}

// The x axis is the hinge of the turn, so x passes through unchanged, while a unit y splits into
// cosine and sine of the obliquity. The pole's y of minus sine fixes the direction of the turn,
// which the round trip alone would not show.
TEST(EclipticToEquatorial, TurnsAboutTheEquinoxAxis) {
    const Vector3 eq = eclipticToEquatorial({0.3f, 1.0f, 0.0f});
    EXPECT_FLOAT_EQ(eq.x, 0.3f);
    EXPECT_FLOAT_EQ(eq.y, kCosObliquity);
    EXPECT_FLOAT_EQ(eq.z, kSinObliquity);
    const Vector3 pole = eclipticToEquatorial({0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(pole.y, -kSinObliquity);
    EXPECT_FLOAT_EQ(pole.z, kCosObliquity);
    const Vector3 back = equatorialToEcliptic(eclipticToEquatorial({0.2f, -0.7f, 0.4f}));
    EXPECT_NEAR(back.x, 0.2f, 1e-6);
    EXPECT_NEAR(back.y, -0.7f, 1e-6);
    EXPECT_NEAR(back.z, 0.4f, 1e-6);
}

TEST(RaDec, Cases) {
    struct Case {
        Vector3 v;
        RaDecForm form;
        float raHours;
        float decDegrees;
    };
    // An ordinary row is {1, 1, sqrt 2}: equal x and y give 45 degrees or 3 h, and z over the
    // length sqrt 2 in the equator gives 45 degrees. For {0.0005, 0.0005, 1} plain arctangents
    // would give 3 h and 89.96 degrees, so the expected 6 h and 90 show that the shortcuts ran.
    const Case cases[] = {
        {{0, 0, 1}, kRaDecSuite, 0.0f, 90.0f},                 // x' below 0.001 and sgn(0) = 0
        {{0, 0, -2}, kRaDecSuite, 0.0f, -90.0f},
        {{-1, 0, 0}, kRaDecSuite, 12.0f, 0.0f},
        {{1, 0, 0}, kRaDecSuite, 0.0f, 0.0f},
        {{0, 1, 0}, kRaDecSuite, 6.0f, 0.0f},
        {{0.0005f, -3, 0}, kRaDecSuite, 18.0f, 0.0f},          // within 0.001 of the y'-z' plane
        {{1, 1, std::sqrt(2.0f)}, kRaDecSuite, 3.0f, 45.0f},
        {{1, -1, -std::sqrt(2.0f)}, kRaDecSuite, 21.0f, -45.0f},
        {{-1, -1, 0}, kRaDecSuite, 15.0f, 0.0f},
        {{0.0005f, 0.0005f, 1}, kRaDecSuite, 6.0f, 90.0f},     // near the pole: dec by sgn(z'), ra by sgn(y')
        {{0, 5e-5f, 0}, kRaDecSuite, 6.0f, 0.0f},              // longer than 1E-5
        {{0, 5e-5f, 0}, kRaDecOrbits2, 0.0f, 0.0f},            // shorter than 1E-4
        {{0, 5e-5f, 0}, kRaDecNightsky2, 0.0f, 0.0f},
        {{0, 5e-6f, 0}, kRaDecSuite, 0.0f, 0.0f},
        {{-2, 0, 0}, kRaDecOrbits2, 12.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const RaDec r = raDecFromEquatorial(c.v, c.form);
        EXPECT_NEAR(r.raHours, c.raHours, 1e-4) << c.v.x << " " << c.v.y << " " << c.v.z;
        EXPECT_NEAR(r.decDegrees, c.decDegrees, 1e-4) << c.v.x << " " << c.v.y << " " << c.v.z;
        // The right ascension must lie in the half-open turn from 0 to 2 pi: a direction along
        // minus y comes back as 18 h, not as -6 h.
        EXPECT_GE(r.raRad, 0.0f);
        EXPECT_LT(r.raRad, kTwoPi);
    }
    EXPECT_FLOAT_EQ(raDecFromEquatorial({-1, 0, 0}).raRad, kPi);
    EXPECT_NEAR(raDecFromEquatorial({3, 0, 4}).lengthAU, 5.0f, 1e-6);
}

// A unit x picks out the first column, which pins the index order m[row][column]; a transposed
// product would return the first row instead. The second vector then uses all three weights of the
// first row.
TEST(Precession, EquatorialMatrixProduct) {
    const PrecessionMatrix& p = builtInPrecessionMatrix();
    const Vector3 x = precessEquatorial1950To2000({1, 0, 0});
    EXPECT_FLOAT_EQ(x.x, p.m[0][0]);
    EXPECT_FLOAT_EQ(x.y, p.m[1][0]);
    EXPECT_FLOAT_EQ(x.z, p.m[2][0]);
    const Vector3 v = precessEquatorial1950To2000({0.5f, -2.0f, 1.0f});
    EXPECT_FLOAT_EQ(v.x, .9999256782f * 0.5f + -.0111820611f * -2.0f + -.0048579477f * 1.0f);
}

// The general precession over fifty years moves the equinox along the
// ecliptic by about 0.698 degrees and barely moves the ecliptic itself.
TEST(Precession, EclipticStateStaysInTheEcliptic) {
    const Vector3 equinox = precessEcliptic1950To2000({1, 0, 0});
    const double longitudeDeg = std::atan2(equinox.y, equinox.x) * 180.0 / M_PI;
    EXPECT_NEAR(longitudeDeg, 0.698, 0.003);
    EXPECT_NEAR(equinox.z, 0.0, 1e-4);

    const Vector3 pole = precessEcliptic1950To2000({0, 0, 1});
    // The z of the turned unit pole is the cosine of its tilt. Floats just below 1 are 6E-8 apart:
    // one step down is 0.0198 degrees and passes, two steps are 0.028 and fail. A z above 1 would
    // make acos a NaN, which fails as well.
    const double tiltDeg = std::acos(static_cast<double>(pole.z)) * 180.0 / M_PI;
    EXPECT_LT(tiltDeg, 0.02);  // the equatorial matrix alone would tilt it by 0.28 degrees

    // Position and velocity go through the same rotation as single vectors, so the two results
    // computed above serve as the expected values.
    const StateVector s = precessEclipticState1950To2000({{1, 0, 0}, {0, 0, 1}});
    EXPECT_FLOAT_EQ(s.positionAU.x, equinox.x);
    EXPECT_FLOAT_EQ(s.velocityAUPerDay.z, pole.z);
}

TEST(SplitHours, CarryIntoNextDay) {
    struct Case {
        float value;
        int h, m;
    };
    // For 23.999 the minutes are 59.94, which round to 60, carry into hour 24 and wrap to 0:00.
    // 17.475 gives 28.5 minutes, shown as 29.
    const Case cases[] = {{23.999f, 0, 0}, {12.5f, 12, 30}, {5.9999f, 6, 0}, {0.0f, 0, 0}, {17.475f, 17, 29}};
    for (const Case& c : cases) {
        const HoursMinutes s = splitHours(c.value);
        EXPECT_EQ(s.hours, c.h) << c.value;
        EXPECT_EQ(s.minutes, c.m) << c.value;
    }
    // Without the carry the rounded 60 stays in the minutes, so a caller of this form must be
    // ready for 23 h 60 min.
    const HoursMinutes noCarry = splitHoursNoCarry(23.999f);
    EXPECT_EQ(noCarry.hours, 23);
    EXPECT_EQ(noCarry.minutes, 60);
}

TEST(SplitDegrees, SignShownSeparately) {
    struct Case {
        float value;
        int sign, g, m;
    };
    // The degrees of -0.5 are 0, which cannot hold a minus, hence the separate sign. Minutes are a
    // magnitude, and their carry goes away from zero: -10.9999 has 59.994 minutes and becomes -11
    // degrees 0.
    const Case cases[] = {
        {-0.5f, -1, 0, 30}, {0.5f, 1, 0, 30}, {-26.13f, -1, -26, 8}, {10.9999f, 1, 11, 0},
        {-10.9999f, -1, -11, 0}, {0.0f, 0, 0, 0}, {89.75f, 1, 89, 45},
    };
    for (const Case& c : cases) {
        const SignedDegreesMinutes s = splitDegrees(c.value);
        EXPECT_EQ(s.sign, c.sign) << c.value;
        EXPECT_EQ(s.degrees, c.g) << c.value;
        EXPECT_EQ(s.minutes, c.m) << c.value;
    }
}

}  // namespace
}  // namespace astralux::astro
