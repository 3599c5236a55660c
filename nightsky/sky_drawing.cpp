// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <cmath>
#include <string>

#include "lib/astro/constants.h"
#include "lib/astro/low_precision_sun.h"
#include "lib/astro/sidereal_time.h"
#include "lib/data/star_catalogue.h"
#include "lib/identify/constellation_figures.h"
#include "lib/platform/number_format.h"
#include "lib/suite/key_codes.h"
#include "nightsky/body_symbols.h"
#include "nightsky/sky_drawing.h"
#include "lib/platform/screen_point.h"

namespace astralux::nightsky {

using astro::kPi;
using astro::nearest;

namespace {

constexpr int kBottomRow = 25;
// Row 25 of the text screen covers pixel rows 192 to 199, so a box that ends here clears that row
// to its last line.
constexpr int kPictureBottom = 199;

// Terrain figures, drawn from the pen's place upwards.
constexpr const char* kTree = "U7G5E5F5H5U2G5E5F5H5U2G4E4F4H4U2G3E3F3H3U2G2E2F2H2U2G1E1F1H1";
// The strokes come back to their start: 5 left, 5 up, 5 up to the ridge, 5 down from it, 5 down, 5
// left. The outline must stay closed, because the fill in drawHorizonAndTerrain is bounded by it.
constexpr const char* kHouseOutline = "L5U5E5F5D5L5";
constexpr const char* kHouseInner = "U1L4U4E4F4D4L4D1";

// Eight labels of two characters in steps of 45 degrees from north, cut out by position in
// drawCompass. Single letters carry a trailing space, which keeps the pairs aligned and also tells
// drawCompass to shift them.
constexpr const char* kCompassLabels = "N NEE SES SWW NW";

void selectPictureMode(NightskyRun& run) {
    platform::Machine& machine = run.machine;
    platform::Display& display = machine.display;
    if (run.profile.singleColour) {
        // The mode is selected only when the display is not in it yet, so a redraw just clears the
        // screen. selectHighResolution also applies the user's foreground colour.
        if (display.mode() != run.profile.mode) selectHighResolution(run);
        machine.console.clearScreen();
    } else {
        machine.selectMode(run.profile.mode);
        display.setBackground320(0);
        display.setPalette320(static_cast<platform::Palette>(run.settings.palette & 1));
        machine.console.clearScreen();
    }
    machine.console.setColour(run.profile.textColour, 0);
    machine.console.showCursor(false);
}

// Draws the declination circles from +80 to -80, then the hour lines from 0 to 23, both as chains
// of short segments between projected points. The return value of drawSkySegment tells each pass
// whether a line is still in the picture, so it can stop early. The progress text on row 25 is
// blanked after each pass.
void drawGridLines(NightskyRun& run, const SkyProjection& sky) {
    platform::Console& console = run.machine.console;
    const ResolutionProfile& profile = run.profile;
    // Two neighbouring points this far apart or more in x are not joined: they lie at opposite
    // sides of the picture, and the line would run right across it.
    const float wrap = profile.wrapLimitX;
    const int colour = run.ink(3);
    auto segment = [&](float x1, float y1, float x2, float y2) { return drawSkySegment(run, colour, x1, y1, x2, y2); };
    console.showCursor(false);

    console.printAt(kBottomRow, profile.decTextColumn, "Drawing DECLINATION grid line ");
    // Circles that draw nothing before the first visible one do not end the pass. If +80 and +70
    // are out of view, +60 to -30 draw and -40 does not, the pass stops at -40.
    bool nothingDrawnYet = true;
    for (int dec = 80; dec >= -80; dec -= 10) {
        console.locate(kBottomRow, profile.decValueColumn);
        console.print(dec);
        // The spaces wipe digits left over from a longer number, as when 0 follows 10.
        console.print("   ");
        bool lineDrew = false;
        SkyPoint previous = sky.project(0.0f, static_cast<float>(dec));
        // Hour 0 is the starting point, so the loop begins at 1, and hour 24 closes the circle
        // with the last of 24 segments.
        for (int ra = 1; ra <= 24; ++ra) {
            const SkyPoint p = sky.project(static_cast<float>(ra), static_cast<float>(dec));
            if (std::abs(p.x - previous.x) < wrap &&
                segment(static_cast<float>(previous.x), static_cast<float>(previous.y), static_cast<float>(p.x),
                        static_cast<float>(p.y)))
                lineDrew = true;
            previous = p;
        }
        const bool endsHere = !nothingDrawnYet && !lineDrew;
        if (lineDrew) nothingDrawnYet = false;
        if (endsHere) break;
    }
    blankBottomRow(run.machine, profile, profile.gridBlankTop);

    console.printAt(kBottomRow, profile.raTextColumn, "Drawing RIGHT ASCENSION grid line ");
    for (int ra = 0; ra <= 23; ++ra) {
        console.locate(kBottomRow, profile.raHourColumn);
        if (profile.raHourPicture) {
            console.print(platform::formatWithPicture("###", static_cast<double>(ra)));
        } else {
            console.print(ra);
            console.print("   ");
        }
        const float raHours = static_cast<float>(ra);
        // The line of hour 0 starts 2 degrees nearer the pole than the others, which start at 80.
        SkyPoint previous = sky.project(raHours, ra == 0 ? 82.0f : 80.0f);
        bool drewSomething = false;
        for (int dec = 70; dec >= -80; dec -= 10) {
            const SkyPoint p = sky.project(raHours, static_cast<float>(dec));
            bool ended = false;
            if (std::abs(p.x - previous.x) < wrap) {
                const bool drew = segment(static_cast<float>(previous.x), static_cast<float>(previous.y),
                                          static_cast<float>(p.x), static_cast<float>(p.y));
                if (drew) drewSomething = true;
                // A line ends at its first invisible segment after a visible one. A segment
                // skipped by the wrap test leaves this false, so the line goes on at the other
                // side of the picture.
                ended = drewSomething && !drew;
            }
            if (ended) break;
            // Rings on the celestial equator mark hours 0, 3, 6 and so on up to 21, and a second,
            // wider ring singles out hour 0.
            if (dec == 0 && ra % 3 == 0) {
                run.machine.graphics.drawCircle(static_cast<float>(p.x), static_cast<float>(p.y), 5.0f, colour);
                if (ra == 0) run.machine.graphics.drawCircle(static_cast<float>(p.x), static_cast<float>(p.y), 7.0f, colour);
            }
            previous = p;
        }
        if (ra == 0) {
            const SkyPoint p = sky.project(0.0f, -82.0f);
            if (std::abs(p.x - previous.x) < wrap)
                segment(static_cast<float>(previous.x), static_cast<float>(previous.y), static_cast<float>(p.x),
                        static_cast<float>(p.y));
        }
    }
    blankBottomRow(run.machine, profile, profile.gridBlankTop);
}

// Sets up the status and failure texts for the shared figure walk and hands it a step that
// projects two stars, joins them if asked and marks both. The walk itself reads the catalogue and
// decides which stars form a pair.
void drawStars(NightskyRun& run, const SkyProjection& sky) {
    const ResolutionProfile& profile = run.profile;
    identify::FigureWalkTexts texts;
    texts.statusRow = kBottomRow;
    texts.statusColumn = profile.constellationStatusColumn;
    texts.statusText = "(Drawing CONSTELLATION    )";
    texts.abbreviationColumn = profile.constellationCodeColumn;
    texts.discardWaitingKeys = profile.discardKeysBeforeWalk;
    texts.failureRow = kBottomRow;
    texts.failurePrefix = profile.starFailurePrefix;
    texts.failureSuffix = profile.starFailureSuffix;
    texts.failureBells = 0;
    texts.clearFailureRow = false;

    // A star is a point, with a ring when it is of magnitude 2 or brighter.
    auto mark = [&run](const SkyPoint& p, float magnitude) {
        // Rows from 192 down belong to the text on row 25, so a star at y 191 is still marked and
        // one at 192 is not.
        if (p.y >= 192) return;
        platform::Graphics& g = run.machine.graphics;
        g.drawCircle(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f, run.ink(3));
        if (magnitude <= 2.0f)
            g.drawCircle(static_cast<float>(p.x), static_cast<float>(p.y),
                         static_cast<float>(run.profile.brightStarRadius), run.ink(3));
    };
    // The step holds references to sky, mark, profile and run, so it may be used only while
    // drawStars is running.
    const identify::FigureStep step = [&](const data::StarRecord& previous, const data::StarRecord& current,
                                          bool joined) {
        const SkyPoint p = sky.project(previous.raHours, previous.decDegrees);
        const SkyPoint c = sky.project(current.raHours, current.decDegrees);
        // A figure line has to pass the wrap limits in both directions, since two stars of one
        // figure can land at opposite edges of the picture.
        if (joined && std::abs(c.x - p.x) < profile.wrapLimitX && std::abs(c.y - p.y) < profile.wrapLimitY)
            drawSkySegment(run, run.ink(1), static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(c.x),
                           static_cast<float>(c.y));
        // The stars are marked after their line, so points and rings lie on top of it.
        mark(c, current.magnitude);
        mark(p, previous.magnitude);
    };
    const identify::FigureLines lines =
        run.settings.drawConstellations ? identify::FigureLines::Drawn : identify::FigureLines::Hidden;
    identify::drawConstellationFigures(run.machine, run.paths.starCatalogue, lines, step, texts);
}

void drawEcliptic(NightskyRun& run, const SkyProjection& sky) {
    const ResolutionProfile& profile = run.profile;
    // This stands before the test of the setting because it also wipes what the star walk left on
    // row 25, whether or not the ecliptic is wanted.
    blankBottomRow(run.machine, profile, profile.walkBlankTop);
    if (!run.settings.drawEcliptic) return;
    run.machine.console.printAt(kBottomRow, profile.eclipticTextColumn, "(Drawing ECLIPTIC plane projection)");
    const int colour = run.ink(2);

    // Start where the ecliptic leaves the picture, so one trace covers the whole visible arc.
    float ra = 0.0f;
    float step = 1.0f;
    // Walks forward hour by hour to a visible point, then back until the point is outside again.
    // If 0 to 4 are outside and 5 is inside, the walk turns and stops at 4. If 0 is already
    // inside, the result is negative. When nothing is visible up to hour 24, the trace starts from
    // 0. The count of tries ends the walk in any case.
    for (int tries = 0; tries < 48; ++tries) {
        const SkyPoint p = sky.project(ra, 22.44f * std::sin(ra * kPi / 12.0f));
        const bool inside = sky.insideSkyArea(static_cast<float>(p.x), static_cast<float>(p.y));
        if (inside) {
            step = -1.0f;
        } else if (step < 0.0f) {
            break;
        } else if (ra >= 24.0f) {
            ra = 0.0f;
            break;
        }
        ra = ra + step;
    }

    // Turns the starting hour into a day for the Sun's position, with hour 0 at day 79 and 365 /
    // 24 days to the hour. Hour 4 gives about day 139.8, and hour -3 gives about day 33.4.
    const float firstDay = ra * 365.0f / 24.0f + 79.0f;
    bool havePrevious = false;
    bool drewSomething = false;
    SkyPoint previous;
    // The ecliptic is drawn as the Sun's own path, one point a day. A little over a year covers
    // the full circle, but the loop normally leaves as soon as the visible arc has ended.
    for (float D = firstDay; D <= firstDay + 366.0f; D = D + 1.0f) {
        const astro::SunPlace sun = astro::lowPrecisionSun(D);
        const SkyPoint p = sky.project(sun.raHours, sun.decDegrees);
        if (havePrevious && std::abs(p.x - previous.x) < profile.wrapLimitX) {
            const bool drew = drawSkySegment(run, colour, static_cast<float>(previous.x), static_cast<float>(previous.y),
                                             static_cast<float>(p.x), static_cast<float>(p.y));
            if (drew) drewSomething = true;
            if (drewSomething && !drew) break;
        }
        previous = p;
        havePrevious = true;
    }
    blankBottomRow(run.machine, profile, profile.eclipticBlankTop);
}

void drawHorizonAndTerrain(NightskyRun& run) {
    const ResolutionProfile& profile = run.profile;
    platform::Graphics& g = run.machine.graphics;
    g.drawLine(0, 191, profile.widthPixels - 1, 191, run.ink(profile.horizonColour));
    if (!run.settings.drawTerrain) return;
    for (int X = 10; X <= profile.terrainLastX; X += 20) {
        // Each figure is shifted from its 20-pixel place by a random draw: for X 30 and a draw of
        // 0.2, x is 27. A second draw then picks tree or house, a tree below 0.9.
        const int x = static_cast<int>(nearest(static_cast<float>(X) + 10.0f * run.machine.random.next() - 5.0f));
        const bool tree = run.machine.random.next() < 0.9f;
        if (tree) {
            g.setPoint(x, profile.treeBaseY, 1);
            g.drawTurtle(kTree);
        } else if (profile.terrain == TerrainStyle::InnerFigure) {
            // The inner figure in colour 0 clears the point where the fill starts, since a pixel
            // of the border colour there would stop it. It has to come before the outline: both
            // share the pixels of the roof, and drawn second it would cut the roof open and let
            // the fill out.
            g.setPoint(x, 189, 0);
            g.drawTurtle(kHouseInner);
            g.setPoint(x, 190, 2);
            g.drawTurtle(kHouseOutline);
            g.fill(x, 189, 2, 2);
        } else {
            // The box covers just the extent of the house, 5 pixels to either side and from the
            // ridge at 181 to the base at 191. Clearing it first removes anything in colour 1 that
            // would hold up the fill.
            g.drawFilledBox(x - 5, 181, x + 5, 191, 0);
            g.setPoint(x, 191, 1);
            g.drawTurtle(kHouseOutline);
            g.fill(x, 190, 1, 1);
        }
    }
}

void drawTitle(NightskyRun& run) {
    platform::Console& console = run.machine.console;
    const std::string& title = run.settings.title;
    int column = static_cast<int>(nearest(run.profile.titleCentre - static_cast<float>(title.size()) / 2.0f));
    // A title wider than the row starts at its left end and is cut at its right.
    column = std::max(column, 1);
    // The characters left from the starting column to the end of the row, both included: in a row
    // of 40, column 11 leaves 30.
    const std::size_t room = static_cast<std::size_t>(run.profile.columns - column + 1);
    console.printAt(1, column, title.substr(0, std::min(title.size(), room)));
    console.print(suite::kBell);
}

}  // namespace

// The projection keeps a reference to run.profile and a copy of the observer, so it must not
// outlive the profile. Later changes to the settings do not reach it, and a new one has to be
// made.
SkyProjection skyProjectionOf(const NightskyRun& run) {
    const data::SkySettings& s = run.settings;
    const astro::SkyObserver observer{astro::localSiderealTime(s.siderealRadians, s.longitudeRad), s.latitudeRad};
    return SkyProjection(run.profile, observer, s.azimuthRad, s.zenithView);
}

// The order is part of the picture. The mode comes first because selecting it clears the screen,
// terrain comes after the bodies and covers them, and the compass follows the steps that write
// progress text on row 25 and blank it. Horizon, terrain and title belong to the horizon view
// alone.
void drawPicture(NightskyRun& run) {
    selectPictureMode(run);
    const SkyProjection sky = skyProjectionOf(run);
    if (run.settings.drawGrid) drawGridLines(run, sky);
    drawStars(run, sky);
    drawEcliptic(run, sky);
    drawBodies(run, sky);
    if (!sky.zenithView()) drawHorizonAndTerrain(run);
    drawCompass(run.machine, run.profile, sky);
    if (!sky.zenithView()) drawTitle(run);
}

void blankBottomRow(platform::Machine& machine, const ResolutionProfile& profile, int top) {
    machine.graphics.drawFilledBox(0, top, profile.widthPixels - 1, kPictureBottom, 0);
}

bool drawSkySegment(NightskyRun& run, int colour, float x1, float y1, float x2, float y2) {
    // The clipper works in the sky area, so no line reaches the text row. An empty result is
    // passed on as false, which the grid and ecliptic loops read as the end of a visible arc.
    const std::optional<ClippedSegment> s = clipSkySegment(x1, y1, x2, y2, run.profile.skyRight);
    if (!s) return false;
    run.machine.graphics.drawLine(s->x1, s->y1, s->x2, s->y2, colour);
    return true;
}

// Sets its own text colour because identify mode also calls it, to put the letters back after a
// result has been shown on row 25.
void drawCompass(platform::Machine& machine, const ResolutionProfile& profile, const SkyProjection& sky) {
    platform::Console& console = machine.console;
    console.setColour(profile.textColour, 0);
    if (sky.zenithView()) {
        console.printAt(kBottomRow, profile.zenithCompassColumn, "N");
        console.printAt(1, profile.zenithCompassColumn, "S");
        console.printAt(13, 1, "W");
        console.printAt(13, profile.zenithEastColumn, "E");
        return;
    }
    const std::string labels = kCompassLabels;
    for (int i = 0; i <= 7; ++i) {
        const std::string label = labels.substr(static_cast<std::size_t>(2 * i), 2);
        const float A = sky.wrappedAzimuth(static_cast<float>(i) * kPi / 4.0f);
        // The angle from the view azimuth is scaled to pixels. The azimuth is wrapped first, so
        // that a direction just across north from the view comes out near it and not a full turn
        // away.
        int x = platform::screenCoordinate((A - sky.viewAzimuthRad()) * profile.pixelsPerPi / kPi + profile.compassOffset);
        // A single letter is half as wide as a pair, so it moves 4 pixels to stay centred. At x
        // 102 a pair goes to column 13 (106 / 8 = 13.25), while a single letter, moved to 106,
        // goes to column 14 (110 / 8 = 13.75).
        if (label[1] == ' ') x = x + 4;
        const int column = static_cast<int>(nearest(static_cast<float>(x + 4) / 8.0f));
        if (column >= 1 && column <= profile.compassLastColumn) console.printAt(kBottomRow, column, label);
    }
}

}  // namespace astralux::nightsky
