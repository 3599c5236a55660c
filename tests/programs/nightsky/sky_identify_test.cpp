// SPDX-License-Identifier: GPL-2.0-or-later
// Identify mode over the sky view, in both resolutions: a star of the
// shipped catalogue under the box, a key abandoning the search, and where
// each resolution puts its prompts, texts and box.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "lib/astro/sidereal_time.h"
#include "nightsky/sky_projection.h"
#include "sky_folder.h"

namespace astralux::nightsky::testing {
namespace {

using host::HeadlessSession;

// Plays key scripts into headless runs of both sky programs and checks the texts and points that
// identify mode puts on the screen. A script waits for a text with UNTIL, keeps the screen under a
// name with SNAP, and is played to its end by run() before a test looks at the results. To put the
// box on an object, walkTo works out the key presses with the sky view's own projection, so the
// run and walkTo must use the same observer, moment and direction. The table of variants carries
// what differs between the two resolutions.
struct Variant {
    const char* program;
    NightskyVariant variant;
    data::SkyResolution resolution;
    std::string prompt;          // the key that opens the run-control prompt
    int startX, startY;          // the box's first centre
    // Screen columns count from 1. The value 1 here also marks the 40-column layout in the
    // abandoned search test.
    int promptColumn;
    std::string promptLine1;
    int abandonColumn, codeColumn;
};

// The order matters: tests take index 0 for Medium and 1 for High, and the missing file test pairs
// its texts with the same indexes. In the prompt keys, the space after the wait is the key press
// that the finished picture is waiting for.
const Variant kVariants[] = {
    {"NIGHTSKY", NightskyVariant::Nightsky, data::SkyResolution::Medium, "{WAIT 3} {UNTIL <C>}", 156, 97, 1,
     "   Use numbers or arrows to move box   ", 12, 33},
    {"NIGHTSKY2", NightskyVariant::Nightsky2, data::SkyResolution::High, "{WAIT 3} {UNTIL <C>=}", 316, 97, 19,
     " Use numbers or arrows to center box on object ", 32, 53},
};

class SkyIdentify : public SkyFolderTest {
protected:
    // The settings are written but the run is not started; the caller does that. They are the
    // SkyRun defaults apart from the resolution, the same sky that walkTo assumes.
    std::unique_ptr<HeadlessSession> session(const Variant& v, const std::string& keys) {
        SkyRun run;
        run.resolution = v.resolution;
        auto s = std::make_unique<HeadlessSession>(host::SessionSetup{.program = v.program, .keys = v.prompt + keys, .dir = dir_});
        writeSettings(*s, skySettingsFor(run));
        return s;
    }

    // Steps of one point from the box's start to where the view draws a star.
    static std::string walkTo(const Variant& v, float raHours, float decDegrees) {
        // A test that changes the time, place or azimuth of its run would miss the star, as this
        // takes the defaults. Changing the entry state or the stored bodies does no harm, since
        // neither enters the projection.
        SkyRun run;
        run.resolution = v.resolution;
        const data::SkySettings settings = skySettingsFor(run);
        const SkyProjection sky(profileFor(v.variant),
                                {astro::localSiderealTime(settings.siderealRadians, settings.longitudeRad), settings.latitudeRad},
                                settings.azimuthRad, false);
        const SkyPoint star = sky.project(raHours, decDegrees);
        std::string moves = "0";
        // One key is added for each point of distance, so the walk ends on the star only while a
        // key moves the box by one point. From 156 to a star at 159 this adds "666", to one at 154
        // "44", and nothing if x already agrees.
        for (int x = v.startX; x != star.x; x += star.x > x ? 1 : -1) moves += star.x > v.startX ? "6" : "4";
        // Screen y grows downwards, so "2" moves down: from 97 to 100 adds "222".
        for (int y = v.startY; y != star.y; y += star.y > y ? 1 : -1) moves += star.y > v.startY ? "2" : "8";
        return moves;
    }

