// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The RA-DEC sky chart: right ascension in hours increasing to the left,
// declination up, seen from the view-from object; the view-from object's own
// entry is the Sun as seen from it.

#include "orbits2/chart_mapping.h"
#include "orbits2/orbits2_run.h"

namespace astralux::orbits2 {

// Where object i is seen from the view-from object (equator and equinox 2000).
struct ApparentPosition {
    float raHours = 0.0f;
    float decDegrees = 0.0f;
    float distanceAU = 0.0f;        // D, from the view-from object
    float sunDistanceAU = 0.0f;     // DS, of object i from the Sun
    int hours = 0;                  // readout values: h, m, d, am
    int minutes = 0;
    int degrees = 0;
    int arcMinutes = 0;
};
ApparentPosition apparentPosition(const Orbits2Run& run, int i);

// The static picture: grid question, frame, marks, labels, stars, legend.
void drawChartStart(Orbits2Run& run);
// Plots every plotted object's new place (with its readout, table row and
// marks) and clears firstPlotPending.
void plotChartStep(Orbits2Run& run);
// The RA-DEC object's name beside its readout (row 2 from column 67 in
// ORBITS2: "<-" and the name).
void drawObjectLabel(Orbits2Run& run);

}  // namespace astralux::orbits2
