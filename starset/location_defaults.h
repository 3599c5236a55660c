// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The first visit in a chain of sky programs: the date and time from the
// machine's clock, the observer's place and time zone from LATLON.DAT (or the
// built-in place where an item is refused or the file cannot be read), and the
// drawing options a fresh view starts with.

#include <string>

#include "lib/data/sky_settings.h"
#include "lib/platform/machine.h"

namespace astralux::starset {

void loadSkyDefaults(platform::Machine& machine, data::SkySettings& settings, const std::string& locationFile);

// The day before a date (month and year roll back; February by the Gregorian rule).
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};
CalendarDate previousDay(CalendarDate date);

}  // namespace astralux::starset
