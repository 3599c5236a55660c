// SPDX-License-Identifier: GPL-2.0-or-later
// The run folder's place as the host writes it: --place by name or degrees,
// a fresh suite folder's place from the host's time zone, the daylight saving
// of a place the host wrote following the clock's date, and the setting file.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/host/host_test_support.h"

namespace fs = std::filesystem;

namespace {

// Runs the real program through the shell and compares the LATLON.DAT it leaves, byte for byte,
// with the record expected for a place, a time zone and a clock date. PlaceRun::run points
// settings, state and suite folder into the test's own folder, so the user's own settings play no
// part, while runs within one test find what earlier runs left there. The tests on daylight saving
// and on repeated settings rely on that carry-over. The last test reads the time from a printed
// table instead of the record.
struct RunResult {
    int exitCode = -1;
    std::string out;   // standard output and error together
};

// Makes the suite and config folders ahead of each test, but not home, because a first use has to
// find none.
class PlaceRun : public astralux::host::testing::HostFolderTest {
protected:
    void SetUp() override {
        // Has to come first: it sets dir and empties it, and the folders below are made inside it.
        HostFolderTest::SetUp();
        fs::create_directories(dir / "suite");
        fs::create_directories(dir / "config" / "astralux");
    }

    // env: assignments put before the command; where: --dir's folder, or the
    // suite folder (ASTRALUX_HOME) when empty.
    RunResult run(const std::string& env, const std::string& args, bool inSuiteFolder = false) {
        const std::string folder = inSuiteFolder ? "ASTRALUX_HOME='" + (dir / "home").string() + "' "
                                                 : std::string();
        // env stands right before the program, so a TZ assignment reaches it like the others. 2>&1
        // follows the redirection to out.txt; the other way round, errors would miss the file.
        const std::string command = "XDG_CONFIG_HOME='" + (dir / "config").string() + "' XDG_STATE_HOME='" +
                                    (dir / "state").string() + "' " + folder + env + " '" + ASTRALUX_BINARY +
                                    "' --headless" + (inSuiteFolder ? "" : " --dir '" + (dir / "suite").string() + "'") +
                                    " " + args + " PICVIEW >'" + (dir / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        // A run that did not exit normally gives -1, which matches neither the 0 nor the 2 the
        // tests expect.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(dir / "out.txt")};
    }
    // A missing file reads as empty text, so a record that was never written fails the comparison.
    std::string latlon(const char* folder = "suite") const { return read(dir / folder / "LATLON.DAT"); }
    void writeLatlon(const std::string& text) const {
        // The stream is a temporary and closes at the end of the statement, so the text is
        // complete on disk before the next run.
        std::ofstream(dir / "suite" / "LATLON.DAT", std::ios::binary) << text;
    }
    void writeSettings(const std::string& text) const {
        std::ofstream(dir / "config" / "astralux" / "astralux.conf", std::ios::binary) << text;
    }
};

// The clock is fixed so that the saving flag does not depend on the day the tests run.
const std::string kJuly = "--clock '2026-07-15 21:00:00'";
const std::string kJanuary = "--clock '2027-01-15 21:00:00'";
// The fifth field is the hours behind universal time, so Zurich, one hour ahead, has -1. It stays
// the standard offset in summer; only the last field turns to Y.
const std::string kZurichSummer = "47.4,\"N\",8.5,\"E\",-1,\"Y\"\r\n";
const std::string kZurichWinter = "47.4,\"N\",8.5,\"E\",-1,\"N\"\r\n";

}  // namespace

TEST_F(PlaceRun, PlaceByNameOrDegreesWritesTheZonesTimeAndTheSavingOfTheClocksDate) {
    // Names match in any case, with or without the region, and with a space or an underscore.
    // Degrees are rounded to one decimal and their sign becomes a letter: -7.25 gives 7.3 and W.
    // Sydney has its summer in January, hence the Y.
    struct Case {
        std::string env, args, record;
    } cases[] = {
        {"", "--place Zurich " + kJuly, kZurichSummer},
        {"", "--place Zurich " + kJanuary, kZurichWinter},
        {"", "--place europe/zurich " + kJuly, kZurichSummer},
        {"", "--place 'New York' " + kJanuary, "40.7,\"N\",74,\"W\",5,\"N\"\r\n"},
        {"", "--place new_york " + kJanuary, "40.7,\"N\",74,\"W\",5,\"N\"\r\n"},
        {"", "--place Kolkata " + kJuly, "22.5,\"N\",88.4,\"E\",-5.5,\"N\"\r\n"},
        {"", "--place Calcutta " + kJuly, "22.5,\"N\",88.4,\"E\",-5.5,\"N\"\r\n"},
        // Degrees take the host's zone.
        {"TZ=Europe/Berlin", "--place 46.5,-7.25 " + kJuly, "46.5,\"N\",7.3,\"W\",-1,\"Y\"\r\n"},
        {"TZ=Australia/Sydney", "--place -33.9,151.2 " + kJanuary, "33.9,\"S\",151.2,\"E\",-10,\"Y\"\r\n"},
    };
    // The cases share one folder, and new_york finds the record that 'New York' just left. With
    // --place the run still has to say that it wrote.
    for (const Case& c : cases) {
        const RunResult r = run(c.env, c.args);
        ASSERT_EQ(r.exitCode, 0) << c.args << ": " << r.out;
        EXPECT_EQ(latlon(), c.record) << c.args;
        // It says what it wrote.
        const std::string shown = c.record.substr(0, c.record.size() - 2);
        // The message shows the record without its CR and LF, the two characters cut off above.
        EXPECT_NE(r.out.find("wrote " + shown + " to "), std::string::npos) << r.out;
    }
}

TEST_F(PlaceRun, AFreshSuiteFolderTakesThePlaceOfTheHostsZone) {
    // Two of these are older zone names, Asia/Calcutta and America/Indianapolis, and UTC gets a
    // place on the zero meridian.
    struct Case {
        const char* zone;
        std::string record;
    } cases[] = {
        {"Europe/Amsterdam", "52.4,\"N\",4.9,\"E\",-1,\"Y\"\r\n"},
        {"Europe/Stockholm", "59.3,\"N\",18.1,\"E\",-1,\"Y\"\r\n"},
        {"Asia/Calcutta", "22.5,\"N\",88.4,\"E\",-5.5,\"N\"\r\n"},
        {"America/Indianapolis", "39.8,\"N\",86.2,\"W\",5,\"Y\"\r\n"},
        {"UTC", "51.5,\"N\",0,\"E\",0,\"N\"\r\n"},
        {"Etc/UTC", "51.5,\"N\",0,\"E\",0,\"N\"\r\n"},
    };
    for (const Case& c : cases) {
        // Each run has to be a first use; the record of the previous case would otherwise still be
        // there.
        fs::remove_all(dir / "home");
        const RunResult r = run(std::string("TZ=") + c.zone, kJuly, true);
        ASSERT_EQ(r.exitCode, 0) << c.zone << ": " << r.out;
        EXPECT_EQ(latlon("home"), c.record) << c.zone;
        // The advice to use --place is for an unknown zone, so it must not show here.
        EXPECT_EQ(r.out.find("--place"), std::string::npos) << r.out;
    }
    // No zone known at all: the built-in place, and the start says how to give one.
    fs::remove_all(dir / "home");
    const RunResult r = run("TZ=Nowhere/Atlantis", kJuly, true);
    EXPECT_EQ(latlon("home"), read(fs::path(ASTRALUX_SOURCE_DIR) / "data" / "LATLON.DAT"));
    EXPECT_NE(r.out.find("no place is known for the time zone Nowhere/Atlantis"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--place NAME"), std::string::npos) << r.out;
}

TEST_F(PlaceRun, TheSavingOfAPlaceTheHostWroteFollowsTheDateAndAHandEditedOneStays) {
    // Only this run names a place. The later ones give just a date, so a changed flag is the
    // host's own doing.
    ASSERT_EQ(run("", "--place Zurich " + kJanuary).exitCode, 0);
    ASSERT_EQ(latlon(), kZurichWinter);
    EXPECT_EQ(run("", kJuly).exitCode, 0);
    EXPECT_EQ(latlon(), kZurichSummer);
    EXPECT_EQ(run("", kJanuary).exitCode, 0);
    EXPECT_EQ(latlon(), kZurichWinter);

    // The first use's place is the host's too.
    ASSERT_EQ(run("TZ=Europe/Zurich", kJanuary, true).exitCode, 0);
    ASSERT_EQ(latlon("home"), kZurichWinter);
    EXPECT_EQ(run("TZ=Europe/Zurich", kJuly, true).exitCode, 0);
    EXPECT_EQ(latlon("home"), kZurichSummer);

    // Changed by the user: never touched again.
    const std::string mine = "47.5,\"N\",8.5,\"E\",-1,\"N\"\r\n";
    // The latitude is 47.5 instead of 47.4, so the record is no longer the one the host wrote. Its
    // N in July is the proof: a record that follows the date would turn to Y.
    writeLatlon(mine);
    EXPECT_EQ(run("", kJuly).exitCode, 0);
    EXPECT_EQ(latlon(), mine);
    // Written by the user from the start.
    fs::remove_all(dir / "state");
    // These bytes equal a record the host writes itself. With the state folder gone they count as
    // the user's, so the N stays in July.
    writeLatlon(kZurichWinter);
    EXPECT_EQ(run("", kJuly).exitCode, 0);
    EXPECT_EQ(latlon(), kZurichWinter);
}

TEST_F(PlaceRun, TheSettingFileKeepsPlaceAndElementsAndTheCommandLineWins) {
    // The spaces around the elements line are deliberate, and current takes the year from the
    // clock, here 2026.
    writeSettings("# my settings\nplace = Zurich\n  elements = current  \n");
    RunResult r = run("", kJuly);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(latlon(), kZurichSummer);
    EXPECT_NE(r.out.find("wrote "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("elements of 2026 (PLAN2026.DAT)"), std::string::npos) << r.out;
    // The same place again is not written again.
    r = run("", kJuly);
    EXPECT_EQ(r.out.find("wrote "), std::string::npos) << r.out;

    // Both options replace their settings: Tokyo for Zurich, and original for current, so no
    // element year is named. Tokyo keeps N even in July.
    r = run("", "--place Tokyo --elements original --clock '2061-07-15 21:00:00'");
    EXPECT_EQ(latlon(), "35.7,\"N\",139.7,\"E\",-9,\"N\"\r\n");
    EXPECT_EQ(r.out.find("elements of"), std::string::npos) << r.out;

    // A quoted value, as a name with a space is often written.
    writeSettings("place = \"New York\"\n");
    r = run("", kJanuary);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(latlon(), "40.7,\"N\",74,\"W\",5,\"N\"\r\n");
    // Brings elements = current back for the next run, which takes only its place from the command
    // line.
    writeSettings("# my settings\nplace = Zurich\n  elements = current  \n");

    // Beyond the shipped years, the nearest one.
    r = run("", "--place Tokyo --clock '2061-07-15 21:00:00'");
    EXPECT_NE(r.out.find("elements of 2050 (PLAN2050.DAT), the nearest shipped year to 2061"), std::string::npos)
        << r.out;

    struct Bad {
        std::string settings, says;
    } bad[] = {
        {"place Zurich\n", "line 1: not a \"key = value\" line: place Zurich"},
        {"\ncolour = 15\n", "line 2: unknown key colour"},
        {"place = Atlantis\n", "line 1: place: no zone or city named Atlantis"},
        {"# mine\nplace = 91,0\n", "line 2: place: the latitude lies from -90 to 90 degrees"},
        {"place = list\n", "line 1: place = list is for the command line"},
        {"place = Zurich\n\nelements = /no/such/file\n", "line 3: elements: no element file /no/such/file"},
        {"elements =\n", "line 1: elements has no value"},
    };
    for (const Bad& b : bad) {
        writeSettings(b.settings);
        r = run("", "");
        EXPECT_EQ(r.exitCode, 2) << b.settings;
        EXPECT_NE(r.out.find("astralux.conf"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(b.says), std::string::npos) << r.out;
        // One line break means one line of output: the error alone, with nothing after it.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
}

TEST_F(PlaceRun, PlaceListShowsTheZonesAndEndsThere) {
    const std::string command = "'" + std::string(ASTRALUX_BINARY) + "' --place list >'" + (dir / "out.txt").string() + "'";
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
    const std::string names = read(dir / "out.txt");
    // The line breaks on both sides ask for a whole line, so Etc/UTC would not pass for UTC.
    for (const char* zone : {"\nEurope/Zurich\n", "\nEurope/Amsterdam\n", "\nAsia/Kolkata\n", "\nUTC\n"})
        EXPECT_NE(names.find(zone), std::string::npos) << zone;
}

// The clock shows the wall time of where the sky is seen: a sky drawn "now" for
// Tokyo from a computer on universal time is drawn for Tokyo's hour, and says so.
TEST_F(PlaceRun, NowIsTheTimeOfThePlacesZone) {
    // Tokyo is nine hours ahead all year, so a fixed number will do. The notice is due only where
    // the clock's zone differs from the computer's.
    struct Case {
        std::string tz, place;
        int hoursAhead;   // of universal time, on the table's clock
        bool says;
    } cases[] = {
        {"UTC", "Tokyo", 9, true},
        {"Asia/Tokyo", "Tokyo", 9, false},
        {"UTC", "35.7,139.7", 0, false},   // degrees take the computer's zone
    };
    for (const Case& c : cases) {
        const fs::path table = dir / "table.txt";
        // A table left by the previous case must not pass for this one's.
        fs::remove(table);
        const std::string command =
            "TZ=" + c.tz + " XDG_CONFIG_HOME='" + (dir / "config").string() + "' XDG_STATE_HOME='" +
            (dir / "state").string() + "' ASTRALUX_HOME='" + (dir / "home").string() + "' '" + ASTRALUX_BINARY +
            "' --sky-picture '" + (dir / "sky.png").string() + "' --table '" + table.string() + "' --place '" +
            c.place + "' >'" + (dir / "out.txt").string() + "' 2>&1";
        // No --clock is given, so the time shown is taken somewhere between this reading and the
        // one after the run.
        const std::time_t before = std::time(nullptr);
        ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << read(dir / "out.txt");
        const std::time_t after = std::time(nullptr);
        const std::string out = read(dir / "out.txt");
        EXPECT_EQ(out.find("the clock shows the time in Asia/Tokyo") != std::string::npos, c.says) << c.tz << out;

        const std::string text = read(table);
        const std::size_t at = text.find("TIME:");
        ASSERT_NE(at, std::string::npos) << text;
        int hour = 0, minute = 0;
        char half[3] = {};
        ASSERT_EQ(std::sscanf(text.c_str() + at, "TIME: %d:%d%2s", &hour, &minute, half), 3) << text.substr(at, 20);
        // Turns the 12-hour time into minutes since midnight. 12:05 am gives 5, 12:05 pm gives 725
        // and 9:30 pm gives 1290; without the remainder, both twelves would be twelve hours too
        // late.
        const int shownMinutes = (hour % 12 + (half[0] == 'p' ? 12 : 0)) * 60 + minute;
        bool matches = false;
        // Half-minute steps, from a minute before to a minute after, touch every minute the table
        // could show, even if the minute changes during the run.
        for (std::time_t t = before - 60; t <= after + 60; t += 30) {
            // Shifting the seconds and reading them as universal time gives the place's wall time,
            // whatever zone the test itself runs in.
            const std::time_t there = t + c.hoursAhead * 3600;
            std::tm utc{};
            ::gmtime_r(&there, &utc);
            matches = matches || utc.tm_hour * 60 + utc.tm_min == shownMinutes;
        }
        EXPECT_TRUE(matches) << c.tz << " " << c.place << ": " << text.substr(at, 20);
    }
}
