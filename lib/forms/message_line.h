// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The row-25 message line: bell, the text at row 25 column 1, a pause of 4
// seconds that a key ends early, then the row cleared with 79 blanks.

#include <string_view>

#include "lib/platform/machine.h"

namespace astralux::forms {

inline constexpr int kMessageRow = 25;
inline constexpr int kMessageSeconds = 4;

void showMessageLine(platform::Machine& machine, std::string_view text);

// Row 25 cleared with the given number of blanks (the message line uses 79).
void clearMessageRow(platform::Machine& machine, int blanks = 79);

}  // namespace astralux::forms
