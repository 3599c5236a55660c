// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbits2/hardcopy_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "lib/astro/constants.h"
#include "lib/platform/number_format.h"
#include "lib/suite/key_codes.h"
#include "lib/suite/timed_pause.h"
#include "orbits2/simulation.h"
#include "lib/suite/protected_files.h"

namespace astralux::orbits2 {

namespace {

// Writes the table of apparent positions through file number 1 and keeps its progress in
// run.table. hardcopySetup comes first: it counts the rows per step, asks for destination and page
// length, opens the file and writes the title. After that startTablePage reserves room for a whole
// step before writeTableRow adds the step's rows. A platform::Fault while writing ends in
// stopTable, which clears run.table.open, and the later calls then return without doing anything.
constexpr int kTableFile = 1;
// The columns here match the pictures in tableRowText: 16 characters of date, then distance,
// theta, Sun distance, beta, right ascension, declination and name. A change of width in one place
// has to be made in the other.
constexpr const char* kHeadOne =
    "    D A T E       DISTANCE  THETA  DIST.SUN   BETA    R A       DEC    OBJECT";
constexpr const char* kHeadTwo =
    "----------------  --------  -----  --------  -----  -------   -------  -------";

void writeHeads(platform::Files& files) {
    files.printLine(kTableFile, kHeadOne);
    files.printLine(kTableFile, kHeadTwo);
}

void writeTitle(Orbits2Run& run) {
    platform::Files& files = run.machine.files;
    const std::string name = run.object(run.settings.viewBody).body.name;
    // Centres the box on the page: a name of 4 letters gets an indent of 30 and a box 20 wide, so
    // its middle falls at 40.
    const int indent = static_cast<int>(astro::nearest(32.0f - static_cast<float>(name.size()) * 0.5f));
    // A long name could make the indent negative, which as an unsigned length would become
    // enormous.
    const std::string margin(static_cast<std::size_t>(indent > 0 ? indent : 0), ' ');
    // The 14 extra dashes cover "  VIEW FROM " and the two blanks after the name.
    const std::string rule = margin + "+" + std::string(name.size() + 14, '-') + "+";
    files.printLine(kTableFile, rule);
    files.printLine(kTableFile, margin + "|  VIEW FROM " + name + "  |");
    files.printLine(kTableFile, rule);
    files.printLine(kTableFile, " ");
    writeHeads(files);
}

// A table that cannot be written any more is closed; the run goes on
// without it.
void stopTable(Orbits2Run& run) {
    // Cleared before anything else, so the table counts as closed even when closing the file fails
    // as well.
    run.table.open = false;
    try {
        run.machine.files.close(kTableFile);
    } catch (const platform::Fault&) {
        // The table is being given up because it failed; the run goes on.
    }
    platform::Graphics& g = run.machine.graphics;
    const int right = run.profile.widthPixels - 1;
    // The picture's bottom row is copied before the error message covers it and is put back after
    // the pause.
    const platform::Block row25 = g.getBlock(0, 192, right, 199);
    g.drawFilledBox(0, 192, right, 199, 0);
    run.machine.console.printAt(25, 1, "ERROR -- hardcopy output will not write" + suite::kBell);
    suite::timedPause(run.machine, 4);
    g.putBlock(0, 192, row25, platform::PutAction::Pset);
}

// Rounding can carry a cosine slightly past 1, and the square root in angleFromCosine would then
// be NaN. Such a value is held at exactly 1 or -1.
float clampedCosine(float c) {
    if (std::fabs(c) >= 1.0f) return astro::sgn(c);
    return c;
}

// Angles from a cosine by the arctangent form, the half turn added when the
// angle is negative. At a cosine of exactly -1 the arctangent is a negative
// zero, which is not below 0, so the angle reads 0 there (a plain 0: the
// printed table knows no minus zero).
float angleFromCosine(float c) { return std::atan(std::sqrt(1.0f - c * c) / c) * 180.0f / astro::kPi; }
// A cosine of -0.5 comes out of the arctangent as -60 and becomes 120; one of 0.5 stays at 60.
float halfTurnWhenNegative(float angleDeg) { return angleDeg < 0.0f ? angleDeg + 180.0f : angleDeg + 0.0f; }

}  // namespace

void hardcopySetup(Orbits2Run& run) {
    platform::Machine& machine = run.machine;
    platform::Console& console = machine.console;
    data::RunSettings& s = run.settings;
    // Starts from an empty table: the row count below begins at zero, and open stays false if the
    // user declines the hardcopy.
    run.table = {};
    for (int i = s.firstBody; i <= s.lastBody; ++i)
        if (run.object(i).hardcopy) ++run.table.linesPerStep;
    for (;;) {
        console.clearScreen();
        console.printLine("(Output is sent to #1, press RETURN if output is to go direcly to the printer)");
        console.printLine();
        console.showCursor(true);
        const std::string name = machine.keyboard.inputLine("File to send hardcopy output to (With extension, if any) ");
        // An empty name stands for the printer, but the user may give up the hardcopy altogether
        // first. N or RETURN leaves just the inner loop and carries on to the page length.
        if (name.empty()) {
            console.printLine();
            console.print("Do you wish to disable the hardcopy option <N,Y>? ");
            for (;;) {
                const std::string key = machine.keyboard.waitKey();
                if (key == "N" || key == "n" || key == suite::kKeyReturn) break;
                if (key == "Y" || key == "y") {
                    s.hardcopy = false;
                    // The flags of the single objects are cleared along with the run's own, so no
                    // slot still asks for a row.
                    for (int i = 1; i <= data::kRunSlotCount; ++i) run.object(i).hardcopy = false;
                    return;
                }
                console.print(suite::kBell);
            }
        }
        console.printLine();
        console.printLine();
        for (;;) {
            const std::string text = machine.keyboard.inputLine("Number of lines per page (#>=7) ");
            // Any number of lines from 7 up is a page; a huge one is a page that never ends.
            const double lines = platform::numberFromText(text);
            // The clamp comes before the conversion to int, which would be undefined for a huge
            // number. Text that gives NaN becomes 0 and is refused below.
            run.table.pageLength = std::isnan(lines) ? 0 : static_cast<int>(astro::nearest(std::clamp(lines, -1.0, 32767.0)));
            // Seven lines hold the six of title and heads plus one row.
            if (run.table.pageLength >= 7) break;
            console.printLine("Not valid . . .");
        }
        try {
            machine.files.close(kTableFile);
            // Stands inside the try, so a Fault raised for a refused name is reported like a
            // failed open.
            suite::refuseProtectedOutput(machine, name, suite::OutputUse::OneFile);
            machine.files.open(kTableFile, name.empty() ? "LPT1:" : name, platform::FileMode::Output,
                               platform::FailedWrite::Keep);
        } catch (const platform::Fault&) {
            const std::string shown = name.empty() ? "LPT1: (Printer)" : name;
            console.printLine();
            console.printLine("ERROR - - - file " + shown + " will not open properly" + suite::kBell);
            try {
                machine.files.close(kTableFile);
            } catch (const platform::Fault&) {
                // The open failure is already reported and is asked again.
            }
            suite::timedPause(machine, 4);
            // Goes back to the file name; the page length is asked again too.
            continue;
        }
        // Set before the title is written, because stopTable clears it if that fails. Set
        // afterwards, it would reopen a table already given up.
        run.table.open = true;
        try {
            writeTitle(run);
        } catch (const platform::Fault&) {
            stopTable(run);
        }
        // Three lines of box, one blank line and two lines of heads.
        run.table.linesUsed = 6;
        return;
    }
}

void startTablePage(Orbits2Run& run) {
    HardcopyTable& t = run.table;
    if (!t.open || !run.settings.hardcopy) return;
    // With 60 lines per page and 9 rows per step, a step starting after 51 used lines still fits
    // exactly. The next one begins a new page and leaves the count at 2 + 9 = 11.
    if (t.linesPerStep + t.linesUsed > t.pageLength) {
        try {
            run.machine.files.print(kTableFile, "\f");
            writeHeads(run.machine.files);
        } catch (const platform::Fault&) {
            stopTable(run);
            return;
        }
        t.linesUsed = 2;
    }
    // The rows are counted before they are written, so writeTableRow does no counting of its own.
    t.linesUsed += t.linesPerStep;
}

TableAngles tableAngles(const Orbits2Run& run, int i, float distanceAU, float sunDistanceAU) {
    const astro::Vector3& v = run.object(run.settings.viewBody).state.positionAU;
    const astro::Vector3& p = run.object(i).state.positionAU;
    const float d = distanceAU;
    TableAngles angles;
    // An object at the observer's own place has no direction; both angles stay 0 and the divisions
    // by the distance are avoided.
    if (d < 0.0001f) return angles;
    const astro::Vector3 rel{p.x - v.x, p.y - v.y, p.z - v.z};
    const float r = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Theta is the angle at the observer between the directions to the Sun, which is minus v, and
    // to the object. With the observer at (1, 0, 0) and the object at (0, 1, 0) the cosine is
    // 0.707 and theta is 45.
    float c = clampedCosine(-(v.x * rel.x + v.y * rel.y + v.z * rel.z) / (r * d));
    // The arctangent form divides by the cosine. Values close to zero, within about 0.6 degrees of
    // a right angle, are therefore set to 90.
    if (std::fabs(c) < 0.01f) {
        angles.thetaDeg = 90.0f;
    } else {
        angles.thetaDeg = halfTurnWhenNegative(angleFromCosine(c));
    }
    // Beta is the angle at the object between the Sun and the observer. Both directions are
    // reversed here, which leaves the product unchanged.
    c = clampedCosine((p.x * rel.x + p.y * rel.y + p.z * rel.z) / (sunDistanceAU * d));
    if (std::fabs(c) < 0.01f) {
        angles.betaDeg = 90.0f;
    } else {
        angles.betaDeg = halfTurnWhenNegative(astro::nearest(angleFromCosine(c)));
    }
    return angles;
}

std::string tableRowText(const Orbits2Run& run, int i, const ApparentPosition& a, bool withDate) {
    const data::RunSettings& s = run.settings;
    std::string row;
    if (withDate) {
        std::string day = dayText(s.startDay);
        // The year takes 6 characters and the padded day 7, which leaves 3 for the month name in
        // the 16 of the date column.
        if (day.size() < 7) day.append(7 - day.size(), ' ');
        row = platform::formatWithPicture(" #### ", s.startYear) +
              run.calendar.monthNames[static_cast<std::size_t>(s.startMonth)] + day;
    } else {
        row = std::string(16, ' ');
    }
    row += platform::formatWithPicture("   ##.###   ", a.distanceAU);
    const bool isViewer = i == s.viewBody;
    if (isViewer) {
        // The observer's row stands for the Sun, so theta, Sun distance and beta are left blank.
        // The 17 and 7 blanks are the widths of the two pictures in the other branch, which keeps
        // the later columns in line.
        row += std::string(17, ' ') + std::string(7, ' ');
    } else {
        const TableAngles angles = tableAngles(run, i, a.distanceAU, a.sunDistanceAU);
        const std::array<double, 2> thetaAndSun{angles.thetaDeg, a.sunDistanceAU};
        row += platform::formatWithPicture("###.#   ##.###   ", thetaAndSun);
        row += platform::formatWithPicture("###.#  ", angles.betaDeg);
    }
    const std::array<double, 4> raDec{static_cast<double>(a.hours), static_cast<double>(a.minutes),
                                      static_cast<double>(a.degrees), static_cast<double>(a.arcMinutes)};
    row += platform::formatWithPicture("##h ##m  ###^ ##'  ", raDec);
    row += isViewer ? std::string("SUN") : run.object(i).body.name;
    return row;
}

void writeTableRow(Orbits2Run& run, int i, const ApparentPosition& a, bool& firstRowOfStep) {
    if (!run.table.open || !run.settings.hardcopy) return;
    try {
        run.machine.files.printLine(kTableFile, tableRowText(run, i, a, firstRowOfStep));
    } catch (const platform::Fault&) {
        stopTable(run);
    }
    // The caller sets this to true at the start of a step; from the second row on the date column
    // stays blank.
    firstRowOfStep = false;
}

}  // namespace astralux::orbits2
