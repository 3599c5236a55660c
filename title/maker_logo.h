// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The maker's mark on the presentation screen: a compass-rose emblem filled
// in red (colour 2) and a bold "M" drawn four times, stepping up and to the
// right, so that it looks extruded: three copies in red, the face in green
// (colour 1), the face filled in green.

#include "lib/platform/machine.h"

namespace astralux::title {

void drawMakerLogo(platform::Graphics& graphics);

}  // namespace astralux::title
