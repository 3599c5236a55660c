// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/data/run_step.h"

#include "lib/astro/constants.h"

namespace astralux::data {

// Negates the entered step for a backward run before scaling it; a second call could undo the
// turn.
void directStep(RunSettings& s) {
    if (isLater(currentDate(s), endDate(s))) s.timeStepDays = -s.timeStepDays;
    s.stepFactor = astro::kGM * s.timeStepDays;
}

}  // namespace astralux::data
