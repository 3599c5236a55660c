// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The command line:
//   astralux [--headless] [--keys FILE] [--dir DIR] [--clock "YYYY-MM-DD HH:MM:SS"]
//            [--snap PREFIX] [--log FILE] [--timeout SECONDS] [--pace STEPS] [PROGRAM]

#include <optional>
#include <string>
#include <vector>

#include "lib/platform/host_seam.h"

namespace astralux::host {

struct Options {
    bool headless = false;
    std::string keysFile;
    std::string dir;
    platform::LocalTime clockStart;
    bool clockGiven = false;
    std::string snapPrefix;
    std::string logFile;
    double timeoutSeconds = 120;
    double pace = -1;              // simulation steps a second in the window; 0 off; -1 default
    std::string program = "TITLE";
    bool help = false;             // print the usage and end
    bool version = false;          // print the version and end
};

// Fills options; on a bad command line returns the one-line problem.
std::optional<std::string> parseOptions(const std::vector<std::string>& args, Options& options);
std::string usageText();
// Every option with what it does, for --help.
std::string helpText();
std::string versionText();

}  // namespace astralux::host
