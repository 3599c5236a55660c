// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The observer and moment of a sky view: derived once from the user's date,
// standard time, zone and place, then kept as radians and hours.

namespace astralux::astro {

enum class Meridiem { Am, Pm };
enum class LongitudeSide { East, West };
enum class LatitudeSide { North, South };

struct ObserverInput {
    int year = 1985;          // four digits
    int month = 1;
    int day = 1;
    int hour = 12;            // 12-hour clock, 1..12
    int minutes = 0;
    Meridiem meridiem = Meridiem::Am;
    float zoneHours = 0.0f;   // -12..12, positive west of Greenwich
    float longitudeDegrees = 0.0f;  // 0..359
    LongitudeSide longitudeSide = LongitudeSide::East;
    float latitudeDegrees = 0.0f;   // -90..90
    LatitudeSide latitudeSide = LatitudeSide::North;
};

struct ObserverMoment {
    float longitudeRad = 0.0f;    // east longitude, 0..2 pi
    float latitudeRad = 0.0f;     // north positive
    float standardHours = 0.0f;   // 24-hour standard time
    float universalHours = 0.0f;  // standard time plus zone; not folded into 0..24
    float dayNumber = 0.0f;       // 1985 January 1 = 1
    float siderealRadians = 0.0f; // Greenwich sidereal time, not reduced
    double siderealHours = 0.0;   // the same in hours, reduced by 24 once above 24
};

// 12-hour clock -> hours: 12 am counts as 0, pm adds 12 below 12.
float standardHoursFromClock(int hour, int minutes, Meridiem meridiem);

// Given:    the observer's inputs as typed.
// Returned: longitude, latitude, universal time, sky day number and the
//           Greenwich sidereal time (double-precision sum, stored single in
//           radians). A universal time outside 0..24 keeps the entered date:
//           the sidereal formula is linear in UT.
ObserverMoment deriveObserverMoment(const ObserverInput& in);

// Local sidereal time, radians, not reduced to 0..2 pi.
float localSiderealTime(float siderealRadians, float longitudeRad);

}  // namespace astralux::astro
