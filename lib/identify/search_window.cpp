// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/identify/search_window.h"

#include <cmath>

namespace astralux::identify {

// Turns a box on the screen into a centre and half spans on the sky, then tests places against
// them. boxWindow maps the centre and the four corners through screenToSky and halves the spread
// between the corners' extremes. The two window tests take that result and compare absolute
// distances from the centre with it.
SearchWindow boxWindow(const IdentifyBox& box, const ScreenToSky& screenToSky) {
    SearchWindow w;
    const astro::EquatorialPosition centre = screenToSky(box.x, box.y);
    w.raBoxHours = centre.raHours;
    w.decBoxDegrees = centre.decDegrees;

    float raMin = 24.0f, raMax = 0.0f, decMin = 90.0f, decMax = -90.0f;
    const float hw = static_cast<float>(box.halfWidth);
    const float hh = static_cast<float>(box.halfHeight);
    const float corners[4][2] = {{box.x - hw, box.y - hh}, {box.x - hw, box.y + hh},
                                 {box.x + hw, box.y - hh}, {box.x + hw, box.y + hh}};
    for (const auto& corner : corners) {
        const astro::EquatorialPosition p = screenToSky(corner[0], corner[1]);
        if (p.raHours < raMin) raMin = p.raHours;
        if (p.raHours > raMax) raMax = p.raHours;
        if (p.decDegrees < decMin) decMin = p.decDegrees;
        if (p.decDegrees > decMax) decMax = p.decDegrees;
    }
    w.tolRaHours = (raMax - raMin) / 2.0f;
    w.tolDecDegrees = (decMax - decMin) / 2.0f;
    // Corners at 23.9 h and 0.1 h lie 23.8 h apart, so the half span becomes (24 - 23.9 + 0.1) / 2
    // = 0.1 h instead of 11.9 h.
    if (std::fabs(w.decBoxDegrees) < 80.0f && raMax - raMin > 23.5f) w.tolRaHours = (24.0f - raMax + raMin) / 2.0f;
    // Comes last because it replaces what the corners gave; a centre at exactly 85 degrees keeps
    // its corner spans.
    if (std::fabs(w.decBoxDegrees) > 85.0f) {
        w.tolRaHours = 24.0f;
        w.tolDecDegrees = 1.0f;
    }
    return w;
}

bool bodyInWindow(const SearchWindow& w, float raHours, float decDegrees) {
    return std::fabs(decDegrees - w.decBoxDegrees) < w.tolDecDegrees &&
           std::fabs(raHours - w.raBoxHours) < w.tolRaHours;
}

bool starInWindow(const SearchWindow& w, float raHours, float decDegrees) {
    return std::fabs(decDegrees - w.decBoxDegrees) <= w.tolDecDegrees &&
           std::fabs(raHours - w.raBoxHours) <= w.tolRaHours;
}

}  // namespace astralux::identify
