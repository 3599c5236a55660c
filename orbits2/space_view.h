// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The space view: the Sun and the plotted objects in perspective from a
// viewer at DISTANCE FROM SUN in the direction (L, B), with the stars of the
// far side of the sky as a backdrop projected from the Sun.

#include <optional>

#include "lib/astro/state_vector.h"
#include "orbits2/chart_mapping.h"
#include "orbits2/orbits2_run.h"

namespace astralux::orbits2 {

// The screen row of the view's centre, and the points up the screen per unit
// of the projection (the same in both resolutions; only the points across differ).
inline constexpr float kSpaceCentreY = 99.0f;
inline constexpr float kSpacePointsUp = 82.0f;

// Toward the viewer, screen right, screen up (heliocentric ecliptic), in
// that order, from the view longitude and latitude.
data::ViewBasis viewBasisFor(float longitudeDeg, float latitudeDeg);

// Where a heliocentric ecliptic point (z already scaled) falls with the
// run's projection distance.
struct SpaceProjection {
    float depth = 0.0f;
    float alongRight = 0.0f;   // X: the point along the screen-right axis, AU
    float alongUp = 0.0f;      // Y: along the screen-up axis
    float sx = 0.0f;           // unrounded offsets from the screen centre, points
    float sy = 0.0f;
    int x = 0;
    int y = 0;
};
// Nothing for a point at or behind the projection distance or thrown far
// off the screen.
std::optional<SpaceProjection> projectSpace(const Orbits2Run& run, const astro::Vector3& point);

// The static picture: backdrop, labels, random stars, the Sun, the ecliptic
// squares, the legend and the row-2 labels.
void drawSpaceStart(Orbits2Run& run);
// One step of every plotted object; clears firstPlotPending.
void plotSpaceStep(Orbits2Run& run);
// Row 2: longitude, latitude and the ecliptic symbol.
void drawSpaceRowTwoLabels(Orbits2Run& run);

}  // namespace astralux::orbits2
