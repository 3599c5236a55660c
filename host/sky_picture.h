// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A sky picture in one command:
//   astralux --sky-picture OUT.png [--clock "..."] [--view north|east|south|west|zenith]
//            [--resolution medium|high] [--shape 4:3|native] [--table OUT.txt] [--dir DIR]
// The sky is drawn by the programs themselves, STARPREP2 (STARPREP for
// medium resolution), STARSET's options form and NIGHTSKY2 (NIGHTSKY), from
// the keys a user would type, in a headless run: at the clock's time (now
// when none is given), at the place of the suite folder's LATLON.DAT (or of
// --place), with its STARS.DAT and the sky elements of --elements. The run
// works in a fresh folder holding copies of those, so the suite folder's own
// files are left as they were, --place included.

#include <filesystem>
#include <string>

#include "host/options.h"
#include "host/run_log.h"

namespace astralux::host {

// The key script of the sky that the options ask for.
std::string skyPictureKeys(const Options& options, const std::string& tableName);

// 0 when the picture (and the table) are written, else one line on stderr and
// a non-zero exit code (1 when the programs did not get to the sky).
int runSkyPicture(const Options& options, const std::filesystem::path& suiteFolder, RunLog& log);

}  // namespace astralux::host
