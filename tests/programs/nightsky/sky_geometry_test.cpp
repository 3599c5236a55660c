// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "lib/astro/constants.h"
#include "nightsky/body_symbols.h"
#include "nightsky/draw_order.h"
#include "nightsky/positions_table.h"
#include "nightsky/sky_projection.h"

namespace astralux::nightsky {
namespace {

// Checks the arithmetic behind the sky view without running a program: rows of inputs go straight
// into the projection, clipping, ordering, symbol and table functions, and the results are
// compared with numbers worked out beforehand. The projection tests build a SkyProjection from a
// variant's profile, an observer, a view azimuth and a zenith flag, then map sky to pixel and
// back. The remaining tests call free functions that need no such object. Angles are kept in
// degrees in the case rows and multiplied by kDeg at the call, because the projection takes
// radians.
constexpr float kDeg = astro::kPi / 180.0f;
// Local sidereal time comes first, then latitude, both in radians.
const astro::SkyObserver kHouston{1.0f, 29.5f * kDeg};

TEST(SkyProjection, HorizonViewPoints) {
    struct Case {
        NightskyVariant variant;
        float viewDeg, altDeg, azDeg;
        int x, y;
        bool inside;
    };
    const auto N1 = NightskyVariant::Nightsky;
    const auto N2 = NightskyVariant::Nightsky2;
    // Nightsky spreads 640 pixels over 180 degrees of azimuth around 159.5, and 191 rows over 70
    // degrees of altitude. Azimuth 350 seen from 0 becomes -10, so x = 159.5 - 35.6, which rounds
    // to 124, and y = 191 - 81.9, which rounds to 109. Nightsky2 has twice the width around 319.5
    // and its horizon on row 192.
    for (const Case& c : {Case{N1, 0, 30, 350, 124, 109, true},   // wrapped to -10 degrees
                          Case{N1, 0, 30, 10, 195, 109, true},
                          Case{N1, 270, 30, 20, 551, 109, false},  // wrapped to 380: right of the picture
                          Case{N1, 270, 30, 300, 266, 109, true},
                          Case{N1, 180, 0, 180, 160, 191, false},  // the horizon row is outside
                          Case{N1, 180, 70, 180, 160, 0, false},
                          Case{N2, 0, 35, 10, 391, 96, true},
                          Case{N2, 0, 0, 0, 320, 192, false}}) {
        const SkyProjection sky(profileFor(c.variant), kHouston, c.viewDeg * kDeg, false);
        const SkyPoint p = sky.projectHorizon(c.altDeg * kDeg, c.azDeg * kDeg);
        EXPECT_EQ(p.x, c.x) << c.viewDeg << " " << c.altDeg << " " << c.azDeg;
        EXPECT_EQ(p.y, c.y) << c.viewDeg << " " << c.altDeg << " " << c.azDeg;
        // The bounds are exclusive: rows 0 and 191 already count as outside, as the 70 degree and
        // 0 degree cases show.
        EXPECT_EQ(sky.insideSkyArea(static_cast<float>(p.x), static_cast<float>(p.y)), c.inside);
    }
}

TEST(SkyProjection, ZenithViewPutsNorthDownAndEastRight) {
    const SkyProjection sky(profileFor(NightskyVariant::Nightsky), kHouston, 2.0f * astro::kPi, true);
    // Single precision puts the due-south and due-west points a hair left of the half pixel.
    struct Case {
        float altDeg, azDeg;
        int x, y;
    };
    // The scale is 5 pixels per degree from the zenith, so altitude 70 lies 100 pixels out.
    // Vertically that shrinks by 0.88 to 88 rows: north falls on 100 + 88 = 188, south on 100 - 88
    // = 12.
    for (const Case& c : {Case{90, 0, 160, 100}, Case{70, 0, 160, 188}, Case{70, 90, 260, 100},
                          Case{70, 180, 159, 12}, Case{70, 270, 59, 100}}) {
        const SkyPoint p = sky.projectHorizon(c.altDeg * kDeg, c.azDeg * kDeg);
        EXPECT_EQ(p.x, c.x) << c.altDeg << " " << c.azDeg;
        EXPECT_EQ(p.y, c.y) << c.altDeg << " " << c.azDeg;
    }
}

TEST(SkyProjection, ScreenToSkyUndoesTheProjection) {
    for (NightskyVariant v : {NightskyVariant::Nightsky, NightskyVariant::Nightsky2}) {
        for (bool zenith : {false, true}) {
            const SkyProjection sky(profileFor(v), kHouston, 135.0f * kDeg, zenith);
            for (float ra : {2.0f, 9.5f, 15.25f}) {
                for (float dec : {-20.0f, 10.0f, 40.0f}) {
                    const SkyPoint p = sky.project(ra, dec);
                    // A place outside the picture is skipped, since the round trip is checked for
                    // visible pixels alone.
                    if (!sky.insideSkyArea(static_cast<float>(p.x), static_cast<float>(p.y))) continue;
                    const astro::EquatorialPosition back =
                        sky.screenToSky(static_cast<float>(p.x), static_cast<float>(p.y));
                    // One pixel is at most about half a degree.
                    EXPECT_NEAR(back.decDegrees, dec, 0.6) << ra << " " << dec << " zenith " << zenith;
                    // Hours times 15 are degrees along the equator, and cos(dec) turns them into
                    // degrees of sky, so one tolerance fits every declination in the list.
                    const float dRa = std::fabs(back.raHours - ra) * 15.0f * std::cos(dec * kDeg);
                    EXPECT_LT(std::fmin(dRa, 360.0f - dRa), 0.8f) << ra << " " << dec << " zenith " << zenith;
                }
            }
        }
    }
    // The zenith view's centre row: east half 90 degrees, west half 270 (box centre on y = 100).
    const SkyProjection sky(profileFor(NightskyVariant::Nightsky), kHouston, 0.0f, true);
    const astro::HorizonPosition east =
        astro::horizonFromEquatorial(kHouston, sky.screenToSky(200.0f, 100.0f).raHours,
                                     sky.screenToSky(200.0f, 100.0f).decDegrees);
    EXPECT_NEAR(east.azimuthRad, astro::kPi / 2.0f, 0.02f);
    const astro::EquatorialPosition westSky = sky.screenToSky(120.0f, 100.0f);
    const astro::HorizonPosition west = astro::horizonFromEquatorial(kHouston, westSky.raHours, westSky.decDegrees);
    EXPECT_NEAR(west.azimuthRad, 1.5f * astro::kPi, 0.02f);
    EXPECT_NEAR(west.altitudeRad, astro::kPi / 2.0f - 39.5f * astro::kPi / 900.0f, 0.01f);   // 39.5 pixels from the centre
}

TEST(ClipSkySegment, EdgesAndRejections) {
    struct Case {
        float x1, y1, x2, y2;
        bool drawn;
        ClippedSegment want;
    };
    // The limits are x 0 to 319 and y 0 to 191, both ends included, unlike insideSkyArea. The
    // segment from (300, 50) to (340, 90) has slope 1, so it is cut at x = 319 with y = 50 + 19 =
    // 69. The last case runs leftwards and must keep its direction.
    for (const Case& c : {Case{10, -5, 50, -1, false, {}},                 // both above the top
                          Case{10, 0, 10, 50, true, {10, 0, 10, 50}},      // on the top edge: drawn
                          Case{10, -10, 10, 10, true, {10, 0, 10, 10}},
                          Case{100, 180, 100, 200, true, {100, 180, 100, 191}},
                          Case{-20, 50, 20, 50, true, {0, 50, 20, 50}},
                          Case{300, 50, 340, 90, true, {300, 50, 319, 69}},
                          Case{330, 50, 340, 90, false, {}},
                          Case{20, 50, -20, 50, true, {20, 50, 0, 50}}}) {
        const std::optional<ClippedSegment> s = clipSkySegment(c.x1, c.y1, c.x2, c.y2, 319.0f);
        ASSERT_EQ(s.has_value(), c.drawn) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        // A rejected segment has no ends to compare; the empty want in its row is a filler.
        if (!s) continue;
        EXPECT_EQ(s->x1, c.want.x1);
        EXPECT_EQ(s->y1, c.want.y1);
        EXPECT_EQ(s->x2, c.want.x2);
        EXPECT_EQ(s->y2, c.want.y2);
    }
}

TEST(DrawOrder, FarthestFirstTiesKeepTheirOrderMoonLast) {
    std::array<astro::Vector3, 11> r{};
    r[4] = {1.0f, 0.0f, 0.0f};   // the Earth: the Sun is 1 AU away
    // Distances count from slot 4, so slot k lies 0.5 * k AU from the Earth: slot 6 at 3 AU, slot
    // 10 at 5 AU. Slots 2, 3 and 5 are overwritten below.
    for (int k : {1, 2, 3, 5, 6, 7, 8, 9, 10}) r[static_cast<std::size_t>(k)] = {1.0f + 0.5f * static_cast<float>(k), 0.0f, 0.0f};
    r[2] = {1.0f, 3.0f, 0.0f};   // 3 AU, as far as slots 5 and 6: the three keep their order
    r[5] = {4.0f, 0.0f, 0.0f};
    r[3] = {1.0f, 0.0f, 0.5f};   // nearer than the Sun
    const DrawOrder order = drawOrderByDistance(r);
    // Element 0 is unused, as slots count from 1. Slots 1 and 3 tie at 0.5 AU and also keep their
    // order, and 11, the Moon, closes the list although the input holds no vector for it.
    EXPECT_EQ((std::vector<int>(order.begin() + 1, order.end())),
              (std::vector<int>{10, 9, 8, 7, 2, 5, 6, 4, 1, 3, 11}));
    // Slot 4 holds the Earth, so asking for body 4 gives the Sun: the Earth's vector negated.
    const astro::Vector3 sun = geocentricOf(4, r);
    EXPECT_FLOAT_EQ(sun.x, -1.0f);
}

TEST(ToRaDec, AxesAndLimits) {
    struct Case {
        astro::Vector3 v;
        astro::RaDecForm form;
        float raHours, decDegrees;
    };
    // Inputs are ecliptic vectors, hence the tilt of 23.439291 degrees on the y axis. With x =
    // 0.0005 the exact angle would miss 6h by about 0.002 hours, more than the tolerance, so a
    // small x has to count as zero. The tiny vectors must still give 0, 0.
    for (const Case& c : {Case{{1, 0, 0}, astro::kRaDecSuite, 0, 0},
                          Case{{0.0005f, 1, 0}, astro::kRaDecSuite, 6, 23.439291f},
                          Case{{0.0005f, -1, 0}, astro::kRaDecSuite, 18, -23.439291f},
                          Case{{0.000005f, 0, 0}, astro::kRaDecSuite, 0, 0},
                          Case{{0.00005f, 0, 0}, astro::kRaDecNightsky2, 0, 0},
                          Case{{-1, 0, 0}, astro::kRaDecSuite, 12, 0}}) {
        const astro::RaDec p = toRaDec(c.v, c.form);
        EXPECT_NEAR(p.raHours, c.raHours, 1e-3) << c.v.x << "," << c.v.y;
        EXPECT_NEAR(p.decDegrees, c.decDegrees, 1e-3) << c.v.x << "," << c.v.y;
    }
}

TEST(BodySymbols, TailLengthByDateAndDistance) {
    struct Case {
        int year, month;
        float r, f;
    };
    // The tail is 0.05 AU in the cases of November 1985 and January 1986. From February 1986 it
    // follows the distance: 1.2222222 * r - 0.8555556 close in, (1.65 - r) * 1.1 further out. At r
    // = 0.6 the first gives -0.1222223, which is kept negative rather than cut to 0.
    for (const Case& c : {Case{1985, 9, 1.0f, 0.0f}, Case{1985, 11, 1.0f, 0.05f}, Case{1986, 1, 0.6f, 0.05f},
                          Case{1986, 2, 1.0f, 0.3666666f}, Case{1986, 3, 0.6f, -0.1222223f},
                          Case{1986, 4, 1.4f, 0.275f}, Case{1986, 5, 1.65f, 0.0f}}) {
        EXPECT_NEAR(halleyTailLengthAU(c.year, c.month, c.r), c.f, 1e-5) << c.year << "/" << c.month << " " << c.r;
    }
}

TEST(BodySymbols, MoonFaceAndTagPlace) {
    struct Face {
        float moon, sun;
        MoonFace face;
    };
    // The Moon's right ascension less the Sun's is brought into -12 to 12 hours before the face is
    // chosen. 23 - 0 becomes -1, near the Sun, so New; 1 - 14 = -13 becomes 11, so Full.
    for (const Face& c : {Face{10.0f, 0.0f, MoonFace::Full}, Face{23.0f, 0.0f, MoonFace::New},
                          Face{0.0f, 5.0f, MoonFace::LeftHalf}, Face{5.0f, 0.0f, MoonFace::RightHalf},
                          Face{12.0f, 0.0f, MoonFace::Full}, Face{1.0f, 14.0f, MoonFace::Full}}) {
        EXPECT_EQ(moonFace(c.moon, c.sun), c.face) << c.moon << " " << c.sun;
    }
    struct Place {
        int x, y;
        TagPlace want;
    };
    // The tag starts 8 left of the body, held between 0 and 303, and 12 above it. From y = 21 that
    // gives row 9, the lowest value allowed; from y = 20 it would be 8, so the tag goes 5 below
    // instead, to 25.
    for (const Place& c : {Place{3, 100, {0, 88}}, Place{316, 100, {303, 88}}, Place{100, 20, {92, 25}},
                           Place{100, 21, {92, 9}}}) {
        const TagPlace t = tagPlace(c.x, c.y, 303, 12, 9, 5);
        EXPECT_EQ(t.x, c.want.x) << c.x << "," << c.y;
        EXPECT_EQ(t.y, c.want.y) << c.x << "," << c.y;
    }
}

TEST(PositionsTable, FormatPositionCarries) {
    struct Case {
        float ra, dec, altDeg, azDeg;
        PositionRow want;
    };
    // Minutes that round to 60 carry into the degrees or hours, which then wrap: 23.995h is 23h
    // 59.7m, so 24h 0m, shown as 0h 0m. A declination of -0.5 gives 0 degrees and 30 minutes, as
    // an integer 0 cannot hold the sign.
    for (const Case& c : {Case{23.995f, -0.9999f, 0.0f, 359.995f, {0, 0, -1, 0, 0, 0, 0, 0}},
                          Case{5.5f, -0.5f, 30.25f, 100.5f, {5, 30, 0, 30, 30, 15, 100, 30}},
                          Case{12.0f, 45.9999f, -10.5f, 0.0f, {12, 0, 46, 0, -10, 30, 0, 0}}}) {
        const PositionRow r = formatPosition(c.ra, c.dec, c.altDeg * kDeg, c.azDeg * kDeg);
        EXPECT_EQ(r.raHours, c.want.raHours) << c.ra;
        EXPECT_EQ(r.raMinutes, c.want.raMinutes) << c.ra;
        EXPECT_EQ(r.decDegrees, c.want.decDegrees) << c.dec;
        EXPECT_EQ(r.decMinutes, c.want.decMinutes) << c.dec;
        EXPECT_EQ(r.altDegrees, c.want.altDegrees) << c.altDeg;
        EXPECT_EQ(r.altMinutes, c.want.altMinutes) << c.altDeg;
        EXPECT_EQ(r.azDegrees, c.want.azDegrees) << c.azDeg;
        EXPECT_EQ(r.azMinutes, c.want.azMinutes) << c.azDeg;
    }
}

TEST(PositionsTable, RowTexts) {
    // The text must show the minus that the integer row loses, so -0.5 reads "-0^ 30'", while an
    // exact zero takes a plus.
    EXPECT_EQ(positionLine("MARS", 5.5f, -0.5f, 30.25f * kDeg, 100.5f * kDeg),
              "   MARS                 5h 30m       -0^ 30'     +30^ 15'     100^ 30'");
    EXPECT_EQ(positionLine("SUN", 23.995f, 0.0f, -0.5f * kDeg, 359.995f * kDeg),
              "   SUN                  0h  0m       +0^  0'      -0^ 30'       0^  0'");
    EXPECT_EQ(positionLine("MARS", 5.5f, -0.5f, 0.0f, 0.0f).size(), 70u);
}

}  // namespace
}  // namespace astralux::nightsky
