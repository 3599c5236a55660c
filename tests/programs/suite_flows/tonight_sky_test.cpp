// SPDX-License-Identifier: GPL-2.0-or-later
// Tonight's sky: the shipped element file of the year, loaded in NIGHTSKY2's
// first-entry dialogue or taken as the built-in rows (--tonight), puts the Sun
// and planets where the planetary theory has them.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "lib/data/sky_settings.h"
#include "lib/forms/element_record.h"
#include "tests/programs/suite_flows/flow_folder.h"

namespace astralux::flows::testing {
namespace {

// Plays scripted keys into the sky programs, once in process and twice through the built binary,
// then opens the NIGHTSKY.DAT they left in the test's folder on a fresh machine. The run has to
// finish before the file is read, since the folder is all that passes between the two. Two tests
// compare the computed places and the snapped positions table with a fixture of expected places;
// the third looks only at which element rows were replaced. Slot numbers tie it together: slot 1
// is the comet, slots 2 to 10 the Sun and planets.
struct Place {
    double raHours = 0.0;
    double decDegrees = 0.0;
};

// The theory's places (tools/make_element_files.py --fixture YYYY-MM-DD-HH).
std::map<std::string, Place> expectedPlaces(const std::string& fixture) {
    // A fixture that cannot be opened gives an empty map, not an error; the caller's check for
    // nine places catches it.
    std::ifstream in(std::string(ASTRALUX_TEST_FIXTURES) + "/" + fixture);
    std::map<std::string, Place> places;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, ra, dec;
        std::getline(fields, name, ',');
        std::getline(fields, ra, ',');
        std::getline(fields, dec, ',');
        // Text that is not a number makes stod throw. A repeated name overwrites the earlier row,
        // so it also shows up as a wrong count.
        places[name] = {std::stod(ra), std::stod(dec)};
    }
    return places;
}

// Arc minutes between two right ascensions in hours, across 0 h.
double raArcMinutes(double a, double b) {
    // Folds the difference into 0 to 12 hours, the shorter way round. For 23.9 h and 0.1 h it is
    // 23.8, which becomes 0.2 h, or 180 arc minutes.
    double d = std::fmod(std::fabs(a - b), 24.0);
    if (d > 12.0) d = 24.0 - d;
    return d * 15.0 * 60.0;
}

// The places NIGHTSKY.DAT holds and the positions table shows, against the theory's.
void expectPlacesOfTheTheory(const data::SkySettings& settings, const std::string& table, const std::string& fixture) {
    const std::map<std::string, Place> expected = expectedPlaces(fixture);
    // A fatal assertion leaves only this function; the calling test carries on after it.
    ASSERT_EQ(expected.size(), 9u);
    for (int k = 2; k <= 10; ++k) {
        const data::SkyBody& body = settings.bodies[static_cast<std::size_t>(k)];
        // The look-up goes by the slot's name, so the fixture must list the Sun as SUN, not as
        // EARTH; an unknown name throws.
        const Place& want = expected.at(body.name);
        // The places themselves, as the table was made from them.
        const double cosDec = std::cos(want.decDegrees * M_PI / 180.0);
        // Circles of right ascension shrink towards the poles, so the cosine turns the difference
        // into arc on the sky: at declination 60, 4 arc minutes count as 2.
        EXPECT_LE(raArcMinutes(body.rightAscension, want.raHours) * cosDec, 2.0) << body.name;
        EXPECT_LE(std::fabs(body.declination - want.decDegrees) * 60.0, 2.0) << body.name;

        // The row of the table: hours and minutes, degrees and minutes.
        const std::regex row("   " + body.name + " +(\\d+)h +(\\d+)m +([+-]) *(\\d+)\\^ +(\\d+)'");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(table, m, row)) << body.name << "\n" << table;
        const double raShown = std::stod(m[1]) + std::stod(m[2]) / 60.0;
        // The sign is captured apart from the degrees because a zero cannot carry it: minus 0
        // degrees 30 minutes must become -0.5.
        const double decShown = (m[3] == "-" ? -1.0 : 1.0) * (std::stod(m[4]) + std::stod(m[5]) / 60.0);
        // The table shows whole minutes, so rounding may add half a minute: 0.5 / 60 h times 900
        // arc minutes an hour is 7.5.
        EXPECT_LE(raArcMinutes(raShown, want.raHours), 2.0 + 7.5) << body.name;   // half a minute of time
        EXPECT_LE(std::fabs(decShown - want.decDegrees) * 60.0, 2.0 + 0.5) << body.name;
    }
}

