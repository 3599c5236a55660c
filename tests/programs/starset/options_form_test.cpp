// SPDX-License-Identifier: GPL-2.0-or-later
// The form: every field typed over in place, its checks and where BACK SPACE
// leads, the colour options, the end of input, and a change visit.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/programs/starset/starset_session.h"

namespace astralux::starset::testing {
namespace {

// The tests start from the settings of an earlier visit, so STARSET opens the form at once and the
// key script is typed straight into its fields. Most go through runCases, which adjusts the
// settings, plays the keys, expects the sky view to be launched and hands the rewritten
// NIGHTSKY.DAT to the case's own checks. Tests that need a snapshot, a screen colour, high
// resolution or no launch build their StarsetRun themselves. A script depends on the field order,
// since RETURN passes a field unchanged and a full field moves on by itself.
constexpr double kPi = 3.14159265358979;
const std::string R = "{RETURN}";

// The form of a later visit: no defaults, no instructions.
const std::string kAtForm = "{UNTIL TITLE:}";
// RETURN from the title to the am/pm field and past it, to the zone sign.
const std::string kToZoneSign = repeated(R, 7);

// One edit of the form. The hook given changes the settings before the run and may be null, keys
// are typed with the cursor at the title, and expect looks at the file written afterwards.
struct FormCase {
    const char* name;
    std::function<void(data::SkySettings&)> given;
    std::string keys;   // from the title field on
    std::function<void(const data::SkySettings&)> expect;
};

// Starts each case from laterVisit: 1985 November 27, 9:30 pm, zone 6, 95.5 W, 29.5 N, medium
// resolution. Values a case does not mention are these. The keys must end by accepting the form,
// or nothing is launched and no new file is written.
void runCases(const std::vector<FormCase>& cases) {
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        SkyFolder folder;
        data::SkySettings given = laterVisit();
        // Calling an empty std::function throws, so cases without a change are skipped here.
        if (c.given) c.given(given);
        folder.writeSky(given);
        StarsetRun run(folder, kAtForm + c.keys);
        // A script that lost its way mostly stops at some field, so the screen is printed to show
        // where.
        EXPECT_EQ(run.session.launched(), "A:NIGHTSKY") << run.session.screenText();
        c.expect(writtenSky(folder, run));
    }
}

// Month and day take two digits and the year four. A full field is checked at once and a refused
// entry starts the same field again, so "04" + "31" + "30" types April, has 31 refused and then
// enters 30 without any key between.
TEST(OptionsForm, DateFields) {
    runCases({
        {"day 31 is refused for April", nullptr, R + "04" + "31" + "30" + kAccept,
         [](const data::SkySettings& s) {
             EXPECT_EQ(s.month, 4);
             EXPECT_EQ(s.day, 30.0f);
         }},
        {"February 29 is refused in a common year", [](data::SkySettings& s) { s.year = 1986; }, R + "02" + "29" +
                                                                                                     "28" + kAccept,
         [](const data::SkySettings& s) { EXPECT_EQ(s.day, 28.0f); }},
        {"February 29 becomes 28 when the year turns common",
         [](data::SkySettings& s) {
             // 1988 is a leap year, so 29 is accepted first. Typing 1989 then makes the date
             // impossible, the day is lowered to 28 and the cursor goes back to it; the two
             // RETURNs after the year pass the day and the year again.
             s.year = 1988;
             s.month = 2;
             s.day = 10;
         },
         R + R + "29" + "1989" + R + R + kAccept,
         [](const data::SkySettings& s) {
             EXPECT_EQ(s.day, 28.0f);
             EXPECT_EQ(s.year, 1989.0f);
         }},
        {"February 29 stays in a leap year", [](data::SkySettings& s) { s.year = 1988; }, R + "02" + "29" + "2000" + kAccept,
         [](const data::SkySettings& s) {
             // 2000 is a leap year although it ends a century, because it divides by 400.
             EXPECT_EQ(s.day, 29.0f);
             EXPECT_EQ(s.year, 2000.0f);
             // Fifteen years of 365 days are 5475, the leap days of 1988, 1992 and 1996 make 5478,
             // and 31 + 29 days of 2000 bring 5538.
             EXPECT_EQ(s.dayNumber, 5538.0f);   // 2000 February 29 from 1985 January 0
         }},
        // The check comes before the exit: ESC and BACK SPACE only start the field again.
        {"an out-of-range month holds ESC and BACK SPACE", nullptr, R + "13{ESC}{BACKSPACE}{RETURN}05" + kAccept,
         [](const data::SkySettings& s) { EXPECT_EQ(s.month, 5); }},
        {"BACK SPACE from the hour goes to the month", nullptr, repeated(R, 4) + "{BACKSPACE}07" + kAccept,
         [](const data::SkySettings& s) { EXPECT_EQ(s.month, 7); }},
    });
}

// The case in the table above sees only the stored day. Here the snapshot proves that the screen
// is corrected as soon as the year is complete.
TEST(OptionsForm, FebruaryFixIsShownAndEditingReturnsToTheDay) {
    SkyFolder folder;
    data::SkySettings given = laterVisit();
    given.year = 1988;
    given.month = 2;
    given.day = 10;
    folder.writeSky(given);
    // No RETURN stands between the snapshot and "15": the digits reach the day only because the
    // cursor was moved back there.
    StarsetRun run(folder, kAtForm + R + R + "29" + "1989{SNAP fixed}15" + kAccept);
    EXPECT_EQ(run.snapAt("fixed", 3, 7, 10), " 2/28/1989");
    EXPECT_EQ(writtenSky(folder, run).day, 15.0f);
}

// Four RETURNs lead from the title to the hour. Hour and minute take two digits each, then a or p
// in either case sets the half of the day. The local time counts from midnight, so hour 12 must
// become 0 before noon and stay 12 after it.
TEST(OptionsForm, TimeFields) {
    runCases({
        {"12 am is just after midnight", nullptr, repeated(R, 4) + "1230a" + kAccept,
         [](const data::SkySettings& s) {
             EXPECT_EQ(s.hour, 12.0f);
             EXPECT_EQ(s.amPm, "am");
             // 12:30 am is 0.5 h, and zone 6 adds six hours for 6.5 h UT.
             EXPECT_FLOAT_EQ(s.localHours, 0.5f);
             EXPECT_FLOAT_EQ(s.universalHours, 6.5f);
         }},
        {"12 pm is just after noon", nullptr, repeated(R, 4) + "1230p" + kAccept,
         [](const data::SkySettings& s) { EXPECT_FLOAT_EQ(s.localHours, 12.5f); }},
        {"hour 0 is twelve o'clock and stored as 12", nullptr, repeated(R, 4) + "0015A" + kAccept,
         [](const data::SkySettings& s) {
             // Hour 0 is accepted on entry but never written, so readers of the file meet only 1
             // to 12. The local time is still taken as 0 h 15 min, or 0.25.
             EXPECT_EQ(s.hour, 12.0f);
             EXPECT_FLOAT_EQ(s.localHours, 0.25f);
         }},
        {"1 pm is 13 h; other keys leave am/pm", nullptr, repeated(R, 4) + "0100x" + kAccept,
         [](const data::SkySettings& s) {
             // The x is not a or p, so the "pm" of the earlier visit stays and 1:00 counts as 13
             // h.
             EXPECT_EQ(s.amPm, "pm");
             EXPECT_FLOAT_EQ(s.localHours, 13.0f);
         }},
        {"hour 13 and minute 60 are refused", nullptr, repeated(R, 4) + "13" + "08" + "60" + "59" + kAccept,
         [](const data::SkySettings& s) {
             EXPECT_EQ(s.hour, 8.0f);
             EXPECT_EQ(s.minute, 59.0f);
         }},
        // 8 pm at zone 6 is 26 h UT: the day number stays that of the date.
        {"universal time past midnight keeps the date", nullptr, repeated(R, 4) + "0800p" + kAccept,
         [](const data::SkySettings& s) {
             EXPECT_FLOAT_EQ(s.universalHours, 26.0f);
             // 304 days up to the end of October and 27 in November make 331. If the date moved on
             // at 24 h UT, the day would be counted twice, here and in the 26 hours of the formula
             // below.
             EXPECT_EQ(s.dayNumber, 331.0f);
             const double theta0 = 6.6403922 + 0.0657098242 * 331 + 1.00273791 * 26;
             EXPECT_NEAR(s.siderealHours, theta0 - 24, 1e-5);
         }},
    });
}

// The digits are typed without the point and end in tenths: "125" is zone 12.5, "0740" is
// longitude 74.0 and "405" is latitude 40.5. Zone and latitude take three digits and longitude
// four. Going back from the latitude or from the first colour skips the one-letter field between
// and lands on the number before it.
TEST(OptionsForm, ZoneAndPlaceFields) {
    runCases({
        {"a negative zone passes its magnitude with RETURN", [](data::SkySettings& s) { s.timeZone = -5; },
         kToZoneSign + " " + R + kAccept, [](const data::SkySettings& s) { EXPECT_EQ(s.timeZone, -5.0f); }},
        {"the sign typed is the zone's sign", nullptr, kToZoneSign + "-05" + R + kAccept,
         [](const data::SkySettings& s) {
             // Only two digits are typed over 06.0, so RETURN takes 05.0 with the last digit left
             // from before. The zone is added to local time: 9:30 pm is 21.5 h, and -5 gives 16.5
             // h UT.
             EXPECT_EQ(s.timeZone, -5.0f);
             EXPECT_FLOAT_EQ(s.universalHours, 21.5f - 5.0f);
         }},
        {"a minus over a zero zone is zone 0", nullptr, kToZoneSign + "-000" + kAccept,
         [](const data::SkySettings& s) {
             EXPECT_EQ(s.timeZone, 0.0f);
             // A negative zero compares equal to 0, so the line above would let it pass. The sign
             // bit has to be looked at separately.
             EXPECT_FALSE(std::signbit(s.timeZone));
         }},
        {"RETURN at the sign skips the magnitude", nullptr, kToZoneSign + R + "0740" + "e" + "405" + "s" + kAccept,
         [](const data::SkySettings& s) {
             EXPECT_EQ(s.timeZone, 6.0f);
             EXPECT_FLOAT_EQ(s.longitudeDeg, 74.0f);
             EXPECT_EQ(s.eastWest, "E");
             // An eastern longitude is already an eastward angle and is converted as it is, while
             // a western one is first taken from the full circle. South makes the latitude angle
             // negative.
             EXPECT_NEAR(s.longitudeRad, 74 * kPi / 180, 1e-6);
             EXPECT_FLOAT_EQ(s.latitudeDeg, 40.5f);
             EXPECT_EQ(s.northSouth, "S");
             EXPECT_NEAR(s.latitudeRad, -40.5 * kPi / 180, 1e-6);
         }},
        {"zone 12.5, longitude 361 and latitude 91 are refused", nullptr,
         kToZoneSign + " " + "125" + "120" + "3610" + "3600" + R + "910" + "900" + kAccept,
         [](const data::SkySettings& s) {
             // The limits themselves are accepted: 12.0 after 12.5, 360.0 after 361.0 and 90.0
             // after 91.0. The form thus takes a longitude of 360, which LATLON.DAT may not
             // contain.
             EXPECT_EQ(s.timeZone, 12.0f);
             EXPECT_EQ(s.longitudeDeg, 360.0f);
             EXPECT_EQ(s.latitudeDeg, 90.0f);
         }},
        {"BACK SPACE from the latitude goes to the longitude", nullptr,
         kToZoneSign + R + R + R + "{BACKSPACE}1200" + kAccept,
         [](const data::SkySettings& s) {
             EXPECT_EQ(s.longitudeDeg, 120.0f);
             EXPECT_EQ(s.latitudeDeg, 29.5f);
         }},
        {"BACK SPACE from the first colour goes to the latitude", nullptr, kTitleToColours + "{BACKSPACE}450" + kAccept,
         [](const data::SkySettings& s) { EXPECT_EQ(s.latitudeDeg, 45.0f); }},
        {"north/south ignores other keys", nullptr, kToZoneSign + R + R + R + R + "xS" + kAccept,
         [](const data::SkySettings& s) { EXPECT_EQ(s.northSouth, "S"); }},
    });
}

// Ten RETURNs pass the ten body names and reach the constellations option. The azimuth is the last
// field; once its three digits are in, the closing prompt appears without ESC.
TEST(OptionsForm, DrawingOptionsAndAzimuth) {
    const std::string toConstellations = kTitleToColours + repeated(R, 10);
    runCases({
        {"yes/no fields", nullptr,
         toConstellations + "n" + "y" + "{UP}2Y" + "xN" + "090" + "{UNTIL <RETURN> to continue}" + R,
         [](const data::SkySettings& s) {
             // Constellations and terrain were on in the given settings, so n and N must really
             // have changed them. Keys such as {UP}, 2 and x are passed over until a yes or no
             // arrives.
             EXPECT_FALSE(s.drawConstellations);
             EXPECT_TRUE(s.drawEcliptic);
             EXPECT_TRUE(s.drawGrid);
             EXPECT_FALSE(s.drawTerrain);
             EXPECT_EQ(s.azimuthDeg, 90.0f);
             EXPECT_NEAR(s.azimuthRad, kPi / 2, 1e-6);
             EXPECT_FALSE(s.zenithView);
         }},
        {"BACK SPACE from the constellations goes to the tenth name", nullptr,
         toConstellations + "{BACKSPACE}{UP}" + kAccept,
         [](const data::SkySettings& s) {
             // The tenth colour moved from 2 to 4 while the first is still 2, which shows that the
             // cursor went back by one name and not to the head of the list.
             EXPECT_EQ(s.bodies[10].colour, 4);
             EXPECT_EQ(s.bodies[1].colour, 2);
         }},
        {"360 turns to the zenith and keeps the azimuth", [](data::SkySettings& s) { s.azimuthDeg = 45; },
         "{ESC}{UNTIL <RETURN> to continue}{BACKSPACE}360{UNTIL <RETURN> to continue}" + R,
         [](const data::SkySettings& s) {
             // 360 is a request for the zenith view and not a direction, so the 45 degrees from
             // before must survive it.
             EXPECT_TRUE(s.zenithView);
             EXPECT_EQ(s.azimuthDeg, 45.0f);
         }},
        {"RETURN through ZENITH reads blanks: north, no zenith",
         [](data::SkySettings& s) {
             s.zenithView = true;
             s.azimuthDeg = 90;
         },
         "{ESC}{UNTIL <RETURN> to continue}{BACKSPACE}{RETURN}{UNTIL <RETURN> to continue}" + R,
         [](const data::SkySettings& s) {
             // The field shows the word ZENITH in place of digits. RETURN reads it as blank, which
             // counts as 0 degrees and also switches the zenith view off.
             EXPECT_FALSE(s.zenithView);
             EXPECT_EQ(s.azimuthDeg, 0.0f);
         }},
    });
}

// The field opens with STANDARD in it and typed letters replace it in place as capitals: "MY"
// leaves MYANDARD, and eight blanks are needed to clear the word. Only the finished text is
// compared with STANDARD, so typing "standard" asks for the composed title as well. The title is
// the first field, and BACK SPACE at its start goes round to the last, the azimuth.
TEST(OptionsForm, TitleField) {
    runCases({
        {"commas and inner blanks are kept, outer blanks dropped", nullptr, "  M31, AND friends" + kAccept,
         [](const data::SkySettings& s) { EXPECT_EQ(s.title, "M31, AND FRIENDS"); }},
        {"typing only overwrites", nullptr, "MY" + kAccept,
         [](const data::SkySettings& s) { EXPECT_EQ(s.title, "MYANDARD"); }},
        {"all blanks give the empty title", nullptr, repeated(" ", 8) + kAccept,
         [](const data::SkySettings& s) { EXPECT_EQ(s.title, ""); }},
        {"standard in lower case is composed", nullptr, "standard" + kAccept,
         [](const data::SkySettings& s) { EXPECT_EQ(s.title, "11 / 27 / 1985   9:30pm   95.5W  29.5N"); }},
        {"BACK SPACE at the first position goes to the azimuth", nullptr,
         "{BACKSPACE}180{UNTIL <RETURN> to continue}" + R,
         [](const data::SkySettings& s) { EXPECT_EQ(s.azimuthDeg, 180.0f); }},
        {"a key other than RETURN at the end goes back to the title", nullptr,
         "{ESC}{UNTIL <RETURN> to continue}z{UNTIL TITLE:}X" + kAccept,
         [](const data::SkySettings& s) { EXPECT_EQ(s.title, "XTANDARD"); }},
    });
}

// A colour moves in steps of 2 so that its low digit, the palette, never changes. Palette 0 goes
// round 2, 4, 6 and palette 1 round 3, 5, 7. A step past either end comes in at the other, and
// background values such as 0 and 1 are passed over.
TEST(OptionsForm, MediumResolutionColoursKeepTheirPalette) {
    runCases({
        {"palette 0", nullptr,
         kTitleToColours + "{UP}" + R + "{DOWN}" + R + "{DOWN}" + R + "{UP}{UP}" + R + "{UP}{UP}{UP}" + kAccept,
         [](const data::SkySettings& s) {
             EXPECT_EQ(s.bodies[1].colour, 4);   // 2 -> 4
             EXPECT_EQ(s.bodies[2].colour, 2);   // 4 -> 2
             EXPECT_EQ(s.bodies[3].colour, 6);   // 2 -> 0 -> 6
             EXPECT_EQ(s.bodies[4].colour, 4);   // 6 -> 8 -> 2 -> 4
             EXPECT_EQ(s.bodies[5].colour, 4);   // 4 -> 6 -> 2 -> 4
             EXPECT_EQ(s.bodies[11].colour, 6);  // the Moon has no colour option
         }},
        {"palette 1",
         [](data::SkySettings& s) {
             s.palette = 1;
             // The hand-over was built for palette 0 with colours 2c; adding 1 gives the 2c + 1
             // that belongs to palette 1. The cast is there because the sum is an int.
             for (auto& b : s.bodies) b.colour = static_cast<std::int16_t>(b.colour + 1);
         },
         kTitleToColours + "{DOWN}" + R + R + R + "{UP}" + kAccept,
         [](const data::SkySettings& s) {
             EXPECT_EQ(s.bodies[1].colour, 7);   // 3 -> 1 -> 7
             EXPECT_EQ(s.bodies[4].colour, 3);   // 7 -> 9 -> 3
         }},
    });
}

// High resolution has one colour from 1 to 15 for all names, whichever name the cursor is on. In
// the row starting at 7, UP on the second and on the third name adds up to 9.
TEST(OptionsForm, HighResolutionColourIsOneForAllBodies) {
    struct Case {
        int given;
        std::string keys;
        int shown;      // the colour of the names before any key
        int written;
        int bodyColour;
    };
    // A given 0 is shown as 15 and stepped from there: DOWN gives 14, and UP wraps to 1. An
    // untouched 20 is also shown as 15 and the bodies get 15, but the file keeps 20 as its shared
    // colour.
    const Case cases[] = {
        {0, "{UP}", 15, 1, 1},    {0, "{DOWN}", 15, 14, 14}, {15, "{UP}", 15, 1, 1}, {1, "{DOWN}", 1, 15, 15},
        {7, R + "{UP}" + R + "{UP}", 7, 9, 9}, {20, "", 15, 20, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.given) + " " + c.keys);
        SkyFolder folder;
        folder.writeSky(laterVisit(data::SkyResolution::High, static_cast<std::int16_t>(c.given)));
        {
            // This run stops at the form without accepting it, so the file still holds the given
            // colour for the run that types the keys.
            StarsetRun shown(folder, kAtForm);
            // Two cells in different rows and columns are read, as the colour must be on all the
            // names and not just on the first.
            EXPECT_EQ(shown.foregroundAt(9, 1), c.shown);
            EXPECT_EQ(shown.foregroundAt(10, 65), c.shown);
        }
        StarsetRun run(folder, kAtForm + kTitleToColours + c.keys + kAccept);
        EXPECT_EQ(run.session.launched(), "A:NIGHTSKY2");
        const data::SkySettings s = writtenSky(folder, run);
        EXPECT_EQ(s.hiresColour, c.written);
        for (int j = 1; j <= 10; ++j) EXPECT_EQ(s.bodies[static_cast<std::size_t>(j)].colour, c.bodyColour) << j;
        EXPECT_EQ(s.bodies[11].colour, 3);
    }
}

