// SPDX-License-Identifier: GPL-2.0-or-later
#include "nightsky/positions_table.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "lib/astro/constants.h"
#include "lib/platform/fault.h"
#include "lib/platform/number_format.h"
#include "lib/suite/key_codes.h"
#include "nightsky/nightsky_run.h"
#include "lib/suite/protected_files.h"

namespace astralux::nightsky {

using astro::kPi;
using astro::nearest;

namespace {

// A place from a damaged observer can be any real: held within the 16-bit
// range (NaN as 0) its figures stay defined, however odd they read.
float fitsShort(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -32767.0f, 32767.0f); }
// The clamp comes before the cast because converting a float outside the 16-bit range to an
// integer is undefined.
std::int16_t whole(float v) { return static_cast<std::int16_t>(nearest(fitsShort(v))); }
// Cuts towards zero, so -0.5 gives 0 and loses its sign; signedDegrees puts the sign back from the
// original value.
std::int16_t truncated(float v) { return static_cast<std::int16_t>(std::trunc(fitsShort(v))); }

// Degrees split with the sign kept on the whole degrees.
void splitSigned(float value, std::int16_t& degrees, std::int16_t& minutes) {
    // Minutes are taken from absolute values, so they stay positive below zero. For -12.995 the
    // degrees are -12 and the minutes 59.7, rounded to 60.
    degrees = truncated(value);
    minutes = whole((std::fabs(value) - std::fabs(static_cast<float>(degrees))) * 60.0f);
    if (minutes == 60) {
        minutes = 0;
        // The carry goes away from zero: -12 with 60 minutes becomes -13 and 0, and 12 becomes 13.
        degrees = whole(astro::sgn(value) + static_cast<float>(degrees));
    }
}

// A positive angle split into whole units and minutes, the minutes' carry
// going round at a full turn (24 hours, 360 degrees).
void splitTurning(float value, std::int16_t turn, std::int16_t& units, std::int16_t& minutes) {
    // Expects a value from 0 up to, but not including, turn. With turn 24, 23.995 gives 23 and
    // 59.7 minutes, rounded to 60; the carry makes 24, which wraps to 0.
    units = truncated(value);
    minutes = whole((value - static_cast<float>(units)) * 60.0f);
    if (minutes == 60) {
        minutes = 0;
        units = static_cast<std::int16_t>(units + 1);
        // The wrap belongs to the carry alone: a value that already starts at turn is not brought
        // back to 0.
        if (units == turn) units = 0;
    }
}

// Columns count from 1: column 28 puts 27 blanks before the text. A column below 1 is taken as 1.
std::string tab(int column, const std::string& text) {
    return std::string(static_cast<std::size_t>(std::max(column, 1) - 1), ' ') + text;
}

// An integer zero has no sign, so the unsplit value supplies it. " -0" is three characters wide
// like the picture "+##", which keeps the later columns in place. Just the sign of value matters,
// so its unit is free.
std::string signedDegrees(std::int16_t degrees, float value) {
    if (degrees == 0 && value < 0.0f) return " -0";
    return platform::formatWithPicture("+##", static_cast<double>(degrees));
}

}  // namespace

PositionRow formatPosition(float ra, float dec, float altitudeRad, float azimuthRad) {
    PositionRow row;
    splitTurning(ra, 24, row.raHours, row.raMinutes);
    // Declination arrives in degrees already; the two horizon angles below are converted from
    // radians first.
    splitSigned(dec, row.decDegrees, row.decMinutes);
    splitSigned(altitudeRad * 180.0f / kPi, row.altDegrees, row.altMinutes);
    splitTurning(azimuthRad * 180.0f / kPi, 360, row.azDegrees, row.azMinutes);
    return row;
}

std::string positionLine(const std::string& name, float ra, float dec, float altitudeRad, float azimuthRad) {
    const PositionRow r = formatPosition(ra, dec, altitudeRad, azimuthRad);
    std::string line = "   " + name;
    // Padding to 23 characters starts the right ascension at column 24. Three blanks and a name of
    // up to 20 characters fit; a longer name is not cut and pushes the figures to the right.
    if (line.size() < 23) line.resize(23, ' ');
    const std::array<double, 2> raValues{static_cast<double>(r.raHours), static_cast<double>(r.raMinutes)};
    line += platform::formatWithPicture("##h ##m      ", raValues);
    line += signedDegrees(r.decDegrees, dec);
    line += platform::formatWithPicture("^ ##'     ", static_cast<double>(r.decMinutes));
    // The altitude is passed in radians here while the degrees are already split: signedDegrees
    // reads no more than its sign.
    line += signedDegrees(r.altDegrees, altitudeRad);
    const std::array<double, 3> rest{static_cast<double>(r.altMinutes), static_cast<double>(r.azDegrees),
                                     static_cast<double>(r.azMinutes)};
    line += platform::formatWithPicture("^ ##'     ###^ ##'", rest);
    return line;
}

