// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/data/run_step.h"

#include "lib/astro/constants.h"

namespace astralux::data {

bool isLater(const RunDate& a, const RunDate& b) {
    if (a.year != b.year) return a.year > b.year;
    if (a.month != b.month) return a.month > b.month;
    return a.day > b.day;
}

RunDate currentDate(const RunSettings& s) { return {s.startMonth, s.startDay, s.startYear}; }
RunDate endDate(const RunSettings& s) { return {s.endMonth, s.endDay, s.endYear}; }

void directStep(RunSettings& s) {
    if (isLater(currentDate(s), endDate(s))) s.timeStepDays = -s.timeStepDays;
    s.stepFactor = astro::kGM * s.timeStepDays;
}

}  // namespace astralux::data
