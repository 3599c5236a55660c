// SPDX-License-Identifier: GPL-2.0-or-later
// The first visit in a chain: date and time from the clock, the place from
// LATLON.DAT, the instructions screen, and the values derived for the sky view.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <cmath>

#include "tests/programs/starset/starset_session.h"

namespace astralux::starset::testing {
namespace {

// Each test fills a new folder with a NIGHTSKY.DAT and, unless it is left out on purpose, a
// LATLON.DAT, then plays a key script into STARSET under a fixed clock. The StarsetRun constructor
// runs the whole session, so the files must be in place before it is built. A {SNAP name} inside
// the script keeps a screen that can still be checked after the program has moved on. The checks
// then compare those screens, the bell count and the launched program, and read NIGHTSKY.DAT back
// through writtenSky to see how clock and place became settings.
constexpr double kPi = 3.14159265358979;

// The clock is the default of StarsetRun, 22:05 on 1986 March 22, so every expected number below
// follows from that moment and from zone 6, 95.5 W, 29.5 N.
TEST(FirstVisit, AcceptedDefaultsGiveTheWorkedMomentAndLaunchTheSkyView) {
    SkyFolder folder;
    folder.writeSky(skyViewHandOver());
    // The letters are quoted here and bare in the later tests; both spellings must be read alike.
    folder.writeText("LATLON.DAT", "29.5,\"N\",95.5,\"W\",6,\"N\"\r\n");
    StarsetRun run(folder, kPastInstructions + "{SNAP form}" + kAccept);
    EXPECT_EQ(run.session.launched(), "A:NIGHTSKY");
    // Rows and columns count from 1, and the month is padded to two places, hence the leading
    // blank.
    EXPECT_EQ(run.snapAt("form", 3, 7, 10), " 3/22/1986");
    EXPECT_EQ(run.snapAt("form", 3, 45, 7), "10:05pm");
    EXPECT_EQ(run.snapAt("form", 3, 74, 5), "+ 6.0");
    EXPECT_EQ(run.snapAt("form", 5, 31, 6), " 95.5W");
    EXPECT_EQ(run.snapAt("form", 5, 60, 5), "29.5N");
    EXPECT_EQ(run.snapAt("form", 1, 7, 9), "STANDARD ");

    // The form showed the values as text; from here on the same values are checked as they were
    // stored for the next program.
    const data::SkySettings s = writtenSky(folder, run);
    EXPECT_FALSE(s.loadDefaults);
    EXPECT_FALSE(s.changeRequested);
    EXPECT_EQ(s.year, 1986.0f);
    EXPECT_EQ(s.month, 3);
    EXPECT_EQ(s.day, 22.0f);
    EXPECT_EQ(s.hour, 10.0f);
    EXPECT_EQ(s.minute, 5.0f);
    EXPECT_EQ(s.amPm, "pm");
    EXPECT_EQ(s.firstObject, 1);
    EXPECT_EQ(s.lastObject, 10);
    EXPECT_TRUE(s.drawConstellations);
    EXPECT_TRUE(s.drawTerrain);
    EXPECT_FALSE(s.drawGrid);
    EXPECT_FALSE(s.drawEcliptic);
    EXPECT_FALSE(s.zenithView);
    // Bodies are indexed from 1. The first ten are plotted by default and the eleventh, the Moon,
    // is not.
    for (int j = 1; j <= 10; ++j) EXPECT_TRUE(s.bodies[static_cast<std::size_t>(j)].plotFlag) << j;
    EXPECT_FALSE(s.bodies[11].plotFlag);

    // 1986 March 22 is day 446 counted from 1985 January 0; 10:05 pm at zone 6 is 28:05 UT.
    EXPECT_FLOAT_EQ(s.localHours, 22.0f + 5.0f / 60.0f);
    EXPECT_FLOAT_EQ(s.universalHours, 28.0f + 5.0f / 60.0f);
    // 365 days of 1985, then 31 + 28 + 22 days of 1986, make 446.
    EXPECT_EQ(s.dayNumber, 446.0f);
    EXPECT_EQ(s.refDayCount, 31127.0f);
    EXPECT_FLOAT_EQ(s.yearSince1900, 86.0f);
    // The terms are 6.640 + 29.307 + 28.160 = 64.107 h. The universal time goes in as 28:05, not
    // as 4:05 of the next day, because the day number stays that of the local date.
    const double theta0 = 6.6403922 + 0.0657098242 * 446 + 1.00273791 * (28.0 + 5.0 / 60.0);
    // One day is taken off and no more: 64.107 - 24 = 40.107 h is stored, so a reader of this
    // field must not expect a value below 24. The radians on the next line come from the full
    // 64.107 h.
    EXPECT_NEAR(s.siderealHours, theta0 - 24, 1e-5);
    EXPECT_NEAR(s.siderealRadians, theta0 * kPi / 12, 1e-5);
    // The true Greenwich sidereal time of 1986 March 23, 4:05 UT is about 16 h 06.5 min.
    EXPECT_NEAR(std::fmod(theta0, 24.0), 16.108, 0.01);
    // The zone meridian is 6 x 15 = 90 degrees, so the place lies 5.5 degrees west of it, or 0.367
    // h. The sum is -4.083 + 0.367 + 40.107 - 24 = 12.391 h.
    EXPECT_NEAR(s.siderealMidnight, (24 - (28 + 5.0 / 60)) + (95.5 - 90) / 15 + (theta0 - 24) - 24, 1e-4);
    // The stored angle runs eastward from Greenwich, so 95.5 W becomes 360 - 95.5 = 264.5 degrees.
    EXPECT_NEAR(s.longitudeRad, 2 * kPi - 95.5 * kPi / 180, 1e-5);
    EXPECT_NEAR(s.latitudeRad, 29.5 * kPi / 180, 1e-6);
    // The title was left at STANDARD, which makes the program compose one from the date, time and
    // place.
    EXPECT_EQ(s.title, "3 / 22 / 1986   10:05pm   95.5W  29.5N");

    // What the sky view left is carried through.
    const data::SkySettings given = skyViewHandOver();
    EXPECT_EQ(s.entryState, 1);
    EXPECT_EQ(s.epochDayNumber, given.epochDayNumber);
    EXPECT_EQ(s.daysSinceEpoch, given.daysSinceEpoch);
    EXPECT_EQ(s.objects[3].state.positionAU.x, 0.25f);
    EXPECT_EQ(s.objects[3].carriedB, 7);
    EXPECT_EQ(s.objects[1].row.equinox, 1950.0f);
    EXPECT_EQ(s.bodies[11].rightAscension, 12.5f);
    EXPECT_EQ(s.bodies[11].carriedA, 4);
    // Palette 0 doubles the launcher's colour, so 6 is what the hand-over already held; a second
    // doubling in STARSET would show here as 12.
    EXPECT_EQ(s.bodies[4].colour, 6);
    EXPECT_EQ(s.months[2].days, 28);
}

// The morning clock also covers the am side: 10:05 stays hour 10 and only the suffix differs from
// the test above.
TEST(FirstVisit, HighResolutionComposesItsLongTitleAndStartsNightsky2) {
    SkyFolder folder;
    // In high resolution skyViewHandOver leaves the body colours undoubled, and 11 is the single
    // colour handed over for the names.
    folder.writeSky(skyViewHandOver(data::SkyResolution::High, 0, 11));
    folder.writeText("LATLON.DAT", "29.5,N,95.5,W,6,N\r\n");
    StarsetRun run(folder, kPastInstructions + "{SNAP form}" + kAccept, "1986-03-22 10:05:00");
    EXPECT_EQ(run.session.launched(), "A:NIGHTSKY2");
    EXPECT_EQ(run.snapAt("form", 19, 1, 7), "HI-RES ");
    const data::SkySettings s = writtenSky(folder, run);
    EXPECT_EQ(s.title, "DATE: 3 / 22 / 1986    TIME: 10:05am    LONGITUDE= 95.5W    LATITUDE= 29.5N");
    EXPECT_EQ(s.hiresColour, 11);
    // The shared colour is copied into the ten bodies that have a colour option, while the Moon
    // keeps its own 3.
    for (int j = 1; j <= 10; ++j) EXPECT_EQ(s.bodies[static_cast<std::size_t>(j)].colour, 11) << j;
    EXPECT_EQ(s.bodies[11].colour, 3);
}

// Each row pairs one LATLON.DAT line with a clock reading and lists the settings that must come
// out. The file's last item says whether the clock runs on daylight saving time; if so, one hour
// is taken off before the date is split up.
TEST(FirstVisit, LocationFileAndDaylightSavingTime) {
    struct Case {
        const char* name;
        const char* latlon;
        const char* clock;
        float latitudeDeg;
        const char* northSouth;
        float longitudeDeg;
        const char* eastWest;
        float timeZone;
        int year, month, day, hour, minute;
        const char* amPm;
    };
    // The hour taken off can change more than the hour: 12:10 pm becomes 11:10 am, 1:10 pm becomes
    // 12:10 pm, and 00:30 on 1988 March 1 becomes 11:30 pm on February 29, since 1988 is a leap
    // year. At 00:10 on January 1 the year falls back too. Without daylight saving, 00:05 is
    // stored as hour 12 with "am", never as hour 0.
    const Case cases[] = {
        {"letters in capitals", "40.7,n,74,w,5,n", "1986-03-22 22:05:00", 40.7f, "N", 74, "W", 5, 1986, 3, 22, 10, 5,
         "pm"},
        {"southern and eastern", "33.9,S,151.2,E,-10,no", "1986-04-11 00:05:00", 33.9f, "S", 151.2f, "E", -10, 1986, 4,
         11, 12, 5, "am"},
        // A negative latitude counts against the letter: "-33.9 S" is north.
        {"negative latitude", "-33.9,S,151.2,e,-10,N", "1986-04-11 13:45:00", 33.9f, "N", 151.2f, "E", -10, 1986, 4,
         11, 1, 45, "pm"},
        {"negative latitude, north", "-33.9,N,151.2,e,-10,N", "1986-04-11 13:45:00", 33.9f, "S", 151.2f, "E", -10,
         1986, 4, 11, 1, 45, "pm"},
        {"daylight saving, evening", "29.5,N,95.5,W,6,Yes", "1986-03-22 22:05:00", 29.5f, "N", 95.5f, "W", 6, 1986, 3,
         22, 9, 5, "pm"},
        {"daylight saving across noon", "29.5,N,95.5,W,6,y", "1986-06-01 12:10:00", 29.5f, "N", 95.5f, "W", 6, 1986, 6,
         1, 11, 10, "am"},
        {"daylight saving, one o'clock", "29.5,N,95.5,W,6,Y", "1986-06-01 13:10:00", 29.5f, "N", 95.5f, "W", 6, 1986,
         6, 1, 12, 10, "pm"},
        {"daylight saving into February 29", "29.5,N,95.5,W,6,Y", "1988-03-01 00:30:00", 29.5f, "N", 95.5f, "W", 6,
         1988, 2, 29, 11, 30, "pm"},
        {"daylight saving into the old year", "29.5,N,95.5,W,6,Y", "1986-01-01 00:10:00", 29.5f, "N", 95.5f, "W", 6,
         1985, 12, 31, 11, 10, "pm"},
        {"daylight saving into April", "29.5,N,95.5,W,6,Y", "1986-05-01 00:10:00", 29.5f, "N", 95.5f, "W", 6, 1986, 4,
         30, 11, 10, "pm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkyFolder folder;
        folder.writeSky(skyViewHandOver());
        folder.writeText("LATLON.DAT", std::string(c.latlon) + "\r\n");
        StarsetRun run(folder, kPastInstructions + kAccept, c.clock);
        // A refused item rings the bell once, so silence shows that each spelling in the table was
        // accepted and the expected place did not come from the built-in values.
        EXPECT_EQ(run.session.countLog("BELL"), 0);
        const data::SkySettings s = writtenSky(folder, run);
        EXPECT_FLOAT_EQ(s.latitudeDeg, c.latitudeDeg);
        EXPECT_EQ(s.northSouth, c.northSouth);
        EXPECT_FLOAT_EQ(s.longitudeDeg, c.longitudeDeg);
        EXPECT_EQ(s.eastWest, c.eastWest);
        EXPECT_EQ(s.timeZone, c.timeZone);
        EXPECT_EQ(s.year, static_cast<float>(c.year));
        EXPECT_EQ(s.month, c.month);
        EXPECT_EQ(s.day, static_cast<float>(c.day));
        EXPECT_EQ(s.hour, static_cast<float>(c.hour));
        EXPECT_EQ(s.minute, static_cast<float>(c.minute));
        EXPECT_EQ(s.amPm, c.amPm);
        // The sign of the angle must follow the resulting letter, not the one in the file:
        // "-33.9,S" ends as 33.9 N and a positive angle.
        EXPECT_EQ(s.latitudeRad > 0, std::string(c.northSouth) == "N");
    }
}

// Every one of the six items is out of range, so each must be reported by itself and replaced by
// its built-in value without stopping the reading of the next.
TEST(FirstVisit, RefusedItemsAreNamedAndKeepTheBuiltInPlace) {
    SkyFolder folder;
    folder.writeSky(skyViewHandOver());
    // The seventh item belongs to no field. It adds neither a message nor a bell to the six
    // expected.
    folder.writeText("LATLON.DAT", "95,\"X\",360,\"Q\",-13,\"maybe\",\"more\"\r\n");
    // The script waits for the last message before it takes the snapshot, and takes it before
    // going on to the instructions screen.
    StarsetRun run(folder, "{UNTIL DAYLIGHT flag}{SNAP messages}" + kPastInstructions + kAccept,
                   "1986-03-22 22:05:00");
    // Messages come in file order, two rows for each item. Numbers carry a trailing blank and a
    // leading place for the sign: 95 shows a blank there and -13 its minus.
    const char* lines[] = {
        "ERROR in file 'A:LATLON.DAT'",
        "LATITUDE input is  95  . . . this must be between -90 and 90",
        "ERROR in file 'A:LATLON.DAT'",
        "NORTH-SOUTH input is X . . . this must be 'N' or 'S'",
        "ERROR in file 'A:LATLON.DAT'",
        "LONGITUDE input is  360  . . . this must be between 0 and 359",
        "ERROR in file 'A:LATLON.DAT'",
        "EAST-WEST input is Q . . . this must be 'E' or 'W'",
        "ERROR in file 'A:LATLON.DAT'",
        "TIME ZONE input is-13  . . . this must be between -12 and 12",
        "ERROR in file 'A:LATLON.DAT'",
        "DAYLIGHT flag is maybe . . . this must be YES or NO",
    };
    for (int i = 0; i < 12; ++i) {
        const std::string row = StarsetRun::rowOf(run.session.snapshots().at("messages"), i + 1);
        // Trailing blanks are cut before comparing. On a row of blanks find_last_not_of gives
        // npos, and npos + 1 wraps to 0, so the result is an empty string and not an exception.
        EXPECT_EQ(row.substr(0, row.find_last_not_of(' ') + 1), lines[i]);
    }
    EXPECT_EQ(run.session.countLog("BELL"), 6);
    const data::SkySettings s = writtenSky(folder, run);
    EXPECT_EQ(s.latitudeDeg, 29.5f);
    EXPECT_EQ(s.northSouth, "N");
    EXPECT_EQ(s.longitudeDeg, 95.5f);
    EXPECT_EQ(s.eastWest, "W");
    EXPECT_EQ(s.timeZone, 6.0f);
    // The refused flag "maybe" counts as no daylight saving: 22:05 stays 10 pm instead of becoming
    // 9 pm.
    EXPECT_EQ(s.hour, 10.0f);
}

// Found by fuzzing: a refused value below one in magnitude is printed in its
// message through the integer rounding path, whose exponent must stay defined.
TEST(FirstVisit, ARefusedValueBelowOneIsShownInItsMessage) {
    // Binary mode keeps the bytes of the fixture as they are. If the file could not be opened the
    // text would be empty, and the program would report an access error instead of the message
    // awaited below.
    std::ifstream in(ASTRALUX_TEST_FIXTURES "/latlon_longitude_below_one.dat", std::ios::binary);
    std::ostringstream fuzzed;
    fuzzed << in.rdbuf();
    // The second text is a readable line with the same -.5 longitude, so the case stays covered
    // without the fixture.
    for (const std::string& latlon : {fuzzed.str(), std::string("29.5,N,-.5,W,6,N\r\n")}) {
        SkyFolder folder;
        folder.writeSky(skyViewHandOver());
        folder.writeText("LATLON.DAT", latlon);
        StarsetRun run(folder, "{UNTIL LONGITUDE input}{SNAP messages}" + kPastInstructions + kAccept,
                       "1986-03-22 22:05:00");
        // The number is printed without a zero before the point, and with a blank before the minus
        // that the -13 message above does not have.
        EXPECT_NE(run.session.snapshots().at("messages").find("LONGITUDE input is -.5  . . . this must be between 0 and 359"),
                  std::string::npos)
            << run.session.snapshots().at("messages");
    }
}

// A line that cannot be read to its end is dropped as a whole. "40.7,N,74" begins with a usable
// latitude, yet 29.5 must remain, because a mix of file and built-in values would describe a place
// nobody chose.
TEST(FirstVisit, UnreadableLocationFileKeepsEveryBuiltInItem) {
    struct Case {
        const char* name;
        const char* latlon;   // nullptr: no file
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"cut short", "40.7,N,74\r\n"},
        {"a word for the latitude", "north,N,74,W,5,N\r\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkyFolder folder;
        folder.writeSky(skyViewHandOver());
        // A null pointer writes no file, whereas "" writes an empty one; both must lead to the
        // same message.
        if (c.latlon) folder.writeText("LATLON.DAT", c.latlon);
        StarsetRun run(folder, "{UNTIL ERROR}{SNAP message}" + kPastInstructions + kAccept);
        const std::string row = StarsetRun::rowOf(run.session.snapshots().at("message"), 1);
        EXPECT_EQ(row.substr(0, row.find_last_not_of(' ') + 1),
                  "ERROR --- unable to access file 'A:LATLON.DAT' properly");
        // One bell for the whole file, unlike the bell per item when single values are refused.
        EXPECT_EQ(run.session.countLog("BELL"), 1);
        EXPECT_EQ(run.session.launched(), "A:NIGHTSKY");
        const data::SkySettings s = writtenSky(folder, run);
        EXPECT_EQ(s.latitudeDeg, 29.5f);
        EXPECT_EQ(s.longitudeDeg, 95.5f);
        EXPECT_EQ(s.eastWest, "W");
        EXPECT_EQ(s.timeZone, 6.0f);
    }
}

TEST(FirstVisit, InstructionsScreenLeadsToTheFormOrTheMenu) {
    SkyFolder folder;
    folder.writeSky(skyViewHandOver());
    folder.writeText("LATLON.DAT", "29.5,N,95.5,W,6,N\r\n");
    // The raw text is kept, not the parsed settings, so that even a rewrite with equal values in
    // another layout would be noticed.
    const std::string before = folder.readText("NIGHTSKY.DAT");
    {
        // A lower-case m must work as <M>. The inner block ends this session before the second one
        // uses the same folder.
        StarsetRun run(folder, "{UNTIL In the next display}{SNAP instructions}m{UNTIL SELECT ONE}");
        EXPECT_EQ(run.snapAt("instructions", 1, 16, 47), "In the next display, please note the following:");
        EXPECT_EQ(run.snapAt("instructions", 14, 16, 32), "- ESC will end the input process");
        EXPECT_EQ(run.snapAt("instructions", 20, 16, 44), "  DOWN arrow keys in the color option fields");
        EXPECT_EQ(run.snapAt("instructions", 25, 18, 42), "(Press <RETURN> to continue, <M> for menu)");
        EXPECT_EQ(run.session.launched(), "");
        EXPECT_EQ(folder.readText("NIGHTSKY.DAT"), before);
        // STARSET's menu leads to the launchers.
        EXPECT_NE(run.session.screenText().find("4 - run NIGHTSKY"), std::string::npos);
    }
    // A key other than RETURN or M also continues to the form.
    StarsetRun run(folder, "{UNTIL In the next display}x{UNTIL TITLE:}");
    EXPECT_EQ(run.session.row(1).substr(0, 14), "TITLE:STANDARD");
}

}  // namespace
}  // namespace astralux::starset::testing
