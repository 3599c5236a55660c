// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The sky picture's background: grid, constellations and stars, ecliptic,
// horizon and terrain, compass and title, with the bodies drawn between the
// ecliptic and the horizon.

#include "nightsky/sky_projection.h"
#include "nightsky/nightsky_run.h"

namespace astralux::nightsky {

// The mapping of the picture the settings describe: the observer's place
// and time and the view azimuth, or the zenith view.
SkyProjection skyProjectionOf(const NightskyRun& run);

// Selects the picture's mode and draws the whole picture.
void drawPicture(NightskyRun& run);

// clipSkySegment: the visible part of a segment drawn in the colour given;
// false when nothing of it lies in the sky area.
bool drawSkySegment(NightskyRun& run, int colour, float x1, float y1, float x2, float y2);

// Row 25 blanked with a box from pixel row top to the bottom.
void blankBottomRow(platform::Machine& machine, const ResolutionProfile& profile, int top);

// The compass letters of the view on row 25 (the zenith view's on its four sides).
void drawCompass(platform::Machine& machine, const ResolutionProfile& profile, const SkyProjection& sky);

}  // namespace astralux::nightsky
