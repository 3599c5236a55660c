// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/data/run_step.h"

#include <gtest/gtest.h>

#include "lib/astro/constants.h"

namespace astralux::data {
namespace {

// The step turns backwards only when the date reached lies after the END
// DATE, by year, then month, then day; the factor follows the signed step.
TEST(RunStep, TurnsBackwardsWhenTheEndDateLiesBefore) {
    struct Case {
        const char* what;
        RunDate from, end;
        float stepDays;
        float wantDays;
    };
    const Case cases[] = {
        {"a year later", {8, 3, 1985}, {8, 3, 1986}, 2.5f, 2.5f},
        {"the same date", {8, 3, 1985}, {8, 3, 1985}, 2.5f, 2.5f},
        {"a year before", {8, 3, 1986}, {12, 31, 1985}, 2.5f, -2.5f},
        {"a month before in the year", {8, 3, 1986}, {7, 30, 1986}, 1, -1},
        {"a day before in the month", {8, 3, 1986}, {8, 2.5f, 1986}, 1, -1},
        {"a later month, an earlier day", {8, 30, 1986}, {9, 1, 1986}, 1, 1},
        {"already backwards, the end before", {8, 3, 1986}, {8, 2, 1986}, -1, 1},
    };
    for (const Case& c : cases) {
        RunSettings s;
        s.startMonth = static_cast<std::int16_t>(c.from.month);
        s.startDay = c.from.day;
        s.startYear = c.from.year;
        s.endMonth = static_cast<std::int16_t>(c.end.month);
        s.endDay = c.end.day;
        s.endYear = c.end.year;
        s.timeStepDays = c.stepDays;
        directStep(s);
        EXPECT_EQ(s.timeStepDays, c.wantDays) << c.what;
        EXPECT_EQ(s.stepFactor, astro::kGM * c.wantDays) << c.what;
    }
}

}  // namespace
}  // namespace astralux::data
