// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How the user left a field: the codes the forms act on.

#include <cstdint>

namespace astralux::forms {

enum class FieldResult : std::int16_t {
    None = 0,          // no key has ended a field yet
    Back = 1,          // BACK SPACE or LEFT
    Next = 2,          // RETURN (yes/no reader: also space and RIGHT)
    Accepted = 3,      // a character was taken, or "Y" in the yes/no reader
    No = 4,            // "N" or "n" (yes/no reader)
    End = 5,           // ESC: end of input
    Down = 6,          // DOWN or "2" (yes/no reader)
    Up = 7,            // UP or "8" (yes/no reader)
    LowerCaseYes = 8,  // "y" (yes/no reader)
};

}  // namespace astralux::forms
