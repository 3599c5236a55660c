// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/calendar.h"

#include <cassert>
#include <cmath>

#include "lib/astro/constants.h"

namespace astralux::astro {

// Supplies the month tables and counts days. dayNumber reads the shared constant tables, while
// setFebruaryLength writes only to the caller's copy, so the day count does not depend on the year
// last validated.
const CalendarTables& builtInCalendarTables() {
    static const CalendarTables tables{};
    return tables;
}

float dayNumber(int shortYear, int month, int day) {
    assert(month >= 1 && month <= 12);
    const int leap = (shortYear % 4 == 0 && shortYear > 0) ? 1 : 0;
    // For (85, 8, 3): floor(31046.25) + 212 + 3 = 31261.
    float n = std::floor(365.25f * static_cast<float>(shortYear)) +
              static_cast<float>(builtInCalendarTables().daysBeforeMonth[month]) + static_cast<float>(day);
    // The floor term already includes the leap day from January 1, so January and February give it
    // back.
    if (month < 3) n -= static_cast<float>(leap);
    return n;
}

float dayNumber1985January0() { return dayNumber(85, 1, 0); }

int februaryLength(float year) {
    const long y = static_cast<long>(nearest(year));
    const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
    return leap ? 29 : 28;
}

int setFebruaryLength(CalendarTables& tables, float year) {
    const int days = februaryLength(year);
    tables.daysInMonth[2] = static_cast<std::int16_t>(days);
    return days;
}

}  // namespace astralux::astro
