// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>

#include "host/options.h"
#include "host/run_log.h"

namespace astralux::host {

// A whole headless run; returns the exit code of the contract.
int runHeadless(const Options& options, const std::filesystem::path& folder, RunLog& log);

}  // namespace astralux::host
