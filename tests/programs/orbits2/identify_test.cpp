// SPDX-License-Identifier: GPL-2.0-or-later
// Identify mode over the orbit simulation's picture: the mapping from the
// screen to the sky in both views, the Sun and object tests, the star
// search and what the box does.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lib/astro/ecliptic_equatorial.h"
#include "orbits2/chart_view.h"
#include "orbits2/identify_scene.h"
#include "orbits2/space_view.h"
#include "tests/programs/orbits2/orbits2_session.h"

namespace astralux::orbits2::testing {
namespace {

const std::string kMenu = "{UNTIL <RETURN>=continue}";
const std::string kIdentify = kMenu + "I{UNTIL center box on object}";

// A run that stops at its start date.
RunFile stopsAtOnce(View view) {
    RunFile file = defaultRun(view);
    file.settings.endDay = 3;
    file.settings.endYear = 1985;
    return file;
}

// A resumed run whose end date has passed goes straight to the pause menu
// with the previous screen points of the run file: the objects sit where a
// test puts them, on a blank picture.
void writeResumedChart(const SuiteFolder& folder, RunFile file) {
    file.settings.loadedRun = true;
    file.settings.firstPlotPending = false;
    file.settings.runName = "PARKED";
    folder.writeRun("INPUTS.DAT", file);
    const char header[] = {'\xFD', 0, '\xB8', 0, 0, 0, '\x40'};
    const std::string picture = std::string(header, sizeof header) + std::string(16384, '\0') + "\x1A";
    folder.writeText("PARKED.PIC", picture);
}

void park(RunFile& file, int slot, int x, int y) {
    file.slot(slot).previousX = static_cast<std::int16_t>(x);
    file.slot(slot).previousY = static_cast<std::int16_t>(y);
}

// Places slot 5 (MARS) seen from the Earth at a right ascension and
// declination, one AU away.
void placeSeenFromEarth(RunFile& file, float raHours, float decDegrees) {
    const float ra = raHours * astro::kPi / 12.0f, dec = decDegrees * astro::kPi / 180.0f;
    const astro::Vector3 direction = astro::equatorialToEcliptic(
        {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)});
    const astro::Vector3& earth = file.slot(astro::kEarthSlot).state.positionAU;
    file.slot(5).plot = true;
    file.slot(5).state.positionAU = {earth.x + direction.x, earth.y + direction.y, earth.z + direction.z};
}

TEST(ScreenToSky, UndoesTheChartAndTheBackdrop) {
    BareMachine bare;
    Orbits2Run run(bare.machine);
    // Chart: half a point of rounding in each direction.
    const struct {
        float zoom, scale, centreRa, ra, dec;
    } charts[] = {
        {1, 27, 21, 21, 0}, {1, 27, 21, 18.5f, 30}, {1, 11, 21, 23.9f, -40},
        {4, 27, 2, 1.2f, 3},                         // left of the centre across 0 h
        {2, 20, 0.5f, 23.6f, -8},
    };
    for (const auto& c : charts) {
        run.settings = defaultRun(View::RaDec).settings;
        run.settings.zoom = c.zoom;
        run.settings.raDecScale = c.scale;
        run.settings.centreRaHours = c.centreRa;
        const ScreenPoint p = chartPointOfStar(run.profile.chart, run.settings, c.ra, c.dec);
        const astro::EquatorialPosition sky = screenToSky(run, static_cast<float>(p.x), static_cast<float>(p.y));
        EXPECT_NEAR(sky.raHours, c.ra, 0.5f * 24.0f / (560.0f * c.zoom)) << c.ra;
        EXPECT_NEAR(sky.decDegrees, c.dec, 0.5f * 16.875f / (c.zoom * c.scale)) << c.dec;
    }
    // Space view: a star projected from the Sun as the backdrop is, with the
    // vertical scale at 11 and stretched to 22.
    const struct {
        float longitude, latitude, spaceScale, ra, dec;
    } views[] = {
        {270, 45, 11, 6.75f, -16.7f}, {270, 45, 22, 6.75f, -16.7f}, {0, 0, 11, 12.3f, 5.0f}, {120, -30, 22, 20.7f, 45.3f},
    };
    for (const auto& v : views) {
        run.settings = defaultRun(View::Space).settings;
        run.settings.spaceScale = v.spaceScale;
        run.settings.viewBasis = viewBasisFor(v.longitude, v.latitude);
        run.projectionDistance = 0;
        const float ra = v.ra * astro::kPi / 12.0f, dec = v.dec * astro::kPi / 180.0f;
        astro::Vector3 star = astro::equatorialToEcliptic({std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)});
        star.z *= v.spaceScale / 11.0f;
        const std::optional<SpaceProjection> p = projectSpace(run, star);
        ASSERT_TRUE(p);
        ASSERT_LT(p->depth, 0.0f) << "on the far side";
        const astro::EquatorialPosition sky = screenToSky(run, p->sx + 319.5f, 99.0f - p->sy);
        EXPECT_NEAR(sky.raHours, v.ra, 2e-4f) << v.longitude << " " << v.spaceScale;
        EXPECT_NEAR(sky.decDegrees, v.dec, 3e-3f) << v.longitude << " " << v.spaceScale;
    }
}

