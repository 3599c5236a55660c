// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// NIGHTSKY.DAT: everything the sky programs hand to each other, read and
// written whole. 57 lines: a header of four lines, three lines per object,
// one line per body, one line per month.
//
// Integers are 16-bit, reals single precision, `siderealHours` double.
// Flags are held as bool and stored as -1 / 0.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/astro/body_table.h"
#include "lib/astro/element_row.h"
#include "lib/astro/state_vector.h"
#include "lib/platform/files.h"

namespace astralux::data {

inline constexpr int kSkyObjectCount = 10;   // HALLEY ... PLUTO, with element rows
inline constexpr int kSkyBodyCount = 11;     // the same order with SUN in slot 4, and MOON
inline constexpr int kSkySettingsFile = 2;   // the file number used for NIGHTSKY.DAT

enum class SkyResolution : std::int16_t { Medium = 0, High = 1 };

struct SkyObject {
    astro::StateVector state;           // as the ephemeris left it
    std::int16_t carriedA = 0;          // carried unchanged by every program
    std::int16_t carriedB = 0;
    astro::ElementRow row;              // epoch, kind, e1-e6, equinox
};

struct SkyBody {
    std::string name;
    std::int16_t colour = 0;            // 1-3, or 2c + palette while travelling in medium resolution
    std::int16_t carriedA = 0;          // carried unchanged by every program
    std::int16_t carriedB = 0;
    float altitude = 0.0f;              // radians, where the body was last drawn
    float azimuth = 0.0f;               // radians
    bool plotFlag = false;
    float rightAscension = 0.0f;        // hours
    float declination = 0.0f;           // degrees
};

struct SkyMonth {
    std::string name;                   // "JAN" ... "DEC"
    std::int16_t days = 0;
    std::int16_t daysBefore = 0;        // in a common year
};

struct SkySettings {
    // Line 1.
    std::int16_t resolution = 0;        // SkyResolution as stored
    std::int16_t entryState = 0;
    std::int16_t restartMode = 0;
    std::int16_t palette = 0;
    float year = 0.0f;
    std::int16_t month = 0;
    float day = 0.0f;
    float epochDayNumber = 0.0f;
    float daysSinceEpoch = 0.0f;
    std::int16_t firstObject = 0;
    std::int16_t lastObject = 0;
    bool drawGrid = false;
    // Line 2.
    bool drawConstellations = false;
    bool zenithView = false;
    bool drawTerrain = false;
    bool restartRequested = false;
    float siderealRadians = 0.0f;
    float longitudeRad = 0.0f;          // east, 0 to 2 pi
    float latitudeRad = 0.0f;           // south negative
    bool loadDefaults = false;
    float latitudeDeg = 0.0f;           // without sign
    float longitudeDeg = 0.0f;          // without sign
    // Line 3.
    float hour = 0.0f;                  // 12-hour clock
    float minute = 0.0f;
    float localHours = 0.0f;
    float timeZone = 0.0f;
    bool drawEcliptic = false;
    float azimuthDeg = 0.0f;
    float azimuthRad = 0.0f;
    bool changeRequested = false;
    float yearSince1900 = 0.0f;
    float universalHours = 0.0f;
    float dayNumber = 0.0f;
    float refDayCount = 0.0f;
    double siderealHours = 0.0;
    // Line 4.
    float siderealMidnight = 0.0f;
    std::string title;
    std::string amPm;
    std::string eastWest;
    std::string northSouth;
    std::int16_t hiresColour = 0;       // used by readers only when 1 to 15

    // Index 0 is unused: objects 1-10, bodies 1-11, months 1-12.
    std::array<SkyObject, kSkyObjectCount + 1> objects{};
    std::array<SkyBody, kSkyBodyCount + 1> bodies{};
    std::array<SkyMonth, 13> months{};
};

// The file a launcher writes: the given resolution and high-resolution
// colour (0 when none was chosen), `loadDefaults` set, the built-in element
// rows (the 1985 ones unless others are given), body names and colours and
// the month table; everything else 0 or empty.
SkySettings launcherSkySettings(SkyResolution resolution, std::int16_t hiresColour,
                                const astro::ElementRows& rows = astro::builtInElementRows());

// Whether the file holds a date: the launchers leave the month 0 until
// STARSET has been through its form.
bool hasSkyDate(const SkySettings& settings);

// Both close all files first and use file 2. A failure (missing file, too few
// items, an item of the wrong kind, a failed write) is a platform::Fault for
// the caller's handler; a failed write leaves the previous file in place.
// A '"' in a string cannot be stored and is written as '\''.
SkySettings loadSkySettings(platform::Files& files, std::string_view fullName);
void saveSkySettings(platform::Files& files, std::string_view fullName, const SkySettings& settings);

}  // namespace astralux::data