// The order matters: it is the order of the records in the file, and also that of slots 2 to 10.
// The Earth's elements go into the Sun's slot, as the Sun's place in the sky follows from the
// Earth's orbit.
const std::vector<std::pair<std::string, std::string>> kRecordsAndSlots = {
    {"MERCURY", "MERCURY"}, {"VENUS", "VENUS"}, {"EARTH", "SUN"}, {"MARS", "MARS"}, {"JUPITER", "JUPITER"},
    {"SATURN", "SATURN"}, {"URANUS", "URANUS"}, {"NEPTUNE", "NEPTUNE"}, {"PLUTO", "PLUTO"},
};

TEST(TonightsSky, ThePlanetFileOfTheYearPutsEveryPlanetWhereTheTheoryHasIt) {
    FlowFolder folder;
    folder.writeText("LATLON.DAT", "52.5,\"N\",13.4,\"E\",-1,\"N\"\r\n");   // Berlin, winter
    std::filesystem::create_directories(folder.path() / "ELEMENTS");
    std::filesystem::copy_file(std::filesystem::path(ASTRALUX_SOURCE_DIR) / "data" / "elements" / "PLAN2026.DAT",
                               folder.path() / "ELEMENTS" / "PLAN2026.DAT");

    // The keys of the README's "Tonight's sky".
    std::string keys = "{UNTIL COLOR (1-15)}15{RETURN}{UNTIL DATA FILE}Y{UNTIL FILES ON DRIVE}{RETURN}"
                       "{UNTIL NAME OF THE DATA FILE}ELEMENTS\\PLAN2026.DAT{RETURN}{UNTIL Sequential}S";
    // Waiting for each record's own prompt keeps the answers in step with the file; for the third
    // record the keys are SUN once EARTH is announced.
    for (const auto& [record, slot] : kRecordsAndSlots) keys += "{UNTIL loaded for " + record + " ,}" + slot + "{RETURN}";
    keys += "{UNTIL IS THERE AN}N"
            "{UNTIL In the next display}{RETURN}{UNTIL TITLE:}{SNAP form}{ESC}{UNTIL <RETURN> to continue}{RETURN}"
            "{WAIT 3} {UNTIL <C>=}T{UNTIL FILENAME}{RETURN}{UNTIL PLANET}{SNAP table}"
            " {UNTIL <C>=}C{UNTIL TITLE:}";   // hand the places over to STARSET in NIGHTSKY.DAT
    // The clock is fixed because the fixture holds the places for this one evening.
    auto s = std::make_unique<host::HeadlessSession>(host::SessionSetup{
        .program = "STARPREP2", .keys = keys, .dir = folder.path(), .clock = "2026-12-24 21:00:00"});
    s->run();
    // The last STARSET matters most: without that hand-over the file read below would not hold the
    // computed places.
    ASSERT_EQ(launches(*s), (std::vector<std::string>{"A:NIGHTSKY2", "A:STARSET", "A:NIGHTSKY2", "A:STARSET"}));
    EXPECT_TRUE(shows(snapRow(*s, "form", 3), "DATE: 12/24/2026")) << snapRow(*s, "form", 3);
    EXPECT_TRUE(shows(snapRow(*s, "form", 5), "LONGITUDE:  13.4E")) << snapRow(*s, "form", 5);

    // Every record went into its own slot; the comet keeps its built-in row.
    platform::HostSeam host;
    platform::Machine machine(host);
    machine.drives.setDefaultFolder(folder.path());
    const data::SkySettings settings = data::loadSkySettings(machine.files, "A:NIGHTSKY.DAT");
    machine.files.open(2, "A:ELEMENTS\\PLAN2026.DAT", platform::FileMode::Input);
    for (int k = 2; k <= 10; ++k) {
        // Head and body are read in turn from one sequential file, so the pass of the loop for
        // slot k sees record k - 1.
        const auto head = forms::readRecordHead(machine.files, 2);
        ASSERT_TRUE(head.has_value());
        const forms::ElementRecord record = forms::readRecordBody(machine.files, 2, *head);
        const data::SkyObject& object = settings.objects[static_cast<std::size_t>(k)];
        EXPECT_EQ(settings.bodies[static_cast<std::size_t>(k)].name, record.name == "EARTH" ? "SUN" : record.name);
        // Epoch years count from 1900: 126 is 2026, and the comet's 85 is 1985.
        EXPECT_EQ(object.row.epochYear, 126) << record.name;
        EXPECT_EQ(object.row.e, record.row.e) << record.name;
    }
    machine.files.closeAll();
    EXPECT_EQ(settings.objects[1].row.epochYear, 85);

    expectPlacesOfTheTheory(settings, s->snapshots().at("table"), "sky_2026_12_24_berlin.csv");
}

