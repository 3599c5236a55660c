// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbits2/load_failure.h"

#include "lib/suite/key_codes.h"
#include "lib/suite/main_menu.h"
#include "lib/suite/timed_pause.h"

namespace astralux::orbits2 {

// Shows the error with a bell on the 80-column text screen, holds it for a timed pause of 5, then
// leaves through the main menu, so callers need no path after it.
void inputOrPictureFailure(Orbits2Run& run) {
    platform::Machine& machine = run.machine;
    machine.selectMode(platform::ScreenMode::Text80);
    machine.console.clearScreen();
    machine.console.printAt(12, 21, "ERROR -- input or picture will not load" + suite::kBell);
    suite::timedPause(machine, 5);
    suite::mainMenu(machine, run.paths, run.profile.program);
}

}  // namespace astralux::orbits2
