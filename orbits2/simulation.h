// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Time stepping of a run: the Runge-Kutta step of every active object about
// the Sun, the calendar step of the current date, and the end test.

#include <string>

#include "lib/astro/calendar.h"
#include "lib/data/run_settings.h"
#include "lib/data/run_step.h"

namespace astralux::orbits2 {

// Strictly inside the plot window.
bool inWindow(const data::PlotWindow& window, float x, float y);

// Whether object i moves: plotted and within FIRST to LAST, or the
// view-from object of the RA-DEC chart.
bool isActiveObject(const data::RunSettings& settings, const data::ObjectRecords& objects, int i);

// One step of STEPSIZE for every active object: classical fourth-order
// Runge-Kutta in single precision, acceleration factor from the step factor.
void stepOrbits(const data::RunSettings& settings, data::ObjectRecords& objects);

// The current date (start month, day, year) and dayCount advance by STEPSIZE;
// February's length follows the year.
void advanceDate(data::RunSettings& settings, astro::CalendarTables& calendar);

// The END DATE reached or passed in the direction of time.
bool runEnded(const data::RunSettings& settings);

// The day of month as the machine prints a real, cut to 7 characters.
std::string dayText(float day);
// Row 2, columns 1-16: "1985 NOV 27     ".
std::string dateRowText(const data::RunSettings& settings, const astro::CalendarTables& calendar);
// The same into text, for the row shown on every step.
void writeDateRow(const data::RunSettings& settings, const astro::CalendarTables& calendar, std::string& text);

}  // namespace astralux::orbits2
