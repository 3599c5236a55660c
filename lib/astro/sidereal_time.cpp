// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/sidereal_time.h"

#include <cmath>

#include "lib/astro/calendar.h"
#include "lib/astro/constants.h"

namespace astralux::astro {

// Turns a typed clock time, date and place into the radians and hours used by a sky view. The
// clock becomes standard time, the zone makes it universal time, and that with the day number
// gives Greenwich sidereal time, to which the longitude is added last.
float standardHoursFromClock(int hour, int minutes, Meridiem meridiem) {
    const int h = (hour == 12 && meridiem == Meridiem::Am) ? 0 : hour;
    float t = static_cast<float>(h) + static_cast<float>(minutes) / 60.0f;
    if (meridiem == Meridiem::Pm && hour != 12) t = t + 12.0f;
    return t;
}

ObserverMoment deriveObserverMoment(const ObserverInput& in) {
    ObserverMoment out;
    out.longitudeRad = in.longitudeDegrees * kDegToRad;
    // West longitudes become east ones: 75 west is stored as 285 degrees east, in radians.
    if (in.longitudeSide == LongitudeSide::West) out.longitudeRad = kTwoPi - in.longitudeDegrees * kDegToRad;
    out.latitudeRad = in.latitudeDegrees * kDegToRad;
    if (in.latitudeSide == LatitudeSide::South) out.latitudeRad = -out.latitudeRad;

    out.standardHours = standardHoursFromClock(in.hour, in.minutes, in.meridiem);
    out.universalHours = out.standardHours + in.zoneHours;
    out.dayNumber = dayNumber(in.year - 1900, in.month, in.day) - dayNumber1985January0();

    // Summed in double because the day term grows to hundreds of hours over the years, which would
    // cost a single-precision sum its last digits.
    const double theta0 = 6.6403922 + 0.0657098242 * static_cast<double>(out.dayNumber) +
                          1.00273791 * static_cast<double>(out.universalHours);
    out.siderealRadians = static_cast<float>(theta0 * static_cast<double>(kPi) / 12.0);
    out.siderealHours = theta0 > 24.0 ? theta0 - 24.0 : theta0;
    return out;
}

float localSiderealTime(float siderealRadians, float longitudeRad) { return siderealRadians + longitudeRad; }

}  // namespace astralux::astro
