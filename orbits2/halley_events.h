// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The comet's apparent magnitude after each step, the three event days of
// the 1985-86 apparition, the close-approach marks, and the chart's row-2
// readout of the RA-DEC object.

#include <optional>

#include "orbits2/chart_view.h"
#include "orbits2/orbits2_run.h"

namespace astralux::orbits2 {

inline constexpr float kPreperihelionApproachDay = 116.0f;   // 1985 November 27
inline constexpr float kPerihelionDay = 190.0f;              // 1986 February 9
inline constexpr float kPostperihelionApproachDay = 251.0f;  // 1986 April 11

// m = H + 5 log10 D + 2K log10 r; none when the comet is the observer
// itself (D = 0).
std::optional<float> halleyMagnitude(const Orbits2Run& run);

// Row 2 of the chart: distances, right ascension and declination.
void showObjectReadout(Orbits2Run& run, int i, const ApparentPosition& a);
// Row 2, columns 1-16: the date the run has reached.
void showDateReadout(Orbits2Run& run);

// After the view's plot step: the magnitude, then the event message of the
// day (with its pause and the row-2 labels redrawn).
void showMagnitudeAndEvents(Orbits2Run& run);

// The circles of the chart on event days, for object i at (x, y).
void markChartApproach(Orbits2Run& run, int i, int x, int y);
// The line from the comet to the Earth in the space view.
void markSpaceApproach(Orbits2Run& run, int i, int x, int y);

// Row 2 labels of the current view.
void redrawRowTwoLabels(Orbits2Run& run);

}  // namespace astralux::orbits2
