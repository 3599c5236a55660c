// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/low_precision_sun.h"

#include <gtest/gtest.h>

namespace astralux::astro {
namespace {

// The equinox and solstices of 2000 (March 20 07:35, June 21 01:48 and
// December 21 13:37 UT), in days from 2000 January 1.5: the Sun stands on
// the equator at 0 h, and at the obliquity at 6 h and 18 h.
TEST(LowPrecisionSun, EquinoxAndSolsticesOf2000) {
    struct Case {
        float n;
        float raHours;
        float decDegrees;
    };
    const Case cases[] = {
        {78.816f, 0.0f, 0.0f},
        {171.575f, 6.0f, 23.4393f},
        {355.067f, -6.0f, -23.4393f},   // 18 h, as the arctangent's quadrant leaves it
    };
    for (const Case& c : cases) {
        const SunPlace sun = lowPrecisionSun(c.n);
        EXPECT_NEAR(sun.raHours, c.raHours, 0.005f) << c.n;
        EXPECT_NEAR(sun.decDegrees, c.decDegrees, 0.01f) << c.n;
    }
}

TEST(LowPrecisionSun, YearsLaterTheLongitudeIsStillBroughtIntoOneTurn) {
    // Eleven years later the Sun is near the same place again.
    const SunPlace a = lowPrecisionSun(171.575f);
    const SunPlace b = lowPrecisionSun(171.575f + 11.0f * 365.2422f);
    EXPECT_NEAR(b.raHours, a.raHours, 0.02f);
    EXPECT_NEAR(b.decDegrees, a.decDegrees, 0.01f);
}

}  // namespace
}  // namespace astralux::astro
