// SPDX-License-Identifier: GPL-2.0-or-later
// The sky launchers: a fresh NIGHTSKY.DAT with the built-in tables, then the
// sky view of their resolution; a failed write or launch ends in the menu.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "host/headless_session.h"
#include "tests/programs/starset/single_program_session.h"
#include "lib/data/sky_settings.h"
#include "lib/platform/machine.h"

namespace astralux::starprep {
namespace {

using Session = astralux::testing::SingleProgramSession;

// A folder with the given eight drive prefixes in DRIVES.DAT.
class SuiteFolder {
public:
    explicit SuiteFolder(const std::array<std::string, 8>& prefixes = {"A:", "A:", "A:", "A:", "A:", "A:", "A:", "A:"}) {
        // The process number keeps test programs running side by side apart, and the counter
        // separates the folders made within one process.
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("astralux-starprep-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A folder of the same name may remain from an earlier process that had this number and
        // ended early. Its NIGHTSKY.DAT would let a test pass without anything being written.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        std::ofstream drives(path_ / "DRIVES.DAT", std::ios::binary);
        // Each prefix becomes a quoted string on a line of its own, ended by CR LF. The stream
        // closes at the end of the constructor, so the file is complete before a session starts.
        for (const std::string& p : prefixes) drives << '"' << p << "\"\r\n";
    }
    ~SuiteFolder() { std::filesystem::remove_all(path_); }
    // A copy would share the path, and the first destructor to run would delete the folder under
    // the other.
    SuiteFolder(const SuiteFolder&) = delete;
    SuiteFolder& operator=(const SuiteFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool has(const std::string& name) const { return std::filesystem::exists(path_ / name); }
    // The file is read through a machine of its own, apart from the session under test, with this
    // folder as the default. The seam is declared first because the machine is built on it and
    // must be destroyed before it.
    data::SkySettings readSky(const std::string& name) const {
        platform::HostSeam seam;
        platform::Machine machine(seam);
        machine.drives.setDefaultFolder(path_);
        return data::loadSkySettings(machine.files, name);
    }

private:
    std::filesystem::path path_;
};

// A row of a screen snapshot without its trailing blanks.
std::string rowOf(const std::string& screen, int row) {
    // Rows count from 1, so row 1 needs no search. For a last row without a newline the length is
    // cut to what is left, and for a blank row npos + 1 is 0, which erases it to an empty string.
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) start = screen.find('\n', start) + 1;
    std::string line = screen.substr(start, screen.find('\n', start) - start);
    return line.erase(line.find_last_not_of(' ') + 1);
}

// Kind, first element, last element and equinox identify a row well enough to reveal a wrong order
// or a shift by one. The fields e1 and e6 are compared with e[0] and e[5].
struct ElementExpectation {
    const char* kind;
    float e1;
    float e6;
    float equinox;
};

// The built-in element rows as the launchers hand them on (first and last element).
constexpr ElementExpectation kElements[] = {
    {"QA", .5870996f, 190.44857f, 1950}, {"L", .3870976f, 308.13223f, 2000}, {"L", .7233244f, 27.56345f, 2000},
    {"L", 1.0000219f, 311.72608f, 2000}, {"L", 1.5237214f, 116.67897f, 2000}, {"L", 5.202660f, 316.96394f, 2000},
    {"L", 9.557745f, 233.95016f, 2000},  {"L", 19.27850f, 251.63481f, 2000},  {"L", 30.25704f, 273.52864f, 2000},
    {"L", 39.60047f, 218.26238f, 2000},
};

struct BodyExpectation {
    const char* name;
    int colour;
};

// There are eleven bodies but ten element rows: the Moon has a name and a colour without a row.
// Entry 4 is called SUN, although slot 4 holds the Earth's elements in ORBSETUP.
constexpr BodyExpectation kBodies[] = {{"HALLEY", 1}, {"MERCURY", 2}, {"VENUS", 1},   {"SUN", 3},
                                       {"MARS", 2},   {"JUPITER", 1}, {"SATURN", 2},  {"URANUS", 1},
                                       {"NEPTUNE", 2}, {"PLUTO", 1},  {"MOON", 3}};

// Resolution and colour are the two values that depend on the launcher and the answer typed. The
// rest is compared with constants, so a value left over from an older file would be noticed.
void expectFreshFile(const data::SkySettings& s, int resolution, int hiresColour) {
    EXPECT_EQ(s.resolution, resolution);
    EXPECT_EQ(s.entryState, 0);
    EXPECT_EQ(s.restartMode, 0);
    EXPECT_EQ(s.palette, 0);
    EXPECT_TRUE(s.loadDefaults);
    EXPECT_EQ(s.hiresColour, hiresColour);
    EXPECT_FALSE(s.changeRequested);
    EXPECT_FALSE(s.restartRequested);
    EXPECT_EQ(s.year, 0.0f);
    EXPECT_EQ(s.month, 0);
    EXPECT_EQ(s.day, 0.0f);
    EXPECT_EQ(s.firstObject, 0);
    EXPECT_EQ(s.lastObject, 0);
    EXPECT_EQ(s.siderealHours, 0.0);
    EXPECT_EQ(s.title, "");
    EXPECT_EQ(s.amPm, "");
    EXPECT_EQ(s.eastWest, "");
    EXPECT_EQ(s.northSouth, "");

    for (int i = 1; i <= data::kSkyObjectCount; ++i) {
        SCOPED_TRACE("object " + std::to_string(i));
        // The objects are numbered from 1 and the expectation tables from 0, hence the i - 1
        // below. The tables need an entry for each number up to the count.
        const data::SkyObject& o = s.objects[static_cast<std::size_t>(i)];
        const ElementExpectation& want = kElements[i - 1];
        // The launcher hands on elements, not positions: the states are still zero.
        EXPECT_EQ(o.state.positionAU.x, 0.0f);
        EXPECT_EQ(o.state.velocityAUPerDay.z, 0.0f);
        EXPECT_EQ(o.row.epochYear, 85);
        EXPECT_EQ(o.row.epochMonth, 8);
        EXPECT_EQ(o.row.epochDay, 3);
        EXPECT_EQ(o.row.kind, want.kind);
        // The comparison is exact, so the file must carry enough digits for the text to read back
        // as the very same float.
        EXPECT_EQ(o.row.e[0], want.e1);
        EXPECT_EQ(o.row.e[5], want.e6);
        EXPECT_EQ(o.row.equinox, want.equinox);
    }
    for (int j = 1; j <= data::kSkyBodyCount; ++j) {
        SCOPED_TRACE("body " + std::to_string(j));
        const data::SkyBody& b = s.bodies[static_cast<std::size_t>(j)];
        EXPECT_EQ(b.name, kBodies[j - 1].name);
        EXPECT_EQ(b.colour, kBodies[j - 1].colour);
        EXPECT_FALSE(b.plotFlag);
        EXPECT_EQ(b.altitude, 0.0f);
        EXPECT_EQ(b.rightAscension, 0.0f);
    }
    EXPECT_EQ(s.months[1].name, "JAN");
    // February has 28 days, so the days before March are 31 + 28 = 59, and those before December
    // 365 - 31 = 334.
    EXPECT_EQ(s.months[2].days, 28);
    EXPECT_EQ(s.months[12].name, "DEC");
    EXPECT_EQ(s.months[12].daysBefore, 334);
    EXPECT_EQ(s.months[3].daysBefore, 59);
}

TEST(SkyLauncher, WritesAFreshFileAndStartsTheSkyViewOfItsResolution) {
    struct Case {
        const char* program;
        std::string keys;
        int resolution;
        int hiresColour;
        const char* launched;
    };
    // STARPREP asks nothing and needs no keys. STARPREP2 asks for a colour, and its script waits
    // for the prompt before typing. Resolution 0 goes with NIGHTSKY and 1 with NIGHTSKY2.
    const Case cases[] = {
        {"STARPREP", "", 0, 0, "A:NIGHTSKY"},
        {"STARPREP2", "{UNTIL COLOR (1-15)}12{RETURN}", 1, 12, "A:NIGHTSKY2"},
        // The colour is not checked here: the sky view keeps its default foreground.
        {"STARPREP2", "{UNTIL COLOR (1-15)}20{RETURN}", 1, 20, "A:NIGHTSKY2"},
        {"STARPREP2", "{UNTIL COLOR (1-15)}0{RETURN}", 1, 0, "A:NIGHTSKY2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.keys);
        SuiteFolder folder;
        Session s({.program = c.program, .keys = c.keys, .dir = folder.path()});
        EXPECT_EQ(s.run(), 0);
        EXPECT_EQ(s.launched(), c.launched) << s.screenText();
        // The file is read next, so a missing one ends the test here. The folder is new for each
        // case, so a file found in it comes from this run.
        ASSERT_TRUE(folder.has("NIGHTSKY.DAT"));
        expectFreshFile(folder.readSky("NIGHTSKY.DAT"), c.resolution, c.hiresColour);
    }
}

TEST(SkyLauncher, MenuItem4OfAnyProgramGoesThroughTheLauncherToTheSkyView) {
    SuiteFolder folder;
    // The plain headless session is used here because the test follows the chain from TITLE
    // through STARPREP to the sky view, and both launches must appear in one log.
    host::HeadlessSession s({.program = "TITLE", .keys = "x{UNTIL SELECT ONE}4", .dir = folder.path()});
    s.run();
    // The assertion guards the two index accesses below. Further entries may follow the launches.
    ASSERT_GE(s.log().size(), 2u);
    EXPECT_EQ(s.log()[0], "LAUNCH A:STARPREP");
    EXPECT_EQ(s.log()[1], "LAUNCH A:NIGHTSKY");
}

TEST(SkyLauncher, ReplacesAFileTheSkyViewsLeftBehind) {
    SuiteFolder folder;
    {
        // The first launcher leaves resolution 1 and colour 9. Finding 0 and 0 at the end shows
        // that the second one wrote the file anew instead of updating it.
        Session first({.program = "STARPREP2", .keys = "{UNTIL COLOR}9{RETURN}", .dir = folder.path()});
        first.run();
    }
    Session s({.program = "STARPREP", .keys = "", .dir = folder.path()});
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(s.launched(), "A:NIGHTSKY");
    expectFreshFile(folder.readSky("NIGHTSKY.DAT"), 0, 0);
}

TEST(SkyLauncher, ColourQuestionListsTheFifteenColours) {
    SuiteFolder folder;
    Session s({.program = "STARPREP2", .keys = "{UNTIL COLOR}{SNAP colours}3{RETURN}", .dir = folder.path()});
    s.run();
    const std::string& screen = s.snapshots().at("colours");
    // The names are searched together with their numbers, and one-digit numbers are padded to two
    // places. Items 1, 8 and 15 sample the start, middle and end of the list.
    EXPECT_NE(screen.find(" 1 BLUE"), std::string::npos);
    EXPECT_NE(screen.find(" 8 GRAY"), std::string::npos);
    EXPECT_NE(screen.find("15 HIGH-INTENSITY WHITE"), std::string::npos);
    EXPECT_NE(screen.find("COLOR (1-15) "), std::string::npos);
}

// Slot 4 = "A:X" (no backslash): the settings file is A:XNIGHTSKY.DAT and the
// module A:XNIGHTSKY does not exist. Slot 5 = "B:": a drive that is not ready.
TEST(SkyLauncher, FailedLaunchLeavesTheFileAndShowsTheMenuAfterFiveSeconds) {
    struct Case {
        const char* program;
        std::array<std::string, 8> prefixes;
        std::string keys;
        const char* fileName;
        const char* message;
    };
    // Slots count from 1, so slot 4 is prefixes[3] and slot 5 is prefixes[4]. In the second case
    // the file still goes to A: through slot 4 and the launch alone fails on B:.
    const Case cases[] = {
        {"STARPREP", {"A:", "A:", "A:", "A:X", "A:", "A:", "A:", "A:"}, "", "XNIGHTSKY.DAT",
         "ERROR -- accessing A:XNIGHTSKY"},
        {"STARPREP2", {"A:", "A:", "A:", "A:", "B:", "A:", "A:", "A:"}, "{UNTIL COLOR}7{RETURN}", "NIGHTSKY.DAT",
         "ERROR -- accessing B:NIGHTSKY2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        SuiteFolder folder(c.prefixes);
        Session s({.program = c.program,
                           .keys = c.keys + "{UNTIL ERROR}{SNAP error}{UNTIL SELECT ONE}{SNAP menu}",
                           .dir = folder.path()});
        EXPECT_EQ(s.run(), 0);
        EXPECT_EQ(rowOf(s.snapshots().at("error"), 1), c.message);
        EXPECT_EQ(s.countLog("BELL"), 1);
        EXPECT_EQ(s.launched(), "");
        // The emulated time must lie within a second of the five that the message stays, which
        // leaves room for the work around the pause.
        EXPECT_GE(s.elapsedMs(), 4000);
        EXPECT_LE(s.elapsedMs(), 6000);
        // The menu of a launcher names the sky views in items 4 and 5.
        EXPECT_NE(s.snapshots().at("menu").find("4 - run NIGHTSKY"), std::string::npos);
        ASSERT_TRUE(folder.has(c.fileName));
        // The B: in slot 5 marks the STARPREP2 case, which has resolution 1 and the typed colour
        // 7; the STARPREP case has 0 for both.
        expectFreshFile(folder.readSky(c.fileName), c.prefixes[4] == "B:" ? 1 : 0, c.prefixes[4] == "B:" ? 7 : 0);
    }
}

TEST(SkyLauncher, FailedWriteShowsTheSingleDashMessageAndTheMenu) {
    struct Case {
        const char* program;
        std::array<std::string, 8> prefixes;
        bool fullDisk;
        std::string keys;
        const char* message;
    };
    // A failed write is reported with one dash and the name of the data file, a failed launch with
    // two dashes and the name of the module. The cases cover a drive that is not ready and a full
    // disk.
    const Case cases[] = {
        {"STARPREP", {"A:", "A:", "A:", "B:", "A:", "A:", "A:", "A:"}, false, "", "ERROR - accessing B:NIGHTSKY.DAT"},
        {"STARPREP", {"A:", "A:", "A:", "A:", "A:", "A:", "A:", "A:"}, true, "", "ERROR - accessing A:NIGHTSKY.DAT"},
        {"STARPREP2", {"A:", "A:", "A:", "A:", "A:", "A:", "A:", "A:"}, true, "{UNTIL COLOR}7{RETURN}",
         "ERROR - accessing A:NIGHTSKY.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.message);
        SuiteFolder folder(c.prefixes);
        Session s({.program = c.program,
                           .keys = c.keys + "{UNTIL ERROR}{SNAP error}{UNTIL SELECT ONE}{SNAP menu}",
                           .dir = folder.path()});
        // The limit has to be set before run(), since the launcher writes its file during the run.
        if (c.fullDisk) s.machine().files.failWritesAfter(200);
        EXPECT_EQ(s.run(), 0);
        EXPECT_EQ(rowOf(s.snapshots().at("error"), 1), c.message);
        EXPECT_EQ(s.launched(), "");
        EXPECT_NE(s.snapshots().at("menu").find("6 - QUIT"), std::string::npos);
        // Nothing half-written is left behind.
        EXPECT_FALSE(folder.has("NIGHTSKY.DAT"));
    }
}

// The A:X in slot 4 makes the first launch fail and brings up the menu. Item 5 then starts
// NIGHTSKY2 through slot 5, which is a plain A:, without passing through STARPREP2 and its colour
// question.
TEST(SkyLauncher, MenuAfterAFailureStartsTheSkyViewsDirectly) {
    SuiteFolder folder({"A:", "A:", "A:", "A:X", "A:", "A:", "A:", "A:"});
    Session s({.program = "STARPREP", .keys = "{UNTIL SELECT ONE}5", .dir = folder.path()});
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(s.launched(), "A:NIGHTSKY2");
}

}  // namespace
}  // namespace astralux::starprep
