// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "lib/identify/constellation_names.h"
#include "lib/identify/search_window.h"

namespace astralux::identify {
namespace {

// A flat test sky: one pixel is 0.05 h of right ascension and 0.5 degree of
// declination, right ascension growing to the left.
astro::EquatorialPosition flatSky(float raAtCentre, float decAtCentre, float x, float y) {
    // Ten pixels to the right take off 0.5 h. With 0.05 h at the centre, x = 103 gives -0.10,
    // which the next line turns into 23.90.
    float ra = raAtCentre - (x - 100.0f) * 0.05f;
    if (ra < 0.0f) ra += 24.0f;
    if (ra >= 24.0f) ra -= 24.0f;
    return {ra, decAtCentre - (y - 100.0f) * 0.5f};
}

// The corners lie at x 97 and 103 and y 98 and 102, so on the flat sky the box reaches 0.15 h and
// 1 degree either side of its centre.
IdentifyBox boxAt100() {
    IdentifyBox box;
    box.x = 100.0f;
    box.y = 100.0f;
    box.halfWidth = 3;
    box.halfHeight = 2;
    return box;
}

// The tolerance is half the span between the corners. Across 0 h they read 0.20 and 23.90, which
// is 23.70 apart; the short way is 0.30, giving 0.15. Above 80 degrees the long way stays, giving
// 11.85, and at 86 degrees north or south the tolerance is set to 24.
TEST(SearchWindow, SpansOfTheCorners) {
    struct Case {
        float ra, dec;           // sky at the box centre
        float tolRa, tolDec;
    };
    for (const Case& c : {Case{6.0f, 20.0f, 0.15f, 1.0f},      // plain
                          Case{0.05f, 20.0f, 0.15f, 1.0f},     // across 0 h: the short way round
                          Case{0.05f, 82.0f, 11.85f, 1.0f},    // across 0 h above 80: not corrected
                          Case{6.0f, 86.0f, 24.0f, 1.0f},      // near the pole: every right ascension
                          Case{6.0f, -86.0f, 24.0f, 1.0f}}) {
        const SearchWindow w =
            boxWindow(boxAt100(), [&](float x, float y) { return flatSky(c.ra, c.dec, x, y); });
        // Taken from the box centre itself; the mean of the corners across 0 h would be 12.05.
        EXPECT_NEAR(w.raBoxHours, c.ra, 1e-5) << c.ra << " " << c.dec;
        EXPECT_NEAR(w.decBoxDegrees, c.dec, 1e-5);
        EXPECT_NEAR(w.tolRaHours, c.tolRa, 1e-4) << c.ra << " " << c.dec;
        EXPECT_NEAR(w.tolDecDegrees, c.tolDec, 1e-4) << c.ra << " " << c.dec;
    }
}

// At 6.25 h and at 19 degrees the distance equals the tolerance, so a star counts and a body does
// not. These values are exact in binary, so rounding cannot tip the comparison.
TEST(SearchWindow, BodiesInsideStrictlyStarsOnTheEdgeToo) {
    const SearchWindow w{6.0f, 20.0f, 0.25f, 1.0f};
    struct Case {
        float ra, dec;
        bool body, star;
    };
    for (const Case& c : {Case{6.0f, 20.0f, true, true}, Case{6.25f, 20.0f, false, true},
                          Case{6.0f, 19.0f, false, true}, Case{6.3f, 20.0f, false, false},
                          Case{5.8f, 20.5f, true, true}}) {
        EXPECT_EQ(bodyInWindow(w, c.ra, c.dec), c.body) << c.ra << " " << c.dec;
        EXPECT_EQ(starInWindow(w, c.ra, c.dec), c.star) << c.ra << " " << c.dec;
    }
}

// Only the exact capitals match: "ori" gives "?" just as an unknown abbreviation does.
TEST(ConstellationNames, LookUpByAbbreviation) {
    EXPECT_EQ(constellationName("UMI"), "URSA-MINOR");
    EXPECT_EQ(constellationName("ORI"), "ORION");
    EXPECT_EQ(constellationName("CEN"), "CENTARUS");
    EXPECT_EQ(constellationName("PAV"), "PAVO");
    EXPECT_EQ(constellationName("XYZ"), "?");
    EXPECT_EQ(constellationName("ori"), "?");
    EXPECT_EQ(constellationAbbreviation(kConstellationCount - 1), "PAV");
}

}  // namespace
}  // namespace astralux::identify
