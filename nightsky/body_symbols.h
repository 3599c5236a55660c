// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The body symbols of the sky picture, and their arithmetic: where a tag
// goes, how long Halley's tail is, and which face of the Moon is drawn.

#include "nightsky/sky_projection.h"
#include "nightsky/nightsky_run.h"

namespace astralux::nightsky {

// Tail length in AU by the observation date and the comet's distance from
// the Sun r (AU): none before October 1985, 0.05 AU until January 1986, then
// growing with nearness to the Sun (negative below 0.7 AU, which points the
// tail end towards the Sun).
float halleyTailLengthAU(int year, int month, float sunDistanceAU);

enum class MoonFace { Full, LeftHalf, New, RightHalf };

// The Moon's face by its right ascension east of the Sun's (hours).
MoonFace moonFace(float moonRaHours, float sunRaHours);

// A tag's top-left corner beside a disc at (x, y): left of centre by 8,
// kept inside 0..rightLimit, raised by rise, and put under the disc by drop
// when it would start above topLimit.
struct TagPlace {
    int x;
    int y;
};
TagPlace tagPlace(int x, int y, int rightLimit, int rise, int topLimit, int drop);

// The bodies in draw order with their tags, Halley's tail and tag, and the
// Moon in its face; each drawn body's altitude and azimuth are stored.
void drawBodies(NightskyRun& run, const SkyProjection& sky);

}  // namespace astralux::nightsky
