// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the sky view needs besides the settings as typed: angles in radians,
// the 24-hour standard time, universal time, the sky day number and the
// Greenwich sidereal time; and the title composed from the date, time and
// place when the user kept "STANDARD".

#include <string>

#include "lib/data/sky_settings.h"

namespace astralux::starset {

// The month must lie in 1-12. Leaves `changeRequested` cleared.
void deriveSkyValues(data::SkySettings& settings);

// The composed title for the settings' resolution.
std::string composedTitle(const data::SkySettings& settings);

}  // namespace astralux::starset
