// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The sky programs' handler for a failed read or write of NIGHTSKY.DAT or a
// failed launch of another sky program: white on black, screen cleared,
// "ERROR -- accessing <full name>" and the bell, 5 seconds, then the main
// menu. The sky views first return to the 80-column text mode.

#include <string_view>

#include "lib/platform/machine.h"
#include "lib/suite/module_paths.h"
#include "lib/suite/suite_program.h"

namespace astralux::suite {

enum class AccessMessage {
    DoubleDash,   // "ERROR -- accessing "
    SingleDash,   // "ERROR - accessing ": the launchers' failed write of NIGHTSKY.DAT
};

[[noreturn]] void accessFailure(platform::Machine& machine, const ModulePaths& paths, SuiteProgram program,
                                std::string_view fullName, AccessMessage form = AccessMessage::DoubleDash);

}  // namespace astralux::suite
