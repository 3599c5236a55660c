// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/suite/drive_table.h"

#include "lib/suite/key_codes.h"
#include "lib/suite/timed_pause.h"

namespace astralux::suite {

namespace {

constexpr int kDrivesFile = 1;

}  // namespace

DriveTable readDriveTable(platform::Machine& machine, int failurePauseSeconds) {
    DriveTable table;
    try {
        machine.selectMode(platform::ScreenMode::Text80);
        machine.files.closeAll();
        machine.files.open(kDrivesFile, kDrivesFileName, platform::FileMode::Input);
        for (std::string& prefix : table.prefixes) prefix = machine.files.readString(kDrivesFile);
        // Closed at once: leaving it open would only make the program's next
        // open of this number fail.
        machine.files.close(kDrivesFile);
    } catch (const platform::Fault&) {
        machine.console.clearScreen();
        machine.console.print(kDrivesFailureMessage);
        machine.console.print(kBell);
        timedPause(machine, failurePauseSeconds);
        table = DriveTable{};
        try {
            machine.files.closeAll();
        } catch (const platform::Fault&) {
            // The failure is already reported; the defaults stand either way.
        }
    }
    return table;
}

}  // namespace astralux::suite