// With changeRequested set, RETURN at the title jumps over date, time and place to the first
// colour, and BACK SPACE there leads back to the title. The script walks this path both ways
// before it reaches the options.
TEST(OptionsForm, ChangeVisitOffersOnlyTitleColoursAndOptions) {
    SkyFolder folder;
    data::SkySettings given = laterVisit();
    given.changeRequested = true;
    // The change request must win over loadDefaults. If defaults were taken, the form would show
    // the clock's 1986 March 22, and the bell would ring because this folder has no LATLON.DAT.
    given.loadDefaults = true;
    folder.writeSky(given);
    StarsetRun run(folder, kAtForm + "{SNAP form}" + R + "{UP}{BACKSPACE}X" + R + repeated(R, 10) + "n" + kAccept);
    EXPECT_EQ(run.session.countLog("BELL"), 0);
    EXPECT_EQ(run.snapAt("form", 3, 7, 10), "11/27/1985");
    const data::SkySettings s = writtenSky(folder, run);
    EXPECT_EQ(s.title, "XTANDARD");
    EXPECT_EQ(s.bodies[1].colour, 4);
    EXPECT_FALSE(s.drawConstellations);   // RETURN at the title led to the names
    EXPECT_EQ(s.year, 1985.0f);
    EXPECT_EQ(s.hour, 9.0f);
    // The request is used up by the visit, while loadDefaults is left as it was given; a first
    // visit clears it.
    EXPECT_FALSE(s.changeRequested);
    EXPECT_TRUE(s.loadDefaults);
    // The derived values are still there for the sky view: 1985 November 27 is day 331.
    EXPECT_EQ(s.dayNumber, 331.0f);
}

