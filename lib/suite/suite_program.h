// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Which program of the suite is running. The start-up block and the main menu
// differ a little from program to program; each program names itself and the
// differences are looked up here, never copied.

namespace astralux::suite {

enum class SuiteProgram { Title, Orbsetup, Orbits, Orbits2, Nightsky, Nightsky2, Starset, Starprep, Starprep2 };

// Which column of names a program composes (see module_paths.h).
enum class PathColumn {
    Standard,   // NIGHTSKY, NIGHTSKY2, ORBITS, ORBITS2, ORBSETUP, STARSET
    Title,      // the five modules only
    Launcher,   // STARPREP, STARPREP2: items 4 and 5 are the sky views themselves
};

// How the main menu and the start-up block behave in one program.
struct SuiteProgramTraits {
    PathColumn pathColumn;
    int driveFailurePauseSeconds;   // DRIVES.DAT message wait
    bool menuSelectsTextMode;       // TITLE is in the 80-column mode already
    bool menuWhiteOnBlackFirst;     // ORBSETUP
    int launchErrorRow;             // row of "ERROR -- module will not load"
    bool accessFailureSelectsTextMode;   // the sky views may be in a graphics mode
};

const SuiteProgramTraits& traitsOf(SuiteProgram program);

}  // namespace astralux::suite
