// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The suite's own files, which no output that the user names may replace:
// a run saved as "DRIVES" or a table filed as "STARS.DAT" would break every
// program that reads them next.

#include <string_view>

namespace astralux::suite {

// True when the name (with or without drive and folders, any case) ends in
// DRIVES.DAT, STARS.DAT, LATLON.DAT, NIGHTSKY.DAT or INPUTS.DAT.
bool isProtectedFileName(std::string_view name);

// Throws the platform's Fault for such a name, so that the prompt's own
// failure handler refuses it like a file that will not open.
void refuseProtectedFileName(std::string_view name);

}  // namespace astralux::suite
