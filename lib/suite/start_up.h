// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The block every program but PICVIEW runs before its own work: function-key
// line hidden, DRIVES.DAT read (80-column text mode selected on the way), the
// names composed for the program's column. The key-code table is key_codes.h.

#include "lib/suite/drive_table.h"
#include "lib/suite/module_paths.h"
#include "lib/suite/suite_program.h"

namespace astralux::suite {

struct SuiteStart {
    DriveTable drives;
    ModulePaths paths;
};

SuiteStart startUp(platform::Machine& machine, SuiteProgram program);

}  // namespace astralux::suite
