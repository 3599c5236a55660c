// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/data/sky_settings.h"

#include "lib/astro/body_table.h"
#include "lib/astro/calendar.h"
#include "lib/data/typed_items.h"

namespace astralux::data {

namespace {

// The launchers write 0 for the date and the object range until STARSET and
// the sky view fill them in. Body colours are palette colours, text colours
// 2c + palette while travelling, or a foreground colour of high resolution.
constexpr Range kMonthOrNone{0, 12};
constexpr Range kObjectOrNone{0, kSkyObjectCount};
constexpr Range kSkyColours{0, 15};

// The 57 lines. S is SkySettings when reading and const SkySettings when writing.
template <class Io, class S>
void skyLayout(Io& io, S& s) {
    // Reader and writer share this sequence, so every program that exchanges the file must agree
    // on it item by item; an insertion shifts everything behind it.
    io.item(s.resolution);
    io.item(s.entryState);
    io.item(s.restartMode);
    io.item(s.palette, kPalettes);
    io.item(s.year, kYears);
    // Month 0 has to pass, because a launcher's file carries it until a date is entered;
    // hasSkyDate is how callers tell that state from a real month.
    io.item(s.month, kMonthOrNone);
    io.item(s.day, kDaysOfMonth);
    io.item(s.epochDayNumber);
    io.item(s.daysSinceEpoch);
    io.item(s.firstObject, kObjectOrNone);
    io.item(s.lastObject, kObjectOrNone);
    io.item(s.drawGrid);
    io.endRecord();

    io.item(s.drawConstellations);
    io.item(s.zenithView);
    io.item(s.drawTerrain);
    io.item(s.restartRequested);
    io.item(s.siderealRadians);
    io.item(s.longitudeRad);
    io.item(s.latitudeRad);
    io.item(s.loadDefaults);
    io.item(s.latitudeDeg, kWholeNumbers);
    io.item(s.longitudeDeg, kWholeNumbers);
    io.endRecord();

    io.item(s.hour, kWholeNumbers);
    io.item(s.minute, kWholeNumbers);
    io.item(s.localHours);
    io.item(s.timeZone, kWholeNumbers);
    io.item(s.drawEcliptic);
    io.item(s.azimuthDeg, kWholeNumbers);
    io.item(s.azimuthRad);
    io.item(s.changeRequested);
    io.item(s.yearSince1900, kWholeNumbers);
    io.item(s.universalHours);
    io.item(s.dayNumber);
    io.item(s.refDayCount);
    io.item(s.siderealHours);
    io.endRecord();

    io.item(s.siderealMidnight);
    io.item(s.title);
    io.item(s.amPm);
    io.item(s.eastWest);
    io.item(s.northSouth);
    // No range is given for this colour, unlike the body colours below, so whoever uses the value
    // has to screen it.
    io.item(s.hiresColour);
    io.endRecord();

    // The counts fix the length of the file: 4 header lines, 3 * 10 for objects, 11 for bodies and
    // 12 for months make 57. Changing a count constant therefore changes the format.
    for (int i = 1; i <= kSkyObjectCount; ++i) {
        auto& o = s.objects[static_cast<std::size_t>(i)];
        io.item(o.state.positionAU.x);
        io.item(o.state.positionAU.y);
        io.item(o.state.positionAU.z);
        io.item(o.state.velocityAUPerDay.x);
        io.item(o.state.velocityAUPerDay.y);
        io.item(o.state.velocityAUPerDay.z);
        io.item(o.carriedA);
        io.item(o.carriedB);
        io.endRecord();
        io.item(o.row.epochYear);
        // An element row needs a real epoch month, so the range without 0 is used here, unlike for
        // the date in the first line.
        io.item(o.row.epochMonth, kMonths);
        io.item(o.row.epochDay);
        io.item(o.row.kind);
        io.endRecord();
        for (auto& e : o.row.e) io.item(e);
        io.item(o.row.equinox);
        io.endRecord();
    }

    for (int j = 1; j <= kSkyBodyCount; ++j) {
        auto& b = s.bodies[static_cast<std::size_t>(j)];
        io.item(b.name);
        // The upper limit leaves room for the travelling form: colour 3 with palette 1 becomes 2 *
        // 3 + 1 = 7, which a limit of 3 would refuse.
        io.item(b.colour, kSkyColours);
        io.item(b.carriedA);
        io.item(b.carriedB);
        io.item(b.altitude);
        io.item(b.azimuth);
        io.item(b.plotFlag);
        io.item(b.rightAscension, kWholeNumbers);
        io.item(b.declination, kWholeNumbers);
        io.endRecord();
    }

    for (int m = 1; m <= 12; ++m) {
        auto& month = s.months[static_cast<std::size_t>(m)];
        io.item(month.name);
        io.item(month.days);
        io.item(month.daysBefore);
        io.endRecord();
    }
}

}  // namespace

// Starts from a default SkySettings, so whatever is not assigned below keeps its zero, false or
// empty value, including the date and the object range.
SkySettings launcherSkySettings(SkyResolution resolution, std::int16_t hiresColour, const astro::ElementRows& rows) {
    SkySettings s;
    s.resolution = static_cast<std::int16_t>(resolution);
    s.loadDefaults = true;
    s.hiresColour = hiresColour;

    // The rows count from 0 and the objects from 1, hence the shift: object 1 takes rows[0] and
    // object 10 takes rows[9]. The state vectors stay zero.
    for (int i = 1; i <= kSkyObjectCount; ++i) s.objects[static_cast<std::size_t>(i)].row = rows[static_cast<std::size_t>(i - 1)];

    // The launchers write the medium-resolution colours in both resolutions.
    astro::BodyTable bodies;
    // Body slots are numbered from 1 on both sides, so the copy below needs no shift, and it takes
    // only name and colour.
    bodies.loadBuiltInBodies(astro::BodyListKind::SkyMedium);
    for (int j = 1; j <= kSkyBodyCount; ++j) {
        SkyBody& b = s.bodies[static_cast<std::size_t>(j)];
        b.name = bodies.slot(j).name;
        b.colour = bodies.slot(j).colour;
    }

    const astro::CalendarTables& calendar = astro::builtInCalendarTables();
    // The calendar tables are indexed by month number like s.months, so January is entry 1 in both
    // and entry 0 is left alone.
    for (std::size_t m = 1; m <= 12; ++m) {
        s.months[m].name = calendar.monthNames[m];
        s.months[m].days = calendar.daysInMonth[m];
        s.months[m].daysBefore = calendar.daysBeforeMonth[m];
    }
    return s;
}

// Tests against the month range and not just for 0, so a negative month or one above 12 also
// counts as no date. Year and day are not looked at.
bool hasSkyDate(const SkySettings& settings) {
    return settings.month >= kMonths.low && settings.month <= kMonths.high;
}

// Reads into a local object and returns it only when complete, so a fault part way leaves the
// caller's own settings as they were, unlike loadRunSettings, which fills its arguments.
SkySettings loadSkySettings(platform::Files& files, std::string_view fullName) {
    // This reaches beyond file 2: a file the caller still has open under another number is closed
    // as well, so finish with it before calling.
    files.closeAll();
    files.open(kSkySettingsFile, fullName, platform::FileMode::Input);
    SkySettings s;
    ItemsIn in(files, kSkySettingsFile);
    closingOnFault(files, kSkySettingsFile, [&] { skyLayout(in, s); });
    files.close(kSkySettingsFile);
    return s;
}

void saveSkySettings(platform::Files& files, std::string_view fullName, const SkySettings& settings) {
    files.closeAll();
    files.open(kSkySettingsFile, fullName, platform::FileMode::Output);
    ItemsOut out(files, kSkySettingsFile);
    // The settings are const here, which makes the shared layout take its writing form; the close
    // below runs only after all lines have gone out without a fault.
    closingOnFault(files, kSkySettingsFile, [&] { skyLayout(out, settings); });
    files.close(kSkySettingsFile);
}

}  // namespace astralux::data
