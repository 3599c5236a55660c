// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// DRIVES.DAT: eight prefixes put verbatim in front of file names, so the suite
// can be spread over several drives. Slots are numbered 1 to 8:
//   1 ORBSETUP  2 ORBITS  3 ORBITS2  4 sky programs and NIGHTSKY.DAT
//   5 NIGHTSKY2 (launchers only)  6 INPUTS.DAT  7 STARS.DAT  8 LATLON.DAT
// An empty prefix is the current drive and folder.

#include <array>
#include <string>

#include "lib/platform/machine.h"

namespace astralux::suite {

struct DriveTable {
    std::array<std::string, 8> prefixes;
    const std::string& slot(int number) const { return prefixes.at(static_cast<std::size_t>(number - 1)); }
};

inline constexpr const char* kDrivesFileName = "DRIVES.DAT";
inline constexpr const char* kDrivesFailureMessage = "Error accessing file 'DRIVES.DAT' --- default drive used";

// Selects the 80-column text mode, closes all files and reads the eight items
// from DRIVES.DAT on the current drive. Never fails: any failure (missing
// file, drive not ready, fewer than eight items) clears the screen, shows the
// message with the bell, waits the given seconds (a key cuts it short) and
// gives eight empty prefixes.
DriveTable readDriveTable(platform::Machine& machine, int failurePauseSeconds);

}  // namespace astralux::suite
