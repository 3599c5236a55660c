// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The constellation and asterism name labels of both views. The chart shows
// the close-zoom labels only from ZOOM 4 on; the space view shows all.

#include <span>

namespace astralux::orbits2 {

enum class LabelAlignment { Left, Centre, Right };

struct NameLabel {
    float raHours;
    float decDegrees;
    LabelAlignment alignment;
    const char* text;
};

std::span<const NameLabel> labelsAtEveryZoom();
std::span<const NameLabel> labelsAtCloseZoom();

}  // namespace astralux::orbits2
