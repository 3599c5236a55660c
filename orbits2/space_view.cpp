// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbits2/space_view.h"

#include <array>
#include <cmath>
#include <string>

#include "lib/astro/constants.h"
#include "lib/data/star_catalogue.h"
#include "lib/identify/constellation_figures.h"
#include "lib/platform/number_format.h"
#include "orbits2/halley_events.h"
#include "orbits2/label_table.h"
#include "orbits2/legend.h"
#include "orbits2/simulation.h"
#include "orbits2/view_geometry.h"
#include "lib/platform/screen_point.h"

namespace astralux::orbits2 {

namespace {

// Starts at point row 16, which keeps name labels off the top two text rows of 8 points each.
LabelArea spaceLabelArea(const ResolutionProfile& p) { return {0, p.widthPixels - 1, 16, 199}; }

int roundToInt(float v) { return platform::screenCoordinate(v); }

// The nine numbers of the basis are three unit vectors in a row: toward the viewer, screen right,
// screen up. viewBasisFor() fills them in this order, and projectSpace() reads them through these
// helpers.
astro::Vector3 toward(const data::ViewBasis& b) { return {b.m[0], b.m[1], b.m[2]}; }
astro::Vector3 right(const data::ViewBasis& b) { return {b.m[3], b.m[4], b.m[5]}; }
astro::Vector3 up(const data::ViewBasis& b) { return {b.m[6], b.m[7], b.m[8]}; }
float dot(const astro::Vector3& a, const astro::Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Factor applied to ecliptic z before projecting: a scale of 11 leaves heights as they are, 22
// doubles them. Stars and objects both use it, so they stay consistent with each other.
float verticalScale(const Orbits2Run& run) { return run.settings.spaceScale / 11.0f; }

// The point the backdrop's next line starts from when an end of it gives no
// point: the last point any projection of the picture gave.
void follow(ScreenPoint& pen, const std::optional<SpaceProjection>& p) {
    if (p) pen = {p->x, p->y};
}

// A star's direction as a point 1 AU from the Sun; nothing when it lies on
// the viewer's side of the sky.
std::optional<SpaceProjection> projectStar(const Orbits2Run& run, float raHours, float decDegrees, ScreenPoint& pen) {
    // Twelve hours are half a turn, so 6 hours become pi/2.
    const float ra = raHours * astro::kPi / 12.0f;
    const float dec = decDegrees * astro::kPi / 180.0f;
    const float x = std::cos(dec) * std::cos(ra), y = std::cos(dec) * std::sin(ra), z = std::sin(dec);
    // Turns equatorial coordinates about the x axis by the obliquity. The celestial pole (0, 0, 1)
    // becomes (0, sin, cos) of that angle, tilted away from the ecliptic pole.
    astro::Vector3 ecliptic{x, y * astro::kCosObliquity + z * astro::kSinObliquity,
                            -y * astro::kSinObliquity + z * astro::kCosObliquity};
    ecliptic.z = ecliptic.z * verticalScale(run);
    const std::optional<SpaceProjection> p = projectSpace(run, ecliptic);
    // The pen moves before the depth test, so a star rejected on the next line can still supply
    // the starting point of a later line.
    follow(pen, p);
    if (!p || !(p->depth < -0.05f)) return std::nullopt;
    return p;
}

void markStar(Orbits2Run& run, int x, int y, float magnitude) {
    const data::PlotWindow& w = run.settings.plotWindow;
    if (!inWindow(w, static_cast<float>(x), static_cast<float>(y))) return;
    const int lit = run.profile.lit;
    run.machine.graphics.drawCircle(static_cast<float>(x), static_cast<float>(y), 0, lit);
    // Smaller magnitudes are brighter, so stars below 2 receive the additional circle.
    if (run.settings.brightStars && magnitude < 2)
        run.machine.graphics.drawCircle(static_cast<float>(x), static_cast<float>(y),
                                        static_cast<float>(run.profile.brightStarRadius), lit);
}

// Handles one pair of stars from the figure data. Both must project, otherwise neither is marked.
// The current star goes first, so the pen ends on the previous one; swapping the calls would
// change where a later line with a failed end starts.
void spaceFigureStep(Orbits2Run& run, const data::StarRecord& p, const data::StarRecord& c, bool joined, ScreenPoint& pen) {
    const std::optional<SpaceProjection> current = projectStar(run, c.raHours, c.decDegrees, pen);
    if (!current) return;
    const std::optional<SpaceProjection> previous = projectStar(run, p.raHours, p.decDegrees, pen);
    if (!previous) return;
    const int cx = current->x, cy = current->y;
    const int px = previous->x, py = previous->y;
    if (joined)
        clipSegment(run.machine.graphics, run.settings.plotWindow, static_cast<float>(cx), static_cast<float>(cy),
                    static_cast<float>(px), static_cast<float>(py), run.profile.lit);
    // Outside the joined test, so the stars appear even when the figure lines are hidden.
    markStar(run, cx, cy, c.magnitude);
    markStar(run, px, py, p.magnitude);
}

void spaceLabelStep(Orbits2Run& run, const NameLabel& label, ScreenPoint& pen) {
    const std::optional<SpaceProjection> at = projectStar(run, label.raHours, label.decDegrees, pen);
    if (!at) return;
    const int len = static_cast<int>(std::char_traits<char>::length(label.text));
    int x = at->x;
    // Characters are 8 points wide: a centred five-letter name moves 20 points left, a
    // right-aligned one 40.
    if (label.alignment == LabelAlignment::Centre) x -= 4 * len;
    if (label.alignment == LabelAlignment::Right) x -= 8 * len;
    placeClippedLabel(run.machine.graphics, label.text, x, at->y, spaceLabelArea(run.profile), run.profile.lit);
}

void drawRandomStars(Orbits2Run& run) {
    const data::PlotWindow& w = run.settings.plotWindow;
    for (int k = 0; k < 500; ++k) {
        // Each star takes its row from the random sequence first and its column second; exchanging
        // the two lines would give a different sky from the same sequence.
        const int y = roundToInt(astro::nearest(run.machine.random.next() * (w.y2 - w.y1)) + w.y1);
        const int x = roundToInt(astro::nearest(run.machine.random.next() * (w.x2 - w.x1)) + w.x1);
        run.machine.graphics.setPoint(x, y, run.profile.lit);
    }
}

// Each end projected in turn: an end that gives no point keeps the last one.
void drawProjectedLine(Orbits2Run& run, const astro::Vector3& a, const astro::Vector3& b, ScreenPoint& pen) {
    follow(pen, projectSpace(run, a));
    // Copied before the second projection overwrites the pen. If neither end projects, both ends
    // of the line are the old pen position.
    const ScreenPoint from = pen;
    follow(pen, projectSpace(run, b));
    run.machine.graphics.drawLine(from.x, from.y, pen.x, pen.y, run.profile.lit);
}

// Each pass draws the two sides that meet at one corner, and the two corners are opposite, so two
// passes close the square. The points have z = 0, so the vertical scale has nothing to change.
void drawEclipticSquare(Orbits2Run& run, float s, ScreenPoint& pen) {
    for (float c : {-1.0f, 1.0f}) {
        drawProjectedLine(run, {c * s, c * s, 0}, {-c * s, c * s, 0}, pen);
        drawProjectedLine(run, {c * s, c * s, 0}, {c * s, -c * s, 0}, pen);
    }
    // A tick outward from the middle of the +x side, a tenth of s long: from 1.1 to 1.21 for the
    // small square. It shows which way the x axis, right ascension 0, points.
    drawProjectedLine(run, {s, 0, 0}, {1.1f * s, 0, 0}, pen);
}

}  // namespace

// Builds three perpendicular unit vectors. At longitude 0 and latitude 0 they are the x, y and z
// axes. Screen right has no z part, so it stays in the ecliptic at any latitude, and the basis
// remains valid when looking straight down from 90 degrees.
data::ViewBasis viewBasisFor(float longitudeDeg, float latitudeDeg) {
    const float l = longitudeDeg * astro::kPi / 180.0f;
    const float b = latitudeDeg * astro::kPi / 180.0f;
    data::ViewBasis basis;
    basis.m = {std::cos(b) * std::cos(l), std::cos(b) * std::sin(l), std::sin(b),
               -std::sin(l),              std::cos(l),              0.0f,
               -std::sin(b) * std::cos(l), -std::sin(b) * std::sin(l), std::cos(b)};
    return basis;
}

// Perspective division by the distance from the viewer along the line of sight. It depends on
// viewBasis and projectionDistance, which drawSpaceStart() sets. A returned point may still lie
// outside the plot window, so callers test that themselves.
std::optional<SpaceProjection> projectSpace(const Orbits2Run& run, const astro::Vector3& point) {
    const data::ViewBasis& basis = run.settings.viewBasis;
    SpaceProjection p;
    const float dp = run.projectionDistance;
    p.depth = dot(point, toward(basis));
    const float x = dot(point, right(basis));
    const float y = dot(point, up(basis));
    // Leaves q at about 0.05 or more, so the divisions below never meet zero or a point behind the
    // viewer.
    if (dp - 0.05f < p.depth) return std::nullopt;
    const float q = dp - p.depth;
    const float sx = run.profile.spacePointsAcross * 2.0f * x / q;
    // With the viewer at 3, a point at depth 1 and 1 up has q = 2, so sy = 82 * 2 * 1 / 2 = 82 and
    // the row is 99 - 82 = 17.
    const float sy = kSpacePointsUp * 2.0f * y / q;
    // Checked before rounding, which keeps the coordinates small enough for the 16-bit previousX
    // and previousY of an object.
    if (std::fabs(sx) > 1000.0f || std::fabs(sy) > 1000.0f) return std::nullopt;
    p.alongRight = x;
    p.alongUp = y;
    p.sx = sx;
    p.sy = sy;
    p.x = roundToInt(sx + run.profile.spaceCentreX);
    p.y = roundToInt(kSpaceCentreY - sy);
    return p;
}

void drawSpaceRowTwoLabels(Orbits2Run& run) {
    const data::RunSettings& s = run.settings;
    const ResolutionProfile& p = run.profile;
    platform::Console& console = run.machine.console;
    const std::array<double, 2> angles{s.viewLongitudeDeg, s.viewLatitudeDeg};
    console.printAt(p.viewAngles.row, p.viewAngles.column, platform::formatWithPicture(p.viewAnglesPicture, angles));
    // Printed after the angles so their text cannot overwrite the sign. Latitude 0 also gets a
    // plus.
    if (s.viewLatitudeDeg >= 0) console.printAt(p.viewAngles.row, p.latitudeSignColumn, "+");
    console.printAt(p.eclipticText.row, p.eclipticText.column, p.ecliptic);
    const int tickY = p.eclipticBoxTop + 4;
    run.machine.graphics.drawBox(p.eclipticBoxLeft, p.eclipticBoxTop, p.eclipticBoxRight, p.eclipticBoxBottom, p.lit);
    run.machine.graphics.drawLine(p.eclipticBoxRight, tickY, p.eclipticTickRight, tickY, p.lit);
}

// Draws from back to front, and the order matters: the basis comes before any projection, the
// backdrop is projected from the Sun, and the viewer's real distance is set only for what follows.
// The legend and the row-2 labels come last, over the picture.
void drawSpaceStart(Orbits2Run& run) {
    platform::Machine& machine = run.machine;
    data::RunSettings& s = run.settings;
    s.viewBasis = viewBasisFor(s.viewLongitudeDeg, s.viewLatitudeDeg);
    // With distance 0 the eye is at the Sun, so a star's direction alone decides its place and its
    // assumed 1 AU cancels out. Star and label projection must finish before the real distance is
    // set below.
    run.projectionDistance = 0.0f;
    machine.console.showCursor(false);
    machine.console.clearScreen();
    // One pen serves figures, labels and ecliptic squares, so a square's line whose end fails can
    // start from the last point of the backdrop.
    ScreenPoint pen;
    identify::drawConstellationFigures(machine, run.paths.starCatalogue,
                                       s.constellations ? identify::FigureLines::Drawn : identify::FigureLines::Hidden,
                                       [&run, &pen](const data::StarRecord& p, const data::StarRecord& c, bool joined) {
                                           spaceFigureStep(run, p, c, joined, pen);
                                       });
    const ResolutionProfile& profile = run.profile;
    const int right = profile.widthPixels - 1;
    machine.graphics.drawFilledBox(0, 0, right, 7, 0);
    if (profile.clearRowOfViewAngles) {
        // Text row r covers point rows 8(r - 1) to 8(r - 1) + 7; row 25 is 192 to 199.
        const int top = 8 * (profile.viewAngles.row - 1);
        machine.graphics.drawFilledBox(0, top, right, top + 7, 0);
    }
    if (s.constellations && s.constellationNames) {
        for (const NameLabel& label : labelsAtEveryZoom()) spaceLabelStep(run, label, pen);
        for (const NameLabel& label : labelsAtCloseZoom()) spaceLabelStep(run, label, pen);
    }
    if (s.randomStars) drawRandomStars(run);
    // The disc shrinks with distance but keeps a base of 1: at 3 AU it is 42 / 3 + 1 = 15, at 42
    // AU it is 2, before the horizontal scale. The distance must not be zero.
    const int sunRadius = roundToInt((42.0f / s.distanceAU + 1.0f) * profile.horizontalScale);
    for (int r = 0; r <= sunRadius; ++r)
        machine.graphics.drawCircle(static_cast<float>(profile.sunCentreX), 100, static_cast<float>(r), profile.lit);
    // From here on projections are made from the viewer's place, as the ecliptic squares and
    // plotSpaceStep() need.
    run.projectionDistance = s.distanceAU;
    if (s.eclipticPlane) {
        drawEclipticSquare(run, 1.1f, pen);
        // The larger square is added only beyond 17 AU; at exactly 17 the small one stands alone.
        if (s.distanceAU > 17) drawEclipticSquare(run, 7.0f, pen);
    }
    drawLegend(run);
    drawSpaceRowTwoLabels(run);
}

// Draws the newest piece of each plotted object's path from its stored screen point to its present
// one. drawSpaceStart() must have run for the current settings, since the basis and projection
// distance come from there.
void plotSpaceStep(Orbits2Run& run) {
    data::RunSettings& s = run.settings;
    const float d = s.distanceAU;
    for (int i = s.firstBody; i <= s.lastBody; ++i) {
        data::ObjectRecord& object = run.object(i);
        if (!object.plot) continue;
        const astro::Vector3& at = object.state.positionAU;
        // An object that gives no point keeps its own last point, so its path
        // never starts from another object's place.
        const std::optional<SpaceProjection> projected = projectSpace(run, {at.x, at.y, at.z * verticalScale(run)});
        if (!projected) continue;
        const SpaceProjection& p = *projected;
        // An object above the window's top edge is not drawn, but its last point is still updated
        // below.
        if (p.depth <= d - 0.05f && static_cast<float>(p.y) >= s.plotWindow.y1) {
            const float q = d - p.depth;
            // Straight-line distance from viewer to object in AU, from the depth difference and
            // the two sideways offsets. The circle shrinks with it: radius 3 at 2 AU, and 0 from 4
            // AU outward.
            const float dist = std::sqrt(p.alongUp * p.alongUp + p.alongRight * p.alongRight + q * q);
            float radius = 6.0f - 1.5f * dist;
            if (radius < 0) radius = 0;
            // The Sun's disc in the points of the 640-point screen.
            const float sx = p.sx / run.profile.horizontalScale;
            // An object is hidden only if it is level with the Sun or beyond it and falls inside
            // an ellipse around the centre, so one passing in front stays visible. At d = 9.5 the
            // limit is 90, which reaches about 9.5 points sideways and 4.5 up or down.
            const bool hiddenBySun = p.depth <= 0 && sx * sx + 4.5f * p.sy * p.sy < 855.0f / d;
            if (!hiddenBySun) {
                const int colour = object.body.colour;
                // There is no earlier point on the first step, so the line starts and ends at the
                // same place instead of coming from a stale position.
                if (s.firstPlotPending) {
                    object.previousX = static_cast<std::int16_t>(p.x);
                    object.previousY = static_cast<std::int16_t>(p.y);
                }
                if (s.circles) {
                    run.machine.graphics.drawCircle(static_cast<float>(p.x), static_cast<float>(p.y),
                                                    astro::nearest(radius * run.profile.horizontalScale), colour);
                } else if (inWindow(s.plotWindow, static_cast<float>(p.x), static_cast<float>(p.y))) {
                    run.machine.graphics.drawLine(object.previousX, object.previousY, p.x, p.y, colour);
                }
                markSpaceApproach(run, i, p.x, p.y);
            }
        }
        // Also done while the object is hidden by the Sun, so when it reappears its line begins at
        // its latest place and does not cut across the disc.
        object.previousX = static_cast<std::int16_t>(p.x);
        object.previousY = static_cast<std::int16_t>(p.y);
    }
    // Cleared after the loop, so the objects handled later in the first step still see the flag.
    s.firstPlotPending = false;
}

}  // namespace astralux::orbits2
