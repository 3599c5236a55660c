// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The command line:
//   astralux [--headless] [--keys FILE] [--dir DIR] [--clock "YYYY-MM-DD HH:MM:SS"]
//            [--snap PREFIX] [--log FILE] [--timeout SECONDS] [--pace STEPS] [--record FILE.gif]
//            [--place NAME|LAT,LON|list] [--elements current|original|FILE] [--tonight] [PROGRAM]
//   astralux --sky-picture OUT.png [--clock ...] [--view north|east|south|west|zenith]
//            [--resolution medium|high] [--shape 4:3|native] [--table OUT.txt] [--dir DIR]

#include <optional>
#include <string>
#include <vector>

#include "lib/astro/body_table.h"
#include "lib/platform/host_seam.h"

namespace astralux::host {

// Simulation steps a second in the window unless --pace says otherwise: a
// year of days in about 12 s.
inline constexpr double kDefaultStepsPerSecond = 30;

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
    std::string recordFile;        // an animated GIF of the run; empty: none
    // --sky-picture OUT.png: the sky drawn by the programs, with its view,
    // resolution, shape and an optional positions table (host/sky_picture.h).
    std::string skyPicture;
    std::string skyView = "north";        // north, east, south, west or zenith
    bool skyMediumResolution = false;
    bool shapeFourByThree = false;
    std::string skyTableFile;
    std::string program = "TITLE";
    std::string place;             // --place: NAME, LAT,LON or list; empty: the setting file's
    std::string elements;          // --elements: current, original or a file; empty: the setting file's
    bool tonight = false;          // STARPREP2 with current elements
    bool help = false;             // print the usage and end
    bool version = false;          // print the version and end

    // Settled at the start from elements (see run_choices.h).
    astro::ElementRows skyElementRows = astro::builtInElementRows();
    std::string elementsInUse;     // "elements of 2031"; empty for the 1985 rows
};

// Fills options; on a bad command line returns the one-line problem.
std::optional<std::string> parseOptions(const std::vector<std::string>& args, Options& options);
std::string usageText();
// Whether name ends in tail, in any case (".gif", ".png").
bool endsWithNoCase(const std::string& name, const std::string& tail);
// Every option with what it does, for --help.
std::string helpText();
std::string versionText();

}  // namespace astralux::host
