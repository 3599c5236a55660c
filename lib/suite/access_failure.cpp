// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/suite/access_failure.h"

#include <string>

#include "lib/suite/key_codes.h"
#include "lib/suite/main_menu.h"
#include "lib/suite/timed_pause.h"

namespace astralux::suite {

// Shows which name failed, rings the bell, pauses, then passes control to mainMenu for good, which
// is how the function keeps its promise not to return.
void accessFailure(platform::Machine& machine, const ModulePaths& paths, SuiteProgram program,
                   std::string_view fullName, AccessMessage form) {
    // Done first, so that the colour, the clearing and the message apply to the text screen.
    if (traitsOf(program).accessFailureSelectsTextMode) machine.selectMode(platform::ScreenMode::Text80);
    platform::Console& console = machine.console;
    console.setColour(7, 0);
    console.clearScreen();
    console.print(form == AccessMessage::SingleDash ? "ERROR - accessing " : "ERROR -- accessing ");
    console.print(fullName);
    console.print(kBell);
    timedPause(machine, 5);
    mainMenu(machine, paths, program);
}

}  // namespace astralux::suite
