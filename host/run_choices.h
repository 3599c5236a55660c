// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the host settles before the first program, for a window, headless or
// page run alike: the setting file under the command line, the run folder's
// place (--place written and said, else the daylight saving of a place the
// host wrote brought up to date) and the sky programs' elements, with a line
// on standard error for what is not the default.

#include <filesystem>
#include <optional>
#include <string>

#include "host/options.h"

namespace astralux::host {

// --place list: the names a place can be given by, one a line.
std::string placeNamesText();

// The emulated PC's clock shows the wall clock of where it stands: when the
// folder's LATLON.DAT is a place the host wrote for a zone whose time differs
// from the computer's, the process takes that zone's time (TZ) and says so.
// True when it did. Called by settleRunChoices for a run on the real clock.
bool keepTheClockOfThePlace(const std::filesystem::path& folder);

// suiteFolder: the run folder is the user's suite folder (no --dir). Returns
// the one-line problem of a bad value.
std::optional<std::string> settleRunChoices(Options& options, const std::filesystem::path& folder, bool suiteFolder);

}  // namespace astralux::host
