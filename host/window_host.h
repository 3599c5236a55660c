// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window host (SDL2). Returns the exit code, or -1 with `problem` set when
// no window can be opened.

#include <filesystem>
#include <string>

#include "host/options.h"
#include "host/run_log.h"

namespace astralux::host {

int runWindowHost(const Options& options, const std::filesystem::path& folder, RunLog& log, std::string& problem);

}  // namespace astralux::host
