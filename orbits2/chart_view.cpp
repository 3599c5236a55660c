// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbits2/chart_view.h"

#include <cmath>
#include <string>

#include "lib/astro/constants.h"
#include "lib/astro/ecliptic_equatorial.h"
#include "lib/astro/ra_dec.h"
#include "lib/data/star_catalogue.h"
#include "lib/identify/constellation_figures.h"
#include "lib/platform/number_format.h"
#include "lib/suite/key_codes.h"
#include "orbits2/halley_events.h"
#include "orbits2/hardcopy_table.h"
#include "orbits2/label_table.h"
#include "orbits2/legend.h"
#include "orbits2/simulation.h"
#include "orbits2/view_geometry.h"
#include "lib/platform/screen_point.h"

namespace astralux::orbits2 {

namespace {

// The area stops one point above the frame's bottom line, while its other three sides lie on the
// outline itself.
LabelArea chartLabelArea(const ChartFrame& f) { return {f.left, f.right, f.top, f.bottom - 1}; }

int roundToInt(float v) { return platform::screenCoordinate(v); }

// numberText can put a blank before a number. Stripping it lets the digits sit directly after text
// such as "(ZOOM=". A leading minus sign is kept, and empty text passes through unchanged.
std::string withoutLeadingBlank(float v) {
    std::string text = platform::numberText(v);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    return text;
}

// Strict on all four sides, so a point on the outline counts as outside. A NaN coordinate fails
// the comparisons and is outside too.
bool insideFrame(const ChartFrame& f, float x, float y) { return f.left < x && x < f.right && f.top < y && y < f.bottom; }

// Polls until a key decides: Return, N or n mean no grid, Y or y mean grid, and other keys are
// ignored. The prompt ends in the default N, which is what Return accepts.
bool askForGrid(platform::Machine& machine) {
    machine.console.printAt(1, 1, "DRAW GRID <N,Y>? N");
    static constexpr int kBlink[3] = {3, 1, 2};
    for (int phase = 0;; phase = (phase + 1) % 3) {
        const std::string key = machine.keyboard.readKey();
        if (key.empty()) {
            // With no key waiting, this underlines the default N in the next of three colours,
            // which makes it blink. The N is character 18 of row 1, so its cell starts at point 17
            // * 8 = 136 and its last row is 7.
            machine.graphics.drawLine(136, 7, 142, 7, kBlink[phase]);
            continue;
        }
        if (key == suite::kKeyReturn || key == "N" || key == "n") return false;
        if (key == "Y" || key == "y") return true;
    }
}

// Besides drawing the marks, this narrows top and bottom to the rows between the poles when a pole
// is on the chart. The caller passes those rows on to the right ascension marks and the random
// stars, so this has to run before them.
void drawDeclinationMarks(Orbits2Run& run, bool grid, int& top, int& bottom) {
    platform::Graphics& g = run.machine.graphics;
    const data::RunSettings& s = run.settings;
    const ChartFrame& f = run.profile.chart;
    const int lit = run.profile.lit;
    const int tick = run.profile.tickLength;
    // One degree is 16 * N * ZOOM / 270 points, so a scale of 1 (N * ZOOM = 27) means 1.6 points
    // per degree. The thresholds below thin the marks to keep labels apart: at scale 1 they are 10
    // degrees or 16 points apart, at scale 5 they are 2 degrees or again 16 points apart.
    const float scale = s.zoom * s.raDecScale / 27.0f;
    // Counting in whole half-degrees keeps the steps exact. For odd counts degrees is truncated
    // toward zero, so the tests on it are made only together with whole.
    for (int halfDegrees = -180; halfDegrees <= 180; ++halfDegrees) {
        const float dec = static_cast<float>(halfDegrees) * 0.5f;
        const bool whole = halfDegrees % 2 == 0;
        const int degrees = halfDegrees / 2;
        bool taken;
        if (scale >= 15) taken = true;
        else if (scale >= 9) taken = whole;
        else if (scale >= 5) taken = whole && degrees % 2 == 0;
        else if (scale >= 2) taken = whole && degrees % 5 == 0;
        else if (scale >= 1) taken = whole && degrees % 10 == 0;
        else taken = whole && degrees % 15 == 0;
        if (!taken) continue;
        const int y = chartPointOfStar(f, s, 0.0f, dec).y;
        // A mark outside the frame is dropped here, before the pole test, so a pole that is off
        // the chart leaves top or bottom as the caller set it.
        if (y < f.top || y > f.bottom) continue;
        if (grid) {
            g.drawLine(f.left, y, f.right, y, lit);
        } else {
            g.drawLine(f.left, y, f.left + tick, y, lit);
            g.drawLine(f.right, y, f.right - tick, y, lit);
        }
        if (!whole) continue;
        // The poles get a line across the full frame even without the grid. The usable rows then
        // begin just below the +90 line and end just above the -90 line, because no sky lies
        // beyond them.
        if (degrees == 90 || degrees == -90) {
            g.drawLine(f.left, y, f.right, y, lit);
            if (degrees == 90) top = y + 1;
            else bottom = y - 1;
        }
        // Zero is written by hand to avoid a sign from the "+##" picture. Its two blanks keep it
        // three characters wide like the other labels, so the degree sign at point 44 fits them
        // all.
        const std::string text = degrees == 0 ? "  0" : platform::formatWithPicture("+##", degrees);
        placeLabel(g, text, 15, y - 3, wholeLabel(text), lit);
        g.drawCircle(44, static_cast<float>(y - 2), static_cast<float>(run.profile.degreeSignRadius), lit);
    }
}

void placeText(platform::Graphics& g, const std::string& text, int x, int y, int lit) {
    placeLabel(g, text, x, y, wholeLabel(text), lit);
}

// Two digits take 16 points, from x - 12 to x + 3, so the h follows directly at x + 4. It sits
// three points higher, like a superscript.
void labelHour(platform::Graphics& g, int hour, int x, int lit) {
    placeText(g, platform::formatWithPicture("##", hour), x - 12, 183, lit);
    placeText(g, "h", x + 4, 180, lit);
}

// equatorRow is 0 when the equator is off the chart. top and bottom are the rows already narrowed
// by the declination marks, so lines and ticks stop at a visible pole.
void drawRightAscensionMarks(Orbits2Run& run, bool grid, int top, int bottom, int equatorRow) {
    platform::Graphics& g = run.machine.graphics;
    const data::RunSettings& s = run.settings;
    const ResolutionProfile& profile = run.profile;
    const ChartFrame& f = profile.chart;
    const int lit = profile.lit;
    const float zoom = s.zoom;
    const float w = chartWidth(f, s);
    for (int quarters = 0; quarters < 96; ++quarters) {
        const float ra = static_cast<float>(quarters) * 0.25f;
        const bool wholeHour = quarters % 4 == 0;
        const bool halfHour = quarters % 2 == 0;
        const int hour = quarters / 4;
        bool taken;
        // Marks get denser as the chart widens: every third hour at ZOOM 1, every second from 2,
        // half hours from 4 and quarter hours from 6.
        if (zoom >= 6) taken = true;
        else if (zoom >= 4) taken = halfHour;
        else if (zoom >= 2) taken = wholeHour && hour % 2 == 0;
        else taken = wholeHour && hour % 3 == 0;
        if (!taken) continue;
        int x = chartPointOfStar(f, s, ra, 0.0f).x;
        // ra runs from 0 to 23.75 whatever the chart's centre, so a mark may need moving by one
        // turn. With the centre at 2 h, 23 h first falls 21 hours to the left; adding W puts it 3
        // hours to the right, where it belongs. If W is wider than the frame, the mark may still
        // be outside and is skipped.
        if (x < f.left) x = roundToInt(static_cast<float>(x) + w);
        if (x > f.right) x = roundToInt(static_cast<float>(x) - w);
        if (x < f.left || x > f.right) continue;
        if (grid) {
            g.drawLine(x, top, x, bottom, lit);
        } else {
            g.drawLine(x, top, x, top + 2, lit);
            g.drawLine(x, bottom, x, bottom - 2, lit);
        }
        // The tick reaches two points to either side of the equator. When the equator is near the
        // frame's top or bottom, the tick runs to the frame line instead.
        if (equatorRow != 0)
            g.drawLine(x, equatorRow < 22 ? f.top : equatorRow - 2, x, equatorRow > 176 ? f.bottom : equatorRow + 2, lit);
        if (wholeHour) {
            labelHour(g, hour, x, lit);
            // At ZOOM 1 the left and right edges are one full turn apart and show the same hour,
            // so an hour on one edge is labelled on the other as well.
            if (zoom == 1 && x == f.left) labelHour(g, hour, f.right, lit);
            else if (zoom == 1 && x == f.right) labelHour(g, hour, f.left, lit);
        } else if (zoom >= profile.minuteLabelZoom && (zoom >= profile.quarterLabelZoom || halfHour)) {
            // Quarter hours are exact in binary, so fraction is exactly 0.25 or 0.75 when halfHour
            // is false. Together the four pieces of the label span x - 24 to x + 23.
            const float fraction = ra - static_cast<float>(hour);
            placeText(g, platform::formatWithPicture("##", hour), x - 24, 183, lit);
            placeText(g, "h", x - 8, 180, lit);
            placeText(g, halfHour ? "30" : (fraction < 0.5f ? "15" : "45"), x, 183, lit);
            placeText(g, "m", x + 16, 180, lit);
        }
    }
}

void printDown(platform::Console& console, int firstRow, int column, std::string_view text) {
    for (std::size_t k = 0; k < text.size(); ++k)
        console.printAt(firstRow + static_cast<int>(k), column, text.substr(k, 1));
}

void printDigit(platform::Console& console, int row, int column, float digit) {
    console.printAt(row, column, platform::formatWithPicture("#", digit));
}

void drawMargins(Orbits2Run& run) {
    platform::Console& console = run.machine.console;
    const data::RunSettings& s = run.settings;
    const ResolutionProfile& p = run.profile;
    if (p.rightAscensionTitle) console.printAt(25, 35, "RIGHT ASCENSION");
    console.printAt(p.yScale.row, p.yScale.column, p.yScale.text + withoutLeadingBlank(s.raDecScale) + "/11)");
    const std::string zoomText = "(ZOOM=" + withoutLeadingBlank(s.zoom) + ")";
    // Right-aligned: the start column is worked back from the end column. "(ZOOM=2)" has 8
    // characters and so starts 7 columns before zoomTextEndColumn.
    console.printAt(25, p.zoomTextEndColumn + 1 - static_cast<int>(zoomText.size()), zoomText);

    const int column = p.marginColumn;
    printDown(console, 3, column, "CENTER");
    auto printTwoDigits = [&](int row, float value) {
        printDigit(console, row, column, static_cast<float>(static_cast<int>(std::trunc(value)) / 10));
        printDigit(console, row + 1, column, static_cast<float>(static_cast<int>(astro::nearest(value)) % 10));
    };
    printTwoDigits(10, s.centreHours);
    console.printAt(12, column, "h");
    printTwoDigits(14, s.centreMinutes);
    console.printAt(16, column, "m");
    // The digits below come from the absolute value, so the sign must be taken from the setting
    // itself; -0.4 still shows its minus.
    console.printAt(18, column, s.centreDecDegrees >= 0 ? "+" : "-");
    // Splits the declination into tens, units and tenths, one digit to a row. For 23.4, tens is 2,
    // units is 3 and the last digit is 234 - 200 - 30 = 4. Text row 21 holds no digit; the single
    // point set at 164 serves there as the decimal point.
    const float a = std::fabs(s.centreDecDegrees);
    const float tens = std::trunc(a / 10.0f);
    const float units = std::trunc(a - 10.0f * tens);
    printDigit(console, 19, column, tens);
    printDigit(console, 20, column, units);
    run.machine.graphics.setPoint(p.marginPointX, 164, p.lit);
    printDigit(console, 22, column, astro::nearest(10.0f * a - 100.0f * tens - 10.0f * units));
    console.printAt(23, column, "d");
}

void drawMagnitudeHeading(Orbits2Run& run) {
    platform::Graphics& g = run.machine.graphics;
    const int x = run.profile.magnitudeArrowX;
    const int lit = run.profile.lit;
    // The text's six trailing blanks fill rows 15 to 20. The arrow (points 112 to 121) and the
    // decimal point at 147 lie in those rows, so they are drawn after the text.
    printDown(run.machine.console, 5, run.profile.magnitudeColumn, "HALLEY MAG      ");
    g.drawLine(x - 4, 117, x, 121, lit);
    g.drawLine(x, 121, x, 112, lit);
    g.drawLine(x, 112, x, 121, lit);
    g.drawLine(x, 121, x + 4, 117, lit);
    g.setPoint(x, 147, lit);
}

void markStar(Orbits2Run& run, float x, float y, float magnitude) {
    if (!insideFrame(run.profile.chart, x, y)) return;
    const int lit = run.profile.lit;
    run.machine.graphics.drawCircle(x, y, 0, lit);
    // Smaller magnitudes are brighter, so stars below magnitude 2 get a circle around their point
    // when brightStars is set.
    if (run.settings.brightStars && magnitude < 2)
        run.machine.graphics.drawCircle(x, y, static_cast<float>(run.profile.brightStarRadius), lit);
}

// Draws one step of a constellation figure, from the previous star p to the current star c, and
// marks both stars. With joined false the line is left out and only the stars appear.
void chartFigureStep(Orbits2Run& run, const data::StarRecord& p, const data::StarRecord& c, bool joined) {
    const data::RunSettings& s = run.settings;
    const ChartFrame& f = run.profile.chart;
    const int lit = run.profile.lit;
    float ra1 = c.raHours, ra0 = p.raHours;
    // Keeps a pair that straddles 0 h together. For 23.5 h and 0.5 h the latter becomes 24.5 h, so
    // the line spans one hour instead of 23 the wrong way round the chart. At most one of the two
    // values is changed.
    if (ra1 < 2 && ra0 > 22) ra1 += 24;
    if (ra0 < 2 && ra1 > 22) ra0 += 24;
    const ScreenPoint p0 = chartPointOfStar(f, s, ra0, p.decDegrees);
    const ScreenPoint p1 = chartPointOfStar(f, s, ra1, c.decDegrees);
    auto drawPair = [&](float x1, float y1, float x0, float y0) {
        if (joined) clipSegment(run.machine.graphics, s.plotWindow, x1, y1, x0, y0, lit);
        markStar(run, x1, y1, c.magnitude);
        markStar(run, x0, y0, p.magnitude);
    };
    drawPair(static_cast<float>(p1.x), static_cast<float>(p1.y), static_cast<float>(p0.x), static_cast<float>(p0.y));
    // If either end falls outside the left or right edge, the step is drawn a second time one full
    // turn away, so the part cut off at one edge shows up at the other. The left edge is tested
    // first, and there is at most one such copy.
    int shift = 0;
    if (p1.x < f.left || p0.x < f.left) shift = 1;
    else if (p1.x > f.right || p0.x > f.right) shift = -1;
    if (shift == 0) return;
    const float w = chartWidth(f, s);
    const float bigX1 = static_cast<float>(p1.x) + static_cast<float>(shift) * w;
    const float bigX0 = static_cast<float>(p0.x) + static_cast<float>(shift) * w;
    if (joined) clipSegment(run.machine.graphics, s.plotWindow, bigX1, static_cast<float>(p1.y), bigX0, static_cast<float>(p0.y), lit);
    // markStar checks the frame again, including the rows. The line above uses the unrounded
    // positions, the star marks the rounded ones.
    if (f.left < bigX1 && bigX1 < f.right) markStar(run, astro::nearest(bigX1), static_cast<float>(p1.y), c.magnitude);
    if (f.left < bigX0 && bigX0 < f.right) markStar(run, astro::nearest(bigX0), static_cast<float>(p0.y), p.magnitude);
}

void chartLabelStep(Orbits2Run& run, const NameLabel& label) {
    const data::RunSettings& s = run.settings;
    const ChartFrame& f = run.profile.chart;
    const LabelArea area = chartLabelArea(f);
    const int lit = run.profile.lit;
    const int len = static_cast<int>(std::char_traits<char>::length(label.text));
    const float w = chartWidth(f, s);
    ScreenPoint at = chartPointOfStar(f, s, label.raHours, label.decDegrees);
    int x = at.x;
    // Characters are 8 points square, so moving up 4 centres the text on the star position's row.
    // Likewise 4 points per character shift a centred label by half its width, and 8 shift a
    // right-aligned one by all of it: 24 and 48 points for six letters.
    const int y = at.y - 4;
    if (label.alignment == LabelAlignment::Centre) x -= 4 * len;
    if (label.alignment == LabelAlignment::Right) x -= 8 * len;
    if (x < f.left) x = roundToInt(static_cast<float>(x) + w);
    else if (x > f.right) x = roundToInt(static_cast<float>(x) - w);
    platform::Graphics& g = run.machine.graphics;
    placeClippedLabel(g, label.text, x, y, area, lit);
    // A label that crosses an edge is placed again one turn away, so its clipped part continues at
    // the opposite edge.
    if (x < f.left) placeClippedLabel(g, label.text, roundToInt(static_cast<float>(x) + w), y, area, lit);
    else if (x + 8 * len > f.right) placeClippedLabel(g, label.text, roundToInt(static_cast<float>(x) - w), y, area, lit);
}

void drawRandomStars(Orbits2Run& run, int top, int bottom) {
    const data::PlotWindow& w = run.settings.plotWindow;
    for (int k = 0; k < 350; ++k) {
        // The row is drawn from the generator before the column, and both are taken even if the
        // point is then rejected. Changing this order or skipping a call would change the star
        // pattern for a given random sequence.
        const int y = roundToInt(run.machine.random.next() * (w.y2 - w.y1) + w.y1);
        const int x = roundToInt(run.machine.random.next() * (w.x2 - w.x1) + w.x1);
        if (top < y && y < bottom) run.machine.graphics.setPoint(x, y, run.profile.lit);
    }
}

}  // namespace

ApparentPosition apparentPosition(const Orbits2Run& run, int i) {
    const astro::Vector3& viewer = run.object(run.settings.viewBody).state.positionAU;
    const astro::Vector3& target = run.object(i).state.positionAU;
    astro::Vector3 relative;
    // Positions are measured from the Sun, so the Sun as seen by the viewer is simply the viewer's
    // position negated. The general difference would give a zero vector here, which has no
    // direction.
    if (i == run.settings.viewBody) relative = {-viewer.x, -viewer.y, -viewer.z};
    else relative = {target.x - viewer.x, target.y - viewer.y, target.z - viewer.z};
    const astro::RaDec raDec = astro::raDecFromEquatorial(astro::eclipticToEquatorial(relative), astro::kRaDecOrbits2);
    ApparentPosition a;
    a.raHours = raDec.raRad * 12.0f / astro::kPi;
    a.decDegrees = raDec.decRad * 180.0f / astro::kPi;
    a.distanceAU = raDec.lengthAU;
    a.sunDistanceAU = std::sqrt(target.x * target.x + target.y * target.y + target.z * target.z);
    // A state that overflowed single precision has no direction: its figures
    // read 0 (the point itself stays off the chart).
    const float raShown = std::isfinite(a.raHours) ? a.raHours : 0.0f;
    const float decShown = std::isfinite(a.decDegrees) ? a.decDegrees : 0.0f;
    a.hours = static_cast<int>(std::trunc(raShown));
    // Rounding can reach 60 minutes, which carries into the hour and past midnight: 23.995 h gives
    // 23 h and 59.7 min, rounded to 60, and so reads 0 h 0 min.
    a.minutes = static_cast<int>(astro::nearest((raShown - static_cast<float>(a.hours)) * 60.0f));
    if (a.minutes == 60) {
        a.minutes = 0;
        a.hours = (a.hours + 1) % 24;
    }
    a.degrees = static_cast<int>(std::trunc(decShown));
    // The minutes are counted without sign, and a carry moves the degrees away from zero. -16.995
    // gives -16 and 60, which becomes -17 and 0.
    a.arcMinutes = static_cast<int>(astro::nearest(std::fabs(decShown - static_cast<float>(a.degrees)) * 60.0f));
    if (a.arcMinutes == 60) {
        a.arcMinutes = 0;
        a.degrees += static_cast<int>(astro::sgn(decShown));
    }
    return a;
}

void drawChartStart(Orbits2Run& run) {
    platform::Machine& machine = run.machine;
    platform::Graphics& g = machine.graphics;
    platform::Console& console = machine.console;
    data::RunSettings& s = run.settings;
    const ResolutionProfile& profile = run.profile;
    const ChartFrame& f = profile.chart;
    const int right = profile.widthPixels - 1;

    console.clearScreen();
    // The question needs a screen of its own: the screen is cleared again after the answer so that
    // the prompt does not remain in the picture.
    const bool grid = askForGrid(machine);
    console.showCursor(false);
    console.clearScreen();
    g.drawBox(f.left, f.top, f.right, f.bottom, profile.lit);
    printDown(console, 8, 1, "DECLINATION");

    // Row 0 doubles as the value for an equator that is off the chart; drawRightAscensionMarks
    // then leaves out its equator ticks.
    int equatorRow = chartPointOfStar(f, s, 0.0f, 0.0f).y;
    if (equatorRow >= f.top && equatorRow <= f.bottom) g.drawLine(f.left, equatorRow, f.right, equatorRow, profile.lit);
    else equatorRow = 0;

    // Both start as the plot window's rows. drawDeclinationMarks takes them by reference and may
    // narrow them, so the calls below depend on this order.
    int top = roundToInt(s.plotWindow.y1);
    int bottom = roundToInt(s.plotWindow.y2);
    drawDeclinationMarks(run, grid, top, bottom);
    drawRightAscensionMarks(run, grid, top, bottom, equatorRow);
    s.randomStarRowLimits = {static_cast<std::int16_t>(top), static_cast<std::int16_t>(bottom)};
    drawMargins(run);
    g.drawFilledBox(0, 0, right, 14, 0);
    if (run.cometActive()) drawMagnitudeHeading(run);

    // The catalogue is gone through whether or not constellations are wanted; the setting only
    // chooses between drawn and hidden lines, so the stars are not tied to it.
    identify::drawConstellationFigures(machine, run.paths.starCatalogue,
                                       s.constellations ? identify::FigureLines::Drawn : identify::FigureLines::Hidden,
                                       [&run](const data::StarRecord& p, const data::StarRecord& c, bool joined) {
                                           chartFigureStep(run, p, c, joined);
                                       });
    g.drawFilledBox(0, 0, right, 7, 0);
    // Names need a vertical scale of at least 20, and the second set is added only from ZOOM 4.
    if (s.constellations && s.constellationNames && s.raDecScale >= 20) {
        for (const NameLabel& label : labelsAtEveryZoom()) chartLabelStep(run, label);
        if (s.zoom >= 4)
            for (const NameLabel& label : labelsAtCloseZoom()) chartLabelStep(run, label);
    }
    if (s.randomStars) drawRandomStars(run, top, bottom);
    drawLegend(run);
    drawObjectLabel(run);
}

void plotChartStep(Orbits2Run& run) {
    data::RunSettings& s = run.settings;
    const ChartFrame& f = run.profile.chart;
    const float w = chartWidth(f, s);
    startTablePage(run);
    bool firstRowOfStep = true;
    for (int i = s.firstBody; i <= s.lastBody; ++i) {
        data::ObjectRecord& object = run.object(i);
        if (!object.plot) continue;
        const ApparentPosition a = apparentPosition(run, i);
        if (i == s.listedBody) showObjectReadout(run, i, a);
        if (object.hardcopy && !s.loadedRun) writeTableRow(run, i, a, firstRowOfStep);

        const ScreenPoint at = chartPointOfObject(f, s, a.raHours, a.decDegrees);
        int x = at.x;
        const int y = at.y;
        // A turn is applied only if it brings the point inside the opposite edge. With edges 50
        // and 550 and W = 500, x = 30 becomes 530. With W = 1000 it would become 1030, so x stays
        // 30 and clipping deals with it.
        if (x < f.left) {
            const int wrapped = roundToInt(static_cast<float>(x) + w);
            if (wrapped < f.right) x = wrapped;
        }
        if (x > f.right) {
            const int wrapped = roundToInt(static_cast<float>(x) - w);
            if (wrapped > f.left) x = wrapped;
        }
        // On the first plot there is no earlier place, so the segment starts and ends at the
        // current point instead of coming from an old one.
        if (s.firstPlotPending) {
            object.previousX = static_cast<std::int16_t>(x);
            object.previousY = static_cast<std::int16_t>(y);
        }
        const float px = object.previousX, py = object.previousY;
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        platform::Graphics& g = run.machine.graphics;
        const int colour = object.body.colour;
        // A step across the chart's edge is drawn as its two wrapped halves.
        if (std::fabs(px - fx) >= 100.0f * run.profile.horizontalScale) {
            // The ends are sorted into left and right, then each is paired with the other moved by
            // one turn. With W = 500, points at 55 and 545 give the segments 55 to 45 and 555 to
            // 545, which the plot window clips at its two sides. A jump that a turn does not bring
            // within near points draws nothing.
            const bool previousLeft = px < fx;
            const float lx = previousLeft ? px : fx, ly = previousLeft ? py : fy;
            const float rx = previousLeft ? fx : px, ry = previousLeft ? fy : py;
            const float near = 200.0f * run.profile.horizontalScale;
            if (std::fabs(lx - (rx - w)) < near) clipSegment(g, s.plotWindow, lx, ly, rx - w, ry, colour);
            if (std::fabs((lx + w) - rx) < near) clipSegment(g, s.plotWindow, lx + w, ly, rx, ry, colour);
        } else {
            clipSegment(g, s.plotWindow, px, py, fx, fy, colour);
        }
        markChartApproach(run, i, x, y);
        // The place is stored after wrapping, so the next step is compared with the point as
        // plotted.
        object.previousX = static_cast<std::int16_t>(x);
        object.previousY = static_cast<std::int16_t>(y);
    }
    // Cleared only after the loop, because the flag must hold for every object plotted in this
    // first step.
    s.firstPlotPending = false;
}

void drawObjectLabel(Orbits2Run& run) {
    const data::RunSettings& s = run.settings;
    const ResolutionProfile& p = run.profile;
    if (!s.raDecMode || !run.object(s.listedBody).plot) return;
    // The cleared band reaches one point below the row in ORBITS2.
    const int top = 8 * (p.objectLabel.row - 1);
    const int bottom = p.objectLabel.row == 2 ? 16 : top + 7;
    run.machine.graphics.drawFilledBox(p.objectLabelClearLeft, top, p.objectLabelClearRight, bottom, 0);
    // The view-from object's own entry holds the Sun's position, so it is named accordingly. Other
    // names are cut to the profile's length to fit the space.
    const std::string name = s.listedBody == s.viewBody
                                 ? std::string("SUN")
                                 : run.displayName(s.listedBody).substr(0, static_cast<std::size_t>(p.objectLabelLength));
    run.machine.console.printAt(p.objectLabel.row, p.objectLabel.column, p.objectLabelPrefix + name);
}

}  // namespace astralux::orbits2
