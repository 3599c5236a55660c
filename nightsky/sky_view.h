// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The sky view's main flow: start-up, the settings, the dispatch on the run
// state, the "Calculating the position of:" phase, then picture and run
// control, round and round until a launch ends the run. The rest of the run
// lives in the files named after it: sky_drawing.cpp the background,
// body_symbols.cpp the bodies, positions_table.cpp the table,
// run_control.cpp the prompt, sky_identify.cpp the identify scene.

#include "nightsky/nightsky_run.h"

namespace astralux::nightsky {

[[noreturn]] void runSkyView(NightskyRun& run);

}  // namespace astralux::nightsky
