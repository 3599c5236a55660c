// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The full names of the modules and shared data files: a drive prefix followed
// directly by the bare name (modules carry no extension).

#include <string>

#include "lib/suite/drive_table.h"
#include "lib/suite/suite_program.h"

namespace astralux::suite {

struct ModulePaths {
    std::string skyPrefix;              // slot 4, copied before the names are composed
    std::string orbitOptions;           // slot 1 + ORBSETUP
    std::string orbitSimulation;        // slot 2 + ORBITS
    std::string hiresOrbitSimulation;   // slot 3 + ORBITS2
    std::string item4Module;            // skyPrefix + STARPREP; launchers: slot 4 + NIGHTSKY
    std::string item5Module;            // skyPrefix + STARPREP2; launchers: slot 5 + NIGHTSKY2
    std::string orbitSettingsFile;      // slot 6 + INPUTS.DAT   (not composed in TITLE)
    std::string starCatalogue;          // slot 7 + STARS.DAT    (not composed in TITLE)
    std::string observerLocationTable;  // slot 8 + LATLON.DAT   (not composed in TITLE)

    // Names the sky programs compose from skyPrefix where they need them.
    std::string skySettingsFile() const { return skyPrefix + "NIGHTSKY.DAT"; }
    std::string starsetModule() const { return skyPrefix + "STARSET"; }
    std::string nightskyModule() const { return skyPrefix + "NIGHTSKY"; }
    std::string nightsky2Module() const { return skyPrefix + "NIGHTSKY2"; }
};

ModulePaths composeModulePaths(const DriveTable& drives, PathColumn column);

}  // namespace astralux::suite
