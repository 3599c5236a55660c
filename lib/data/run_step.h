// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A run's direction in time: the date it has reached (the start fields,
// advanced every step) against its END DATE, and the step that follows.

#include "lib/data/run_settings.h"

namespace astralux::data {

struct RunDate {
    int month = 0;
    float day = 0.0f;
    float year = 0.0f;
};
// Later by year, then month, then day.
inline bool isLater(const RunDate& a, const RunDate& b) {
    if (a.year != b.year) return a.year > b.year;
    if (a.month != b.month) return a.month > b.month;
    return a.day > b.day;
}
inline RunDate currentDate(const RunSettings& s) { return {s.startMonth, s.startDay, s.startYear}; }
inline RunDate endDate(const RunSettings& s) { return {s.endMonth, s.endDay, s.endYear}; }

// The step as entered (a length of days) turned backwards when the date
// reached is later than the END DATE, and the factor GM times the step that
// the integration takes.
void directStep(RunSettings& settings);

}  // namespace astralux::data
