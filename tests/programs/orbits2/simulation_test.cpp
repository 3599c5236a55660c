// SPDX-License-Identifier: GPL-2.0-or-later
// Time stepping: the calendar step, the end test, the date row and the
// integration against the library's two-body ephemeris.

#include <gtest/gtest.h>

#include <string>

#include <cmath>
#include <limits>

#include "lib/platform/number_format.h"
#include "orbits2/simulation.h"
#include "tests/programs/orbits2/orbits2_session.h"

namespace astralux::orbits2::testing {
namespace {

// Checks the routines that move a run through time by calling them directly, without a scripted
// session. The start date fields of RunSettings double as the current date: advanceDate moves
// them, while runEnded and dateRowText read them. Most tests therefore fill a few settings by hand
// and compare one result. The integration tests start from defaultRun and hold stepOrbits against
// states computed afresh from the library's elements.
struct DateCase {
    int month;
    float day;
    float year;
    float step;
    // Number of advanceDate calls in a row, all with the same step.
    int steps;
    int wantMonth;
    float wantDay;
    float wantYear;
};

TEST(AdvanceDate, CarriesAndBorrowsAcrossMonthsAndYears) {
    const DateCase cases[] = {
        {1, 31, 1985, 28, 1, 3, 0, 1985},       // day 0 of March: the same instant as February 28
        {1, 31, 1985, 30, 1, 3, 2, 1985},
        {3, 1, 1985, -0.5f, 1, 3, 0.5f, 1985},  // no borrow while the day is positive
        {3, 1, 1985, -0.5f, 2, 2, 28, 1985},    // then February lends its 28 days
        {2, 28, 1988, 1, 1, 2, 29, 1988},       // leap year
        {2, 28, 1988, 1, 2, 3, 1, 1988},
        {12, 31, 1985, 1, 1, 1, 1, 1986},
        {1, 1, 1986, -1, 1, 12, 31, 1985},
        {3, 1, 1900, -1, 1, 2, 28, 1900},       // no leap day in a century year
    };
    for (const DateCase& c : cases) {
        data::RunSettings s;
        s.startMonth = static_cast<std::int16_t>(c.month);
        s.startDay = c.day;
        s.startYear = c.year;
        s.timeStepDays = c.step;
        astro::CalendarTables calendar = astro::builtInCalendarTables();
        astro::setFebruaryLength(calendar, c.year);
        for (int k = 0; k < c.steps; ++k) advanceDate(s, calendar);
        EXPECT_EQ(s.startMonth, c.wantMonth) << c.month << "/" << c.day << "/" << c.year << " step " << c.step;
        EXPECT_FLOAT_EQ(s.startDay, c.wantDay) << c.month << "/" << c.day << "/" << c.year << " step " << c.step;
        EXPECT_EQ(s.startYear, c.wantYear) << c.month << "/" << c.day << "/" << c.year << " step " << c.step;
        EXPECT_FLOAT_EQ(s.dayCount, c.step * static_cast<float>(c.steps));
    }
}

// A step too large for the day of the month to take in (no file holds one)
// ends the step instead of carrying or borrowing for ever.
TEST(AdvanceDate, StepBeyondTheDaysPrecisionEnds) {
    for (const float step : {1E9f, -1E9f, std::numeric_limits<float>::infinity()}) {
        data::RunSettings s;
        s.startMonth = 8;
        s.startDay = 3;
        s.startYear = 1985;
        s.timeStepDays = step;
        astro::CalendarTables calendar = astro::builtInCalendarTables();
        advanceDate(s, calendar);
        EXPECT_GE(s.startMonth, 1) << step;
        EXPECT_LE(s.startMonth, 12) << step;
    }
}

// The row is always 16 characters here: five for the year and its blank, three for the month,
// eight for the day. The blank before the day is the sign place of the number.
TEST(DateRow, PrintsTheDayAsARealInAnEightColumnField) {
    const struct {
        int month;
        float day;
        const char* want;
    } cases[] = {
        {11, 27, "1985 NOV 27     "},
        {3, 0.5f, "1985 MAR .5     "},
        {2, 1.0f / 3.0f, "1985 FEB .33333 "},   // " .3333333" cut to its first 7 characters
    };
    astro::CalendarTables calendar = astro::builtInCalendarTables();
    for (const auto& c : cases) {
        data::RunSettings s;
        s.startMonth = static_cast<std::int16_t>(c.month);
        s.startDay = c.day;
        s.startYear = 1985;
        EXPECT_EQ(dateRowText(s, calendar), c.want);
    }
}

// Whole years and days are written out on a shorter way: the same row as the
// year's "#### " picture and the day as a real cut to seven characters give.
TEST(DateRow, WholeYearsAndDaysComeOutAsTheirGeneralForms) {
    astro::CalendarTables calendar = astro::builtInCalendarTables();
    const auto general = [&](const data::RunSettings& s) {
        std::string day = platform::numberText(s.startDay);
        // Cutting to seven first keeps 8 - day.size() at 1 or more, so the unsigned difference
        // cannot wrap and a blank always ends the row.
        if (day.size() > 7) day.resize(7);
        return platform::formatWithPicture("#### ", s.startYear) + calendar.monthNames[static_cast<std::size_t>(s.startMonth)] +
               day + std::string(8 - day.size(), ' ');
    };
    data::RunSettings s;
    s.startMonth = 8;
    // 999 and 10000 lie just outside the four-digit years, and 1985.5 and -1985 are not plain
    // whole years, so both ways of writing the row are reached.
    for (const float year : {999.0f, 1000.0f, 1985.0f, 1985.5f, 9999.0f, 10000.0f, -1985.0f}) {
        // Halves are exact in a float, so the loop meets each whole day exactly and ends on 101.
        for (float day = -1.0f; day <= 101.0f; day += 0.5f) {
            s.startYear = year;
            s.startDay = day;
            ASSERT_EQ(dateRowText(s, calendar), general(s)) << year << " " << day;
        }
        // The loop reaches only positive zero. Negative zero compares equal to it, so a test for
        // whole days could treat the two differently from the general form without being noticed.
        s.startDay = -0.0f;
        ASSERT_EQ(dateRowText(s, calendar), general(s)) << year << " -0";
    }
    s.startDay = 3;
    for (int year = 0; year <= 10001; ++year) {
        s.startYear = static_cast<float>(year);
        ASSERT_EQ(dateRowText(s, calendar), general(s)) << year;
    }
}

TEST(RunEnded, ComparesYearThenMonthThenDayInTheDirectionOfTime) {
    const struct {
        int month;
        float day;
        float year;
        float step;
        bool ended;
    } cases[] = {
        {8, 3, 1986, 1, true},      // equal to the END DATE
        {8, 4, 1986, 1, true},
        {8, 2, 1986, 1, false},
        {1, 1, 1987, 1, true},
        {12, 31, 1985, 1, false},
        {8, 2, 1986, -1, true},     // backward runs end before the END DATE
        {8, 4, 1986, -1, false},
        {9, 1, 1986, 1, true},
    };
    for (const auto& c : cases) {
        data::RunSettings s;
        s.endMonth = 8;
        s.endDay = 3;
        s.endYear = 1986;
        s.startMonth = static_cast<std::int16_t>(c.month);
        s.startDay = c.day;
        s.startYear = c.year;
        s.timeStepDays = c.step;
        EXPECT_EQ(runEnded(s), c.ended) << c.month << "/" << c.day << "/" << c.year << " step " << c.step;
    }
}

// The limits themselves are outside: with 50 to 609 and 20 to 178, the points inside run from 51
// to 608 and from 21 to 177.
TEST(InWindow, IsStrictOnEverySide) {
    const data::PlotWindow w{50, 609, 20, 178};
    EXPECT_TRUE(inWindow(w, 51, 21));
    EXPECT_TRUE(inWindow(w, 608, 177));
    EXPECT_FALSE(inWindow(w, 50, 100));
    EXPECT_FALSE(inWindow(w, 609, 100));
    EXPECT_FALSE(inWindow(w, 300, 20));
    EXPECT_FALSE(inWindow(w, 300, 178));
}

TEST(StepOrbits, FollowsTheTwoBodyEphemerisAndLeavesInactiveObjectsAlone) {
    RunFile run = defaultRun();
    run.slot(5).state = builtInState(5, 1985, 8, 3);   // MARS: state present but not plotted
    const astro::StateVector marsBefore = run.slot(5).state;
    for (int k = 0; k < 100; ++k) stepOrbits(run.settings, run.objects);

    const astro::StateVector earth = builtInState(4, 1985, 11, 11);   // 100 days on
    EXPECT_NEAR(run.slot(4).state.positionAU.x, earth.positionAU.x, 2e-4);
    EXPECT_NEAR(run.slot(4).state.positionAU.y, earth.positionAU.y, 2e-4);
    EXPECT_NEAR(run.slot(4).state.velocityAUPerDay.x, earth.velocityAUPerDay.x, 5e-6);
    const astro::StateVector halley = builtInState(1, 1985, 11, 11);
    EXPECT_NEAR(run.slot(1).state.positionAU.x, halley.positionAU.x, 1e-3);
    EXPECT_NEAR(run.slot(1).state.positionAU.y, halley.positionAU.y, 1e-3);
    EXPECT_NEAR(run.slot(1).state.positionAU.z, halley.positionAU.z, 1e-3);
    EXPECT_EQ(run.slot(5).state.positionAU.x, marsBefore.positionAU.x);
    EXPECT_EQ(run.slot(5).state.velocityAUPerDay.y, marsBefore.velocityAUPerDay.y);
}

TEST(StepOrbits, MovesTheUnplottedViewFromObjectOnlyInTheChart) {
    for (const View view : {View::RaDec, View::Space}) {
        RunFile run = defaultRun(view);
        // Cleared only after defaultRun has filled the slot, so the view-from object keeps a real
        // state. The chart needs its motion as the place looked from; the space view does not.
        run.slot(4).plot = false;
        const float before = run.slot(4).state.positionAU.x;
        stepOrbits(run.settings, run.objects);
        EXPECT_EQ(run.slot(4).state.positionAU.x != before, view == View::RaDec);
    }
}

}  // namespace
}  // namespace astralux::orbits2::testing