TEST(IdentifyRun, ObjectsNearTheBoxAreNamedBeforeAnyStar) {
    const struct {
        const char* what;
        int halleyX, halleyY, marsX, marsY, earthX, earthY;
        std::string keys;
        std::string text;   // row 25 from the name's column
        int column;
    } cases[] = {
        // Both within 2 by 1 points of the box: the lower-numbered one.
        {"two objects", 331, 100, 329, 99, 100, 50, "", "HALLEY:   RA= ", 22},
        // 3 points off is too far; the second object is at minus 0 degrees 20 minutes.
        {"minus zero", 332, 99, 329, 98, 100, 50, "", "MARS:   RA=  6h  0m   DEC=  -0", 23},
        {"view-from object", 100, 50, 200, 50, 328, 100, "", "SUN:   RA= ", 24},
        {"box brought back", 100, 50, 200, 50, 329, 99, "66666.", "SUN:   RA= ", 24},
        // Three "5"s make a step of 256 points; past xmax - 4 = 605 the box
        // wraps to xmin + 4 = 54.
        {"wrapped", 54, 99, 200, 50, 100, 50, "55566", "HALLEY:   RA= ", 22},
    };
    for (const auto& c : cases) {
        SuiteFolder folder;
        RunFile file = stopsAtOnce(View::RaDec);
        placeSeenFromEarth(file, 6.0f, -1.0f / 3.0f);
        park(file, 1, c.halleyX, c.halleyY);
        park(file, 5, c.marsX, c.marsY);
        park(file, astro::kEarthSlot, c.earthX, c.earthY);
        writeResumedChart(folder, file);
        Orbits2Session run(folder, kColour + kIdentify + "{SNAP prompt} " + c.keys + "{RETURN}{WAIT 0.5}");
        EXPECT_EQ(run.snapAt("prompt", 24, 19, 47), " Use numbers or arrows to center box on object ") << c.what;
        EXPECT_EQ(run.snapAt("prompt", 25, 19, 47), "<RETURN>= identify, <ESC>=end the Identify mode") << c.what;
        EXPECT_EQ(run.at(25, c.column, static_cast<int>(c.text.size())), c.text) << c.what;
        EXPECT_EQ(run.session.countLog("BELL"), 2) << c.what;   // the menu's and the name's
        EXPECT_EQ(run.session.screenText().find("SEARCHING"), std::string::npos) << c.what;
    }
}

TEST(IdentifyRun, TheBoxKeepsItsStepsAndSizeBetweenVisits) {
    SuiteFolder folder;
    RunFile file = stopsAtOnce(View::RaDec);
    park(file, 1, 345, 99);
    park(file, astro::kEarthSlot, 200, 50);
    writeResumedChart(folder, file);
    // First visit: steps of 16 by 4 and the small box; second visit: one
    // step right from the start (329, 99), onto the comet.
    Orbits2Session run(folder, kColour + kIdentify + " 5-{ESC}" + kIdentify + " 6{RETURN}{UNTIL HALLEY}");
    EXPECT_NE(run.session.screenText().find("HALLEY:   RA="), std::string::npos);
    // While the name is shown the box stays drawn: the small outline.
    for (int x = 343; x <= 347; ++x) {
        EXPECT_EQ(run.point(x, 98), 1) << x;
        EXPECT_EQ(run.point(x, 100), 1) << x;
    }
    EXPECT_EQ(run.point(345, 99), 0);
    EXPECT_EQ(run.point(349, 97), 0) << "not the large box";
}

