// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The RA-DEC chart's one mapping between the sky and the screen: right
// ascension grows to the left of the centre column, declination upward from
// the centre row. W = pointsPer24Hours * ZOOM points span 24 hours across;
// 16 * N * ZOOM points span 270 degrees down (N the RA-DEC vertical scale).

#include "lib/astro/horizon.h"
#include "lib/data/run_settings.h"

namespace astralux::orbits2 {

// The chart's frame and scale on one screen.
struct ChartFrame {
    int left, right, top, bottom;   // the frame's outline, points
    float centreX, centreY;         // where (RAc, Dc) lies
    float pointsPer24Hours;         // across, at ZOOM 1
};

inline constexpr float kChartRowPoints = 16.0f;    // points down per
inline constexpr float kChartRowDegrees = 270.0f;  // degrees, at N * ZOOM = 1

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// W: points per 24 hours.
float chartWidth(const ChartFrame& frame, const data::RunSettings& settings);

// Stars, labels and the grid take the scales as W / 24 and 16 N Z / 270; the
// plotted objects evaluate the same scales as Z * W0 / 24 and N Z 160 / 2700.
// In single precision the two orders can round a point differently, and the
// chart has always drawn each kind its own way, so both are kept.
ScreenPoint chartPointOfStar(const ChartFrame& frame, const data::RunSettings& settings, float raHours,
                             float decDegrees);
ScreenPoint chartPointOfObject(const ChartFrame& frame, const data::RunSettings& settings, float raHours,
                               float decDegrees);

// The inverse, for identify mode: right ascension brought into 0 to 24
// hours by one turn at most.
astro::EquatorialPosition skyAtChartPoint(const ChartFrame& frame, const data::RunSettings& settings, float x,
                                          float y);

}  // namespace astralux::orbits2
