// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "lib/astro/calendar.h"
#include "lib/astro/sidereal_time.h"
#include "lib/platform/picture_file.h"
#include "nightsky/nightsky_run.h"
#include "nightsky/positions_table.h"
#include "nightsky/sky_projection.h"
#include "sky_folder.h"

namespace astralux::nightsky::testing {
namespace {

using host::HeadlessSession;

// After the picture: the key that opens the prompt, once the drawing is done.
const std::string kPrompt = "{WAIT 3} {UNTIL <C>}";
// NIGHTSKY2 writes its prompt as "<C>= change" where NIGHTSKY writes "<C>change", so the awaited
// text includes the equals sign. The blank between the two waits is the key that opens the prompt.
const std::string kPrompt2 = "{WAIT 3} {UNTIL <C>=}";

// Sessions made here run in dir_, so two sessions in one test share their files: what the first
// leaves behind, the second finds.
class SkyViewRun : public SkyFolderTest {
protected:
    // The settings are written before the session is handed back, so the caller only has to call
    // run(). Each call writes them afresh. A test that needs the settings left by an earlier run,
    // a damaged file or no file at all must build its HeadlessSession directly.
    std::unique_ptr<HeadlessSession> session(const std::string& program, const std::string& keys, const SkyRun& run) {
        auto s = std::make_unique<HeadlessSession>(host::SessionSetup{.program = program, .keys = keys, .dir = dir_});
        writeSettings(*s, skySettingsFor(run));
        return s;
    }
};

TEST_F(SkyViewRun, ComputesBodiesAndHandsOverToStarsetOnChange) {
    auto s = session("NIGHTSKY", kPrompt + "C{WAIT 1}", SkyRun{});
    s->run();
    EXPECT_EQ(s->launched(), "A:STARSET");
    // The results are read back from the settings file after the run, which is also how the next
    // program receives them.
    const data::SkySettings out = readSettings(*s);
    // State 2 tells the next start to draw the stored places instead of computing them again;
    // StateTwoDrawsStoredPlacesWithoutMoon depends on this.
    EXPECT_EQ(out.entryState, 2);
    EXPECT_TRUE(out.changeRequested);
    EXPECT_FLOAT_EQ(out.epochDayNumber, astro::dayNumber(85, 8, 3));
    // 1986 March 22, 5 am CST = 11 h UT: 231 days and 11 hours after 1985 August 3.
    EXPECT_NEAR(out.daysSinceEpoch, 231.0f + 11.0f / 24.0f, 1e-3);
    // Apparent places of 1986 March 22, 11 h UT (almanac, rounded): Sun 0h06.5m +0.7,
    // Mars 17h48m -23.3, Saturn 16h34m -20.0.
    struct Want {
        // Index into the settings' bodies array.
        int slot;
        // Right ascension in decimal hours, declination in degrees: 17h48m is 17 + 48/60 = 17.80.
        float ra, dec;
    };
    for (const Want& w : {Want{4, 0.108f, 0.70f}, Want{5, 17.80f, -23.3f}, Want{7, 16.57f, -20.0f}}) {
        // The tolerance of 0.03 hours is 1.8 minutes of right ascension, wide enough for the
        // rounded almanac figures.
        EXPECT_NEAR(out.bodies[static_cast<std::size_t>(w.slot)].rightAscension, w.ra, 0.03) << w.slot;
        EXPECT_NEAR(out.bodies[static_cast<std::size_t>(w.slot)].declination, w.dec, 0.3) << w.slot;
    }
    // Medium resolution hands the plain colour numbers over in run state 2.
    EXPECT_EQ(out.bodies[4].colour, 3);
    EXPECT_EQ(out.bodies[1].colour, 1);
    // Saturn stands due south at 40 degrees: drawn, and its place stored.
    EXPECT_NEAR(out.bodies[7].altitude * 57.29578f, 40.5f, 0.5f);
    // Altitude and azimuth are stored in radians, and 57.29578 turns them into degrees. Azimuth
    // 180 is due south, so 180.7 is just past the meridian.
    EXPECT_NEAR(out.bodies[7].azimuth * 57.29578f, 180.7f, 0.5f);
}

TEST_F(SkyViewRun, PictureHasTitleCompassAndTags) {
    auto s = session("NIGHTSKY", "{WAIT 3}{SNAP pic} {UNTIL <C>}{SNAP prompt}", SkyRun{});
    s->run();
    const std::string pic = s->snapshots().at("pic");
    // Rows of a text snapshot are separated by newlines, so the text before the first one is
    // screen row 1.
    const std::string row1 = pic.substr(0, pic.find('\n'));
    EXPECT_NE(row1.find("HALLEY'S COMET"), std::string::npos);
    // row() counts from 1 and is asked after run() has ended, so it shows the final screen, here
    // the open prompt.
    EXPECT_EQ(s->row(25).substr(0, 39), " <C>change <I>identify <RETURN>continue");
    EXPECT_EQ(s->row(24).substr(0, 39), "  <M>menu <R>restart <S>save <T>tables ");
    // Saturn's tag: a block of its colour with the letters in the picture.
    const SkyRun run;
    // The expected pixel is not a fixed number. The test builds the projection from the same
    // settings the program was given, so a changed default in SkyRun moves both together.
    const data::SkySettings settings = skySettingsFor(run);
    const SkyProjection sky(profileFor(NightskyVariant::Nightsky),
                            {astro::localSiderealTime(settings.siderealRadians, settings.longitudeRad), settings.latitudeRad},
                            settings.azimuthRad, false);
    // Saturn's place in decimal hours and degrees: 16.5702 h is 16h 34.2m, and -19.9938 is just
    // short of -20.
    const SkyPoint saturn = sky.project(16.5702f, -19.9938f);
    const platform::DisplayBuffer& buffer = s->snapshotBuffers().at("pic");
    platform::Display probe;
    // The snapshot is bare screen memory. The probe needs the mode it was drawn in, because that
    // decides how point() finds a pixel in the bytes.
    probe.setMode(platform::ScreenMode::Graphics320);
    probe.buffer() = buffer;
    EXPECT_EQ(probe.point(saturn.x + 2, saturn.y), 2);        // the disc, colour 2 of palette 0
    EXPECT_EQ(probe.point(saturn.x - 8, saturn.y - 12), 2);   // the tag's coloured block corner
    // Halley's near-parabolic note while calculating, the title, the prompt's entry.
    EXPECT_EQ(s->log(), (std::vector<std::string>{"BELL", "BELL", "SNAP pic", "BELL", "SNAP prompt", "SNAP end", "EXIT 0"}));
}

TEST_F(SkyViewRun, ReturnTurnsTheViewAQuarterAtATime) {
    struct Case {
        float startDeg;
        int returns;
        float wantDeg;
        bool zenith;
    };
    // Each return adds 90 degrees. The fourth shows the zenith view and keeps the full sum, so 0
    // becomes 360 and 45 becomes 45 + 4 * 90 = 405, not wrapped to 45. The fifth return leaves the
    // zenith view and is back at the starting azimuth.
    for (const Case& c : {Case{0, 1, 90, false}, Case{0, 4, 360, true}, Case{0, 5, 0, false},
                          Case{45, 4, 405, true}}) {
        SkyRun run;
        run.azimuthDeg = c.startDeg;
        run.grid = false;
        std::string keys;
        // Each turn draws a new picture, so the script must wait for it and open the prompt again
        // before the next RETURN.
        for (int i = 0; i < c.returns; ++i) keys += "{WAIT 3} {UNTIL <C>}{RETURN}";
        auto s = session("NIGHTSKY", keys + kPrompt + "C{WAIT 1}", run);
        s->run();
        const data::SkySettings out = readSettings(*s);
        EXPECT_FLOAT_EQ(out.azimuthDeg, c.wantDeg) << c.startDeg << " x" << c.returns;
        EXPECT_EQ(out.zenithView, c.zenith) << c.startDeg << " x" << c.returns;
        // The radian value follows the degrees without wrapping either: 405 degrees is stored as
        // about 7.069.
        EXPECT_NEAR(out.azimuthRad, c.wantDeg * 3.14159274f / 180.0f, 1e-5);
    }
}

TEST_F(SkyViewRun, SavedPictureIsThePictureBeforeThePrompt) {
    // The first snapshot is taken before the blank opens the prompt, so it holds the picture
    // without the prompt rows. That is what the saved file is compared with.
    auto s = session("NIGHTSKY", "{WAIT 3}{SNAP pic} {UNTIL <C>}S{UNTIL FILE NAME}sky1{RETURN}{WAIT 1}{SNAP after}",
                     SkyRun{});
    s->run();
    std::ifstream in(dir_ / "SKY1.PIC", std::ios::binary);
    ASSERT_TRUE(in.good());
    // The extra parentheses around the first iterator are needed: without them C++ reads the line
    // as a function declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The image starts at byte 7. A screen memory of 16384 bytes then leaves one byte behind it, 7
    // + 16384 + 1 = 16392. This is an ASSERT because the comparison below reads that far into the
    // vector.
    ASSERT_EQ(bytes.size(), 16392u);
    const platform::DisplayBuffer& pic = s->snapshotBuffers().at("pic");
    // char may be signed, so a byte of 0xFF could compare as -1 against 255. The cast brings both
    // sides to the same unsigned range.
    EXPECT_TRUE(std::equal(pic.bytes.begin(), pic.bytes.end(), bytes.begin() + 7,
                           [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
    EXPECT_NE(s->snapshots().at("after").find("<C>change"), std::string::npos);
}

TEST_F(SkyViewRun, SaveFailureAndCancel) {
    // The wait of 5 seconds lets the error message pass before the next S is pressed; the second
    // attempt is then left with ESC at the name field.
    auto s = session("NIGHTSKY", kPrompt + "S{UNTIL FILE NAME}Q:X{RETURN}{WAIT 1}{SNAP failed}{WAIT 5}S{UNTIL FILE NAME}{ESC}{WAIT 1}{SNAP cancelled}",
                     SkyRun{});
    s->run();
    EXPECT_NE(s->snapshots().at("failed").find("ERROR -- picture will not save"), std::string::npos);
    EXPECT_NE(s->snapshots().at("cancelled").find("<RETURN>continue"), std::string::npos);
    // A cancelled name is empty, and an empty name with the extension added would be a file called
    // just ".PIC".
    EXPECT_FALSE(std::filesystem::exists(dir_ / ".PIC"));
}

// A sky picture named like a saved run would leave the run with a picture
// that is not its own: refused with the save's message.
TEST_F(SkyViewRun, APictureNamedLikeASavedRunIsRefused) {
    // Both streams are temporaries that close at the end of their statement, so the files are
    // complete on disk before the session starts.
    std::ofstream(dir_ / "MYRUN.DAT", std::ios::binary) << "run";
    std::ofstream(dir_ / "MYRUN.PIC", std::ios::binary) << "its picture";
    // The name is typed in lower case against MYRUN.DAT in upper case, so the refusal must not
    // depend on case. The second save, under a free name, shows that the prompt still works after
    // a refusal.
    auto s = session("NIGHTSKY", kPrompt + "S{UNTIL FILE NAME}myrun{RETURN}{WAIT 1}{SNAP failed}{WAIT 5}"
                                 "S{UNTIL FILE NAME}sky3{RETURN}{WAIT 1}",
                     SkyRun{});
    s->run();
    EXPECT_NE(s->snapshots().at("failed").find("ERROR -- picture will not save"), std::string::npos);
    std::ifstream in(dir_ / "MYRUN.PIC", std::ios::binary);
    // The content is compared, not just the size, so a picture that was overwritten or cut short
    // is noticed.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "its picture");
    EXPECT_EQ(std::filesystem::file_size(dir_ / "SKY3.PIC"), 16392u);
}

TEST_F(SkyViewRun, TheSaveNameFieldOnRow25HasNoUnderline) {
    // NIGHTSKY shows no cursor of its own; NIGHTSKY2's underline under row 25
    // would be y 200, off the screen: pixel row 199 stays dark under the field.
    struct Case {
        const char* program;
        data::SkyResolution resolution;
        platform::ScreenMode mode;
        // Text column, counted from 1, where the typed name begins. For NIGHTSKY2 the label fills
        // columns 19 to 42, one blank follows, and the field starts at 44.
        int fieldColumn;
    };
    for (const Case& c : {Case{"NIGHTSKY", data::SkyResolution::Medium, platform::ScreenMode::Graphics320, 26},
                          Case{"NIGHTSKY2", data::SkyResolution::High, platform::ScreenMode::Graphics640, 44}}) {
        SkyRun run;
        run.resolution = c.resolution;
        auto s = session(c.program, "{WAIT 3} {UNTIL <C>}S{UNTIL FILE NAME}{WAIT 1}{SNAP name}ab{WAIT 1}{SNAP typed}{ESC}",
                         run);
        s->run();
        // The field is checked both empty and with two letters typed, since a cursor mark could
        // appear in either state.
        for (const char* snap : {"name", "typed"}) {
            ASSERT_TRUE(s->snapshotBuffers().count(snap)) << c.program;
            platform::Display probe;
            probe.setMode(c.mode);
            probe.buffer() = s->snapshotBuffers().at(snap);
            int lit = 0;
            // A character is 8 pixels wide in both modes, so column 26 begins at x 8 * 25 = 200.
            // Eleven columns are scanned, here x 200 to 287.
            for (int x = 8 * (c.fieldColumn - 1); x < 8 * (c.fieldColumn + 10); ++x) lit += probe.point(x, 199) != 0;
            EXPECT_EQ(lit, 0) << c.program << " " << snap;
        }
    }
}

TEST_F(SkyViewRun, HighResolutionSaveAndTableKeepTheirScreen) {
    SkyRun run;
    run.resolution = data::SkyResolution::High;
    auto s = session("NIGHTSKY2",
                     "{WAIT 3}{SNAP pic} {UNTIL <C>=}S{UNTIL FILE NAME}{SNAP name}sky2{RETURN}{WAIT 1}{SNAP saved}"
                     "S{UNTIL FILE NAME}Q:X{RETURN}{WAIT 1}{SNAP failed}{WAIT 5}"
                     "T{UNTIL FILENAME}{RETURN}{UNTIL PLANET}{WAIT 1} {WAIT 1}{SNAP after}I{WAIT 1}{SNAP ignored}",
                     run);
    s->run();
    const auto& snaps = s->snapshots();
    // This is the last snapshot of the script, so finding it shows that the steps before it were
    // reached, and the at() calls below have something to read.
    ASSERT_TRUE(snaps.count("ignored"));
    // The saved memory image is the picture as it was before the prompt.
    std::ifstream in(dir_ / "SKY2.PIC", std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 16392u);
    const platform::DisplayBuffer& pic = s->snapshotBuffers().at("pic");
    EXPECT_TRUE(std::equal(pic.bytes.begin(), pic.bytes.end(), bytes.begin() + 7,
                           [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
    // Returns one row of a snapshot, counted from 1: for row 3 the loop skips two newlines. The
    // row must exist, because a failed find gives npos and npos + 1 wraps round to 0, the first
    // row. The last row needs no newline behind it, as substr stops at the end of the text.
    auto line = [&](const std::string& snap, int row) {
        const std::string& text = snaps.at(snap);
        std::size_t start = 0;
        for (int r = 1; r < row; ++r) start = text.find('\n', start) + 1;
        return text.substr(start, text.find('\n', start) - start);
    };
    // The label is 24 characters long, so with 18 blanks before it the comparison covers exactly
    // 42 columns.
    EXPECT_EQ(line("name", 25).substr(0, 42), std::string(18, ' ') + "FILE NAME(w/o extension)");
    EXPECT_NE(line("saved", 24).find(" <M>= menu, <R>= restart, <S>= save, <T>= tables"), std::string::npos);
    EXPECT_NE(line("failed", 24).find("ERROR -- picture will not save"), std::string::npos);
    // The list stays on the screen under the prompt, which no longer offers identify.
    EXPECT_NE(snaps.at("after").find("|  PLANET  POSITIONS  |"), std::string::npos);
    EXPECT_NE(snaps.at("after").find("   SATURN              16h 34m      -20^  0'"), std::string::npos);
    // The blanks on both sides are part of the comparison, so remains of the longer prompt that
    // stood here before would fail.
    EXPECT_EQ(line("after", 25).substr(18, 48), "        <C>= change , <RETURN>= continue        ");
    // "Use numbers" is the instruction that identify shows when it starts, so its absence means
    // the key was ignored.
    EXPECT_EQ(snaps.at("ignored").find("Use numbers"), std::string::npos);
}

TEST_F(SkyViewRun, TableOnTheScreenThenIdentifyNoLongerOffered) {
    auto s = session("NIGHTSKY", kPrompt + "T{UNTIL FILENAME}{RETURN}{UNTIL PLANET}{SNAP table} {WAIT 1}I{WAIT 1}{SNAP after}",
                     SkyRun{});
    s->run();
    const std::string table = s->snapshots().at("table");
    EXPECT_NE(table.find("|  PLANET  POSITIONS  |"), std::string::npos);
    // Figures are rounded to whole minutes with a carry. The place 16.5702 h, -19.9938 used in the
    // picture test gives 0.5702 * 60 = 34.2, shown as 34m. The declination gives 0.9938 * 60 =
    // 59.6 minutes, which becomes 60 and so -20 degrees 0 minutes.
    EXPECT_NE(table.find("   SATURN              16h 34m      -20^  0'"), std::string::npos) << table;
    EXPECT_NE(table.find("   MOON"), std::string::npos);   // computed in this run
    EXPECT_EQ(s->row(25).substr(0, 39), "      <C>change   <RETURN>continue     ");
    EXPECT_EQ(s->snapshots().at("after").find("Use numbers"), std::string::npos);
}

TEST_F(SkyViewRun, ATableThatCannotBeWrittenAsksForTheDestinationAgain) {
    for (const std::string program : {"NIGHTSKY", "NIGHTSKY2"}) {
        SkyRun run;
        if (program == "NIGHTSKY2") run.resolution = data::SkyResolution::High;
        // The first destination fails. After the message has gone the same question is open again,
        // and a bare RETURN there sends the table to the screen.
        auto s = session(program,
                         (program == "NIGHTSKY" ? kPrompt : kPrompt2) +
                             "T{UNTIL FILENAME}Q:X.TXT{RETURN}{UNTIL ERROR}{SNAP error}{WAIT 4.5}{SNAP again}"
                             "{RETURN}{UNTIL PLANET}{SNAP table}",
                         run);
        s->run();
        const auto& snaps = s->snapshots();
        ASSERT_TRUE(snaps.count("table")) << program;
        EXPECT_NE(snaps.at("error").find("ERROR - - - output to file Q:X.TXT will not work properly"), std::string::npos)
            << program;
        EXPECT_EQ(snaps.at("again").find("ERROR"), std::string::npos) << program << ": the message row is cleared";
        EXPECT_NE(snaps.at("table").find("   PLUTO"), std::string::npos) << program;
    }
}

// The table's file may not replace one of the suite's own files.
TEST_F(SkyViewRun, ATableIsNotFiledOverTheSuitesOwnFiles) {
    // "latlon.dat" is in lower case while the file on disk is LATLON.DAT, so the check on the name
    // must ignore case.
    for (const std::string name : {"DRIVES.DAT", "latlon.dat", "STARS.DAT", "NIGHTSKY.DAT", "INPUTS.DAT"}) {
        std::ofstream(dir_ / "LATLON.DAT") << "29.5,N,95.5,W,6,NO\r\n";
        std::ofstream(dir_ / "INPUTS.DAT") << "inputs\r\n";
        // Maps each file name in the folder to its size. Comparing the whole map before and after
        // shows a new file, a missing one and a changed length at once.
        const auto before = [&] {
            std::map<std::string, std::uintmax_t> sizes;
            for (const auto& e : std::filesystem::directory_iterator(dir_))
                sizes[e.path().filename().string()] = std::filesystem::file_size(e.path());
            return sizes;
        };
        auto s = session("NIGHTSKY", kPrompt + "T{UNTIL FILENAME}" + name + "{RETURN}{UNTIL ERROR}{SNAP error}", SkyRun{});
        // Taken after session(), which has already written the settings, and before run(). Taken
        // any earlier, the settings file itself could count as a difference.
        const auto sizes = before();
        s->run();
        EXPECT_NE(s->snapshots().at("error").find("ERROR - - - output to file " + name + " will not work properly"),
                  std::string::npos)
            << name;
        EXPECT_EQ(before(), sizes) << name << ": nothing is written";
    }
}

TEST_F(SkyViewRun, TableToAFileThenTheScreen) {
    auto s = session("NIGHTSKY", kPrompt + "T{UNTIL FILENAME}printer{RETURN}{UNTIL PLANET}{SNAP table}", SkyRun{});
    s->run();
    // The typed word is used as an ordinary file name, with no extension added.
    std::ifstream in(dir_ / "printer");
    ASSERT_TRUE(in.good());
    std::string line;
    int rows = 0;
    // A table row begins with three blanks and has an hour figure, as in "   SATURN
    // 16h 34m". The rfind with position 0 tests only the start of the line, so titles and rules
    // are not counted.
    while (std::getline(in, line))
        if (line.find("h ") != std::string::npos && line.rfind("   ", 0) == 0) ++rows;
    EXPECT_EQ(rows, 11);
    EXPECT_NE(s->snapshots().at("table").find("PLANET  POSITIONS"), std::string::npos);
}

TEST_F(SkyViewRun, StateTwoDrawsStoredPlacesWithoutMoon) {
    SkyRun run;
    auto first = session("NIGHTSKY", kPrompt + "C{WAIT 1}", run);
    first->run();   // leaves run state 2 with the computed places
    // Built without session(), which would write the starting settings over the ones the first run
    // has just stored.
    auto s = std::make_unique<HeadlessSession>(
        host::SessionSetup{.program = "NIGHTSKY", .keys = kPrompt + "T{UNTIL FILENAME}{RETURN}{UNTIL PLANET}{SNAP table}", .dir = dir_});
    s->run();
    const std::string table = s->snapshots().at("table");
    EXPECT_NE(table.find("   PLUTO"), std::string::npos);
    // The same keys in a run that computes its places do list the Moon, as
    // TableOnTheScreenThenIdentifyNoLongerOffered checks.
    EXPECT_EQ(table.find("   MOON"), std::string::npos);
}

TEST_F(SkyViewRun, RestartChoices) {
    struct Case {
        std::string program;
        std::string keys;
        std::string shows;      // on the screen at the end, or empty
        std::string launched;
    };
    // At the restart question ESC goes back to the prompt, D asks for orbital elements again, C
    // asks for the colours and RETURN hands over to STARSET.
    for (const Case& c : {Case{"NIGHTSKY", kPrompt + "R{UNTIL <ESC>}{ESC}{WAIT 1}", "<RETURN>continue", ""},
                          Case{"NIGHTSKY", kPrompt + "R{UNTIL <ESC>}D{WAIT 1}", "IS THERE AN ORBITAL ELEMENT DATA FILE", ""},
                          Case{"NIGHTSKY", kPrompt + "R{UNTIL <ESC>}C{WAIT 1}", "CHOOSE <0,1>", ""},
                          Case{"NIGHTSKY2", kPrompt2 + "R{UNTIL <ESC>}{RETURN}{WAIT 1}", "", "A:STARSET"}}) {
        SkyRun run;
        if (c.program == "NIGHTSKY2") run.resolution = data::SkyResolution::High;
        auto s = session(c.program, c.keys, run);
        s->run();
        // An empty string is found in every text, so the check would prove nothing for the case
        // that ends in a launch.
        if (!c.shows.empty()) {
            EXPECT_NE(s->screenText().find(c.shows), std::string::npos) << c.keys;
        }
        EXPECT_EQ(s->launched(), c.launched) << c.keys;
        if (!c.launched.empty()) {
            // A restart hands over state 1, so places are computed anew, whereas a change from the
            // prompt hands over state 2.
            EXPECT_EQ(readSettings(*s).entryState, 1);
        }
    }
}

TEST_F(SkyViewRun, FirstStartAsksAndLaunchesStarset) {
    for (const std::string program : {"NIGHTSKY", "NIGHTSKY2"}) {
        SkyRun run;
        // State 0 is the first start: the program asks its questions before there is a picture to
        // draw.
        run.entryState = 0;
        if (program == "NIGHTSKY2") run.resolution = data::SkyResolution::High;
        // Only NIGHTSKY goes on to ask for a palette, so its script has one more answer; NIGHTSKY2
        // launches straight after the data file question.
        const std::string keys = program == "NIGHTSKY" ? "{UNTIL DATA FILE}N{UNTIL CHOOSE}1{WAIT 1}" : "{UNTIL DATA FILE}N{WAIT 1}";
        auto s = session(program, keys, run);
        s->run();
        EXPECT_EQ(s->launched(), "A:STARSET") << program;
        const data::SkySettings out = readSettings(*s);
        EXPECT_EQ(out.entryState, 1);
        if (program == "NIGHTSKY") {
            EXPECT_EQ(out.palette, 1);
            EXPECT_EQ(out.bodies[4].colour, 7);   // the Sun: colour 3 of palette 1
            EXPECT_EQ(out.bodies[1].colour, 3);
        }
    }
}

TEST_F(SkyViewRun, ObjectNamesTakeEveryKeyUntilAPictureNameHasBeenTyped) {
    {
        std::ofstream out(dir_ / "ELEM.DAT", std::ios::binary);
        out << "1986,2,9,\"1P/HALLEY\",1950\r\n\"Q\",.587,.967,162.2,58.1,111.8,0\r\n0,0,0,\"\",0\r\n";
    }
    // The name contains a digit and a slash on purpose. If every key is taken it matches the
    // file's entry, whatever the case; if only letters are taken it cannot match.
    const std::string search = "{UNTIL DATA FILE}Y{UNTIL FILES ON DRIVE}{RETURN}{UNTIL NAME OF THE DATA FILE}ELEM.DAT{RETURN}"
                               "{UNTIL Sequential}{RETURN}{UNTIL Search for which}1p/halley{RETURN}{WAIT 1}";
    for (const std::string program : {"NIGHTSKY", "NIGHTSKY2"}) {
        SkyRun run;
        run.entryState = 0;
        if (program == "NIGHTSKY2") run.resolution = data::SkyResolution::High;
        auto first = session(program, search + "{SNAP found}", run);
        first->run();
        // The message shows only the first seven of the name's nine characters.
        EXPECT_NE(first->snapshots().at("found").find("Orbital elements loaded for 1P/HALL , substitute"), std::string::npos)
            << program;

        // After a picture has been saved the switch is on: only letters are taken.
        run.entryState = 1;
        // State 1 starts with the picture instead of the questions, so a save can come first. R
        // and then D lead to the element search within the same run, where the switch set by the
        // save still holds.
        auto later = session(program,
                             (program == "NIGHTSKY" ? kPrompt : kPrompt2) + "S{UNTIL FILE NAME}sky1{RETURN}{WAIT 1}R{UNTIL <ESC>}D" +
                                 search + "{SNAP refused}",
                             run);
        later->run();
        // From "1p/halley" the 1 and the slash are dropped, which leaves PHALLEY, a name that
        // ELEM.DAT does not have.
        EXPECT_NE(later->snapshots().at("refused").find("Object PHALLEY not found"), std::string::npos) << program;
    }
}

TEST_F(SkyViewRun, MissingSettingsFileGoesToTheMenu) {
    // Built directly because session() would create the settings file whose absence is being
    // tested.
    HeadlessSession s({.program = "NIGHTSKY", .keys = "{WAIT 2}{SNAP error}{WAIT 5}", .dir = dir_});
    s.run();
    EXPECT_NE(s.snapshots().at("error").find("ERROR -- accessing A:NIGHTSKY.DAT"), std::string::npos);
    EXPECT_NE(s.screenText().find("SELECT ONE OF THE FOLLOWING:"), std::string::npos);
}

// The sky view hands a file without a date to STARSET; left there (the
// window closed), the file comes back with month 0 and no picture can be made.
TEST_F(SkyViewRun, FileThatStarsetNeverCompletedGoesToTheMenu) {
    // Both states need a date, whether the places are computed or only drawn, so both must end at
    // the menu.
    for (const auto entry : {EntryState::ComputePositions, EntryState::DrawStored}) {
        data::SkySettings undated = data::launcherSkySettings(data::SkyResolution::High, 15);
        undated.entryState = static_cast<std::int16_t>(entry);
        HeadlessSession s({.program = "NIGHTSKY2", .keys = "{WAIT 2}{SNAP error}{WAIT 5}", .dir = dir_});
        writeSettings(s, undated);
        s.run();
        EXPECT_NE(s.snapshots().at("error").find("ERROR -- accessing A:NIGHTSKY.DAT"), std::string::npos)
            << static_cast<int>(entry);
        EXPECT_NE(s.screenText().find("SELECT ONE OF THE FOLLOWING:"), std::string::npos);
    }
}

TEST_F(SkyViewRun, IdentifyNamesTheBodyUnderTheBox) {
    // Saturn at 5 am is due south: walk the box there one pixel at a time.
    const SkyRun run;
    const data::SkySettings settings = skySettingsFor(run);
    const SkyProjection sky(profileFor(NightskyVariant::Nightsky),
                            {astro::localSiderealTime(settings.siderealRadians, settings.longitudeRad), settings.latitudeRad},
                            settings.azimuthRad, false);
    const SkyPoint saturn = sky.project(16.5702f, -19.9938f);
    std::string moves = "0";
    // The box starts at x 156, y 97, and the digits work as on the number pad: 4 left, 6 right, 8
    // up, 2 down. A target at x 159 adds "666". The steps of one pixel towards the target make the
    // loop end exactly on it.
    for (int x = 156; x != saturn.x; x += saturn.x > x ? 1 : -1) moves += saturn.x > 156 ? "6" : "4";
    for (int y = 97; y != saturn.y; y += saturn.y > y ? 1 : -1) moves += saturn.y > 97 ? "2" : "8";
    // RETURN names the body with its RA and DEC, the next blank changes to ALT and AZ, and ESC
    // later brings the prompt back.
    auto s = session("NIGHTSKY", kPrompt + "I{UNTIL Use numbers} " + moves + "{RETURN}{UNTIL RA=}{SNAP radec} {UNTIL ALT=}{SNAP altaz} {WAIT 1}{ESC}{WAIT 1}{SNAP back}",
                     run);
    s->run();
    const std::string radec = s->snapshots().at("radec");
    EXPECT_NE(radec.find("SATURN:   RA= 16h 34m   DEC= -20"), std::string::npos) << radec;
    // Only the whole degrees are compared, in keeping with the altitude of about 40.5 expected in
    // the first test.
    EXPECT_NE(s->snapshots().at("altaz").find("SATURN:   ALT=  40."), std::string::npos);
    EXPECT_NE(s->snapshots().at("back").find("<I>identify"), std::string::npos);
}

}  // namespace
}  // namespace astralux::nightsky::testing

namespace astralux::nightsky::testing {
namespace {

// Found by fuzzing: a readable NIGHTSKY.DAT whose observer makes no sense
// gives places far outside their ranges; the table's figures must stay
// defined (the sanitizer build checks the conversions).
TEST(PositionFigures, PlacesFarOutsideTheirRangesStayDefined) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first row is ordinary except for its azimuth, the second is huge in both directions and
    // the third is not a number. In C++, converting a float to an integer type that cannot hold
    // its value is undefined, so such input must be dealt with before the conversion.
    for (const auto& [ra, dec, alt, az] : {std::array<float, 4>{12.5f, -30.25f, 0.5f, 1986.0f},
                                           std::array<float, 4>{1e30f, -1e30f, 1e30f, -1e30f},
                                           std::array<float, 4>{nan, nan, nan, nan}}) {
        const PositionRow row = formatPosition(ra, dec, alt, az);
        // 32767 is the largest 16-bit signed value, so the degrees must stay within that range
        // even for these inputs.
        EXPECT_LE(std::abs(row.azDegrees), 32767);
    }
    // Ordinary values must come through unchanged by the limits: 12.5 h is 12h 30m, and -30.25 is
    // -30 degrees 15 minutes, with the sign on the degrees only.
    const PositionRow usual = formatPosition(12.5f, -30.25f, 0.5f, 1.0f);
    EXPECT_EQ(usual.raHours, 12);
    EXPECT_EQ(usual.raMinutes, 30);
    EXPECT_EQ(usual.decDegrees, -30);
    EXPECT_EQ(usual.decMinutes, 15);
}

TEST_F(SkyViewRun, TheFuzzedFileWithADamagedObserverShowsItsTable) {
    std::ifstream in(ASTRALUX_TEST_FIXTURES "/nightsky_damaged_observer.dat", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The fixture is copied byte for byte into the run's folder. The stream closes with the
    // statement, so the session finds the whole file.
    std::ofstream(dir_ / "NIGHTSKY.DAT", std::ios::binary) << text.str();
    // session() would replace the damaged file with good settings, so the session is set up
    // directly.
    HeadlessSession s(host::SessionSetup{
        .program = "NIGHTSKY2",
        .keys = "N{WAIT 3} {WAIT 1}T{RETURN}{WAIT 2}{SNAP table} {WAIT 1}{RETURN}{WAIT 3}I{WAIT 1}{ESC}",
        .dir = dir_});
    EXPECT_NE(s.run(), 1);
    EXPECT_NE(s.snapshots().at("table").find("PLANET"), std::string::npos) << s.snapshots().at("table");
}

}  // namespace
}  // namespace astralux::nightsky::testing