TEST(IdentifyRun, TheSunIsNamedOnlyInTheSpaceView) {
    for (View view : {View::Space, View::RaDec}) {
        SuiteFolder folder;
        folder.writeRun("INPUTS.DAT", stopsAtOnce(view));
        const std::string start = view == View::Space ? kColour : kChartNoGrid;
        Orbits2Session run(folder, start + kIdentify + " {RETURN}{WAIT 0.5}");
        if (view == View::Space) EXPECT_EQ(run.at(25, 39, 3), "SUN");
        else EXPECT_NE(run.session.screenText().find("SEARCHING CONSTELLATION"), std::string::npos);
    }
}

TEST(IdentifyRun, AStarUnderTheBoxShowsItsRecordAsWritten) {
    const struct {
        float raHours, decDegrees;
        std::string named, place, arc, magnitude;   // the degree and seconds signs between
    } stars[] = {
        {5 + (55 + 10.2f / 60) / 60, 7 + (24 + 24.84f / 60) / 60, "STAR is Betelgeuse       CONSTELLATION is ORION",
         "RA=  5h 55m 10s  DEC= +7", " 24' 25", "   MAG=  0.50"},
        {5 + (32 + .24f / 60) / 60, -(17 + 57.12f / 60) / 60, "STAR is Mintaka       CONSTELLATION is ORION",
         "RA=  5h 32m  0s  DEC= -0", " 17' 57", "   MAG=  2.21"},   // with its 6.9 companion 54" away
    };
    for (const auto& star : stars) {
        SuiteFolder folder;
        RunFile file = stopsAtOnce(View::RaDec);
        file.settings.centreRaHours = star.raHours;
        file.settings.centreDecDegrees = star.decDegrees;
        park(file, 1, 100, 50);
        park(file, astro::kEarthSlot, 200, 50);
        writeResumedChart(folder, file);
        Orbits2Session run(folder, kColour + kIdentify + " {RETURN}{UNTIL STAR is}{SNAP named} {UNTIL MAG=}{WAIT 0.5}");
        const int column = static_cast<int>(std::lround(40 - star.named.size() / 2.0));
        EXPECT_EQ(run.snapAt("named", 25, column, static_cast<int>(star.named.size())), star.named);
        EXPECT_EQ(run.at(25, 19, 24), star.place);
        EXPECT_EQ(run.at(25, 44, 7), star.arc);
        EXPECT_EQ(run.at(25, 51, 1), "\"");
        EXPECT_EQ(run.at(25, 52, 13), star.magnitude);
        EXPECT_EQ(run.point(8 * 2 + 324 + 2, 193), 1) << "the degree sign";
    }
}

TEST(IdentifyRun, SearchEndsAndTheModeGoesOn) {
    const struct {
        const char* what;
        std::string keys;
        std::string message;
        int column;
        bool removeStars;
    } cases[] = {
        {"key during the search", "{UNTIL SEARCHING}x{UNTIL ABANDONING}{SNAP result}", "ABANDONING SEARCH", 32, false},
        {"nothing there", "{UNTIL Cannot}{SNAP result}", "Cannot identify object near box", 24, false},
        {"no catalogue", "{UNTIL ERROR --}{SNAP result}", "ERROR -- Unable to access file 'A:STARS.DAT' properly", 1, true},
    };
    for (const auto& c : cases) {
        SuiteFolder folder;
        RunFile file = stopsAtOnce(View::RaDec);
        folder.writeRun("INPUTS.DAT", file);
        PreparedSession prepared(folder, kChartNoGrid + kMenu + "{SNAP before}I{UNTIL center box on object} {RETURN}" + c.keys +
                                             "{UNTIL center box on object}{SNAP again}{ESC}" + kMenu + "{SNAP menu}");
        if (c.removeStars) folder.remove("STARS.DAT");
        prepared.session.run();
        const auto& snaps = prepared.session.snapshots();
        ASSERT_TRUE(snaps.count("result")) << c.what;
        const std::string result = snaps.at("result");
        EXPECT_NE(result.find(c.message), std::string::npos) << c.what;
        ASSERT_TRUE(snaps.count("menu")) << c.what;
        // Row 25's own texts are back once the message has gone.
        auto bottomRows = [](const std::string& screen) {
            std::size_t start = 0;
            for (int row = 1; row < 24; ++row) start = screen.find('\n', start) + 1;
            return screen.substr(start);
        };
        EXPECT_EQ(bottomRows(snaps.at("menu")), bottomRows(snaps.at("before"))) << c.what;
    }
}

}  // namespace
}  // namespace astralux::orbits2::testing
