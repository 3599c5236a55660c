// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbits2/simulation.h"

#include <array>
#include <cmath>

#include "lib/astro/constants.h"
#include "lib/platform/number_format.h"

namespace astralux::orbits2 {

namespace {

using State6 = std::array<float, 6>;

// Packs position into slots 0 to 2 and velocity into 3 to 5. derivative() and fromArray() rely on
// this order, so a change here must be made in both.
State6 toArray(const astro::StateVector& s) {
    return {s.positionAU.x, s.positionAU.y, s.positionAU.z,
            s.velocityAUPerDay.x, s.velocityAUPerDay.y, s.velocityAUPerDay.z};
}

astro::StateVector fromArray(const State6& a) {
    astro::StateVector s;
    s.positionAU = {a[0], a[1], a[2]};
    s.velocityAUPerDay = {a[3], a[4], a[5]};
    return s;
}

// Returns the increments of one Runge-Kutta stage, not plain rates. Velocity is multiplied by the
// step here, but the acceleration part is not, so stepFactor must already contain the step length.
// The position must not be the origin, because r cubed is the divisor.
State6 derivative(const State6& s, float stepSize, float stepFactor) {
    const float r2 = s[0] * s[0] + s[1] * s[1] + s[2] * s[2];
    const float r = std::sqrt(r2);
    const float a = -stepFactor / (r2 * r);
    return {stepSize * s[3], stepSize * s[4], stepSize * s[5], a * s[0], a * s[1], a * s[2]};
}

}  // namespace

// A point exactly on an edge counts as outside: with x1 = 10, x = 10 fails and x = 11 can pass.
bool inWindow(const data::PlotWindow& window, float x, float y) {
    return window.x1 < x && x < window.x2 && window.y1 < y && y < window.y2;
}

bool isActiveObject(const data::RunSettings& settings, const data::ObjectRecords& objects, int i) {
    // Tested before the range and the plot flag, so the RA-DEC chart's viewing object moves even
    // when it is unplotted or outside FIRST to LAST.
    if (settings.raDecMode && i == settings.viewBody) return true;
    return i >= settings.firstBody && i <= settings.lastBody && objects.at(static_cast<std::size_t>(i)).plot;
}

void stepOrbits(const data::RunSettings& settings, data::ObjectRecords& objects) {
    // Fractions of the increment that lead to the second, third and fourth evaluation points. The
    // fourth increment leads to no further stage, hence three entries.
    static constexpr std::array<float, 3> kStage{0.5f, 0.5f, 1.0f};
    for (int i = 1; i <= data::kRunSlotCount; ++i) {
        if (!isActiveObject(settings, objects, i)) continue;
        data::ObjectRecord& object = objects.at(static_cast<std::size_t>(i));
        const State6 s0 = toArray(object.state);
        std::array<State6, 4> k{};
        State6 stage = s0;
        for (int n = 0; n < 4; ++n) {
            k[n] = derivative(stage, settings.timeStepDays, settings.stepFactor);
            // Offsets start from s0, the state at the beginning of the step, and not from the
            // previous stage.
            if (n < 3)
                for (int c = 0; c < 6; ++c) stage[c] = s0[c] + kStage[n] * k[n][c];
        }
        State6 next{};
        for (int c = 0; c < 6; ++c) {
            // Weights 1, 2, 2, 1 are made by adding the middle increments twice. Four equal
            // increments of 0.6 sum to 3.6, and a sixth of that is 0.6 again.
            const float sum = k[0][c] + k[1][c] + k[1][c] + k[2][c] + k[2][c] + k[3][c];
            next[c] = s0[c] + sum / 6.0f;
        }
        // No object's step reads another object's state, so the order of the loop over the slots
        // does not affect the result.
        object.state = fromArray(next);
    }
}

void advanceDate(data::RunSettings& settings, astro::CalendarTables& calendar) {
    auto daysIn = [&](int month) { return static_cast<float>(calendar.daysInMonth[static_cast<std::size_t>(month)]); };
    settings.startDay = settings.startDay + settings.timeStepDays;
    // dayCount keeps running across months, while startDay is folded back into the calendar below.
    settings.dayCount = settings.dayCount + settings.timeStepDays;
    // Days carry fractions, so 30.5 still belongs to a 30-day month and the carry begins at 31.0.
    if (settings.startDay >= daysIn(settings.startMonth) + 1.0f) {
        do {
            // A day too large for a month's days to change it (no file holds
            // such a step) would carry for ever.
            const float before = settings.startDay;
            // The length of the month being left is subtracted before the month moves on: November
            // 33 becomes December 3.
            settings.startDay = settings.startDay - daysIn(settings.startMonth);
            if (settings.startDay == before) break;
            settings.startMonth = static_cast<std::int16_t>(settings.startMonth + 1);
            if (settings.startMonth == 13) {
                settings.startMonth = 1;
                settings.startYear = settings.startYear + 1.0f;
                astro::setFebruaryLength(calendar, settings.startYear);
            }
        } while (settings.startDay >= daysIn(settings.startMonth));
    } else if (settings.startDay <= 0.0f) {
        do {
            // Going back, the month changes first because the length of the month being entered is
            // added: March -3 becomes February 25 in a common year.
            settings.startMonth = static_cast<std::int16_t>(settings.startMonth - 1);
            if (settings.startMonth == 0) {
                settings.startMonth = 12;
                settings.startYear = settings.startYear - 1.0f;
                astro::setFebruaryLength(calendar, settings.startYear);
            }
            const float before = settings.startDay;
            settings.startDay = settings.startDay + daysIn(settings.startMonth);
            // As in the forward carry, a day too large to be changed by the addition ends the
            // loop.
            if (settings.startDay == before) break;
        } while (settings.startDay <= 0.0f);
    }
}

bool runEnded(const data::RunSettings& settings) {
    const data::RunDate now = data::currentDate(settings);
    const data::RunDate end = data::endDate(settings);
    // Equality is tested before direction, so a run with a step of zero also ends when it stands
    // on the end date.
    if (now.month == end.month && now.day == end.day && now.year == end.year) return true;
    // A step can jump over the end date, so being past it counts as well; for negative steps the
    // comparison is reversed.
    if (settings.timeStepDays > 0.0f) return data::isLater(now, end);
    if (settings.timeStepDays < 0.0f) return data::isLater(end, now);
    return false;
}

std::string dayText(float day) {
    std::string text = platform::numberText(day);
    if (text.size() > 7) text.resize(7);
    return text;
}

std::string dateRowText(const data::RunSettings& settings, const astro::CalendarTables& calendar) {
    std::string text;
    writeDateRow(settings, calendar, text);
    return text;
}

void writeDateRow(const data::RunSettings& settings, const astro::CalendarTables& calendar, std::string& text) {
    // Built in place: the row is printed on every step.
    const std::string& month = calendar.monthNames[static_cast<std::size_t>(settings.startMonth)];
    const float year = settings.startYear, dayOfMonth = settings.startDay;
    text.clear();
    // A whole year of four digits and a whole day of the month, as every step
    // of a run of whole days has them, are written out directly: the same
    // characters as the general forms below.
    if (year >= 1000.0f && year <= 9999.0f && year == std::trunc(year) && dayOfMonth >= 1.0f && dayOfMonth <= 99.0f &&
        dayOfMonth == std::trunc(dayOfMonth)) {
        const int y = static_cast<int>(year), d = static_cast<int>(dayOfMonth);
        const char digits[5] = {static_cast<char>('0' + y / 1000), static_cast<char>('0' + y / 100 % 10),
                                static_cast<char>('0' + y / 10 % 10), static_cast<char>('0' + y % 10), ' '};
        text.append(digits, 5);
        text += month;
        text += ' ';
        if (d >= 10) text += static_cast<char>('0' + d / 10);
        text += static_cast<char>('0' + d % 10);
        // The padding evens out one- and two-digit days, and its blanks cover what a longer day
        // left on the screen.
        text.append(d >= 10 ? 5 : 6, ' ');
        return;
    }
    const std::string day = dayText(settings.startDay);
    text += platform::formatWithPicture("#### ", settings.startYear);
    text += month;
    text += day;
    // dayText() returns at most 7 characters, so this unsigned difference is at least 1 and cannot
    // wrap.
    text.append(8 - day.size(), ' ');
}

}  // namespace astralux::orbits2
