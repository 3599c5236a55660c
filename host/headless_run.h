// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>

#include "host/headless_host.h"
#include "host/options.h"
#include "host/run_log.h"

namespace astralux::host {

// A whole headless run; returns the exit code of the contract. observer sees
// every snapshot ({SNAP name} and "end") as it is taken.
int runHeadless(const Options& options, const std::filesystem::path& folder, RunLog& log,
                const HeadlessHost::SnapshotObserver& observer = {});

}  // namespace astralux::host
