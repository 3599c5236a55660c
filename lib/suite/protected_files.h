// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The files that no output the user names may replace: the suite's own files
// (a run saved as "DRIVES" or a table filed as "STARS.DAT" would break every
// program that reads them next), the element files in a folder ELEMENTS, the
// printer file, and one half alone of a saved run (a picture or a table
// filed as NAME.PIC or NAME.DAT beside the other half would leave a run
// whose two files no longer belong together).

#include <string_view>

namespace astralux::platform {
class Machine;
}

namespace astralux::suite {

// True when the name (with or without drive and folders, any case) ends in
// DRIVES.DAT, STARS.DAT, LATLON.DAT, NIGHTSKY.DAT or INPUTS.DAT.
bool isProtectedFileName(std::string_view name);

// What a typed output name is for: one file, or one of the two files of a
// run being saved (which replaces both halves of the old run together).
enum class OutputUse { OneFile, SavedRun };

// True when writing the named file would replace a protected file.
bool isProtectedOutput(const platform::Machine& machine, std::string_view name, OutputUse use);

// Throws the platform's Fault for such a name, so that the prompt's own
// failure handler refuses it like a file that will not open.
void refuseProtectedOutput(const platform::Machine& machine, std::string_view name, OutputUse use);

}  // namespace astralux::suite
