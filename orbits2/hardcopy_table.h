// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The printed table of apparent positions: one line per step for every
// object whose plot option was a lower-case "y", to the printer or a file.

#include "orbits2/chart_view.h"
#include "orbits2/orbits2_run.h"

namespace astralux::orbits2 {

// Asks for the destination and page length, opens file 1 and writes the
// title and column heads; may switch hardcopy off for the run.
void hardcopySetup(Orbits2Run& run);

// Once per chart step, before its rows: a new page when the step's rows do
// not fit.
void startTablePage(Orbits2Run& run);
// The row of object i; the first row of a step carries the date.
void writeTableRow(Orbits2Run& run, int i, const ApparentPosition& a, bool& firstRowOfStep);

// THETA (elongation from the Sun, degrees) and BETA (phase angle, whole
// degrees) of object i seen from the view-from object.
struct TableAngles {
    float thetaDeg = 0.0f;
    float betaDeg = 0.0f;
};
TableAngles tableAngles(const Orbits2Run& run, int i, float distanceAU, float sunDistanceAU);

// The row text without its line end.
std::string tableRowText(const Orbits2Run& run, int i, const ApparentPosition& a, bool withDate);

}  // namespace astralux::orbits2
