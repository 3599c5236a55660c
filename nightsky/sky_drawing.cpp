#include <algorithm>
#include <cmath>
#include <string>

#include "lib/astro/constants.h"
#include "lib/astro/sidereal_time.h"
#include "lib/data/star_catalogue.h"
#include "lib/platform/number_format.h"
#include "lib/suite/key_codes.h"
#include "nightsky/sky_view.h"

namespace astralux::nightsky {

using astro::kPi;
using astro::nearest;

namespace {

constexpr int kBottomRow = 25;
constexpr int kPictureBottom = 199;

// Terrain figures, drawn from the pen's place upwards.
constexpr const char* kTree = "U7G5E5F5H5U2G5E5F5H5U2G4E4F4H4U2G3E3F3H3U2G2E2F2H2U2G1E1F1H1";
constexpr const char* kHouseOutline = "L5U5E5F5D5L5";
constexpr const char* kHouseInner = "U1L4U4E4F4D4L4D1";

constexpr const char* kCompassLabels = "N NEE SES SWW NW";

// The low-precision Sun: its equatorial place on day D after 1985 January 0.
struct SunPlace {
    float raHours;
    float decDegrees;
};

SunPlace eclipticSunPlace(float D) {
    const float degToRad = kPi / 180.0f;
    const float L = (280.46f + 0.9856474f * D) * degToRad;
    float g = (357.528f + 0.9856003f * D) * degToRad;
    if (g > 2.0f * kPi) g = g - 2.0f * kPi;
    float lambda = L + (1.915f * std::sin(g) + 0.020f * std::sin(2.0f * g)) * degToRad;
    while (lambda > 2.0f * kPi) lambda = lambda - 2.0f * kPi;
    float alpha = std::atan(std::tan(lambda) * astro::kCosObliquity);
    if (lambda > kPi / 2.0f && lambda < 3.0f * kPi / 2.0f) alpha = alpha + kPi;
    const float delta = std::asin(std::sin(lambda) * astro::kSinObliquity);
    return {alpha * 12.0f / kPi, delta * 180.0f / kPi};
}

}  // namespace

void SkyView::selectPictureMode() {
    platform::Display& display = machine_.display;
    if (profile_.singleColour) {
        if (display.mode() != profile_.mode) {
            machine_.selectMode(profile_.mode);
            if (settings_.hiresColour >= 1 && settings_.hiresColour <= 15)
                display.setForeground640(settings_.hiresColour);
        }
        machine_.console.clearScreen();
    } else {
        machine_.selectMode(profile_.mode);
        display.setBackground320(0);
        display.setPalette320(static_cast<platform::Palette>(settings_.palette & 1));
        machine_.console.clearScreen();
    }
    machine_.console.setColour(profile_.textColour, 0);
    machine_.console.showCursor(false);
}

void SkyView::drawPicture() {
    selectPictureMode();
    const astro::SkyObserver observer{astro::localSiderealTime(settings_.siderealRadians, settings_.longitudeRad),
                                      settings_.latitudeRad};
    projection_.emplace(profile_, observer, settings_.azimuthRad, settings_.zenithView);
    if (settings_.drawGrid) drawGridLines();
    drawStars();
    drawEcliptic();
    drawBodies();
    if (!settings_.zenithView) drawHorizonAndTerrain();
    drawCompass();
    if (!settings_.zenithView) drawTitle();
}

void SkyView::blankBottomRow(int top) {
    machine_.graphics.drawFilledBox(0, top, profile_.widthPixels - 1, kPictureBottom, 0);
}

bool SkyView::segment(float x1, float y1, float x2, float y2) {
    const std::optional<ClippedSegment> s = clipSkySegment(x1, y1, x2, y2, profile_.skyRight);
    if (!s) return false;
    machine_.graphics.drawLine(s->x1, s->y1, s->x2, s->y2, segmentColour_);
    return true;
}

void SkyView::drawGridLines() {
    platform::Console& console = machine_.console;
    const SkyProjection& sky = *projection_;
    const float wrap = profile_.wrapLimitX;
    segmentColour_ = ink(3);
    console.showCursor(false);

    console.printAt(kBottomRow, profile_.decTextColumn, "Drawing DECLINATION grid line ");
    bool nothingDrawnYet = true;
    for (int dec = 80; dec >= -80; dec -= 10) {
        console.locate(kBottomRow, profile_.decValueColumn);
        console.print(dec);
        console.print("   ");
        bool lineDrew = false;
        SkyPoint previous = sky.project(0.0f, static_cast<float>(dec));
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
    blankBottomRow(profile_.gridBlankTop);

    console.printAt(kBottomRow, profile_.raTextColumn, "Drawing RIGHT ASCENSION grid line ");
    for (int ra = 0; ra <= 23; ++ra) {
        console.locate(kBottomRow, profile_.raHourColumn);
        if (profile_.raHourPicture) {
            console.print(platform::formatWithPicture("###", static_cast<double>(ra)));
        } else {
            console.print(ra);
            console.print("   ");
        }
        const float raHours = static_cast<float>(ra);
        SkyPoint previous = sky.project(raHours, ra == 0 ? 82.0f : 80.0f);
        bool drewSomething = false;
        for (int dec = 70; dec >= -80; dec -= 10) {
            const SkyPoint p = sky.project(raHours, static_cast<float>(dec));
            bool ended = false;
            if (std::abs(p.x - previous.x) < wrap) {
                const bool drew = segment(static_cast<float>(previous.x), static_cast<float>(previous.y),
                                          static_cast<float>(p.x), static_cast<float>(p.y));
                if (drew) drewSomething = true;
                ended = drewSomething && !drew;
            }
            if (ended) break;
            if (dec == 0 && ra % 3 == 0) {
                machine_.graphics.drawCircle(static_cast<float>(p.x), static_cast<float>(p.y), 5.0f, ink(3));
                if (ra == 0) machine_.graphics.drawCircle(static_cast<float>(p.x), static_cast<float>(p.y), 7.0f, ink(3));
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
    blankBottomRow(profile_.gridBlankTop);
}

void SkyView::drawStars() {
    const SkyProjection& sky = *projection_;
    segmentColour_ = ink(1);
    data::FigureWalkTexts texts;
    texts.statusRow = kBottomRow;
    texts.statusColumn = profile_.constellationStatusColumn;
    texts.statusText = "(Drawing CONSTELLATION    )";
    texts.abbreviationColumn = profile_.constellationCodeColumn;
    texts.discardWaitingKeys = profile_.discardKeysBeforeWalk;
    texts.failureRow = kBottomRow;
    texts.failurePrefix = profile_.starFailurePrefix;
    texts.failureSuffix = profile_.starFailureSuffix;
    texts.failureBells = 0;
    texts.clearFailureRow = false;

    auto mark = [this](const SkyPoint& p, float magnitude) {
        if (p.y >= 192) return;
        platform::Graphics& g = machine_.graphics;
        g.drawCircle(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f, ink(3));
        if (magnitude <= 2.0f)
            g.drawCircle(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(profile_.brightStarRadius),
                         ink(3));
    };
    const data::FigureStep step = [&](const data::StarRecord& previous, const data::StarRecord& current,
                                      bool joined) {
        const SkyPoint p = sky.project(previous.raHours, previous.decDegrees);
        const SkyPoint c = sky.project(current.raHours, current.decDegrees);
        if (joined && std::abs(c.x - p.x) < profile_.wrapLimitX && std::abs(c.y - p.y) < profile_.wrapLimitY)
            segment(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(c.x), static_cast<float>(c.y));
        mark(c, current.magnitude);
        mark(p, previous.magnitude);
    };
    data::drawConstellationFigures(machine_, paths_.starCatalogue,
                                   settings_.drawConstellations ? data::FigureLines::Drawn : data::FigureLines::Hidden,
                                   step, texts);
}

void SkyView::drawEcliptic() {
    blankBottomRow(profile_.walkBlankTop);
    if (!settings_.drawEcliptic) return;
    const SkyProjection& sky = *projection_;
    machine_.console.printAt(kBottomRow, profile_.eclipticTextColumn, "(Drawing ECLIPTIC plane projection)");
    segmentColour_ = ink(2);

    // Start where the ecliptic leaves the picture, so one trace covers the whole visible arc.
    float ra = 0.0f;
    float step = 1.0f;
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

    const float firstDay = ra * 365.0f / 24.0f + 79.0f;
    bool havePrevious = false;
    bool drewSomething = false;
    SkyPoint previous;
    for (float D = firstDay; D <= firstDay + 366.0f; D = D + 1.0f) {
        const SunPlace sun = eclipticSunPlace(D);
        const SkyPoint p = sky.project(sun.raHours, sun.decDegrees);
        if (havePrevious && std::abs(p.x - previous.x) < profile_.wrapLimitX) {
            const bool drew = segment(static_cast<float>(previous.x), static_cast<float>(previous.y),
                                      static_cast<float>(p.x), static_cast<float>(p.y));
            if (drew) drewSomething = true;
            if (drewSomething && !drew) break;
        }
        previous = p;
        havePrevious = true;
    }
    blankBottomRow(profile_.eclipticBlankTop);
}

void SkyView::drawHorizonAndTerrain() {
    platform::Graphics& g = machine_.graphics;
    g.drawLine(0, 191, profile_.widthPixels - 1, 191, ink(profile_.horizonColour));
    if (!settings_.drawTerrain) return;
    for (int X = 10; X <= profile_.terrainLastX; X += 20) {
        const int x = static_cast<int>(nearest(static_cast<float>(X) + 10.0f * machine_.random.next() - 5.0f));
        const bool tree = machine_.random.next() < 0.9f;
        if (tree) {
            g.setPoint(x, profile_.treeBaseY, 1);
            g.drawTurtle(kTree);
        } else if (profile_.terrain == TerrainStyle::InnerFigure) {
            g.setPoint(x, 189, 0);
            g.drawTurtle(kHouseInner);
            g.setPoint(x, 190, 2);
            g.drawTurtle(kHouseOutline);
            g.fill(x, 189, 2, 2);
        } else {
            g.drawFilledBox(x - 5, 181, x + 5, 191, 0);
            g.setPoint(x, 191, 1);
            g.drawTurtle(kHouseOutline);
            g.fill(x, 190, 1, 1);
        }
    }
}

void SkyView::drawCompass() {
    platform::Console& console = machine_.console;
    console.setColour(profile_.textColour, 0);
    if (settings_.zenithView) {
        console.printAt(kBottomRow, profile_.zenithCompassColumn, "N");
        console.printAt(1, profile_.zenithCompassColumn, "S");
        console.printAt(13, 1, "W");
        console.printAt(13, profile_.zenithEastColumn, "E");
        return;
    }
    const SkyProjection& sky = *projection_;
    const std::string labels = kCompassLabels;
    for (int i = 0; i <= 7; ++i) {
        const std::string label = labels.substr(static_cast<std::size_t>(2 * i), 2);
        const float A = sky.wrappedAzimuth(static_cast<float>(i) * kPi / 4.0f);
        int x = static_cast<int>(nearest((A - settings_.azimuthRad) * profile_.pixelsPerPi / kPi + profile_.compassOffset));
        if (label[1] == ' ') x = x + 4;
        const int column = static_cast<int>(nearest(static_cast<float>(x + 4) / 8.0f));
        if (column >= 1 && column <= profile_.compassLastColumn) console.printAt(kBottomRow, column, label);
    }
}

void SkyView::drawTitle() {
    platform::Console& console = machine_.console;
    const std::string& title = settings_.title;
    int column = static_cast<int>(nearest(profile_.titleCentre - static_cast<float>(title.size()) / 2.0f));
    // A title wider than the row starts at its left end and is cut at its right.
    column = std::max(column, 1);
    const std::size_t room = static_cast<std::size_t>(profile_.columns - column + 1);
    console.printAt(1, column, title.substr(0, std::min(title.size(), room)));
    console.print(suite::BELL);
}

}  // namespace astralux::nightsky
