#pragma once
// Text row 1: the names of the plotted objects, fitted into 80 columns; in
// the chart the observer's name in reverse video.

#include "orbits2/orbits2_run.h"

namespace astralux::orbits2 {

// The name width that lets every legend entry fit in 80 columns.
int legendNameWidth(const Orbits2Run& run);
void drawLegend(Orbits2Run& run);

}  // namespace astralux::orbits2
