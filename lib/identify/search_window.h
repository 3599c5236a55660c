// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The part of the sky under the identify box: its centre and the half
// widths of right ascension and declination that its corners span.

#include <functional>

#include "lib/astro/horizon.h"
#include "lib/identify/identify_box.h"

namespace astralux::identify {

// A screen point (pixels) -> right ascension (hours) and declination (degrees).
using ScreenToSky = std::function<astro::EquatorialPosition(float x, float y)>;

struct SearchWindow {
    float raBoxHours = 0.0f;
    float decBoxDegrees = 0.0f;
    float tolRaHours = 0.0f;
    float tolDecDegrees = 0.0f;
};

// Given:    the box (centre and outline half sizes) and the picture's mapping.
// Returned: the centre's place and the half spans of the four corners; a box
//           across 0 h below 80 degrees gets the short way round, one beyond
//           85 degrees every right ascension and 1 degree of declination.
SearchWindow boxWindow(const IdentifyBox& box, const ScreenToSky& screenToSky);

// Bodies need to lie strictly inside, stars may lie on the edge. Right
// ascension differences are not wrapped at 24 h.
bool bodyInWindow(const SearchWindow& w, float raHours, float decDegrees);
bool starInWindow(const SearchWindow& w, float raHours, float decDegrees);

}  // namespace astralux::identify
