// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/forms/message_line.h"

#include <string>

#include "lib/suite/key_codes.h"
#include "lib/suite/timed_pause.h"

namespace astralux::forms {

void showMessageLine(platform::Machine& machine, std::string_view text) {
    platform::Console& console = machine.console;
    console.print(suite::kBell);
    console.locate(kMessageRow, 1);
    // Past the last column the line would wrap and scroll the form away.
    console.print(text.substr(0, static_cast<std::size_t>(machine.display.columns())));
    suite::timedPause(machine, kMessageSeconds);
    clearMessageRow(machine);
}

void clearMessageRow(platform::Machine& machine, int blanks) {
    machine.console.locate(kMessageRow, 1);
    machine.console.print(std::string(static_cast<std::size_t>(blanks), ' '));
}

}  // namespace astralux::forms
