// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbits2/chart_mapping.h"

#include "lib/astro/constants.h"
#include "lib/platform/screen_point.h"

namespace astralux::orbits2 {

namespace {

// Maps sky positions to chart points and back, measuring every offset from the centre held in the
// run settings and scaling it by zoom. The two forward routines end in this rounding helper, while
// the inverse stays in float.
int roundToInt(float v) { return platform::screenCoordinate(v); }

}  // namespace

float chartWidth(const ChartFrame& frame, const data::RunSettings& settings) {
    return frame.pointsPer24Hours * settings.zoom;
}

ScreenPoint chartPointOfStar(const ChartFrame& frame, const data::RunSettings& s, float raHours, float decDegrees) {
    const float pxPerHour = chartWidth(frame, s) / 24.0f;
    // With both scales at 1, 27 degrees cover 16 * 27 / 270 = 1.6 points.
    const float pxPerDegree = kChartRowPoints * s.raDecScale * s.zoom / kChartRowDegrees;
    return {roundToInt(frame.centreX - (raHours - s.centreRaHours) * pxPerHour),
            roundToInt(frame.centreY - (decDegrees - s.centreDecDegrees) * pxPerDegree)};
}

ScreenPoint chartPointOfObject(const ChartFrame& frame, const data::RunSettings& s, float raHours, float decDegrees) {
    constexpr float kRowPointsTimesTen = 10.0f * kChartRowPoints;
    constexpr float kRowDegreesTimesTen = 10.0f * kChartRowDegrees;
    return {roundToInt(frame.centreX - (raHours - s.centreRaHours) * s.zoom * frame.pointsPer24Hours / 24.0f),
            roundToInt(frame.centreY -
                       (decDegrees - s.centreDecDegrees) * s.raDecScale * s.zoom * kRowPointsTimesTen / kRowDegreesTimesTen)};
}

astro::EquatorialPosition skyAtChartPoint(const ChartFrame& frame, const data::RunSettings& s, float x, float y) {
    constexpr float kDegreesPerRowPoint = kChartRowDegrees / kChartRowPoints;
    // The divisors require a zoom and a width other than zero.
    float ra = s.centreRaHours + (frame.centreX - x) * 24.0f / (frame.pointsPer24Hours * s.zoom);
    // One turn is enough while the raw value lies from -24 to below 48: a centre at 23 hours and a
    // point 2 hours to the left give 25, which becomes 1.
    if (ra < 0.0f) ra += 24.0f;
    else if (ra >= 24.0f) ra -= 24.0f;
    return {ra, s.centreDecDegrees + (frame.centreY - y) * kDegreesPerRowPoint / (s.zoom * s.raDecScale)};
}

}  // namespace astralux::orbits2
