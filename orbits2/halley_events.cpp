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

bool isEventDay(float dayCount) {
    return dayCount == kPreperihelionApproachDay || dayCount == kPerihelionDay || dayCount == kPostperihelionApproachDay;
}

const char* eventMessage(const Orbits2Run& run) {
    const float day = run.settings.dayCount;
    const bool earthPlotted = run.object(astro::kEarthSlot).plot;
    if (day == kPreperihelionApproachDay && earthPlotted) return "PRE-PERIHELION CLOSE APPROACH TO EARTH";
    if (day == kPerihelionDay) return "PERIHELION OF COMET HALLEY";
    if (day == kPostperihelionApproachDay && earthPlotted) return "POST-PERIHELION CLOSE APPROACH TO EARTH";
    return nullptr;
}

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
    int tens = static_cast<int>(std::trunc(m / 10.0f));
    int units = static_cast<int>(std::trunc(m - 10.0f * static_cast<float>(tens)));
    int tenths = static_cast<int>(astro::nearest((m - 10.0f * static_cast<float>(tens) - static_cast<float>(units)) * 10.0f));
    if (tenths == 10) {
        tenths = 0;
        ++units;
        if (units == 10) {
            units = 0;
            ++tens;
        }
    }
    Orbits2Run::ReadoutTexts& texts = run.readoutTexts;
    console.printAt(17, column, texts.tens.format("#", tens));
    console.printAt(18, column, texts.units.format("#", units));
    console.printAt(20, column, texts.tenths.format("#", tenths));
}

// The angles readout, then the degree sign's circle over the blank under it.
// Printed again and again they mostly repeat themselves; while the sign's cell
// is untouched since the same circle was drawn there, the blank and the circle
// would only write the points the cell holds, and are left out.
void showAnglesWithDegreeSign(Orbits2Run& run, const std::string& text, float x, float y, float radius, int colour) {
    platform::Console& console = run.machine.console;
    platform::Display& display = run.machine.display;
    platform::Graphics& g = run.machine.graphics;
    const ResolutionProfile& p = run.profile;
    Orbits2Run::DegreeSign& sign = run.degreeSign;
    // The sign's cell: where its points all lie, over a blank of the text.
    int offset = -1;
    const std::optional<platform::Graphics::PointBox> box = g.wholeCircleBox(x, y, radius);
    if (sign.reuse && display.isGraphics() && box && box->left >= 0 && box->top >= 0 &&
        box->left >> 3 == box->right >> 3 && box->top >> 3 == box->bottom >> 3 && (box->top >> 3) + 1 == p.angles.row) {
        offset = (box->left >> 3) + 1 - p.angles.column;
        if (offset < 0 || offset >= static_cast<int>(text.size()) || text[static_cast<std::size_t>(offset)] != ' ' ||
            p.angles.column + offset > display.columns())
            offset = -1;
    }
    const int signColumn = p.angles.column + offset;
    if (offset >= 0 && sign.at == display.cellChangedAt(p.angles.row, signColumn) && sign.x == x && sign.y == y &&
        sign.radius == radius && sign.colour == colour) {
        const std::string_view all(text);
        console.printAt(p.angles.row, p.angles.column, all.substr(0, static_cast<std::size_t>(offset)));
        console.printAt(p.angles.row, signColumn + 1, all.substr(static_cast<std::size_t>(offset) + 1));
        g.keepCircle(x, y, colour);
        return;
    }
    console.printAt(p.angles.row, p.angles.column, text);
    g.drawCircle(x, y, radius, colour);
    if (offset >= 0)
        sign = {sign.reuse, display.cellChangedAt(p.angles.row, signColumn), x, y, radius, colour};
    else
        sign.at = ~std::uint64_t{0};
}

}  // namespace

std::optional<float> halleyMagnitude(const Orbits2Run& run) {
    const astro::Vector3& comet = run.object(astro::kHalleySlot).state.positionAU;
    const astro::Vector3& viewer = run.object(run.settings.viewBody).state.positionAU;
    const float dx = comet.x - viewer.x, dy = comet.y - viewer.y, dz = comet.z - viewer.z;
    const float d2 = dx * dx + dy * dy + dz * dz;
    const float r2 = comet.x * comet.x + comet.y * comet.y + comet.z * comet.z;
    if (!(d2 > 0.0f) || !(r2 > 0.0f)) return std::nullopt;
    const bool afterPerihelion = run.settings.dayCount >= kPerihelionDay;
    const float h = afterPerihelion ? 4.94f : 5.47f;
    const float k = afterPerihelion ? 3.84f : 5.55f;
    return h + (2.5f * std::log(d2) + k * std::log(r2)) / astro::kLn10;
}

void showObjectReadout(Orbits2Run& run, int i, const ApparentPosition& a) {
    platform::Console& console = run.machine.console;
    const ResolutionProfile& p = run.profile;
    const std::array<double, 2> distances{a.distanceAU, a.sunDistanceAU};
    console.printAt(p.distances.row, p.distances.column, run.readoutTexts.distances.format(p.distancesPicture, distances));
    const std::array<double, 4> angles{static_cast<double>(a.hours), static_cast<double>(a.minutes),
                                       static_cast<double>(a.degrees), static_cast<double>(a.arcMinutes)};
    const std::string& text = run.readoutTexts.angles.format(p.anglesPicture, angles);
    showAnglesWithDegreeSign(run, text, static_cast<float>(p.degreeSignX), static_cast<float>(8 * p.angles.row - 7),
                             static_cast<float>(p.degreeSignRadius), run.object(i).body.colour);
    if (a.degrees == 0 && a.decDegrees < 0) console.printAt(p.angles.row, p.minusZeroColumn, "-");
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
    const char* message = eventMessage(run);
    if (!message) return;
    platform::Graphics& g = run.machine.graphics;
    const int right = p.widthPixels - 1;
    const int top = 8 * (p.eventRow - 1);
    if (p.eventRow != 2) {
        const platform::Block under = g.getBlock(0, top, right, top + 7);
        g.drawFilledBox(0, top, right, top + 7, 0);
        run.machine.console.printAt(p.eventRow, p.eventColumn, message);
        suite::timedPause(run.machine, 5);
        g.putBlock(0, top, under, platform::PutAction::Pset);
        return;
    }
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
    if ((s.dayCount == kPreperihelionApproachDay || s.dayCount == kPostperihelionApproachDay) &&
        (i == astro::kHalleySlot || i == astro::kEarthSlot) && run.object(astro::kEarthSlot).plot)
        mark = true;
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
        run.halleyScreenX = x;
        run.halleyScreenY = y;
    }
    if (i == astro::kEarthSlot && isEventDay(s.dayCount) && s.closeApproaches && run.object(astro::kHalleySlot).plot)
        run.machine.graphics.drawLine(run.halleyScreenX, run.halleyScreenY, x, y, run.profile.lit);
}

}  // namespace astralux::orbits2
