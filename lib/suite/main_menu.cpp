// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/suite/main_menu.h"

#include <array>
#include <string>

#include "lib/suite/key_codes.h"
#include "lib/suite/timed_pause.h"

namespace astralux::suite {

namespace {

// Draws the menu, turns a key into an item number, and launches that item's module or exits. In
// mainMenu the inner loop takes keys for a menu already drawn, and the outer loop draws it afresh
// after a Fault. Only Faults are caught, so anything else thrown by a launch or an exit passes
// through to the caller.
constexpr int kMenuColumn = 17;
constexpr int kQuitRow = 12;

struct MenuLine {
    int row;
    const char* text;
};

// The heading fills index 0, so item n stands at index n; markItem relies on this order (item 3
// finds row 9).
constexpr std::array<MenuLine, 7> kMenuLines = {{
    {5, "        SELECT ONE OF THE FOLLOWING:"},
    {7, "1 - run ORBSETUP (selects options for ORBITS)"},
    {8, "2 - run ORBITS    (simulation of planet motion)"},
    {9, "3 - run ORBITS2  (high-res version of ORBITS)"},
    {10, "4 - run NIGHTSKY (sky view from your location)"},
    {11, "5 - run NIGHTSKY2  (high-res version of NIGHTSKY)"},
    {kQuitRow, "6 - QUIT"},
}};

// The item a key picks, 0 for none. The extended keys are the numeric pad's
// with Num Lock off, so the pad digits work either way; 5 has none.
int itemOfKey(const std::string& key) {
    if (key == "1" || key == kKeyEnd) return 1;
    if (key == "2" || key == kKeyDown) return 2;
    if (key == "3" || key == kKeyPgDn) return 3;
    if (key == "4" || key == kKeyLeft) return 4;
    if (key == "5") return 5;
    if (key == "6" || key == kKeyRight || key == "Q" || key == "q") return 6;
    return 0;
}

// The reference points into paths, which must outlive its use. The default case serves item 5, as
// mainMenu deals with 0 and 6 beforehand.
const std::string& moduleOfItem(const ModulePaths& paths, int item) {
    switch (item) {
        case 1: return paths.orbitOptions;
        case 2: return paths.orbitSimulation;
        case 3: return paths.hiresOrbitSimulation;
        case 4: return paths.item4Module;
        default: return paths.item5Module;
    }
}

void drawMenu(platform::Machine& machine, const SuiteProgramTraits& traits) {
    platform::Console& console = machine.console;
    if (traits.menuWhiteOnBlackFirst) console.setColour(7, 0);
    if (traits.menuSelectsTextMode) machine.selectMode(platform::ScreenMode::Text80);
    console.clearScreen();
    console.showCursor(false);
    for (const MenuLine& line : kMenuLines) {
        console.locate(line.row, kMenuColumn);
        console.printLine(line.text);
    }
    // Set after the lines are printed, so only what follows, such as the marked digit, gets these
    // colours.
    console.setColour(0, 2);
}

// Highlights the item's digit in the menu colours.
void markItem(platform::Console& console, int item) {
    // Each item's text starts with its digit at kMenuColumn, so printing the number there
    // overwrites just that character.
    console.locate(kMenuLines[static_cast<std::size_t>(item)].row, kMenuColumn);
    console.printLine(std::to_string(item));
}

}  // namespace

void reportModuleLoadFailure(platform::Machine& machine, SuiteProgram program) {
    machine.console.locate(traitsOf(program).launchErrorRow, 21);
    machine.console.print("ERROR -- module will not load");
    machine.console.print(kBell);
    timedPause(machine, 4);
}

void mainMenu(platform::Machine& machine, const ModulePaths& paths, SuiteProgram program) {
    const SuiteProgramTraits& traits = traitsOf(program);
    platform::Console& console = machine.console;
    for (;;) {
        try {
            drawMenu(machine, traits);
            for (;;) {
                const int item = itemOfKey(machine.keyboard.waitKey());
                if (item == 0) {
                    // An unknown key leaves the drawn menu standing and waits again.
                    console.print(kBell);
                    continue;
                }
                markItem(console, item);
                if (item == 6) {
                    console.setColour(7, 0);
                    // Must not return: item 6 would otherwise run on into the launch below.
                    machine.launcher.exitToSystem(0);
                }
                machine.launcher.launch(moduleOfItem(paths, item));
            }
        } catch (const platform::Fault&) {
            reportModuleLoadFailure(machine, program);
            // Drops the menu colours before the redraw, since drawMenu sets white on black only
            // for programs whose traits ask for it and would otherwise clear the screen in the
            // marking colours.
            console.setColour(7, 0);
        }
    }
}

}  // namespace astralux::suite
