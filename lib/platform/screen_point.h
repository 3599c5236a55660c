// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A computed place turned into a whole screen coordinate. Projections can put
// a point anywhere (a body near the viewer, a star at the edge of a zoomed
// chart); the conversion must stay defined and keep line walks short, so the
// value is rounded to nearest (halves away from zero) and held within the
// 16-bit range, far outside every screen. NaN counts as far off to the left.

#include <cmath>

namespace astralux::platform {

inline constexpr int kFarOffScreen = 32767;

inline int screenCoordinate(float v) {
    if (!(v > -static_cast<float>(kFarOffScreen))) return -kFarOffScreen;
    if (!(v < static_cast<float>(kFarOffScreen))) return kFarOffScreen;
    // std::round without the call into the maths library (a chart step turns
    // dozens of points): below 2^23 a float's fraction is exactly v - trunc(v).
    const int whole = static_cast<int>(v);
    const float fraction = v - static_cast<float>(whole);
    return whole + (fraction >= 0.5f) - (fraction <= -0.5f);
}

}  // namespace astralux::platform
