// SPDX-License-Identifier: GPL-2.0-or-later
#include "starset/location_defaults.h"

#include <cmath>

#include "lib/astro/calendar.h"
#include "lib/data/typed_items.h"
#include "lib/platform/number_format.h"
#include "lib/suite/key_codes.h"
#include "lib/suite/timed_pause.h"

namespace astralux::starset {

namespace {

// Fills the settings for a first visit in layers: the clock's date and time, then fixed built-in
// values, then the items of the location file, each of which replaces its built-in value only if
// it passes its check. The file is read to the end before any item is checked, so a failed read
// leaves the built-in place whole. The daylight correction comes last, because it works on the
// date and the 12-hour time already stored.
constexpr int kMessageSeconds = 4;

// The six items of LATLON.DAT as they were read.
struct LocationItems {
    double latitude = 0;
    std::string northSouth;
    double longitude = 0;
    std::string eastWest;
    double timeZone = 0;
    std::string daylight;
};

// The items have no names in the file, so the order of the reads is the file format. A fault part
// way through is passed on, and the caller never sees a half-filled set.
LocationItems readLocationItems(platform::Files& files, const std::string& name) {
    constexpr int kFile = 2;
    // Frees number 2, whatever was open under it before.
    files.closeAll();
    files.open(kFile, name, platform::FileMode::Input);
    LocationItems items;
    try {
        // Numbers too large for a single are an overflow, as in every file.
        data::ItemsIn in(files, kFile);
        items.latitude = in.real();
        items.northSouth = in.text();
        items.longitude = in.real();
        items.eastWest = in.text();
        items.timeZone = in.real();
        items.daylight = in.text();
    } catch (const platform::Fault&) {
        // Closed before the fault goes on, so the number is not left in use while the caller shows
        // its message.
        files.close(kFile);
        throw;
    }
    files.close(kFile);
    return items;
}

// Changes a to z only, by character arithmetic, so "n" passes the later check as "N" while "North"
// becomes "NORTH" and is refused.
std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// A number as PRINT shows it inside a message: sign position, digits, one blank.
std::string shown(double value) { return platform::printedNumber(static_cast<float>(value)); }

class LocationCheck {
public:
    LocationCheck(platform::Machine& machine, const std::string& fileName) : machine_(machine), fileName_(fileName) {}