    // The cells of a snapshot's row from a column; "?" for a cell that shows
    // no character.
    static std::string row(const std::string& screen, int row, int column, std::size_t count) {
        std::size_t start = 0;
        // The snapshot must have at least this many lines: a failed find returns npos, and adding
        // 1 wraps it round to 0, the first row again.
        for (int r = 1; r < row; ++r) start = screen.find('\n', start) + 1;
        std::string cells;
        for (std::size_t i = start; i < screen.size() && screen[i] != '\n';) {
            // A byte of 0x80 or more is taken as the start of a three-byte UTF-8 character. It
            // counts as one cell, so the columns after it stay in step: "A", such a character and
            // "B" give "A?B".
            const bool drawn = static_cast<unsigned char>(screen[i]) >= 0x80;
            cells += drawn ? '?' : screen[i];
            i += drawn ? 3 : 1;
        }
        // A row that ends early gives fewer than count characters; a column more than one past its
        // end makes substr throw.
        return cells.substr(static_cast<std::size_t>(column - 1), count);
    }
};

TEST_F(SkyIdentify, AStarUnderTheBoxIsNamedWithItsRecord) {
    // Antares, low in the south at 5 am: "Alp SCO",16,29,24.36,"-26",25,54.84,.96
    const float ra = 16 + (29 + 24.36f / 60) / 60, dec = -(26 + (25 + 54.84f / 60) / 60);
    {
        const Variant& v = kVariants[0];
        // Medium spreads the record over four messages in turn, and the space after a snapshot is
        // the key that calls up the next. Waiting for a text of the new message keeps SNAP from
        // catching the one before it.
        auto s = session(v, "I{UNTIL Use numbers} " + walkTo(v, ra, dec) +
                                "{RETURN}{UNTIL STAR is}{SNAP star} {UNTIL CONSTELLATION}{SNAP constellation} {UNTIL RA=}{SNAP place} "
                                "{UNTIL ALT=}{SNAP altaz} {UNTIL Use numbers}{SNAP again}");
        s->run();
        const auto& snaps = s->snapshots();
        // The script is played in order, so having the last snapshot means the earlier ones were
        // taken too. Without this check at() would throw on a missing name.
        ASSERT_TRUE(snaps.count("again"));
        EXPECT_EQ(row(snaps.at("star"), 25, 1, 15), "STAR is Antares");
        EXPECT_EQ(row(snaps.at("constellation"), 25, 1, 25), "CONSTELLATION is SCORPIUS");
        // The record's fields as written; the degree sign is drawn after "-26".
        EXPECT_EQ(row(snaps.at("place"), 25, 1, 25), "RA= 16h 29m 24s  DEC= -26");
        // Seconds are shown rounded: 54.84 appears as 55, and 24.36 as 24 in the right ascension.
        EXPECT_EQ(row(snaps.at("place"), 25, 26, 9), "? 25' 55\"");
        EXPECT_EQ(row(snaps.at("altaz"), 25, 1, 6), "ALT= +");
        EXPECT_EQ(row(snaps.at("altaz"), 25, 28, 10), "MAG=  0.96");
    }
    {
        const Variant& v = kVariants[1];
        // High shows the star with its constellation on one line and all the figures on the next,
        // so two messages do the work of four.
        auto s = session(v, "I{UNTIL Use numbers} " + walkTo(v, ra, dec) +
                                "{RETURN}{UNTIL STAR is}{SNAP star} {UNTIL RA=}{SNAP place} {UNTIL Use numbers}{SNAP again}");
        s->run();
        const auto& snaps = s->snapshots();
        ASSERT_TRUE(snaps.count("again"));
        const std::string named = "STAR is Antares       CONSTELLATION is SCORPIUS";
        // The text is 47 characters long, so from column 17 it ends at 63, with 40 in the middle.
        EXPECT_EQ(row(snaps.at("star"), 25, 17, named.size()), named);   // centred on column 40
        EXPECT_EQ(row(snaps.at("place"), 25, 1, 25), "RA= 16h 29m 24s  DEC= -26");
        EXPECT_EQ(row(snaps.at("place"), 25, 28, 6), "25' 55");
        EXPECT_EQ(row(snaps.at("place"), 25, 39, 6), "ALT= +");
    }
}

// A declination of -0.5 is 0 whole degrees and 30 minutes. An integer zero has no sign, so the
// minus has to come from the full value for the readout to show "-0".
TEST_F(SkyIdentify, ABodyReadoutKeepsTheMinusOfASmallSouthernDeclination) {
    // A run from stored places: Saturn put just south of the equator, high in the south.
    const float ra = 16.5f, dec = -0.5f;
    for (const Variant& v : kVariants) {
        SkyRun run;
        run.resolution = v.resolution;
        // State 2 makes the run use the stored places, so the values given to Saturn below hold.
        // Set it before skySettingsFor, which recodes the Medium colours for state 1.
        run.entryState = 2;
        data::SkySettings settings = skySettingsFor(run);
        settings.bodies[7].rightAscension = ra;
        settings.bodies[7].declination = dec;
        // High puts altitude and azimuth behind the declination on the same line; Medium shows
        // them as a second message that needs its own key and snapshot.
        const bool oneLine = v.variant == NightskyVariant::Nightsky2;
        auto s = std::make_unique<HeadlessSession>(host::SessionSetup{
            .program = v.program,
            .keys = v.prompt + "I{UNTIL Use numbers} " + walkTo(v, ra, dec) + "{RETURN}{UNTIL RA=}{SNAP radec} " +
                    (oneLine ? "" : "{UNTIL ALT=}{SNAP altaz} ") + "{UNTIL Use numbers}{SNAP again}",
            .dir = dir_});
        writeSettings(*s, settings);
        s->run();
        const auto& snaps = s->snapshots();
        ASSERT_TRUE(snaps.count("again")) << v.program;
        // The degree sign is drawn in the cell after the degrees.
        EXPECT_EQ(row(snaps.at("radec"), 25, 1, 37), "SATURN:   RA= 16h 30m   DEC=  -0? 30'") << v.program;
        if (oneLine) {
            // The first 37 columns are the same in both resolutions, so this goes on at 38. The
            // figures themselves are left out: columns 53 and 67 are the degree signs after
            // altitude and azimuth.
            EXPECT_EQ(row(snaps.at("radec"), 25, 38, 9), "    ALT= ") << v.program;
            EXPECT_EQ(row(snaps.at("radec"), 25, 53, 1), "?");
            EXPECT_EQ(row(snaps.at("radec"), 25, 57, 4), "AZ= ");
            EXPECT_EQ(row(snaps.at("radec"), 25, 67, 1), "?");
        } else {
            EXPECT_EQ(row(snaps.at("altaz"), 25, 1, 14), "SATURN:   ALT=");
        }
        // Naming a body must not leave the star search's message on the screen.
        EXPECT_EQ(snaps.at("radec").find("SEARCHING"), std::string::npos) << v.program;
    }
}

TEST_F(SkyIdentify, ABodyThatIsNotDrawnIsPassedOver) {
    // Saturn stored at Antares' place: named when it is drawn, else the star behind it is.
    const float ra = 16 + (29 + 24.36f / 60) / 60, dec = -(26 + (25 + 54.84f / 60) / 60);
    const Variant& v = kVariants[0];
    for (const bool drawn : {true, false}) {
        // The default resolution is Medium, which matches kVariants[0].
        SkyRun run;
        run.entryState = 2;
        data::SkySettings settings = skySettingsFor(run);
        settings.bodies[7].rightAscension = ra;
        settings.bodies[7].declination = dec;
        // Replaces the true that skySettingsFor sets for this body; its stored place stays the
        // same in both rounds.
        settings.bodies[7].plotFlag = drawn;
        auto s = std::make_unique<HeadlessSession>(host::SessionSetup{
            .program = v.program,
            .keys = v.prompt + "I{UNTIL Use numbers} " + walkTo(v, ra, dec) + "{RETURN}{UNTIL " + (drawn ? "RA=" : "STAR is") + "}{SNAP result}",
            .dir = dir_});
        writeSettings(*s, settings);
        s->run();
        // The script waits for a text that belongs to the expected answer, so if that text never
        // shows there is no snapshot to read.
        ASSERT_TRUE(s->snapshots().count("result")) << drawn;
        const std::string named = drawn ? "SATURN:   RA= 16h 29m" : "STAR is Antares";
        EXPECT_EQ(row(s->snapshots().at("result"), 25, 1, named.size()), named) << drawn;
    }
}

TEST_F(SkyIdentify, ALongProperNameStandsAloneAndAnUnknownCodeGivesAQuestionMark) {
    {
        // The block closes the stream, so the whole file is on disk before the session reads it.
        // This replaces the copy in the test's folder, not the shipped file.
        std::ofstream out(dir_ / "STARS.DAT", std::ios::binary | std::ios::trunc);
        out << "\"Alp XYZ\",16,29,24.36,\"-26\",25,54.84,.96,6134,\"HD 148478\",\"THE RIVAL OF MARS IN SCORPIUS NOW\"\r\n"
               "\"------\",0,0,0,\"0\",0,0,0,0,\"\",\"\"\r\n"
               "\"******\",0,0,0,\"0\",0,0,0,0,\"\",\"\"\r\n";
    }
    // In hours and degrees these come to about 16.4901 and -26.4319, the same place as in the
    // record above.
    const float ra = 16 + (29 + 24.36f / 60) / 60, dec = -(26 + (25 + 54.84f / 60) / 60);
    const Variant& v = kVariants[0];
    // The wait is for "MARS IN", part of the name, since "STAR is" does not stand before a name
    // this long.
    auto s = session(v, "I{UNTIL Use numbers} " + walkTo(v, ra, dec) +
                            "{RETURN}{UNTIL MARS IN}{SNAP star} {UNTIL CONSTELLATION}{SNAP constellation} {UNTIL Use numbers}");
    s->run();
    const auto& snaps = s->snapshots();
    ASSERT_TRUE(snaps.count("constellation"));
    // The name fills columns 1 to 33. The next text has 18 characters, so what remains of the name
    // from column 19 on is "IN SCORPIUS NOW".
    EXPECT_EQ(row(snaps.at("star"), 25, 1, 40), "THE RIVAL OF MARS IN SCORPIUS NOW       ");
    // Printed over the star's line, so the name's tail still shows after it.
    EXPECT_EQ(row(snaps.at("constellation"), 25, 1, 40), "CONSTELLATION is ?IN SCORPIUS NOW       ");
}

TEST_F(SkyIdentify, AMissingStarFileIsReportedAndTheModeGoesOn) {
    std::filesystem::remove(dir_ / "STARS.DAT");
    const std::string texts[] = {"ERROR -- 'A:STARS.DAT' access", "ERROR -- Unable to access file 'A:STARS.DAT' properly"};
    for (int i = 0; i < 2; ++i) {
        const Variant& v = kVariants[i];
        // The session is built here and not by session(), because the longer wait has to come
        // ahead of the prompt keys.
        SkyRun run;
        run.resolution = v.resolution;
        // The picture's own report of the missing file pauses first.
        auto s = std::make_unique<HeadlessSession>(host::SessionSetup{
            .program = v.program,
            .keys = "{WAIT 8}" + v.prompt + "I{UNTIL Use numbers} {RETURN}{UNTIL ERROR -- }{SNAP error}{WAIT 4.5}"
                    "{SNAP waiting}{UNTIL Use numbers}{SNAP again}",
            .dir = dir_});
        writeSettings(*s, skySettingsFor(run));
        s->run();
        const auto& snaps = s->snapshots();
        ASSERT_TRUE(snaps.count("again")) << v.program;
        EXPECT_EQ(row(snaps.at("error"), 25, 1, texts[i].size()), texts[i]) << v.program;
        // Taken 4.5 seconds after the first snapshot, so the error must still stand within its 5
        // seconds. The later "again" shows that the mode then asks for the next object; the exact
        // end of the pause is not measured.
        EXPECT_EQ(row(snaps.at("waiting"), 25, 1, texts[i].size()), texts[i]) << v.program << ": a pause of 5 seconds";
    }
}

// The "x" is typed while the search message shows and breaks the search off. The mode then prompts
// again, and ESC leaves it for the run-control prompt.
TEST_F(SkyIdentify, PromptsAndAnAbandonedSearch) {
    for (const Variant& v : kVariants) {
        // The box's first place lies on empty sky in both views.
        auto s = session(v, "I{UNTIL Use numbers}{SNAP prompt} {RETURN}{UNTIL SEARCHING}{SNAP searching}x"
                            "{UNTIL ABANDONING}{SNAP abandoned}{UNTIL Use numbers}{SNAP again}{ESC}{WAIT 1}");
        s->run();
        const auto& snaps = s->snapshots();
        ASSERT_TRUE(snaps.count("again")) << v.program;
        EXPECT_EQ(row(snaps.at("prompt"), 24, v.promptColumn, v.promptLine1.size()), v.promptLine1) << v.program;
        // Prompt column 1 means Medium, where the message starts at column 5; in High it starts at
        // 25.
        EXPECT_EQ(row(snaps.at("searching"), 25, v.promptColumn == 1 ? 5 : 25, 28), "SEARCHING CONSTELLATION --> ") << v.program;
        EXPECT_EQ(row(snaps.at("abandoned"), 25, v.abandonColumn, 17), "ABANDONING SEARCH") << v.program;
        EXPECT_GE(s->countLog("BELL"), 1) << v.program;
        // This looks at the screen at the end of the run, after ESC, and not at a snapshot.
        EXPECT_NE(s->screenText().find("<I>"), std::string::npos) << v.program << ": the run-control prompt is back";
    }
}

// The start and the centre that "." gives are different places: 156,97 and 156,99 in Medium,
// 316,97 and 319,99 in High. With "6-" the High box ends at 320 with its half extents down from 4
// by 2 to 2 by 1.
TEST_F(SkyIdentify, TheBoxStartsAndReturnsToEachResolutionsCentre) {
    const struct {
        const Variant& v;
        std::string keys;
        int x, y, halfWidth, halfHeight, colour;   // the outline as RETURN draws it
    } cases[] = {
        {kVariants[0], "", 156, 97, 3, 2, 2},
        {kVariants[0], "66.", 156, 99, 3, 2, 2},
        {kVariants[1], "", 316, 97, 4, 2, 1},
        {kVariants[1], "66.", 319, 99, 4, 2, 1},
        {kVariants[1], "6-", 320, 97, 2, 1, 1},
    };
    for (const auto& c : cases) {
        // Nothing lies under these places: the outline stays while the
        // message waits.
        auto s = session(c.v, "I{UNTIL Use numbers} " + c.keys + "{RETURN}{UNTIL Cannot identify}{WAIT 0.2}");
        s->run();
        // Makes sure the run ended with the message still up, as the outline is checked on that
        // same screen.
        ASSERT_NE(s->screenText().find("Cannot identify object near box"), std::string::npos) << c.v.program << c.keys;
        const platform::Display& d = s->machine().display;
        // The middle of each side is tested, not the corners: the first case looks at 153,97 and
        // 159,97, then at 156,95 and 156,99.
        EXPECT_EQ(d.point(c.x - c.halfWidth, c.y), c.colour) << c.v.program << c.keys;
        EXPECT_EQ(d.point(c.x + c.halfWidth, c.y), c.colour) << c.v.program << c.keys;
        EXPECT_EQ(d.point(c.x, c.y - c.halfHeight), c.colour) << c.v.program << c.keys;
        EXPECT_EQ(d.point(c.x, c.y + c.halfHeight), c.colour) << c.v.program << c.keys;
    }
}

}  // namespace
}  // namespace astralux::nightsky::testing