namespace {

// Printer, screen and disk output share this one file number, so it must be closed before the next
// destination is opened.
constexpr int kTableFile = 1;

const char* const kDestinationQuestion[] = {
    "press RETURN for output directly to the screen    \\",
    "type 'PRINTER' for output directly to the printer  >",
    "type a FILENAME.EXT (any name) for output to disk /",
};

}  // namespace

// The outer loop asks for a destination and starts again after a Fault. The inner loop writes the
// table: once for the screen, or first to the printer or file and then once more to the screen.
void positionsTable(NightskyRun& run) {
    platform::Machine& machine = run.machine;
    const ResolutionProfile& profile = run.profile;
    platform::Console& console = machine.console;
    platform::Files& files = machine.files;
    for (;;) {
        if (!profile.tableKeepsMode) {
            machine.selectMode(platform::ScreenMode::Text80);
            console.setColour(7, 0);
        }
        console.clearScreen();
        for (int row = 1; row <= 3; ++row) console.printAt(row, 1, kDestinationQuestion[row - 1]);
        console.locate(2, 55);
        console.showCursor(true);
        std::string answer = machine.keyboard.inputLine("");
        if (profile.tableKeepsMode) console.showCursor(false);
        // Fixed before the inner loop, which empties answer after a printer or file pass. An empty
        // answer means the screen, and PRINTER must match in capitals; any other text is a file
        // name.
        const std::string destination =
            answer == "PRINTER" ? "LPT1: (Printer)" : answer.empty() ? "SCRN: (Screen)" : answer;
        try {
            for (;;) {
                // On the second pass this finishes the printer or disk output before the same
                // number is opened for the screen.
                files.close(kTableFile);
                const bool screen = answer.empty();
                if (answer == "PRINTER")
                    files.open(kTableFile, "LPT1:", platform::FileMode::Output);
                else if (screen)
                    files.open(kTableFile, "SCRN:", platform::FileMode::Output);
                else {
                    // The refusal throws a Fault, so a protected name gets the same message and
                    // renewed question as a file that fails to open. It must stand before the open
                    // in Output mode, which would replace the contents.
                    suite::refuseProtectedOutput(machine, answer, suite::OutputUse::OneFile);
                    files.open(kTableFile, answer, platform::FileMode::Output, platform::FailedWrite::Keep);
                }
                if (screen) {
                    if (!profile.tableKeepsMode) console.setColour(7, 0);
                    console.clearScreen();
                    console.showCursor(false);
                    console.printLine();
                }
                files.printLine(kTableFile, tab(28, "+---------------------+"));
                files.printLine(kTableFile, tab(28, "|  PLANET  POSITIONS  |"));
                files.printLine(kTableFile, tab(28, "+---------------------+"));
                files.printLine(kTableFile, " ");
                files.printLine(kTableFile, " ");
                // Half the title's length is taken off column 40: 20 characters start at column
                // 30. A title of 80 or more gives 0 or less, which tab raises to column 1.
                const int titleColumn =
                    static_cast<int>(nearest(40.0f - static_cast<float>(run.settings.title.size()) * 0.5f));
                files.printLine(kTableFile, tab(titleColumn, run.settings.title));
                files.printLine(kTableFile, std::string(80, '-'));
                files.printLine(kTableFile, " ");
                files.printLine(kTableFile, "   P L A N E T           R A          DEC          ALT           AZ");
                files.printLine(kTableFile, "  ---------------     ---------     --------     --------    ----------");
                const int lastSlot = run.moonValid ? data::kSkyBodyCount : data::kSkyObjectCount;
                for (int k = 1; k <= lastSlot; ++k) {
                    const data::SkyBody& body = run.settings.bodies[static_cast<std::size_t>(k)];
                    // Colour applies to the screen pass in text mode; printer and disk passes
                    // leave the console colour alone.
                    if (screen && !profile.tableKeepsMode) console.setColour(body.colour, 0);
                    files.printLine(kTableFile, positionLine(body.name, body.rightAscension, body.declination,
                                                             body.altitude, body.azimuth));
                }
                // The screen pass ends the loop; after another destination the emptied answer
                // makes the next pass a screen pass.
                if (screen) break;
                answer.clear();
            }
        } catch (const platform::Fault&) {
            bottomMessage(run, "ERROR - - - output to file " + destination + " will not work properly");
            try {
                // Closing can fail for the same reason as the writing did. That second Fault is
                // swallowed here, or it would leave the function before the question is asked
                // again.
                files.close(kTableFile);
            } catch (const platform::Fault&) {
                // The table failed already; what was written stays.
            }
            continue;
        }
        files.close(kTableFile);
        if (!profile.tableKeepsMode) console.setColour(7, 0);
        // The table stays up until a key is pressed, since the mode change below would remove it.
        machine.keyboard.waitKey();
        if (!profile.tableKeepsMode) {
            // This brings back the mode and colours but not the sky picture, which clearScreen
            // wiped. runControl remembers that through tablesShown.
            machine.selectMode(profile.mode);
            machine.display.setBackground320(0);
            machine.display.setPalette320(platform::Palette::One);
            console.setColour(profile.textColour, 0);
        }
        return;
    }
}

}  // namespace astralux::nightsky