// The one step: --tonight with the place given by name and the clock of an
// evening in Tokyo; the keys of the plain path reach the sky and its table.
TEST(TonightsSky, TonightTakesTheYearsElementsAsTheBuiltInRows) {
    FlowFolder folder;
    const std::filesystem::path home = folder.path() / "home";
    std::filesystem::create_directories(home);
    // The temporary stream closes at the end of this statement, so the keys are on disk before the
    // program starts.
    std::ofstream(folder.path() / "keys.txt", std::ios::binary)
        << "{UNTIL COLOR (1-15)}15{RETURN}{UNTIL DATA FILE}N{UNTIL In the next display}{RETURN}{UNTIL TITLE:}"
           "{SNAP form}{ESC}{UNTIL <RETURN> to continue}{RETURN}{WAIT 30} {UNTIL <C>=}T{UNTIL FILENAME}{RETURN}"
           "{UNTIL PLANET}{SNAP table} {UNTIL <C>=}C{UNTIL TITLE:}";
    // State and configuration folders point into the test's folder, which keeps the user's own
    // settings out of the run. Both output streams go to out.txt.
    const std::string command = "XDG_STATE_HOME='" + home.string() + "' XDG_CONFIG_HOME='" + home.string() + "' '" +
                                ASTRALUX_BINARY + "' --headless --dir '" + folder.path().string() + "' --keys '" +
                                (folder.path() / "keys.txt").string() + "' --snap '" + (folder.path() / "s").string() +
                                "' --clock '2031-05-10 21:00:00' --place Tokyo --tonight >'" +
                                (folder.path() / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string said = folder.readText("out.txt");
    // The exit code means something only if the process ended normally, hence the order of the two
    // checks.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    EXPECT_TRUE(shows(said, "the sky programs' planets are the elements of 2031 (PLAN2031.DAT)")) << said;
    EXPECT_TRUE(shows(said, "wrote 35.7,\"N\",139.7,\"E\",-9,\"N\"")) << said;
    EXPECT_TRUE(shows(folder.readText("s-form.txt"), "DATE:  5/10/2031             STANDARD TIME:  9:00pm"));

    platform::HostSeam host;
    platform::Machine machine(host);
    machine.drives.setDefaultFolder(folder.path());
    const data::SkySettings settings = data::loadSkySettings(machine.files, "A:NIGHTSKY.DAT");
    EXPECT_EQ(settings.objects[1].row.epochYear, 85);   // the comet keeps its own
    for (int k = 2; k <= 10; ++k) EXPECT_EQ(settings.objects[static_cast<std::size_t>(k)].row.epochYear, 131) << k;
    expectPlacesOfTheTheory(settings, folder.readText("s-table.txt"), "sky_2031_05_10_tokyo.csv");
}

// A file of the user's own replaces the rows it has records for; the others stay the 1985 ones.
TEST(TonightsSky, AnElementFileOfTheUsersGivesTheRowsItHas) {
    FlowFolder folder;
    folder.writeText("MINE.DAT", "2031,1,1,\"MARS\",2000\r\n\"L\",1.5,.09,1.8,49.5,336.2,123.2\r\n"
                                 "1986,2,9,\"HALLEY\",1950\r\n\"QA\",.5,.9,162,58,111,0\r\n0,0,0,\"\",0\r\n");
    // The script stops at the first question, as this test needs only the element rows, not a
    // computed sky.
    std::ofstream(folder.path() / "keys.txt", std::ios::binary) << "{UNTIL DATA FILE}";
    const std::string command = "XDG_STATE_HOME='" + folder.path().string() + "' XDG_CONFIG_HOME='" +
                                folder.path().string() + "' '" + ASTRALUX_BINARY + "' --headless --dir '" +
                                folder.path().string() + "' --keys '" + (folder.path() / "keys.txt").string() +
                                "' --elements '" + (folder.path() / "MINE.DAT").string() + "' STARPREP 2>'" +
                                (folder.path() / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << folder.readText("err.txt");
    EXPECT_TRUE(shows(folder.readText("err.txt"), "the sky programs' planets are the elements of MINE.DAT"));

    platform::HostSeam host;
    platform::Machine machine(host);
    machine.drives.setDefaultFolder(folder.path());
    const data::SkySettings settings = data::loadSkySettings(machine.files, "A:NIGHTSKY.DAT");
    // Slot 5 is Mars, counting from Mercury in slot 2.
    EXPECT_EQ(settings.objects[5].row.epochYear, 131);
    // Exact comparison works because 1.5 has an exact float value.
    EXPECT_EQ(settings.objects[5].row.e[0], 1.5f);
    // Slot 1 is the telling one: the file does have a HALLEY record, of 1986, and had it been
    // taken the year would be 86.
    for (int k : {1, 2, 4, 10}) {
        EXPECT_EQ(settings.objects[static_cast<std::size_t>(k)].row.epochYear, 85) << k;
        EXPECT_EQ(settings.objects[static_cast<std::size_t>(k)].row.e, astro::builtInElementRow(k).e) << k;
    }
}

}  // namespace
}  // namespace astralux::flows::testing
