// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Calendar tables and the suite's day count.

#include <array>
#include <cstdint>
#include <string>

namespace astralux::astro {

// Month tables, index 1-12 (index 0 unused). The February entry of
// daysInMonth is rewritten whenever a year is validated (setFebruaryLength).
struct CalendarTables {
    std::array<std::int16_t, 13> daysBeforeMonth{0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    std::array<std::int16_t, 13> daysInMonth{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::array<std::string, 13> monthNames{"",    "JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
};

// The built-in tables as every program loads them.
const CalendarTables& builtInCalendarTables();

// Day number of a date.
// Given:    shortYear (year - 1900), month 1-12, day of month.
// Returned: a continuous count of days; differences are day counts, the
//           origin itself means nothing.
// Notes:    every fourth short year above 0 is a leap year, with no century
//           rule: 1900 is common and 2100 leap. (85, 8, 3) is 31261.
float dayNumber(int shortYear, int month, int day);

// Day number of 1985 January 0, from which the sky programs count days
// (1985 January 1 is day 1).
float dayNumber1985January0();

// Length of February by the Gregorian rule.
// Given:    a four-digit year (rounded to the nearest integer first).
// Returned: 28 or 29.
int februaryLength(float year);

// Validates a year for the month tables: writes februaryLength into
// tables.daysInMonth[2] and returns it.
int setFebruaryLength(CalendarTables& tables, float year);

}  // namespace astralux::astro
