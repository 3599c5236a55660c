// SPDX-License-Identifier: GPL-2.0-or-later
#include "starset/derived_values.h"

#include <cmath>

#include "lib/astro/calendar.h"
#include "lib/astro/constants.h"
#include "lib/astro/sidereal_time.h"
#include "lib/platform/number_format.h"

namespace astralux::starset {

namespace {

// Computes the dependent fields of the sky settings from the typed ones and composes the standard
// title. deriveSkyValues copies the input into an observer record, takes the angles and times back
// from deriveObserverMoment, and adds the sidereal midnight itself, all within the same settings
// object. composedTitle only reads the settings, and uses twoDigits so that minute 5 appears as
// 05.
std::string twoDigits(float minute) {
    const int m = static_cast<int>(minute);
    return std::string(1, static_cast<char>('0' + m / 10 % 10)) + static_cast<char>('0' + m % 10);
}

}  // namespace

void deriveSkyValues(data::SkySettings& s) {
    astro::ObserverInput in;
    in.year = static_cast<int>(astro::nearest(s.year));
    in.month = s.month;
    in.day = static_cast<int>(s.day);
    in.hour = static_cast<int>(s.hour);
    in.minutes = static_cast<int>(s.minute);
    // Any text other than "pm" counts as morning; likewise any side other than "W" is east and any
    // other than "S" is north.
    in.meridiem = s.amPm == "pm" ? astro::Meridiem::Pm : astro::Meridiem::Am;
    in.zoneHours = s.timeZone;
    in.longitudeDegrees = s.longitudeDeg;
    in.longitudeSide = s.eastWest == "W" ? astro::LongitudeSide::West : astro::LongitudeSide::East;
    in.latitudeDegrees = s.latitudeDeg;
    in.latitudeSide = s.northSouth == "S" ? astro::LatitudeSide::South : astro::LatitudeSide::North;
    const astro::ObserverMoment moment = astro::deriveObserverMoment(in);

    s.longitudeRad = moment.longitudeRad;
    s.latitudeRad = moment.latitudeRad;
    s.yearSince1900 = s.year - 1900.0f;
    s.azimuthRad = s.azimuthDeg * astro::kDegToRad;
    s.localHours = moment.standardHours;
    // Hour 0 is shown as 12. This follows the derivation, which has already used the 0.
    if (s.hour == 0) s.hour = 12;
    s.universalHours = moment.universalHours;
    // The year is fixed at 85, so this count depends on the month and day alone.
    s.refDayCount = astro::dayNumber(85, s.month, in.day);
    s.dayNumber = moment.dayNumber;
    s.siderealRadians = moment.siderealRadians;
    s.siderealHours = moment.siderealHours;

    // Hours left until 24 h universal time, plus the longitude's distance from the zone meridian
    // at 15 degrees an hour. Longitude 95.5 in zone 6 adds 5.5 / 15, about 0.37 h. At 4 h
    // universal and 10 h sidereal time the sum is 30.37, which wraps to 6.37.
    const float solarPart = (24.0f - s.universalHours) + (s.longitudeDeg - 15.0f * s.timeZone) / 15.0f;
    float midnight = static_cast<float>(static_cast<double>(solarPart) + s.siderealHours);
    if (midnight < 0) midnight += 24.0f;
    if (midnight > 24) midnight -= 24.0f;
    s.siderealMidnight = midnight;

    s.changeRequested = false;
}

std::string composedTitle(const data::SkySettings& s) {
    using platform::numberText;
    const std::string time = numberText(s.hour) + ":" + twoDigits(s.minute) + s.amPm;
    const std::string longitude = numberText(s.longitudeDeg) + s.eastWest;
    const std::string latitude = numberText(s.latitudeDeg) + s.northSouth;
    const std::string date = numberText(static_cast<float>(s.month)) + " /" + numberText(s.day) + " /" +
                             numberText(s.year);
    // The medium title has no labels and drops the first character of the date text.
    if (s.resolution == static_cast<std::int16_t>(data::SkyResolution::Medium))
        return (date + "  ").substr(1) + time + "  " + longitude + " " + latitude;
    return "DATE:" + date + "    " + "TIME:" + time + "    LONGITUDE=" + longitude + "    LATITUDE=" + latitude;
}

}  // namespace astralux::starset
