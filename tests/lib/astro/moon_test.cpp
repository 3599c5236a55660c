// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/moon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lib/platform/fault.h"

namespace astralux::astro {
namespace {

// The suite's own reduction, one subtraction per step.
double reduceAngleByLoop(double x) {
    while (std::fabs(x) > 32760.0) x -= (x > 0 ? 1.0 : -1.0) * 32760.0;
    // Taking off the nearest whole number of turns leaves -180 to 180, then the rest is rounded to
    // a whole degree: 370.4 loses one turn and 10.4 becomes 10.
    return std::round(x - 360.0 * std::round(x / 360.0));
}

TEST(ReduceAngle, Cases) {
    struct Case {
        double x;
        double expected;
    };
    // The step of 32760 is 91 whole turns, so it leaves the angle unchanged: 100000 - 3 * 32760 =
    // 1720, and less five turns that is -80. Both ends of the range occur: 179.6 rounds to 180,
    // while 540.2 is nearer two turns and gives -180.
    const Case cases[] = {
        {370.4, 10}, {-190, 170}, {179.6, 180}, {100000, -80}, {-100000, 80},
        {0, 0}, {32760, 0}, {32761, 1}, {65520, 0}, {-359.4, 1}, {540.2, -180},
    };
    for (const Case& c : cases) EXPECT_EQ(reduceAngle(c.x), c.expected) << c.x;
}

TEST(ReduceAngle, SameAsStepwiseSubtraction) {
    for (double x = -4.0e6; x < 4.0e6; x += 12345.678) EXPECT_EQ(reduceAngle(x), reduceAngleByLoop(x)) << x;
    // Exact multiples and values a hair beyond them are where a count of steps computed by
    // division could differ from the loop, which stops at 32760 itself.
    for (double x : {32760.0 * 7, 32760.0 * 7 + 1e-9, -32760.0 * 13 - 0.25, 481267.883 * 3.7})
        EXPECT_EQ(reduceAngle(x), reduceAngleByLoop(x)) << x;
}

TEST(ReduceAngle, UnreducibleValuesFault) {
    EXPECT_THROW(reduceAngle(std::numeric_limits<double>::infinity()), platform::Fault);
    EXPECT_THROW(reduceAngle(std::numeric_limits<double>::quiet_NaN()), platform::Fault);
    // At this size subtracting 32760 no longer changes a double, so stepwise reduction would not
    // end.
    EXPECT_THROW(reduceAngle(1e300), platform::Fault);
}

TEST(MoonTimeArgument, ZeroAtJ2000) {
    EXPECT_NEAR(moonTimeArgument(5479.0f, 12.0f), 0.0, 1e-12);
    // One unit of the argument is a Julian century of 36525 days.
    EXPECT_NEAR(moonTimeArgument(5479.0f + 36525.0f, 12.0f), 1.0, 1e-12);
}

TEST(Moon, WorkedCase) {
    const float d2r = 3.14159265f / 180.0f;
    const MoonPosition m = computeMoon(100.0f, 0.0f, 264.5f * d2r, 29.5f * d2r);
    EXPECT_NEAR(m.raHours, 17.475, 0.001);
    EXPECT_NEAR(m.decDegrees, -26.13, 0.01);
    EXPECT_NEAR(m.geocentricDistanceEarthRadii, 58.3, 0.05);
    // Seen from the surface the Moon is about one Earth radius farther when low in the sky.
    EXPECT_GT(m.topocentricDistanceEarthRadii, m.geocentricDistanceEarthRadii);
}

TEST(Moon, StaysInRangeOverAMonth) {
    // Thirty days cover more than one full circuit of the Moon, so the right ascension passes
    // through 24 h on the way.
    for (float day = 0.0f; day < 30.0f; day += 0.37f) {
        const MoonPosition m = computeMoon(3000.0f + day, 5.0f, 0.3f, -0.6f);
        EXPECT_GE(m.raHours, 0.0f);
        EXPECT_LT(m.raHours, 24.0f);
        EXPECT_LT(std::fabs(m.decDegrees), 30.0f);
        EXPECT_GT(m.geocentricDistanceEarthRadii, 55.0f);
        EXPECT_LT(m.geocentricDistanceEarthRadii, 64.5f);
    }
}

TEST(MoonDirection, FromTopocentricVector) {
    struct Case {
        float x, y, z;
        float raHours, decDegrees;
    };
    // With x close to 0 the sign of y decides between 6 h and 18 h. In the last case the
    // arctangent's -45 degrees must become 315, or 21 h.
    const Case cases[] = {
        {0.005f, 30.0f, 0.0f, 6.0f, 0.0f},      // within 0.01 Earth radii of x = 0
        {-0.009f, -30.0f, 30.0f, 18.0f, 45.0f},
        {-40.0f, 0.0f, 0.0f, 12.0f, 0.0f},
        {40.0f, -40.0f, 0.0f, 21.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const MoonDirection d = moonDirectionFromTopocentric(c.x, c.y, c.z);
        EXPECT_NEAR(d.raHours, c.raHours, 1e-4) << c.x << " " << c.y;
        EXPECT_NEAR(d.decDegrees, c.decDegrees, 1e-4) << c.x << " " << c.y;
    }
    // Straight up the axis the declination formula divides by zero.
    EXPECT_THROW(moonDirectionFromTopocentric(0.0f, 0.0f, 5.0f), platform::Fault);
    EXPECT_THROW(moonDirectionFromTopocentric(0.0f, 0.0f, 0.0f), platform::Fault);
}

TEST(Moon, ArithmeticFaultsRaiseFault) {
    EXPECT_THROW(computeMoon(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 0.0f), platform::Fault);
    EXPECT_THROW(computeMoon(0.0f, std::numeric_limits<float>::infinity(), 0.0f, 0.0f), platform::Fault);
    // This value is finite, so rejecting just NaN and infinity on input would not be enough.
    EXPECT_THROW(computeMoon(3.0e38f, 0.0f, 0.0f, 0.0f), platform::Fault);
}

}  // namespace
}  // namespace astralux::astro
