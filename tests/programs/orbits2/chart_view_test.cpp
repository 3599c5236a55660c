// SPDX-License-Identifier: GPL-2.0-or-later
// The RA-DEC chart: apparent places and readout values, clipping, labels,
// and the chart as a scripted run draws it.

#include <gtest/gtest.h>

#include <cmath>

#include "lib/astro/ecliptic_equatorial.h"
#include "orbits2/chart_view.h"
#include "orbits2/view_geometry.h"
#include "tests/programs/orbits2/orbits2_session.h"

namespace astralux::orbits2::testing {
namespace {

// A run whose observer sits at the Sun, with object 2 placed in a direction.
struct Observed {
    BareMachine bare;
    Orbits2Run run{bare.machine};
    Observed(float raHours, float decDegrees, float distanceAU) {
        run.settings.viewBody = 4;
        const double ra = raHours * M_PI / 12, dec = decDegrees * M_PI / 180;
        const astro::Vector3 equatorial{static_cast<float>(distanceAU * std::cos(dec) * std::cos(ra)),
                                        static_cast<float>(distanceAU * std::cos(dec) * std::sin(ra)),
                                        static_cast<float>(distanceAU * std::sin(dec))};
        run.object(2).state.positionAU = astro::equatorialToEcliptic(equatorial);
    }
};

TEST(ApparentPosition, ReadoutValuesRoundAndCarry) {
    const struct {
        float raHours, decDegrees;
        int h, m, d, am;
    } cases[] = {
        {5.5f, 20.25f, 5, 30, 20, 15},
        {23.9990f, 10.0f, 0, 0, 10, 0},        // 59.94 minutes carry into the next hour, past 24h
        {12.0f, -0.3333f, 12, 0, 0, 20},       // degrees truncate toward zero
        {12.0f, -10.9995f, 12, 0, -11, 0},     // 60 arc minutes carry away from zero
    };
    for (const auto& c : cases) {
        Observed o(c.raHours, c.decDegrees, 2.0f);
        const ApparentPosition a = apparentPosition(o.run, 2);
        EXPECT_EQ(a.hours, c.h) << c.raHours << " " << c.decDegrees;
        EXPECT_EQ(a.minutes, c.m) << c.raHours << " " << c.decDegrees;
        EXPECT_EQ(a.degrees, c.d) << c.raHours << " " << c.decDegrees;
        EXPECT_EQ(a.arcMinutes, c.am) << c.raHours << " " << c.decDegrees;
        EXPECT_NEAR(a.distanceAU, 2.0f, 1e-5);
    }
}

TEST(ApparentPosition, TheViewFromObjectSeesTheSun) {
    BareMachine bare;
    Orbits2Run run(bare.machine);
    RunFile file = defaultRun(View::RaDec);
    run.settings = file.settings;
    run.objects = file.objects;
    const ApparentPosition sun = apparentPosition(run, 4);
    // The Sun on 1985 August 3 (almanac): RA 8h 52m, Dec +17 deg 32 min; 1.015 AU.
    EXPECT_NEAR(sun.raHours, 8.0f + 52.0f / 60.0f, 0.03);
    EXPECT_NEAR(sun.decDegrees, 17.53f, 0.2);
    EXPECT_NEAR(sun.distanceAU, 1.0147f, 0.001);
    EXPECT_NEAR(sun.sunDistanceAU, sun.distanceAU, 1e-5);
}

TEST(ClipSegment, DrawsOnlyThePartInsideTheWindow) {
    BareMachine bare;
    bare.machine.selectMode(platform::ScreenMode::Graphics640);
    platform::Graphics& g = bare.machine.graphics;
    const data::PlotWindow w{50, 609, 20, 178};
    clipSegment(g, w, 0, 100, 100, 100, 1);        // crosses xmin
    EXPECT_EQ(g.point(49, 100), 0);
    EXPECT_EQ(g.point(50, 100), 1);
    EXPECT_EQ(g.point(100, 100), 1);
    clipSegment(g, w, 300, 0, 300, 19, 1);         // wholly above
    EXPECT_EQ(g.point(300, 10), 0);
    clipSegment(g, w, 400, 100, 400, 300, 1);      // cut at ymax
    EXPECT_EQ(g.point(400, 178), 1);
    EXPECT_EQ(g.point(400, 179), 0);
    clipSegment(g, w, 500, 0, 700, 200, 1);        // cut at ymin, then at xmax
    EXPECT_EQ(g.point(520, 20), 1);
    EXPECT_EQ(g.point(519, 19), 0);
    EXPECT_EQ(g.point(610, 110), 0);
}

TEST(PlaceClippedLabel, KeepsThePicturesPointsAndCutsAtTheArea) {
    BareMachine bare;
    bare.machine.selectMode(platform::ScreenMode::Graphics640);
    platform::Graphics& g = bare.machine.graphics;
    g.setPoint(60, 60, 1);
    const LabelArea area{49, 609, 19, 178};
    placeClippedLabel(g, "HH", 45, 60, area);     // the first 4 columns fall left of the area
    EXPECT_EQ(g.point(60, 60), 1);
    EXPECT_EQ(g.point(46, 61), 0);                 // "H" has a lit column 1 points in, dropped
    int lit = 0;
    for (int y = 60; y < 68; ++y)
        for (int x = 49; x < 61; ++x) lit += g.point(x, y);
    EXPECT_GT(lit, 0);
    placeClippedLabel(g, "HH", 300, 178, area);    // nothing left above the bottom
    for (int x = 300; x < 316; ++x) EXPECT_EQ(g.point(x, 178), 0);
}

TEST(ChartRun, DrawsFrameMarginsAndLegendAndPlotsTheDate) {
    SuiteFolder folder;
    folder.writeRun("INPUTS.DAT", defaultRun(View::RaDec));
    Orbits2Session run(folder, kChartNoGrid + "{WAIT 2}");
    EXPECT_EQ(run.at(25, 1, 14), "(YSCALE=27/11)");
    EXPECT_EQ(run.at(25, 35, 15), "RIGHT ASCENSION");
    EXPECT_EQ(run.at(25, 72, 8), "(ZOOM=1)");
    EXPECT_EQ(run.at(1, 1, 10), "SUN HALLEY");
    EXPECT_NE(run.at(1, 12, 5), "EARTH");          // the observer in reverse video
    std::string margin;
    // Row 3 loses its top line to the clearing of the RA-DEC object label;
    // row 21 holds the decimal point.
    for (int r = 4; r <= 23; ++r)
        if (r != 21) margin += run.at(r, 80, 1);
    EXPECT_EQ(margin, "ENTER 21h 00m +000d");
    std::string mag;
    for (int r = 5; r <= 14; ++r) mag += run.at(r, 78, 1);
    EXPECT_EQ(mag, "HALLEY MAG");
    EXPECT_EQ(run.point(49, 19), 1);
    EXPECT_EQ(run.point(609, 179), 1);
    EXPECT_EQ(run.at(2, 67, 8), "<-HALLEY");
    EXPECT_EQ(run.at(2, 18, 3), "D= ");
    EXPECT_EQ(run.at(2, 28, 3), "DS=");
    EXPECT_EQ(run.at(2, 39, 4), "RA= ");
    EXPECT_EQ(run.at(2, 1, 4), "1985");
}

TEST(ChartRun, ZoomOneLabelsAnHourAtBothEdges) {
    SuiteFolder folder;
    RunFile file = defaultRun(View::RaDec);
    file.settings.centreRaHours = 12;
    file.settings.centreHours = 12;
    folder.writeRun("INPUTS.DAT", file);
    Orbits2Session run(folder, kChartNoGrid + "{WAIT 2}");
    // 0h falls on x = 609; its label is drawn again at x = 49.
    int differing = 0, lit = 0;
    for (int y = 180; y < 191; ++y)
        for (int dx = -12; dx < 12; ++dx) {
            const int left = run.point(49 + dx, y), right = run.point(609 + dx, y);
            differing += left != right;
            lit += left;
        }
    EXPECT_GT(lit, 10);
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace astralux::orbits2::testing

namespace astralux::orbits2::testing {
namespace {

// A body whose state puts it far off every screen (a damaged but readable
// run file, or a body passing close to the viewer) is projected to points
// that do not fit a whole number: the conversion must stay defined (the
// sanitizer build checks it) and the run goes on.
TEST(FarOffPoints, ABodyFarOffTheScreenIsDrawnAndTheRunGoesOn) {
    for (const View view : {View::Space, View::RaDec}) {
        for (const float far : {3.0e38f, -1.0e30f, 1.0e-30f}) {
            SCOPED_TRACE(far);
            SuiteFolder folder;
            RunFile file = defaultRun(view);
            file.slot(1).state.positionAU = {far, -far, far};
            file.slot(1).state.velocityAUPerDay = {far, far, -far};
            file.slot(1).previousX = 32767;
            file.slot(1).previousY = -32768;
            folder.writeRun("INPUTS.DAT", file);
            Orbits2Session run(folder, kColour + (view == View::RaDec ? "{UNTIL DRAW GRID}Y" : "") + "{WAIT 2}x{WAIT 1}");
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_NE(run.session.screenText().find("<RETURN>=continue"), std::string::npos) << run.session.screenText();
        }
    }
}

}  // namespace
}  // namespace astralux::orbits2::testing
