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

// suiteFolder: the run folder is the user's suite folder (no --dir). Returns
// the one-line problem of a bad value.
std::optional<std::string> settleRunChoices(Options& options, const std::filesystem::path& folder, bool suiteFolder);

}  // namespace astralux::host
