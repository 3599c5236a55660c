// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Text row 1: the names of the plotted objects, fitted into the row (80
// columns in ORBITS2; in ORBITS 40, or what the chart leaves beside its
// distances), each in its path's colour; in the chart the observer's name in
// reverse video.

#include "orbits2/orbits2_run.h"

namespace astralux::orbits2 {

// The columns the legend may use, and the name width that lets every entry
// fit in them.
int legendColumns(const Orbits2Run& run);
int legendNameWidth(const Orbits2Run& run);
void drawLegend(Orbits2Run& run);

}  // namespace astralux::orbits2