// The cells at rows 3 and 5 belong to date and place, which a change visit locks. The title and
// the drawing options can be edited on both kinds of visit, so their colour must not depend on it.
TEST(OptionsForm, ValuesAreBrownAndWhiteWhenTheyCannotBeEdited) {
    for (bool change : {false, true}) {
        SCOPED_TRACE(change);
        SkyFolder folder;
        data::SkySettings given = laterVisit();
        given.changeRequested = change;
        folder.writeSky(given);
        StarsetRun run(folder, kAtForm);
        // 6 is brown, for a value that can be typed over, and 7 is white, for one that is only
        // shown.
        const int dateColour = change ? 7 : 6;
        EXPECT_EQ(run.foregroundAt(3, 8), dateColour);
        EXPECT_EQ(run.foregroundAt(5, 64), dateColour);
        EXPECT_EQ(run.foregroundAt(1, 7), 6);
        EXPECT_EQ(run.foregroundAt(12, 27), 6);
        EXPECT_EQ(run.foregroundAt(3, 30), 7);
        EXPECT_EQ(run.foregroundAt(9, 1), 2);   // HALLEY in its colour
        EXPECT_EQ(run.foregroundAt(10, 17), 6);   // SUN
    }
}

TEST(OptionsForm, MenuFromTheEndOfInputWritesNothing) {
    SkyFolder folder;
    folder.writeSky(laterVisit());
    const std::string before = folder.readText("NIGHTSKY.DAT");
    // The typed title and the end of input come before the M, so there is an edit to lose: leaving
    // for the menu at the last prompt must discard it.
    StarsetRun run(folder, kAtForm + "GONE{ESC}{UNTIL <RETURN> to continue}M{UNTIL SELECT ONE}{SNAP menu}");
    EXPECT_EQ(run.session.launched(), "");
    EXPECT_EQ(folder.readText("NIGHTSKY.DAT"), before);
    EXPECT_EQ(run.snapAt("menu", 12, 17, 8), "6 - QUIT");
}

}  // namespace
}  // namespace astralux::starset::testing
