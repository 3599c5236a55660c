// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The planet positions table: one line per body with its right ascension,
// declination, altitude and azimuth, to the screen, the printer or a file.

#include <cstdint>
#include <string>

namespace astralux::nightsky {

struct NightskyRun;

// Asks where the table goes (screen, printer or a file) and writes it; a
// failed destination is reported and asked for again.
void positionsTable(NightskyRun& run);

// Whole units and rounded minutes of one body's place; a minute count that
// rounds to 60 carries into the unit (24 h and 360 degrees wrap to 0).
struct PositionRow {
    std::int16_t raHours = 0, raMinutes = 0;
    std::int16_t decDegrees = 0, decMinutes = 0;
    std::int16_t altDegrees = 0, altMinutes = 0;
    std::int16_t azDegrees = 0, azMinutes = 0;
};

// formatPosition: right ascension in hours, declination in degrees,
// altitude and azimuth in radians.
PositionRow formatPosition(float raHours, float decDegrees, float altitudeRad, float azimuthRad);

// One line of the table, 70 characters: name from column 4, the right
// ascension from 24, declination 37, altitude 50, azimuth 63. A place
// between 0 and -1 degree shows " -0".
std::string positionLine(const std::string& name, float raHours, float decDegrees, float altitudeRad,
                         float azimuthRad);

}  // namespace astralux::nightsky
