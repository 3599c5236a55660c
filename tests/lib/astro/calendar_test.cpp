// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/calendar.h"

#include <gtest/gtest.h>

namespace astralux::astro {
namespace {

// Checks the day count and the length of February. dayNumber takes years since 1900, so 85 is 1985
// and 100 is 2000, while februaryLength takes the full year as a float. Apart from two fixed
// values, the day count is tested through differences between dates.
TEST(DayNumber, WorkedValues) {
    EXPECT_EQ(dayNumber(85, 8, 3), 31261.0f);
    EXPECT_EQ(dayNumber(86, 2, 9), 31451.0f);
    // 28 days remain in August, then 30 + 31 + 30 + 31 + 31 bring the end of January, and 9 more
    // make 190.
    EXPECT_EQ(dayNumber(86, 2, 9) - dayNumber(85, 8, 3), 190.0f);
}

TEST(DayNumber, ConsecutiveDatesAcrossFebruary) {
    struct Case {
        int y1, m1, d1, y2, m2, d2;
        float days;
    };
    const Case cases[] = {
        {84, 2, 28, 84, 2, 29, 1}, {84, 2, 29, 84, 3, 1, 1}, {85, 2, 28, 85, 3, 1, 1},
        {100, 2, 28, 100, 3, 1, 2},  // 2000 counts as leap: February 29 lies between
        {0, 2, 28, 0, 3, 1, 1},      // 1900 is common in the day count
        {84, 12, 31, 85, 1, 1, 1},   {83, 12, 31, 84, 1, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dayNumber(c.y2, c.m2, c.d2) - dayNumber(c.y1, c.m1, c.d1), c.days)
            << c.y1 << "/" << c.m1 << "/" << c.d1;
    }
}

TEST(DayNumber, SkyCountStartsAt1985January0) {
    EXPECT_EQ(dayNumber(85, 1, 1) - dayNumber1985January0(), 1.0f);
    // 212 days precede August in 1985, plus 3.
    EXPECT_EQ(dayNumber(85, 8, 3) - dayNumber1985January0(), 215.0f);
}

// Century years are common unless 400 divides them, so 2000 gets 29 days and 2100 gets 28.
TEST(FebruaryLength, GregorianRule) {
    EXPECT_EQ(februaryLength(1900.0f), 28);
    EXPECT_EQ(februaryLength(2000.0f), 29);
    EXPECT_EQ(februaryLength(1984.0f), 29);
    EXPECT_EQ(februaryLength(1986.0f), 28);
    EXPECT_EQ(februaryLength(2100.0f), 28);
    EXPECT_EQ(februaryLength(1983.6f), 29);  // rounded to 1984 first
}

TEST(FebruaryLength, WrittenIntoMonthTable) {
    CalendarTables t = builtInCalendarTables();
    EXPECT_EQ(setFebruaryLength(t, 1988.0f), 29);
    EXPECT_EQ(t.daysInMonth[2], 29);
    // A common year after a leap year shows that the 29 is taken back.
    EXPECT_EQ(setFebruaryLength(t, 1985.0f), 28);
    EXPECT_EQ(t.daysInMonth[2], 28);
}

}  // namespace
}  // namespace astralux::astro
