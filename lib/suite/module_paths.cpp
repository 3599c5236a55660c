// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/suite/module_paths.h"

namespace astralux::suite {

// Joins drive prefixes and bare names into the paths the menu and the programs use. The launcher
// column takes items 4 and 5 from slots 4 and 5, while the other columns take both from slot 4.
ModulePaths composeModulePaths(const DriveTable& drives, PathColumn column) {
    ModulePaths paths;
    // No separator is added: a prefix "B:" gives "B:ORBSETUP", an empty one the bare name.
    paths.orbitOptions = drives.slot(1) + "ORBSETUP";
    paths.orbitSimulation = drives.slot(2) + "ORBITS";
    paths.skyPrefix = drives.slot(4);
    paths.hiresOrbitSimulation = drives.slot(3) + "ORBITS2";
    if (column == PathColumn::Launcher) {
        paths.item4Module = drives.slot(4) + "NIGHTSKY";
        paths.item5Module = drives.slot(5) + "NIGHTSKY2";
    } else {
        paths.item4Module = paths.skyPrefix + "STARPREP";
        paths.item5Module = paths.skyPrefix + "STARPREP2";
    }
    // The title column stops here, so its three data file names stay empty.
    if (column == PathColumn::Title) return paths;
    paths.orbitSettingsFile = drives.slot(6) + "INPUTS.DAT";
    paths.starCatalogue = drives.slot(7) + "STARS.DAT";
    paths.observerLocationTable = drives.slot(8) + "LATLON.DAT";
    return paths;
}

}  // namespace astralux::suite
