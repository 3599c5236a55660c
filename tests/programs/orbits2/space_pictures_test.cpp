// SPDX-License-Identifier: GPL-2.0-or-later
// The space view as drawn by real runs, checked against places worked out
// here from the view's projection: the Sun's disc by distance, the ecliptic
// squares and the equinox mark, objects hidden behind the Sun, circle and
// line mode, the row-2 labels again after an event, the close-approach line.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/programs/orbits2/orbits2_session.h"

namespace astralux::orbits2::testing {
namespace {

int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

struct Vec {
    double x, y, z;
};
double dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The viewer's basis and the projection with the viewer at distance D.
struct SpaceView {
    double lonDeg, latDeg, distanceAU;
    Vec toward() const {
        const double l = lonDeg * M_PI / 180, b = latDeg * M_PI / 180;
        return {std::cos(b) * std::cos(l), std::cos(b) * std::sin(l), std::sin(b)};
    }
    Vec right() const {
        const double l = lonDeg * M_PI / 180;
        return {-std::sin(l), std::cos(l), 0};
    }
    Vec up() const {
        const double l = lonDeg * M_PI / 180, b = latDeg * M_PI / 180;
        return {-std::sin(b) * std::cos(l), -std::sin(b) * std::sin(l), std::cos(b)};
    }
    std::optional<std::pair<int, int>> project(const Vec& p) const {
        const double depth = dot(p, toward());
        if (distanceAU - 0.05 < depth) return std::nullopt;
        const double q = distanceAU - depth;
        const double sx = 400 * dot(p, right()) / q, sy = 164 * dot(p, up()) / q;
        return std::pair<int, int>{roundHalfUp(sx + 319.5), roundHalfUp(99 - sy)};
    }
    // The heliocentric point seen at screen offsets (sx, sy) at a depth.
    Vec pointAt(double sx, double sy, double depth) const {
        const double q = distanceAU - depth;
        const double X = sx * q / 400, Y = sy * q / 164;
        const Vec t = toward(), r = right(), u = up();
        return {depth * t.x + X * r.x + Y * u.x, depth * t.y + X * r.y + Y * u.y, depth * t.z + X * r.z + Y * u.z};
    }
};

struct Picture {
    platform::DisplayBuffer buffer;
    bool lit(int x, int y) const { return x >= 0 && x < 640 && y >= 0 && y < 200 && buffer.pixel(x, y, 1) == 1; }
    bool litNear(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (lit(x + dx, y + dy)) return true;
        return false;
    }
};

RunFile spaceRun(const SpaceView& v) {
    RunFile file = defaultRun(View::Space);
    data::RunSettings& s = file.settings;
    s.viewLongitudeDeg = static_cast<float>(v.lonDeg);
    s.viewLatitudeDeg = static_cast<float>(v.latDeg);
    s.distanceAU = static_cast<float>(v.distanceAU);
    s.brightStars = false;
    return file;
}

Picture snap(const RunFile& file, const std::string& until) {
    SuiteFolder folder;
    folder.writeRun("INPUTS.DAT", file);
    Orbits2Session run(folder, kColour + "{UNTIL " + until + "}{SNAP at}");
    EXPECT_EQ(run.session.countLog("SNAP at"), 1) << run.session.screenText();
    return {run.session.snapshotBuffers().at("at")};
}

TEST(SpacePictures, SunDiscEclipticSquaresAndEquinoxMark) {
    const struct {
        SpaceView view;
        int sunRadius;                  // round(42 / D + 1)
        std::vector<double> squares;    // half sides, AU
    } cases[] = {
        {{0, 90, 3}, 15, {1.1}},        // face-on, the mark points down
        {{270, 90, 3}, 15, {1.1}},      // the mark points right
        {{270, 45, 20}, 3, {1.1, 7}},   // far away: the second square
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("L " + std::to_string(c.view.lonDeg) + " B " + std::to_string(c.view.latDeg) + " D " +
                     std::to_string(c.view.distanceAU));
        ASSERT_EQ(roundHalfUp(42 / c.view.distanceAU + 1), c.sunRadius);
        RunFile file = spaceRun(c.view);
        file.settings.constellations = false;
        for (int k = 1; k <= 10; ++k) file.slot(k).plot = false;   // the static picture only
        const Picture p = snap(file, "1985 AUG 3 ");

        // The disc about (319, 100): its middle row spans the radius each way.
        for (int x = 319 - c.sunRadius; x <= 319 + c.sunRadius; ++x) EXPECT_TRUE(p.lit(x, 100)) << x;
        EXPECT_FALSE(p.lit(319 - c.sunRadius - 2, 100));
        EXPECT_FALSE(p.lit(319 + c.sunRadius + 2, 100));

        for (double s : c.squares) {
            const Vec corners[] = {{s, s, 0}, {-s, s, 0}, {-s, -s, 0}, {s, -s, 0}};
            for (int i = 0; i < 4; ++i) {
                const auto a = c.view.project(corners[i]), b = c.view.project(corners[(i + 1) % 4]);
                ASSERT_TRUE(a && b);
                for (double t : {0.0, 0.25, 0.5, 0.75}) {
                    const int x = roundHalfUp(a->first + (b->first - a->first) * t);
                    const int y = roundHalfUp(a->second + (b->second - a->second) * t);
                    if (y > 16) {
                        EXPECT_TRUE(p.litNear(x, y)) << "square " << s << " side " << i << " at " << x << "," << y;
                    }
                }
            }
            // The equinox mark from (s, 0, 0) to (1.1 s, 0, 0), and nothing beyond it.
            const auto from = c.view.project({s, 0, 0}), to = c.view.project({1.1 * s, 0, 0}),
                       beyond = c.view.project({1.25 * s, 0, 0});
            ASSERT_TRUE(from && to && beyond);
            EXPECT_TRUE(p.litNear((from->first + to->first) / 2, (from->second + to->second) / 2)) << "mark " << s;
            EXPECT_TRUE(p.litNear(to->first, to->second)) << "mark end " << s;
            EXPECT_FALSE(p.litNear(beyond->first, beyond->second)) << "past the mark " << s;
        }
    }
    // Which way the face-on mark points.
    const SpaceView down{0, 90, 3}, right{270, 90, 3};
    EXPECT_GT(down.project({1.21, 0, 0})->second, down.project({1.1, 0, 0})->second);
    EXPECT_GT(right.project({1.21, 0, 0})->first, right.project({1.1, 0, 0})->first);
}

TEST(SpacePictures, ObjectsBehindTheSunDiscAreHidden) {
    // Viewer 3 AU above the ecliptic's north pole, line mode: each object's
    // start is one point. The Sun's ellipse: sx^2 + 4.5 sy^2 < 855 / 3.
    const SpaceView view{0, 90, 3};
    const struct {
        int slot;
        double sx, sy, depth;
        bool drawn;
    } cases[] = {
        {2, 16.3, 0.2, -1, false},    // behind the Sun, inside the ellipse
        {3, 17.3, 3.2, -1, true},     // behind, outside the ellipse
        {5, -16.3, 0.2, 1, true},     // in front, inside the ellipse
        {6, 0.2, 7.3, -0.5, false},   // behind, above the disc but inside the ellipse
        {7, 0.2, 7.3, 0.5, true},     // the same place in front
    };
    RunFile file = spaceRun(view);
    file.settings.circles = false;
    file.settings.constellations = false;
    file.settings.lastBody = 10;
    for (int k = 1; k <= 10; ++k) file.slot(k).plot = false;
    const Picture sunOnly = snap(file, "1985 AUG 3 ");
    for (const auto& c : cases) {
        file.slot(c.slot).plot = true;
        const Vec p = view.pointAt(c.sx, c.sy, c.depth);
        file.slot(c.slot).state.positionAU = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
        file.slot(c.slot).state.velocityAUPerDay = {0, 0, 0};
    }
    // Object 6 and 7 share a place; draw them one at a time.
    RunFile front = file, back = file;
    front.slot(6).plot = false;
    back.slot(7).plot = false;
    const Picture withFront = snap(front, "1985 AUG 3 "), withBack = snap(back, "1985 AUG 3 ");
    for (const auto& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        const int x = roundHalfUp(c.sx + 319.5), y = roundHalfUp(99 - c.sy);
        ASSERT_FALSE(sunOnly.lit(x, y)) << "the place must lie off the Sun's disc";
        const Picture& p = c.slot == 6 ? withBack : withFront;
        EXPECT_EQ(p.lit(x, y), c.drawn) << x << "," << y;
    }
}

TEST(SpacePictures, CirclesLeaveGapsLinesJoinTheSteps) {
    // The Earth seen face-on, ten-day steps to October 2.
    const SpaceView view{0, 90, 3};
    std::vector<std::pair<int, int>> places;
    for (int day = 3; day <= 3 + 60; day += 10) {
        const int month = day > 31 ? (day > 62 ? 10 : 9) : 8;
        const int dom = day > 62 ? day - 62 : (day > 31 ? day - 31 : day);
        const astro::StateVector earth = builtInState(4, 1985, month, dom);
        places.push_back(*view.project({earth.positionAU.x, earth.positionAU.y, earth.positionAU.z}));
    }
    for (bool circles : {true, false}) {
        SCOPED_TRACE(circles ? "circles" : "lines");
        RunFile file = spaceRun(view);
        file.settings.circles = circles;
        file.settings.constellations = false;
        file.settings.timeStepDays = 10;
        file.settings.stepFactor = static_cast<float>(astro::kGM * 10.0);
        file.slot(1).plot = false;
        const Picture p = snap(file, "1985 OCT 2 ");
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_TRUE(p.litNear(places[i].first, places[i].second)) << "step " << i;
            if (i == 0) continue;
            const int mx = (places[i].first + places[i - 1].first) / 2, my = (places[i].second + places[i - 1].second) / 2;
            EXPECT_EQ(p.litNear(mx, my), !circles) << "between steps " << i - 1 << " and " << i;
        }
    }
}

TEST(SpacePictures, RowTwoLabelsComeBackAfterAnEventAndTheApproachIsJoined) {
    const struct {
        double latDeg;
        std::string labels;   // row 2 from column 36
    } cases[] = {
        {45, "LONGITUDE= 270   LATITUDE= +45   ECLIPTIC"},
        {-30, "LONGITUDE= 270   LATITUDE= -30   ECLIPTIC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.labels);
        SuiteFolder folder;
        RunFile file = spaceRun({270, c.latDeg, 3});
        folder.writeRun("INPUTS.DAT", file);
        Orbits2Session run(folder, kColour + "{UNTIL 1985 AUG 3 }{SNAP start}{UNTIL PRE-PERIHELION}{SNAP event}" +
                                       "{UNTIL 1985 NOV 28 }{SNAP after}");
        ASSERT_EQ(run.session.countLog("SNAP after"), 1) << run.session.screenText();
        EXPECT_EQ(run.snapAt("start", 2, 36, 41), c.labels);
        EXPECT_EQ(run.snapAt("event", 2, 29, 38), "PRE-PERIHELION CLOSE APPROACH TO EARTH");
        EXPECT_EQ(run.snapAt("after", 2, 36, 41), c.labels);
        EXPECT_EQ(run.snapAt("after", 2, 17, 11), "HALLEY MAG=");
        // The plane symbol after ECLIPTIC: a box outline and its equinox line.
        const Picture after{run.session.snapshotBuffers().at("after")};
        for (int x = 620; x <= 634; ++x) EXPECT_TRUE(after.lit(x, 8) && after.lit(x, 15)) << x;
        for (int y = 8; y <= 15; ++y) EXPECT_TRUE(after.lit(620, y) && after.lit(634, y)) << y;
        for (int x = 635; x <= 637; ++x) EXPECT_TRUE(after.lit(x, 12)) << x;
        EXPECT_FALSE(after.lit(627, 12));

        // On November 27 a line joins the comet and the Earth.
        const SpaceView view{270, c.latDeg, 3};
        const astro::StateVector halley = builtInState(1, 1985, 11, 27), earth = builtInState(4, 1985, 11, 27);
        const auto h = view.project({halley.positionAU.x, halley.positionAU.y, halley.positionAU.z});
        const auto e = view.project({earth.positionAU.x, earth.positionAU.y, earth.positionAU.z});
        ASSERT_TRUE(h && e);
        for (double t : {0.3, 0.5, 0.7}) {
            const int x = roundHalfUp(h->first + (e->first - h->first) * t), y = roundHalfUp(h->second + (e->second - h->second) * t);
            EXPECT_TRUE(after.litNear(x, y)) << "approach line at " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace astralux::orbits2::testing
