// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Stopping a run: the two-line pause menu on the bottom rows of the picture,
// the change of STEPSIZE, END DATE and RA-DEC object, saving the run as a
// run file and a picture, and resuming a saved run.

#include "orbits2/orbits2_run.h"

namespace astralux::orbits2 {

// The menu's two lines on rows 24 and 25, in points (columns 19 to 66 in
// ORBITS2, the whole rows in ORBITS).
struct PromptArea {
    int left, top, right, bottom;
};
PromptArea promptArea(const ResolutionProfile& profile);

enum class MenuResult { Continue, ChangeMade, RestartRequested };

// Leaves through the main menu itself when "M" is pressed.
MenuResult pauseMenu(Orbits2Run& run);

void changeRun(Orbits2Run& run);
void saveRun(Orbits2Run& run);

// Loads the saved picture of a resumed run. A run saved in the other
// resolution and a picture that will not load end in the main menu.
void resumeRun(Orbits2Run& run);

}  // namespace astralux::orbits2
