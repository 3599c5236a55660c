// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The run-control prompt under the finished picture: RETURN turns the view,
// C changes the settings, R restarts, T tables, I identifies, S saves the
// picture, M goes to the main menu.

#include "lib/platform/graphics.h"
#include "nightsky/nightsky_run.h"

namespace astralux::nightsky {

// What the prompt asks the main flow to do next.
enum class RunOutcome { Continue, Change, Restart };

RunOutcome runControl(NightskyRun& run);

// The picture under the prompt put back (pixel rows 184-199).
void restorePromptStrip(platform::Machine& machine, const ResolutionProfile& profile, const platform::Block& strip);

}  // namespace astralux::nightsky
