// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The sky options form: title, date, standard time, time zone, place, the
// body colours, four drawing options and the viewing direction, typed over
// in place on one text screen and read back from it. When the sky view asked
// only for a change, the date, time, zone and place are shown but skipped.

#include "lib/data/sky_settings.h"
#include "lib/platform/machine.h"

namespace astralux::starset {

enum class FormOutcome { Accepted, MainMenu };

// Draws the form on a cleared screen and edits it until the user accepts it
// (RETURN after the end of input) or asks for the menu. The settings hold
// what was left in the fields either way.
FormOutcome runOptionsForm(platform::Machine& machine, data::SkySettings& settings);

}  // namespace astralux::starset
