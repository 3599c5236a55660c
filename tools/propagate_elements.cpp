// SPDX-License-Identifier: GPL-2.0-or-later
// propagate_elements: positions from element rows by the suite's own
// ephemeris, for the tools that fit and check the shipped element files.
//
// Reads lines from standard input, one element row and a run of dates each:
//   KIND E1 E2 E3 E4 E5 E6 SHORTYEAR MONTH DAY FIRSTDAY STEP COUNT
// (FIRSTDAY is a day number of the suite's count, STEP in days) and writes
// COUNT lines "x y z" for it: heliocentric ecliptic position in AU, frame of
// the row's own equinox, for the dates FIRSTDAY + i x STEP held in single
// precision as the programs hold them. A date without a state writes "fail".
// "BUILTIN SLOT FIRSTDAY STEP COUNT" does the same for the built-in row of
// slot 1-10.

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "lib/astro/body_table.h"
#include "lib/astro/ephemeris.h"

using namespace astralux::astro;

int main() {
    std::string line;
    int lineNumber = 0;
    // An unconverged value is refused, so that it shows as "fail".
    SilentReporter reporter(NonConvergenceAnswer::Reject);
    while (std::getline(std::cin, line)) {
        ++lineNumber;
        if (line.empty()) continue;
        std::istringstream in(line);
        ElementRow row;
        double firstDay = 0.0, step = 0.0;
        long count = 0;
        in >> row.kind;
        if (row.kind == "BUILTIN") {
            int slot = 0;
            in >> slot;
            if (in && slot >= 1 && slot <= kElementRowCount) row = builtInElementRow(slot);
            else in.setstate(std::ios::failbit);
        } else {
            int year = 0, month = 0, day = 0;
            for (float& element : row.e) in >> element;
            in >> year >> month >> day;
            row.epochYear = static_cast<std::int16_t>(year);
            row.epochMonth = static_cast<std::int16_t>(month);
            row.epochDay = static_cast<std::int16_t>(day);
        }
        in >> firstDay >> step >> count;
        if (!in || count < 0) {
            std::fprintf(stderr,
                         "propagate_elements: line %d: expected KIND E1..E6 YEAR MONTH DAY FIRSTDAY STEP COUNT"
                         " or BUILTIN SLOT FIRSTDAY STEP COUNT\n",
                         lineNumber);
            return 2;
        }
        for (long i = 0; i < count; ++i) {
            const float t = static_cast<float>(firstDay + static_cast<double>(i) * step);
            StateVector state;
            const EphemerisStatus status = computeState(row, t, reporter, state);
            if (!status.success) {
                std::fputs("fail\n", stdout);
                continue;
            }
            std::printf("%.9g %.9g %.9g\n", state.positionAU.x, state.positionAU.y, state.positionAU.z);
        }
    }
    return 0;
}