    void refuse(const std::string& line) {
        platform::Console& console = machine_.console;
        console.print("ERROR in file '" + fileName_ + "'");
        console.print(suite::kBell);
        console.newLine();
        console.printLine(line);
        suite::timedPause(machine_, kMessageSeconds);
    }

private:
    platform::Machine& machine_;
    // A reference, not a copy: the name must outlive this object, which takeLocation keeps as a
    // local.
    const std::string& fileName_;
};

// The settings must already hold the built-in place, because a refused item just leaves its field
// as it was. In the same way daylightSaving is written only for an accepted flag, so the caller
// has to set it first.
void takeLocation(platform::Machine& machine, data::SkySettings& s, const std::string& fileName,
                  const LocationItems& items, bool& daylightSaving) {
    LocationCheck check(machine, fileName);
    // A negative latitude counts against the hemisphere letter; it is kept as
    // a magnitude and the letter turned, which places the observer alike.
    float signedLatitude = s.latitudeDeg;
    if (items.latitude >= -90 && items.latitude <= 90) {
        signedLatitude = static_cast<float>(items.latitude);
    } else {
        check.refuse("LATITUDE input is " + shown(items.latitude) + " . . . this must be between -90 and 90");
    }
    const std::string northSouth = upper(items.northSouth);
    if (northSouth == "N" || northSouth == "S") {
        s.northSouth = northSouth;
    } else {
        check.refuse("NORTH-SOUTH input is " + items.northSouth + " . . . this must be 'N' or 'S'");
    }
    // Must follow the letter check, since it turns whichever letter was accepted: -33.5 with "N"
    // becomes 33.5 "S", and -33.5 with "S" becomes 33.5 "N".
    if (signedLatitude < 0) s.northSouth = s.northSouth == "S" ? "N" : "S";
    s.latitudeDeg = std::fabs(signedLatitude);

    if (items.longitude >= 0 && items.longitude < 360) {
        s.longitudeDeg = static_cast<float>(items.longitude);
    } else {
        check.refuse("LONGITUDE input is " + shown(items.longitude) + " . . . this must be between 0 and 359");
    }
    const std::string eastWest = upper(items.eastWest);
    if (eastWest == "E" || eastWest == "W") {
        s.eastWest = eastWest;
    } else {
        check.refuse("EAST-WEST input is " + items.eastWest + " . . . this must be 'E' or 'W'");
    }
    if (items.timeZone >= -12 && items.timeZone <= 12) {
        s.timeZone = static_cast<float>(items.timeZone);
    } else {
        check.refuse("TIME ZONE input is" + shown(items.timeZone) + " . . . this must be between -12 and 12");
    }
    // Only the first character counts, so "YES", "yes" and "y" are alike. An empty item becomes
    // the null character, matches nothing and is refused.
    const char first = items.daylight.empty() ? '\0' : items.daylight[0];
    if (first == 'Y' || first == 'y' || first == 'N' || first == 'n') {
        daylightSaving = first == 'Y' || first == 'y';
    } else {
        check.refuse("DAYLIGHT flag is " + items.daylight + " . . . this must be YES or NO");
    }
}

// Daylight-saving time in force: the clock is an hour ahead of standard time.
void backToStandardTime(data::SkySettings& s) {
    s.hour -= 1;
    if (s.hour == 0) s.hour = 12;
    // On a 12-hour clock only the step from 12 to 11 crosses noon or midnight. 1 pm becomes 12 pm
    // and needs nothing more.
    if (s.hour != 11) return;
    // 12 pm becomes 11 am of the same day; below, 12 am becomes 11 pm of the day before.
    if (s.amPm == "pm") {
        s.amPm = "am";
        return;
    }
    s.amPm = "pm";
    const CalendarDate before =
        previousDay({static_cast<int>(s.year), s.month, static_cast<int>(s.day)});
    s.year = static_cast<float>(before.year);
    s.month = static_cast<std::int16_t>(before.month);
    s.day = static_cast<float>(before.day);
}

}  // namespace

// The month must be 1-12, as it indexes the table of lengths. The year is rolled back before the
// length is looked up: 1 January 2000 gives 31 December 1999, and 1 March 2024 gives 29 February.
CalendarDate previousDay(CalendarDate date) {
    date.day -= 1;
    if (date.day > 0) return date;
    date.month -= 1;
    if (date.month < 1) {
        date.month = 12;
        date.year -= 1;
    }
    date.day = date.month == 2 ? astro::februaryLength(static_cast<float>(date.year))
                               : astro::builtInCalendarTables().daysInMonth[static_cast<std::size_t>(date.month)];
    return date;
}

void loadSkyDefaults(platform::Machine& machine, data::SkySettings& s, const std::string& locationFile) {
    // Cleared so that the settings carried on from this visit no longer ask for defaults.
    s.loadDefaults = false;

    const std::string date = machine.clock.dateString();   // MM-DD-YYYY
    s.year = static_cast<float>(platform::numberFromText(date.substr(date.size() - 4)));
    s.month = static_cast<std::int16_t>(platform::numberFromText(date.substr(0, 2)));
    s.day = static_cast<float>(platform::numberFromText(date.substr(3, 2)));

    const std::string time = machine.clock.timeString();   // HH:MM:SS
    float hour = static_cast<float>(platform::numberFromText(time.substr(0, 2)));
    s.minute = static_cast<float>(platform::numberFromText(time.substr(3, 2)));
    // From 24 hours to 12: 15 becomes 3 pm, 12 becomes 0 and then 12 pm, and 0 becomes 12 am.
    if (hour > 11) {
        hour -= 12;
        s.amPm = "pm";
    } else {
        s.amPm = "am";
    }
    if (hour == 0) hour = 12;
    s.hour = hour;

    s.firstObject = 1;
    s.lastObject = 10;
    s.localHours = 0;
    s.timeZone = 6;
    s.drawGrid = false;
    s.drawConstellations = true;
    s.drawTerrain = true;
    s.drawEcliptic = false;
    s.azimuthDeg = 0;
    s.azimuthRad = 0;
    // Bodies are numbered from 1; entry 0 is left alone.
    for (int j = 1; j <= data::kSkyObjectCount; ++j) s.bodies[static_cast<std::size_t>(j)].plotFlag = true;
    s.eastWest = "W";
    s.northSouth = "N";
    s.latitudeDeg = 29.5f;
    s.longitudeDeg = 95.5f;

    LocationItems items;
    try {
        items = readLocationItems(machine.files, locationFile);
    } catch (const platform::Fault&) {
        platform::Console& console = machine.console;
        console.print("ERROR --- unable to access file '" + locationFile + "' properly");
        console.print(suite::kBell);
        console.newLine();
        suite::timedPause(machine, kMessageSeconds);
        // With no daylight flag read, the clock's hour stands as standard time.
        return;
    }
    bool daylightSaving = false;
    takeLocation(machine, s, locationFile, items, daylightSaving);
    if (daylightSaving) backToStandardTime(s);
}

}  // namespace astralux::starset
