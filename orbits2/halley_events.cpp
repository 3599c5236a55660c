// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbits2/halley_events.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "lib/astro/constants.h"
#include "lib/platform/number_format.h"
#include "lib/suite/timed_pause.h"
#include "orbits2/simulation.h"
#include "orbits2/space_view.h"

namespace astralux::orbits2 {

namespace {

// Works out the comet's magnitude from the current positions and shows it together with the date,
// the object readout, the event messages and the close-approach marks. showMagnitudeAndEvents
// prints the magnitude in the form of the current view, then looks for a message of the day, holds
// it for a timed pause and restores the row. The mark functions take one object and its screen
// point per call; the space view's carries the comet's point over to the Earth's call in run.
// Event days are compared for exact equality, so a step from day 189 to 191 passes perihelion
// unannounced.
bool isEventDay(float dayCount) {
    return dayCount == kPreperihelionApproachDay || dayCount == kPerihelionDay || dayCount == kPostperihelionApproachDay;
}

// The two approach messages need the Earth to be plotted, the perihelion message does not. A null
// result means there is nothing to announce.
const char* eventMessage(const Orbits2Run& run) {
    const float day = run.settings.dayCount;
    const bool earthPlotted = run.object(astro::kEarthSlot).plot;
    if (day == kPreperihelionApproachDay && earthPlotted) return "PRE-PERIHELION CLOSE APPROACH TO EARTH";
    if (day == kPerihelionDay) return "PERIHELION OF COMET HALLEY";
    if (day == kPostperihelionApproachDay && earthPlotted) return "POST-PERIHELION CLOSE APPROACH TO EARTH";
    return nullptr;
}

// Writes the magnitude as a vertical number: tens in row 17, units in row 18, tenths in row 20.
// Row 19 is left untouched, also when the digits are blanked.
void showChartDigits(Orbits2Run& run, std::optional<float> magnitude) {
    platform::Console& console = run.machine.console;
    const int column = run.profile.magnitudeColumn;
    if (!magnitude) {
        for (int row : {17, 18, 20}) console.printAt(row, column, " ");
        return;
    }
    // A comet out beyond every plausible distance has no finite magnitude;
    // held within three digits the conversions below stay defined.
    const float m = std::isnan(*magnitude) ? 999.0f : std::clamp(*magnitude, -999.0f, 999.0f);
    // The digits are split off by truncation and only the tenths are rounded: 7.42 gives 0, 7 and
    // 4.
    int tens = static_cast<int>(std::trunc(m / 10.0f));
    int units = static_cast<int>(std::trunc(m - 10.0f * static_cast<float>(tens)));
    int tenths = static_cast<int>(astro::nearest((m - 10.0f * static_cast<float>(tens) - static_cast<float>(units)) * 10.0f));
    // Rounding can push the tenths to 10, which must carry or the one-digit picture would not hold
    // it. 9.97 splits into 0, 9 and 10, and the two carries turn that into 1, 0 and 0.
    if (tenths == 10) {
        tenths = 0;
        ++units;
        if (units == 10) {
            units = 0;
            ++tens;
        }
    }
    Orbits2Run::Readouts& r = run.readouts;
    r.tens.shown.show(console, 17, column, r.tens.text.format("#", tens));
    r.units.shown.show(console, 18, column, r.units.text.format("#", units));
    r.tenths.shown.show(console, 20, column, r.tenths.text.format("#", tenths));
}

}  // namespace

// Works on squared distances and so needs no square roots: 2.5 log10 of D squared equals 5 log10
// D, and K log10 of r squared equals 2K log10 r. With D and r both 1 the logarithms vanish and the
// result is H.
std::optional<float> halleyMagnitude(const Orbits2Run& run) {
    const astro::Vector3& comet = run.object(astro::kHalleySlot).state.positionAU;
    const astro::Vector3& viewer = run.object(run.settings.viewBody).state.positionAU;
    const float dx = comet.x - viewer.x, dy = comet.y - viewer.y, dz = comet.z - viewer.z;
    const float d2 = dx * dx + dy * dy + dz * dz;
    const float r2 = comet.x * comet.x + comet.y * comet.y + comet.z * comet.z;
    // Written as a negated comparison so that a NaN distance is caught along with zero, before
    // either reaches the logarithm.
    if (!(d2 > 0.0f) || !(r2 > 0.0f)) return std::nullopt;
    // The second pair of constants already applies on the day of perihelion itself.
    const bool afterPerihelion = run.settings.dayCount >= kPerihelionDay;
    const float h = afterPerihelion ? 4.94f : 5.47f;
    const float k = afterPerihelion ? 3.84f : 5.55f;
    return h + (2.5f * std::log(d2) + k * std::log(r2)) / astro::kLn10;
}

void showObjectReadout(Orbits2Run& run, int i, const ApparentPosition& a) {
    platform::Console& console = run.machine.console;
    const ResolutionProfile& p = run.profile;
    Orbits2Run::Readouts& r = run.readouts;
    const std::array<double, 2> distances{a.distanceAU, a.sunDistanceAU};
    r.distances.shown.show(console, p.distances.row, p.distances.column,
                           r.distances.text.format(p.distancesPicture, distances));
    const std::array<double, 4> angles{static_cast<double>(a.hours), static_cast<double>(a.minutes),
                                       static_cast<double>(a.degrees), static_cast<double>(a.arcMinutes)};
    r.angles.shown.show(console, p.angles.row, p.angles.column, r.angles.text.format(p.anglesPicture, angles));
    // The degree sign over the blank under it belongs to the readout: while
    // nothing else touches the cell, neither is drawn again.
    run.machine.graphics.drawCircle(static_cast<float>(p.degreeSignX), static_cast<float>(8 * p.angles.row - 7),
                                    static_cast<float>(p.degreeSignRadius), run.object(i).body.colour);
    // Has to follow the circle, so that the display handed over already includes the degree sign.
    r.angles.shown.settle(run.machine.display);
    // A declination of -0.5 has 0 whole degrees, and a zero prints without a sign, so the minus is
    // put in by hand.
    if (a.degrees == 0 && a.decDegrees < 0) console.printAt(p.angles.row, p.minusZeroColumn, "-");
}

void showDateReadout(Orbits2Run& run) {
    Orbits2Run::Readouts& r = run.readouts;
    writeDateRow(run.settings, run.calendar, r.dateText);
    r.date.show(run.machine.console, 2, 1, r.dateText);
}

void redrawRowTwoLabels(Orbits2Run& run) {
    if (run.settings.raDecMode) drawObjectLabel(run);
    else drawSpaceRowTwoLabels(run);
}

void showMagnitudeAndEvents(Orbits2Run& run) {
    const ResolutionProfile& p = run.profile;
    const std::optional<float> magnitude = halleyMagnitude(run);
    if (run.settings.raDecMode) {
        showChartDigits(run, magnitude);
    } else {
        run.machine.console.printAt(p.spaceMagnitude.row, p.spaceMagnitude.column,
                                    magnitude ? platform::formatWithPicture(p.spaceMagnitudePicture, *magnitude)
                                              : p.spaceMagnitudeBlank);
    }
    // The magnitude is already on the screen at this point, so it shows the new value during the
    // message's pause.
    const char* message = eventMessage(run);
    if (!message) return;
    platform::Graphics& g = run.machine.graphics;
    const int right = p.widthPixels - 1;
    const int top = 8 * (p.eventRow - 1);
    // Away from row 2 the strip under the message is copied first and put back afterwards,
    // whatever it held. For row 25 the strip starts at y = 192.
    if (p.eventRow != 2) {
        const platform::Block under = g.getBlock(0, top, right, top + 7);
        g.drawFilledBox(0, top, right, top + 7, 0);
        run.machine.console.printAt(p.eventRow, p.eventColumn, message);
        suite::timedPause(run.machine, 5);
        g.putBlock(0, top, under, platform::PutAction::Pset);
        return;
    }
    // In row 2 nothing is copied: the part from eventClearLeft rightwards is wiped, and the labels
    // are drawn afresh after the pause. What stands left of that point is kept.
    g.drawFilledBox(p.eventClearLeft, 8, right, 15, 0);
    run.machine.console.printAt(2, p.eventColumn, message);
    suite::timedPause(run.machine, 5);
    g.drawFilledBox(p.eventClearLeft, 8, right, 15, 0);
    redrawRowTwoLabels(run);
}

void markChartApproach(Orbits2Run& run, int i, int x, int y) {
    const data::RunSettings& s = run.settings;
    if (s.halleyReplaced || !s.closeApproaches || !run.object(astro::kHalleySlot).plot) return;
    if (!inWindow(s.plotWindow, static_cast<float>(x), static_cast<float>(y))) return;
    bool mark = false;
    // On the approach days the pair marked is the comet and the Earth, and the comet's circle too
    // depends on the Earth being plotted.
    if ((s.dayCount == kPreperihelionApproachDay || s.dayCount == kPostperihelionApproachDay) &&
        (i == astro::kHalleySlot || i == astro::kEarthSlot) && run.object(astro::kEarthSlot).plot)
        mark = true;
    // At perihelion the partner is the view-from slot, because the chart shows the Sun in the
    // observer's own place.
    if (s.dayCount == kPerihelionDay && (i == astro::kHalleySlot || i == s.viewBody) && run.object(s.viewBody).plot)
        mark = true;
    if (mark)
        run.machine.graphics.drawCircle(static_cast<float>(x), static_cast<float>(y),
                                        static_cast<float>(run.profile.approachRadius), run.profile.lit);
}

void markSpaceApproach(Orbits2Run& run, int i, int x, int y) {
    const data::RunSettings& s = run.settings;
    if (s.halleyReplaced) return;
    if (i == astro::kHalleySlot) {
        // Kept for the Earth's call below. The comet has to be passed first within a step, or the
        // line would start from the point of an earlier one.
        run.halleyScreenX = x;
        run.halleyScreenY = y;
    }
    if (i == astro::kEarthSlot && isEventDay(s.dayCount) && s.closeApproaches && run.object(astro::kHalleySlot).plot)
        run.machine.graphics.drawLine(run.halleyScreenX, run.halleyScreenY, x, y, run.profile.lit);
}

}  // namespace astralux::orbits2
